#include "FrontLevelWidgetsContainer.h"
#include "GenericShellTest.h"
#include "IF_DetailAndDownloadForm.h"
#include "IF_WidgetMaker.h"
#include "IntFrontLevelWidgetsContainer.h"
#include "UiDriverManager.h"
#include "generic/MainUI_Container_Ver_Generic.h"

#include <QGridLayout>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

using Reload = QPair<QString, QString>;
using Reloads = QList<Reload>;

const QString kDetailKey = QStringLiteral("PopupDetailAndDownload");

// A popup form that records every broadcast it receives and closes as the contract says.
class RecordingForm : public QWidget {
    Q_OBJECT
public:
    RecordingForm(const QString& key, QWidget* parent) : QWidget(parent), m_key(key) {
        setFixedSize(400, 300);
    }
    Reloads reloads;
    // As a form's close button: hides the form, then tells the container.
    void Close() {
        hide();
        emit signal_close_clicked();
    }

signals:
    void signal_close_clicked();

public slots:
    void Slot_ReloadThisUI(QString key, QString args) { reloads << Reload(key, args); }

private:
    QString m_key;
};

// A detail form that records what the container hands it.
class RecordingDetail : public RecordingForm, public IF_DetailAndDownloadForm {
    Q_OBJECT
public:
    explicit RecordingDetail(QWidget* parent) : RecordingForm(kDetailKey, parent) {}
    QList<Reload> images;
    QList<int> items;
    void ShowDetailImage(QString picture, QString name) override { images << Reload(picture, name); }
    void ShowItem(ShowItemDataModel item) override { items << item.GetId(); }
};

// What a recording container's factory did: the keys it was asked for, in order; keys it makes nothing for.
struct FactoryLog {
    QStringList made;
    QSet<QString> refused;

    QWidget* Make(const QString& key, QWidget* container) {
        made << key;
        return refused.contains(key) ? nullptr : new RecordingForm(key, container);
    }
};

// An edition's container with its own key table whose factory makes recording forms.
template <typename Container> class Recording : public Container, public FactoryLog {
public:
    explicit Recording(QWidget* parent) : Container(parent) {}

protected:
    QWidget* CreateFormByKey(QString key) override { return Make(key, this); }
};

// A container of the keys "A" and "B" with a recording detail form, or with none.
class TwoKeyContainer : public IF_FrontLevelWidgetsContainer, public FactoryLog {
public:
    TwoKeyContainer(QWidget* parent, bool withDetail)
        : IF_FrontLevelWidgetsContainer(parent), m_withDetail(withDetail) {
        InitThisUI();
        AddKey(QStringLiteral("A"));
        AddKey(QStringLiteral("B"));
    }
    RecordingDetail* Detail() const { return static_cast<RecordingDetail*>(GetDetailForm()); }

protected:
    QWidget* CreateFormByKey(QString key) override { return Make(key, this); }
    QWidget* CreateDetailAndDownloadForm() override {
        m_detailForm = m_withDetail ? new RecordingDetail(this) : nullptr;
        return m_detailForm;
    }

private:
    bool m_withDetail;
};

RecordingForm* Form(IF_FrontLevelWidgetsContainer* container, const QString& key) {
    return qobject_cast<RecordingForm*>(container->GetForm(key));
}

// The keys whose forms are shown (visible to the container), ascending.
QStringList ShownKeys(IF_FrontLevelWidgetsContainer* container) {
    QStringList shown;
    for (const QString& key : container->GetKeys()) {
        QWidget* form = container->GetForm(key);
        if (form && form->isVisibleTo(container))
            shown << key;
    }
    return shown;
}

// A bare top-level window with a container of an edition over all of it, as an edition's frame places it.
class BareWindow : public QWidget {
public:
    explicit BareWindow(int edition) {
        resize(1100, 760);
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        if (edition == 3)
            container = new Recording<FrontLevelWidgetsContainer>(this);
        else
            container = new Recording<IntFrontLevelWidgetsContainer>(this);
        grid->addWidget(container, 0, 0);
        show();
    }
    IF_FrontLevelWidgetsContainer* container = nullptr;
    FactoryLog* Log() const { return dynamic_cast<FactoryLog*>(container); }
};

} // namespace

class TestPopupsContainer : public GenericShellTest {
    Q_OBJECT

private:
    MainUI_Container_Ver_Generic* Shell() {
        return qobject_cast<MainUI_Container_Ver_Generic*>(m_window->GetContainer());
    }
    IF_FrontLevelWidgetsContainer* GenericFront() {
        return qobject_cast<IF_FrontLevelWidgetsContainer*>(Shell()->GetFrontLevelContainer());
    }

private slots:
    void initTestCase() { OpenSignedInWindow(); }

    void cleanupTestCase() { GenericShellWindow::Close(m_window); }

    // The registered makers build each edition's container with its key table; it registers as page 99998
    // and starts hidden.
    void makersBuildTheKeyTables_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("Generic") << "FrontLevelWidgetsContainer"
                                 << QStringList{"PopupDetailAndDownload", "PopupGenericTraderCenter",
                                                "PopupNoticeOfChangeVersion"};
        QTest::newRow("Interior") << "IntFrontLevelWidgetsContainer"
                                  << QStringList{"PopupCommonWebUi",       "PopupCompleteModels",
                                                 "PopupDetailAndDownload", "PopupGroupModelsUpload",
                                                 "PopupModelUpdateEditor", "PopupModelUploadEditor",
                                                 "PopupTraderCenter",      "PopupUploadBackReport",
                                                 "PopupUserNoticeMsg"};
    }
    void makersBuildTheKeyTables() {
        QFETCH(QString, className);
        QFETCH(QStringList, keys);
        QWidget window;
        window.show();
        QWidget* made = IF_WidgetMaker::Make(className, &window, 99998);
        auto* container = qobject_cast<IF_FrontLevelWidgetsContainer*>(made);
        QVERIFY(container);
        QCOMPARE(QString::fromLatin1(container->metaObject()->className()), className);
        QCOMPARE(Manager()->GetPageMember(99998), made);
        QVERIFY(container->isHidden());
        QCOMPARE(container->GetKeys(), keys);
        QVERIFY(container->GetDetailForm());
        QCOMPARE(container->GetForm(kDetailKey), container->GetDetailForm());
        QVERIFY(dynamic_cast<IF_DetailAndDownloadForm*>(container->GetDetailForm()));
    }

    // Each key of the edition's own factory makes its form in the centre cell, once.
    void ownFactoriesMakeEveryForm_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("key");
        for (const char* key : {"PopupNoticeOfChangeVersion", "PopupGenericTraderCenter"})
            QTest::newRow(key) << "FrontLevelWidgetsContainer" << key;
        for (const char* key : {"PopupModelUploadEditor", "PopupModelUpdateEditor", "PopupGroupModelsUpload",
                                "PopupCompleteModels", "PopupUserNoticeMsg", "PopupTraderCenter",
                                "PopupUploadBackReport", "PopupCommonWebUi"})
            QTest::newRow(key) << "IntFrontLevelWidgetsContainer" << key;
    }
    void ownFactoriesMakeEveryForm() {
        QFETCH(QString, className);
        QFETCH(QString, key);
        QWidget window;
        auto* grid = new QGridLayout(&window);
        auto* container =
            qobject_cast<IF_FrontLevelWidgetsContainer*>(IF_WidgetMaker::Make(className, &window));
        grid->addWidget(container, 0, 0);
        window.resize(1200, 800);
        window.show();
        container->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("1"));
        QVERIFY(container->isVisible());
        QWidget* form = container->GetForm(key);
        QVERIFY(form);
        QCOMPARE(form->parentWidget(), container);
        QCOMPARE(ShownKeys(container), QStringList{key});
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        auto* layout = qobject_cast<QGridLayout*>(container->layout());
        layout->getItemPosition(layout->indexOf(form), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QPoint(row, column), QPoint(1, 1));
        container->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("2"));
        QCOMPARE(container->GetForm(key), form);
    }

    // A first request makes the form, which gets that request once and is the only one shown; a second
    // request for the key makes nothing, hands on the new argument and shows the form again after it closed.
    void requestsMakeOnceAndReuse_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("other");
        QTest::newRow("Generic") << 3 << "PopupGenericTraderCenter"
                                 << "PopupNoticeOfChangeVersion";
        QTest::newRow("Interior") << 1 << "PopupModelUpdateEditor"
                                  << "PopupTraderCenter";
    }
    void requestsMakeOnceAndReuse() {
        QFETCH(int, edition);
        QFETCH(QString, key);
        QFETCH(QString, other);
        BareWindow window(edition);
        IF_FrontLevelWidgetsContainer* container = window.container;
        QVERIFY(container->isHidden());

        container->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("7"));
        QCOMPARE(window.Log()->made, QStringList{key});
        RecordingForm* form = Form(container, key);
        QCOMPARE(form->reloads, (Reloads{{key, "7"}}));
        QVERIFY(container->isVisible());
        QCOMPARE(ShownKeys(container), QStringList{key});

        form->Close();
        QVERIFY(container->isHidden());
        container->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("8"));
        QCOMPARE(window.Log()->made, QStringList{key});
        QCOMPARE(form->reloads, (Reloads{{key, "7"}, {key, "8"}}));
        QVERIFY(container->isVisible());
        QCOMPARE(ShownKeys(container), QStringList{key});

        // B hides A and the detail form; A hears B's request too.
        container->Slot_ShowFormOnFrontLevelByKeyName(kDetailKey, QString());
        QCOMPARE(ShownKeys(container), QStringList{kDetailKey});
        container->Slot_ShowFormOnFrontLevelByKeyName(other, QStringLiteral("x"));
        QCOMPARE(ShownKeys(container), QStringList{other});
        QCOMPARE(form->reloads, (Reloads{{key, "7"}, {key, "8"}, {kDetailKey, ""}, {other, "x"}}));
        QCOMPARE(Form(container, other)->reloads, (Reloads{{other, "x"}}));

        // A close hides the container; the next request shows it with only the requested form.
        Form(container, other)->Close();
        QVERIFY(container->isHidden());
        container->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("9"));
        QVERIFY(container->isVisible());
        QCOMPARE(ShownKeys(container), QStringList{key});
    }

    // A key of the other edition, or of no edition, makes, shows and hides nothing, whether the container is
    // shown or not.
    void foreignKeysChangeNothing_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("foreign");
        QTest::newRow("Interior trade centre on Generic") << 3 << "PopupGenericTraderCenter"
                                                          << "PopupTraderCenter";
        QTest::newRow("editor on Generic") << 3 << "PopupNoticeOfChangeVersion"
                                           << "PopupModelUploadEditor";
        QTest::newRow("Generic trade centre on Interior") << 1 << "PopupTraderCenter"
                                                          << "PopupGenericTraderCenter";
        QTest::newRow("notice on Interior") << 1 << "PopupCommonWebUi"
                                            << "PopupNoticeOfChangeVersion";
        QTest::newRow("unknown key") << 1 << "PopupCommonWebUi"
                                     << "popupcommonwebui";
    }
    void foreignKeysChangeNothing() {
        QFETCH(int, edition);
        QFETCH(QString, own);
        QFETCH(QString, foreign);
        BareWindow window(edition);
        IF_FrontLevelWidgetsContainer* container = window.container;
        container->Slot_ShowFormOnFrontLevelByKeyName(foreign, QStringLiteral("pay/buy/points"));
        QVERIFY(container->isHidden());
        QVERIFY(window.Log()->made.isEmpty());

        container->Slot_ShowFormOnFrontLevelByKeyName(own, QStringLiteral("1"));
        container->Slot_ShowFormOnFrontLevelByKeyName(foreign, QStringLiteral("pay/buy/points"));
        QVERIFY(container->isVisible());
        QCOMPARE(ShownKeys(container), QStringList{own});
        QCOMPARE(Form(container, own)->reloads, (Reloads{{own, "1"}}));
        QCOMPARE(window.Log()->made, QStringList{own});
        QVERIFY(!container->GetForm(foreign));
    }

    // A factory that makes nothing leaves the entry empty and the container as it was; the next request asks
    // the factory again.
    void refusedFormChangesNothing() {
        BareWindow window(1);
        IF_FrontLevelWidgetsContainer* container = window.container;
        const QString key = QStringLiteral("PopupCompleteModels");
        window.Log()->refused << key;
        container->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("5"));
        QVERIFY(container->isHidden());
        QVERIFY(!container->GetForm(key));

        container->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupUserNoticeMsg"), QString());
        container->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("5"));
        QVERIFY(container->isVisible());
        QCOMPARE(ShownKeys(container), QStringList{"PopupUserNoticeMsg"});
        QCOMPARE(Form(container, "PopupUserNoticeMsg")->reloads, (Reloads{{"PopupUserNoticeMsg", ""}}));

        window.Log()->refused.clear();
        container->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("6"));
        QCOMPARE(window.Log()->made, (QStringList{key, "PopupUserNoticeMsg", key, key}));
        QCOMPARE(ShownKeys(container), QStringList{key});
        QCOMPARE(Form(container, key)->reloads, (Reloads{{key, "6"}}));
    }

    // Pages ask through the page manager; its queued signal carries the requests out in order, after the
    // caller has returned.
    void postedRequestsEndWithTheSecond() {
        BareWindow window(1);
        IF_FrontLevelWidgetsContainer* container = window.container;
        Manager()->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupTraderCenter"),
                                                      QStringLiteral("pay/buy/points"));
        Manager()->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupCommonWebUi"),
                                                      QStringLiteral("团队管理|user/biz/members/mine"));
        QVERIFY(window.Log()->made.isEmpty());
        QVERIFY(container->isHidden());
        QTRY_COMPARE(window.Log()->made, (QStringList{"PopupTraderCenter", "PopupCommonWebUi"}));
        QVERIFY(container->isVisible());
        QCOMPARE(ShownKeys(container), QStringList{"PopupCommonWebUi"});
        QCOMPARE(Form(container, "PopupTraderCenter")->reloads,
                 (Reloads{{"PopupTraderCenter", "pay/buy/points"},
                          {"PopupCommonWebUi", "团队管理|user/biz/members/mine"}}));
    }

    // The detail form is shown through its two slots with an empty broadcast of its key, which it does not
    // receive itself; its close hides the container and leaves the form's own visibility alone.
    void detailFormSlots() {
        QWidget window;
        window.resize(1100, 760);
        auto* container = new TwoKeyContainer(&window, true);
        window.show();
        RecordingDetail* detail = container->Detail();
        QVERIFY(container->isHidden());
        container->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("A"), QStringLiteral("a"));
        QCOMPARE(ShownKeys(container), QStringList{"A"});

        container->Slot_LoadDetailImage(QStringLiteral("http://127.0.0.1/big.jpg"), QStringLiteral("椅子"));
        QVERIFY(container->isVisible());
        QCOMPARE(ShownKeys(container), QStringList{kDetailKey});
        QCOMPARE(detail->images, (QList<Reload>{{"http://127.0.0.1/big.jpg", "椅子"}}));
        QCOMPARE(Form(container, "A")->reloads, (Reloads{{"A", "a"}, {kDetailKey, ""}}));

        emit detail->signal_close_clicked();
        QVERIFY(container->isHidden());
        QVERIFY(detail->isVisibleTo(container));

        ShowItemDataModel item;
        item.SetId(7);
        Manager()->Slot_ShowDetailAndDownload(item);
        QVERIFY(container->isVisible());
        QCOMPARE(detail->items, QList<int>{7});
        QCOMPARE(Form(container, "A")->reloads, (Reloads{{"A", "a"}, {kDetailKey, ""}, {kDetailKey, ""}}));
        QVERIFY(detail->reloads.isEmpty());

        // A form's close leaves the detail form to itself as well.
        container->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("B"), QString());
        Form(container, "B")->Close();
        QVERIFY(container->isHidden());
        QVERIFY(!detail->isVisibleTo(container));
    }

    // The form keeps its size inside a window of any size that holds it, and the window takes the size it is
    // given: with
    // room the margins are at least 30 px left and right, 25 above and 5 below and equal stretches centre the
    // form; without, the margins give way.
    void marginsGiveWay_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("roomy");
        QTest::addColumn<bool>("centred");
        QTest::newRow("room to spare") << QSize(1000, 800) << true << true;
        QTest::newRow("just room") << QSize(460, 340) << true << false;
        QTest::newRow("short") << QSize(700, 318) << false << false;
        QTest::newRow("narrow and short") << QSize(420, 310) << false << false;
        QTest::newRow("form size") << QSize(400, 300) << false << false;
    }
    void marginsGiveWay() {
        QFETCH(QSize, window);
        QFETCH(bool, roomy);
        QFETCH(bool, centred);
        QWidget frame;
        auto* grid = new QGridLayout(&frame);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* container = new TwoKeyContainer(&frame, false);
        grid->addWidget(container, 0, 0);
        frame.resize(1000, 800);
        frame.show();
        container->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("A"), QString());
        QCoreApplication::processEvents();
        // The window shrinks with the form shown, as leaving the maximised size does.
        frame.resize(window);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(frame.size(), window);
        QCOMPARE(container->size(), window);
        const QRect form = Form(container, "A")->geometry();
        QCOMPARE(form.size(), QSize(400, 300));
        QVERIFY(container->rect().contains(form));
        const int right = window.width() - form.right() - 1;
        const int below = window.height() - form.bottom() - 1;
        QVERIFY(qAbs(form.left() - right) <= 1);
        if (roomy)
            QVERIFY(form.left() >= 30 && right >= 30 && form.top() >= 25 && below >= 5);
        if (centred)
            QVERIFY(qAbs(form.top() - below) <= 1);
    }

    // Without a detail form the detail slots do nothing at all.
    void detailSlotsWithoutDetailForm() {
        QWidget window;
        auto* container = new TwoKeyContainer(&window, false);
        window.show();
        QVERIFY(!container->GetDetailForm());
        container->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("A"), QStringLiteral("a"));
        Form(container, "A")->Close();
        container->Slot_LoadDetailImage(QStringLiteral("p"), QStringLiteral("n"));
        ShowItemDataModel item;
        container->Slot_LoadDetailImageAndDownload(item);
        QVERIFY(container->isHidden());
        QCOMPARE(Form(container, "A")->reloads, (Reloads{{"A", "a"}}));
    }

    // The Generic window's shell builds the real container as page 99998, hidden, below the loading mask, and
    // the page manager's requests reach it.
    void genericWindowBuildsTheContainer() {
        m_window->SwitchEdition(3);
        IF_FrontLevelWidgetsContainer* front = GenericFront();
        QVERIFY(qobject_cast<FrontLevelWidgetsContainer*>(front));
        QCOMPARE(Manager()->GetPageMember(99998), front);
        QVERIFY(front->isHidden());
        const QObjectList& siblings = Shell()->children();
        QVERIFY(siblings.indexOf(Manager()->GetPageMember(99999)) > siblings.indexOf(front));

        Manager()->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupGenericTraderCenter"),
                                                      QStringLiteral("pay/buy/points"));
        QTRY_VERIFY(front->isVisible());
        QCOMPARE(ShownKeys(front), QStringList{"PopupGenericTraderCenter"});
        front->Slot_CloseFrontLevelWidgetsContainer();
        QVERIFY(front->isHidden());
    }

    // The 1123 x 700 window leaves the overlay less height than the detail form and its margins need: the
    // margins give way, the window keeps its size and the form is whole. In the maximised window the form
    // sits in the middle with at least its margins around it.
    void overlayNeverResizesTheWindow() {
        IF_FrontLevelWidgetsContainer* front = GenericFront();
        QWidget* detail = front->GetDetailForm();
        const QSize formSize = detail->sizeHint().expandedTo(detail->minimumSize());
        auto formIsWholeAndCentred = [&] {
            QCoreApplication::processEvents();
            const QRect form = detail->geometry();
            QCOMPARE(form.size(), formSize);
            QVERIFY2(front->rect().contains(form), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                                  .arg(form.x())
                                                                  .arg(form.y())
                                                                  .arg(form.width())
                                                                  .arg(form.height())
                                                                  .arg(front->width())
                                                                  .arg(front->height())));
            QVERIFY(qAbs(form.left() - (front->width() - form.right() - 1)) <= 1);
        };

        Manager()->Slot_ShowFormOnFrontLevelByKeyName(kDetailKey, QString());
        QTRY_VERIFY(front->isVisible());
        formIsWholeAndCentred();
        QCOMPARE(m_window->size(), QSize(1123, 700));
        QVERIFY(front->height() < formSize.height() + 25 + 5);

        m_window->switch_normal_max_size();
        QCOMPARE(m_window->size(), QSize(1920, 1040));
        formIsWholeAndCentred();
        const QRect form = detail->geometry();
        const int below = front->height() - form.bottom() - 1;
        QVERIFY(form.top() >= 25 && form.left() >= 30);
        QVERIFY(qAbs(form.top() - below) <= 1);
        m_window->switch_normal_max_size();
        QCOMPARE(m_window->size(), QSize(1123, 700));
        front->Slot_CloseFrontLevelWidgetsContainer();
    }

    // Pressing and dragging on the dark area around the form moves the frameless window.
    void dragOnTheDarkAreaMovesTheWindow() {
        IF_FrontLevelWidgetsContainer* front = GenericFront();
        Manager()->Slot_ShowFormOnFrontLevelByKeyName(kDetailKey, QString());
        QTRY_VERIFY(front->isVisible());
        const QPoint start = m_window->pos();
        const QPoint at(8, 8);
        QVERIFY(!front->childAt(at));
        QTest::mousePress(front, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(front, at + QPoint(40, 25));
        QTest::mouseRelease(front, Qt::LeftButton, Qt::NoModifier, at + QPoint(40, 25));
        QTRY_COMPARE(m_window->pos(), start + QPoint(40, 25));
        m_window->move(start);
        front->Slot_CloseFrontLevelWidgetsContainer();
    }
};

QTEST_MAIN(TestPopupsContainer)
#include "tst_popups_container.moc"
