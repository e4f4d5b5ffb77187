#include "AllDataDriverManager.h"
#include "BackgroundTurns.h"
#include "DispatcherTestSupport.h"
#include "Father_Table.h"
#include "Father_Table_Row.h"
#include "EventTurns.h"
#include "FileHelpers.h"
#include "FileUtility.h"
#include "ListTableBase.h"
#include "IF_FileChooser.h"
#include "IF_WidgetMaker.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "Kiv_Item_DataDriver.h"
#include "Launcher.h"
#include "Login2_DataDriver.h"
#include "LogTail.h"
#include "LogWriter.h"
#include "ModelDragCopies.h"
#include "PageManagerFakes.h"
#include "PageRegistry.h"
#include "RecordingLauncher.h"
#include "RegisterTransferRoles.h"
#include "ServiceTest.h"
#include "TestFiles.h"
#include "UI_DataFilter.h"
#include "UiDriverManager.h"
#include "UiFileChooser.h"
#include "LoadingWaits.h"
#include "UiLoadingMask.h"
#include "UrlRecordingLauncher.h"
#include "UserSetting_DataDriver.h"
#include "ZB_Stting.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace DispatcherTest;

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

void RunOnWorker(const std::function<void()>& work) {
    QThread* worker = QThread::create(work);
    worker->start();
    worker->wait();
    delete worker;
}

// The titles, page-to-filter and filter maps of a login source, built on a worker as the login thread does.
void BuildTitlesFor(int source) {
    Login2_DataDriver::Instance()->SetLoginMode(source);
    RunOnWorker([] { Manager()->BuildPageTitles(); });
}

QMutex s_debugMutex;
QString s_debugText;
void CaptureDebugOutput(QtMsgType, const QMessageLogContext&, const QString& text) {
    QMutexLocker lock(&s_debugMutex);
    s_debugText += text + QLatin1Char('\n');
}

// A list of named rows, as a page's album or model list holds them.
class RowList : public ListTableBase {
public:
    RowList(QWidget* parent, const QString& name, int count) : ListTableBase(parent, false) {
        setObjectName(name);
        BuildFrame(0, new QVBoxLayout, false);
        for (int i = 0; i < count; ++i) {
            auto* row = new QWidget(RowsParent());
            row->setObjectName(QStringLiteral("%1.row%2").arg(name).arg(i));
            RowsParent()->layout()->addWidget(row);
            Rows().push_back(row);
        }
    }

protected:
    void LoadData(int) override {}
    void RebuildRows() override {}
};

// The passes of the GUI thread's event loop, as its dispatcher tells them.
quint64 g_loopPasses = 0;

// A stretch of background work on the GUI thread, from its start to its end, on one clock, and the pass of
// the event loop it ran on.
struct Stretch {
    QString what;
    qint64 startNs = 0;
    qint64 endNs = 0;
    quint64 pass = g_loopPasses;
};

// The stretches of background work a test notes, on one clock, while the passes of the loop are counted.
struct StretchRecord {
    StretchRecord() {
        clock.start();
        passes = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                                  [] { ++g_loopPasses; });
    }
    ~StretchRecord() { QObject::disconnect(passes); }
    QElapsedTimer clock;
    QList<Stretch> log;
    QMetaObject::Connection passes;
};

// A column whose rows are built a slice at a time, one row a slice at a budget of 0; each row is noted as a
// stretch.
class NotingColumn : public Father_Table {
public:
    NotingColumn(QWidget* parent, int count, const QElapsedTimer* clock, QList<Stretch>* log)
        : Father_Table(parent, 2, false), m_count(count), m_clock(clock), m_log(log) {}
    void RebuildNow() { RunRebuild(); }

protected:
    void LoadData(int) override {}
    void RebuildRows() override {
        ClearRows();
        BuildRowsInSlices(m_count, [this](int index) {
            Stretch stretch{QStringLiteral("row %1").arg(index), m_clock->nsecsElapsed()};
            auto* row = new Father_Table_Row(this, true);
            rowsLayout->addWidget(row);
            {
                QMutexLocker lock(&rowsMutex);
                rows.push_back(row);
            }
            stretch.endNs = m_clock->nsecsElapsed();
            m_log->append(stretch);
        });
    }

private:
    int m_count;
    const QElapsedTimer* m_clock;
    QList<Stretch>* m_log;
};

const QList<int> kGenericContentPages = {300, 301, 302, 303, 304, 305, 306, 307,
                                         308, 309, 310, 312, 314, 315, 316, 317};

} // namespace

class TestPageManager : public ServiceTest {
    Q_OBJECT

    // Every widget a test registers is a child of this shown container, as the pages of an edition are.
    QPointer<QWidget> m_container;
    QStringList m_log;
    fake::MainWindow* m_mainWindow = nullptr;

    QWidget* Container() { return m_container; }

    template <typename T, typename... Args> T* Register(int pageId, Args&&... args) {
        T* widget = new T(std::forward<Args>(args)...);
        if (!widget->parent())
            widget->setParent(Container());
        widget->show();
        Manager()->RegisterPage(widget, pageId);
        return widget;
    }

    QWidget* Plain(int pageId) { return Register<QWidget>(pageId, Container()); }

    // An edition's window as the waits meet it: a column on the right, a page host with two pages on the
    // left, and the popup layer over both, with a form; the mask made last, as the containers make it.
    struct WaitingWindow {
        QWidget* column = nullptr;
        QWidget* host = nullptr;
        QWidget* page = nullptr;  // 701, a list page of the Interior edition
        QWidget* other = nullptr; // 702
        fake::Popups* popups = nullptr;
        QWidget* form = nullptr;
        UiLoadingMask* mask = nullptr;
    };
    WaitingWindow MakeWaitingWindow() {
        BuildTitlesFor(2);
        WaitingWindow w;
        w.host = new QWidget(Container());
        w.host->setGeometry(0, 0, 280, 300);
        w.column = new QWidget(Container());
        w.column->setGeometry(280, 0, 120, 300);
        w.page = Register<QWidget>(701, w.host);
        w.page->setGeometry(0, 30, 280, 270);
        w.other = Register<QWidget>(702, w.host);
        w.other->setGeometry(0, 30, 280, 270);
        w.other->hide();
        w.host->show();
        w.column->show();
        w.popups = Register<fake::Popups>(99998, Container());
        w.popups->setGeometry(Container()->rect());
        w.popups->hide();
        w.form = new QWidget(w.popups);
        w.form->setGeometry(100, 100, 200, 100);
        w.mask = new UiLoadingMask(Container());
        return w;
    }
    // Whether the window's point is the mask's.
    bool MaskAt(UiLoadingMask* mask, QPoint at) {
        QWidget* top = Container()->childAt(at);
        return top && (top == mask || mask->isAncestorOf(top));
    }

    static QString MaskText(UiLoadingMask* mask) {
        return mask->findChild<QLabel*>(QStringLiteral("textLabel"))->text();
    }
    static bool MaskErrorShown(UiLoadingMask* mask) {
        return !mask->findChild<QWidget*>(QStringLiteral("errorCloseButton"))->isHidden();
    }

    // An empty download folder of its own under the test's home, set as the user's; returns the folder the
    // models of the test service's "/static/m/" land in.
    QString FreshModelFolder(const QString& name) {
        const QString downloads = QDir::cleanPath(home.filePath(name));
        QDir(downloads).removeRecursively();
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(downloads + QLatin1Char('/'));
        return downloads + QStringLiteral("/127.0.0.1/static/m");
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        RegisterTransferRoles();
        Manager()->Init();
    }

    void init() {
        ForgetLastTest();
        Drain();
        m_log.clear();
        m_container = new QWidget;
        m_container->resize(400, 300);
        m_container->show();
        Manager()->SetEditionReady(false);
        Manager()->SetLoginSource(0);
        Manager()->SetCurrentMainPageId(-1);
        Manager()->SetCursorPositionSource({});
    }

    void cleanup() {
        Manager()->ClearPages();
        delete m_container;
        Manager()->SetMainWidget(nullptr);
        delete m_mainWindow;
        m_mainWindow = nullptr;
        QCoreApplication::sendPostedEvents();
    }

    // ---- Registry ----

    void ignoredIdsChangeNothing_data() {
        QTest::addColumn<int>("pageId");
        for (int id : {8, 311, 318, 90000, 100000, 0, -1, 99997})
            QTest::addRow("%d", id) << id;
    }
    void ignoredIdsChangeNothing() {
        QFETCH(int, pageId);
        QList<int> known = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 398, 601, 602, 603, 90001, 99998, 99999};
        for (int id = 300; id <= 317; ++id)
            known << id;
        for (int id = 700; id <= 718; ++id)
            known << id;
        auto snapshot = [&] {
            QList<QWidget*> members;
            for (int id : known)
                members << Manager()->GetPageMember(id) << Manager()->GetPage(id);
            return members;
        };
        QWidget* page301 = Plain(301);
        QWidget* page316 = Plain(316);
        const QList<QWidget*> before = snapshot();

        QWidget* ignored = Plain(pageId);
        QCOMPARE(snapshot(), before);
        QCOMPARE(Manager()->GetPageMember(pageId), nullptr);
        QCOMPARE(Manager()->GetPage(pageId), nullptr);
        // Not in the page map either: switching leaves it alone.
        Manager()->SwitchPage(301, false);
        QVERIFY(!ignored->isHidden());
        QVERIFY(!page301->isHidden());
        QVERIFY(page316->isHidden());
    }

    // A second page under an id replaces the first in the map and in the member; a widget that is not of a
    // member's interface leaves that member empty.
    void registeringAgainReplaces() {
        QWidget* first = Plain(305);
        QWidget* second = Plain(305);
        QCOMPARE(Manager()->GetPage(305), second);
        QCOMPARE(Manager()->GetPageMember(305), second);
        Manager()->SwitchPage(305, false);
        QVERIFY(first->isHidden() == false); // no longer in the map: untouched
        QVERIFY(!second->isHidden());

        // A part replaced by a widget without the part's interface is no longer called.
        auto* top = Register<fake::MiniTop>(601, &m_log, Container());
        QCOMPARE(Manager()->GetPageMember(601), top);
        Manager()->SetEditionReady(true);
        emit AllDataDriverManager::Instance()->signal_data_refreshed_answer_to_ui(101);
        QCOMPARE(m_log.size(), 1);
        QWidget* plain = Plain(601);
        QCOMPARE(Manager()->GetPageMember(601), plain);
        emit AllDataDriverManager::Instance()->signal_data_refreshed_answer_to_ui(101);
        QCOMPARE(m_log.size(), 1);

        QWidget* innerBrowse = Plain(709);
        QCOMPARE(Manager()->GetPage(709), innerBrowse);
    }

    void switchingShowsOnePageWithItsTitle() {
        BuildTitlesFor(3);
        auto* middle = Register<fake::MainMiddle>(3);
        QMap<int, QWidget*> pages;
        for (int id : kGenericContentPages)
            pages.insert(id, Plain(id));
        QWidget* miniTop = Register<fake::MiniTop>(601, &m_log, Container());
        QSignalSpy titles(Manager(), &UiDriverManager::Signal_Update_Page_Title);

        Manager()->SwitchPage(305);
        for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
            QCOMPARE(it.value()->isHidden(), it.key() != 305);
        QVERIFY(!miniTop->isHidden()); // parts kept in members are not touched
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.at(0).at(0).toInt(), 305);
        QCOMPARE(titles.at(0).at(1).toString(), QStringLiteral("景观园林"));
        QCOMPARE(middle->titles, QStringList{QStringLiteral("景观园林")});

        // Without the title flag only the pages change.
        Manager()->SwitchPage(316, false);
        QVERIFY(!pages[316]->isHidden());
        QVERIFY(pages[305]->isHidden());
        QCOMPARE(titles.count(), 1);

        // An id without a page hides every content page and shows the default title.
        Manager()->SwitchPage(711);
        for (QWidget* page : pages)
            QVERIFY(page->isHidden());
        QCOMPARE(titles.last().at(1).toString(), QStringLiteral("默认"));
        QCOMPARE(middle->titles.last(), QStringLiteral("默认"));
    }

    // Pages are shown and hidden outside the page map's lock, so a page that looks pages up while it is
    // shown or hidden does not block the switch.
    void pageLookingUpPagesWhileSwitchingDoesNotBlock() {
        auto* looking = Register<fake::LookingPage>(301, Container());
        Plain(300);
        looking->lookups = 0;
        Manager()->SwitchPage(300, false);
        QVERIFY(looking->isHidden());
        Manager()->SwitchPage(301, false);
        QVERIFY(!looking->isHidden());
        QCOMPARE(looking->lookups, 2);
    }

    // After the container goes, no member leads into it: content pages are forgotten at once, windows and
    // parts the moment they are deleted.
    void clearingPagesLeavesNoMemberIntoTheOldContainer() {
        const QList<int> contentIds = {300, 301, 310, 312, 313, 314, 315, 316, 317, 398, 700, 716};
        for (int id : contentIds)
            Plain(id);
        Register<fake::MainMiddle>(3);
        Register<fake::MiniTop>(601, &m_log, Container());
        Register<fake::MiniMiddle>(602, &m_log, Container());
        Register<fake::MiniBottom>(603, &m_log, Container());
        new UiLoadingMask(Container());
        QVERIFY(Manager()->GetPageMember(99999));

        Manager()->ClearPages();
        for (int id : contentIds) {
            QCOMPARE(Manager()->GetPageMember(id), nullptr);
            QCOMPARE(Manager()->GetPage(id), nullptr);
        }
        QVERIFY(Manager()->GetPageMember(601)); // the parts live until their container goes

        delete m_container;
        for (int id : {3, 601, 602, 603, 99999})
            QCOMPARE(Manager()->GetPageMember(id), nullptr);
        // Answers and switches after that reach nothing.
        Manager()->SetEditionReady(true);
        Manager()->SetLoginSource(2);
        for (int code : {101, 800, 801, 900})
            emit AllDataDriverManager::Instance()->signal_data_refreshed_answer_to_ui(code);
        Manager()->SwitchPage(300);
        Manager()->Slot_api_start_loading();
        QVERIFY(m_log.isEmpty());
    }

    // A page that its host makes later is there whenever it is asked for: its first look-up makes it, so does
    // a switch to it or a look-up of an id that one of its parts registers; the pages nobody asked for follow
    // on the next turns of the event loop, in their order. A look-up of an id that no waiting page registers
    // makes nothing. A cleared registry makes none of the old ones.
    void pagesMadeLaterAreThereWhenAskedFor() {
        QStringList made;
        PageRegistry* registry = Manager()->GetPageRegistry();
        auto later = [this, &made, registry](int pageId, int partId = 0) {
            registry->MakeLater(
                pageId, Container(),
                [this, &made, pageId, partId] {
                    made << QString::number(pageId);
                    QWidget* page = Plain(pageId);
                    page->hide();
                    if (partId)
                        Manager()->RegisterPage(new QWidget(page), partId);
                },
                partId ? QList<int>{partId} : QList<int>{});
        };
        later(713);
        later(708, 709);
        later(716);
        QVERIFY(registry->HasWaiting());
        QVERIFY(made.isEmpty());

        QWidget* albums = Manager()->GetPage(713);
        QCOMPARE(made, QStringList{"713"});
        QVERIFY(albums);
        QCOMPARE(Manager()->GetPageMember(713), albums);
        // Ids no waiting page registers, content page or not, make nothing.
        for (int unknown : {715, 303, 717, 4})
            Manager()->GetPageMember(unknown);
        QCOMPARE(Manager()->GetPage(715), nullptr);
        QCOMPARE(made, QStringList{"713"});
        // 709 lies inside 708, which names it as its part: 708 alone is made for it.
        QWidget* uploads = Manager()->GetPage(709);
        QVERIFY(uploads);
        QCOMPARE(made, (QStringList{"713", "708"}));
        QCOMPARE(uploads->parentWidget(), Manager()->GetPage(708));
        Manager()->SwitchPage(716, false);
        QCOMPARE(made, (QStringList{"713", "708", "716"}));
        QVERIFY(Manager()->GetPage(716)->isVisible());
        QVERIFY(albums->isHidden());

        later(714);
        later(715);
        QTRY_VERIFY(!registry->HasWaiting());
        QCOMPARE(made.mid(3), (QStringList{"714", "715"}));

        later(712);
        Manager()->ClearPages();
        QVERIFY(!registry->HasWaiting());
        QTest::qWait(100);
        QVERIFY(!made.contains("712"));
        QCOMPARE(Manager()->GetPage(712), nullptr);
    }

    // A page that leaves a part of its own to a later turn: a look-up of the part makes the page and then
    // the part, and nothing else that waits; a page whose host is gone is never made.
    void partsLeftForLaterAreMadeWhenLookedUp() {
        PageRegistry* registry = Manager()->GetPageRegistry();
        QStringList made;
        auto* host = new QObject;
        registry->MakeLater(716, Container(), [this, &made, registry] {
            made << QStringLiteral("716");
            QWidget* page = Plain(716);
            registry->MakeLater(717, page, [this, &made, page] {
                made << QStringLiteral("717");
                Manager()->RegisterPage(new QWidget(page), 717);
            });
        }, {717, 718});
        registry->MakeLater(700, host, [&made] { made << QStringLiteral("700"); });
        registry->MakeLater(701, Container(), [&made] { made << QStringLiteral("701"); });
        delete host;

        QWidget* models = Manager()->GetPage(717);
        QVERIFY(models);
        QCOMPARE(models->parentWidget(), Manager()->GetPage(716));
        QCOMPARE(made, (QStringList{"716", "717"}));
        registry->MakeAll();
        QCOMPARE(made, (QStringList{"716", "717", "701"}));
        QVERIFY(!registry->HasWaiting());
    }

    // A page made on a turn of the background making is styled on a later turn, while still hidden, with
    // everything in it: its first show has nothing left to style. A page asked for is made at once.
    void pagesMadeInTheBackgroundAreStyledBeforeTheirShow() {
        PageRegistry* registry = Manager()->GetPageRegistry();
        QPointer<QWidget> page;
        QPointer<QLabel> part;
        registry->MakeLater(705, Container(), [this, &page, &part] {
            page = new QWidget;
            page->setParent(Container());
            part = new QLabel(QStringLiteral("705"), page);
            Manager()->RegisterPage(page, 705);
        });
        QVERIFY(!page);
        QTRY_VERIFY(page && part->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(page->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(page->isHidden());
        QVERIFY(!registry->HasWaiting());
    }

    // Qt posts a polish request for each widget it makes, delivered right after the turn that made it: a page
    // made in the background is styled on a step of its own instead, not in the stretch of its making. What
    // Qt posts for any other widget still comes; a page shown before its step is styled at its show, and a
    // stop of the making holds nothing back any more.
    void aPageMadeInTheBackgroundIsStyledOnAStepOfItsOwn_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("its step") << QStringLiteral("step");
        QTest::newRow("shown first") << QStringLiteral("shown");
        QTest::newRow("making stopped") << QStringLiteral("stopped");
    }
    void aPageMadeInTheBackgroundIsStyledOnAStepOfItsOwn() {
        QFETCH(QString, then);
        PageRegistry* registry = Manager()->GetPageRegistry();
        QPointer<QWidget> page;
        QPointer<QLabel> part;
        QPointer<QLabel> other;
        bool checked = false;
        bool pageStyledAfterMaking = true, partStyledAfterMaking = true, otherStyledAfterMaking = false;
        registry->MakeLater(705, Container(), [&] {
            page = new QWidget;
            page->setParent(Container());
            page->hide();
            part = new QLabel(QStringLiteral("705"), page);
            Manager()->RegisterPage(page, 705);
            other = new QLabel(QStringLiteral("elsewhere"), Container());
            // Queued behind the polish requests the making posted: it sees what they left.
            QMetaObject::invokeMethod(
                Container(),
                [&] {
                    pageStyledAfterMaking = page->testAttribute(Qt::WA_WState_Polished);
                    partStyledAfterMaking = part->testAttribute(Qt::WA_WState_Polished);
                    otherStyledAfterMaking = other->testAttribute(Qt::WA_WState_Polished);
                    checked = true;
                    // Before the page's own step can come: the wait for `checked` runs the loop on.
                    if (then == QLatin1String("stopped"))
                        registry->StopMaking();
                },
                Qt::QueuedConnection);
        });
        QTRY_VERIFY(checked);
        QVERIFY(!pageStyledAfterMaking);
        QVERIFY(!partStyledAfterMaking);
        QVERIFY(otherStyledAfterMaking);
        if (then == QLatin1String("step")) {
            QTRY_VERIFY(part->testAttribute(Qt::WA_WState_Polished));
            QVERIFY(page->testAttribute(Qt::WA_WState_Polished));
            QVERIFY(page->isHidden());
        } else if (then == QLatin1String("shown")) {
            page->show();
            QVERIFY(page->testAttribute(Qt::WA_WState_Polished));
            QVERIFY(part->testAttribute(Qt::WA_WState_Polished));
        } else {
            auto* late = new QLabel(QStringLiteral("late"), page);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
            QVERIFY(late->testAttribute(Qt::WA_WState_Polished));
            QVERIFY(!page->testAttribute(Qt::WA_WState_Polished));
        }
    }

    // The background work of the GUI thread goes one stretch at a time, with the loop's own work between two
    // of them: a list's slices of rows and the background making's steps never run on one pass of the event
    // loop nor follow each other closer than the gap, and both get their work done.
    void backgroundStretchesKeepAGapBetweenThem() {
        PageRegistry* registry = Manager()->GetPageRegistry();
        StretchRecord record;
        const QElapsedTimer& clock = record.clock;
        QList<Stretch>& log = record.log;
        const int pages = 6;
        for (int i = 0; i < pages; ++i) {
            registry->MakeLater(700 + i, Container(), [this, i, &clock, &log] {
                Stretch stretch{QStringLiteral("page %1").arg(700 + i), clock.nsecsElapsed()};
                QWidget* page = Plain(700 + i);
                page->hide();
                for (int k = 0; k < 20; ++k)
                    new QLabel(QStringLiteral("part"), page);
                stretch.endNs = clock.nsecsElapsed();
                log.append(stretch);
            });
        }
        ListTableBase::SetSliceBudgetMs(0);
        auto* column = new NotingColumn(Container(), 12, &clock, &log);
        column->show();
        column->RebuildNow();
        QTRY_VERIFY(!registry->HasWaiting() && log.size() == pages + 12);
        ListTableBase::SetSliceBudgetMs(-1);
        std::sort(log.begin(), log.end(), [](const Stretch& a, const Stretch& b) { return a.startNs < b.startNs; });
        const qint64 gapNs = BackgroundTurns::GapMs() * 1000000LL;
        for (int i = 1; i < log.size(); ++i) {
            const Stretch& before = log.at(i - 1);
            const Stretch& after = log.at(i);
            if (after.startNs - before.endNs < gapNs || after.pass == before.pass)
                QFAIL(qPrintable(QStringLiteral("%1 began %2 ms after %3 ended, %4 passes of the loop later")
                                     .arg(after.what)
                                     .arg((after.startNs - before.endNs) / 1e6, 0, 'f', 2)
                                     .arg(before.what)
                                     .arg(after.pass - before.pass)));
        }
    }

    // A list's slice and a step of the background making that fall due on one pass of the event loop go on
    // two passes, even when other work between them on that pass (an answer, a timer of the page's own) took
    // longer than the gap: the loop's own timers and input come between them.
    void backgroundStretchesDueTogetherTakeTwoPasses() {
        PageRegistry* registry = Manager()->GetPageRegistry();
        StretchRecord record;
        const QElapsedTimer& clock = record.clock;
        QList<Stretch>& log = record.log;
        auto busy = [](int ms) {
            QElapsedTimer spent;
            spent.start();
            while (spent.elapsed() < ms) {
            }
        };
        ListTableBase::SetSliceBudgetMs(0);
        auto* column = new NotingColumn(Container(), 2, &clock, &log);
        column->show();
        column->RebuildNow(); // its first row now, the second on the list's next turn, due after the gap
        busy(BackgroundTurns::GapMs() + 1);
        // Due after the list's turn and before the page's step, on the same pass: other work, longer than
        // the gap.
        QTimer other;
        other.setSingleShot(true);
        connect(&other, &QTimer::timeout, this, [&] { busy(BackgroundTurns::GapMs() + 2); });
        other.start(0);
        registry->MakeLater(700, Container(), [this, &clock, &log] {
            Stretch stretch{QStringLiteral("page 700"), clock.nsecsElapsed()};
            Plain(700)->hide();
            stretch.endNs = clock.nsecsElapsed();
            log.append(stretch);
        });
        busy(5); // every one of them is due when the loop comes
        QTRY_VERIFY(!registry->HasWaiting() && log.size() == 3);
        ListTableBase::SetSliceBudgetMs(-1);
        QCOMPARE(log.at(1).what, QStringLiteral("row 1"));
        QCOMPARE(log.at(2).what, QStringLiteral("page 700"));
        QVERIFY2(log.at(2).pass != log.at(1).pass, "the page's step ran on the pass of the list's turn");
    }

    // The user's input comes before the background work due with it: a list's slice or a step of the
    // background making that is due when a click comes runs neither on the pass of the event loop that
    // delivers the click nor on the next one, where the click's own consequences (its page's polish, layout
    // and paint) are handled; it comes after them and still gets done.
    void backgroundWorkDueAtAClickWaitsForThePassesAfterIt_data() {
        QTest::addColumn<QString>("work");
        QTest::newRow("a list's slice of rows") << QStringLiteral("rows");
        QTest::newRow("a step of the background making") << QStringLiteral("page");
    }
    void backgroundWorkDueAtAClickWaitsForThePassesAfterIt() {
        QFETCH(QString, work);
        PageRegistry* registry = Manager()->GetPageRegistry();
        StretchRecord record;
        const QElapsedTimer& clock = record.clock;
        QList<Stretch>& log = record.log;
        auto* button = new QPushButton(QStringLiteral("page"), Container());
        button->show();
        QVERIFY(QTest::qWaitForWindowExposed(Container()));
        quint64 clickPass = 0;
        QList<quint64> clickedOn;
        connect(button, &QPushButton::clicked, this, [&] {
            // What the click asks for on a later turn, as a page shown asks for its polish and its paint.
            QMetaObject::invokeMethod(this, [&] { clickedOn << g_loopPasses; }, Qt::QueuedConnection);
        });
        ListTableBase::SetSliceBudgetMs(0);
        int expected = 0;
        if (work == QLatin1String("rows")) {
            auto* column = new NotingColumn(Container(), 3, &clock, &log);
            column->show();
            column->RebuildNow(); // its first row now, the next ones a turn each, the first of them after the gap
            expected = 3;
        } else {
            registry->MakeLater(700, Container(), [this, &clock, &log] {
                Stretch stretch{QStringLiteral("page 700"), clock.nsecsElapsed()};
                Plain(700)->hide();
                stretch.endNs = clock.nsecsElapsed();
                log.append(stretch);
            });
            expected = 1;
        }
        // The work is due when the click comes, and the loop turns only after the click, as in a stretch of
        // the GUI thread's own work that a user's click ends.
        QElapsedTimer spent;
        spent.start();
        while (spent.elapsed() < BackgroundTurns::GapMs() + 2) {
        }
        const int before = int(log.size());
        clickPass = g_loopPasses;
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(log.size() == expected && !clickedOn.isEmpty());
        ListTableBase::SetSliceBudgetMs(-1);
        for (int i = before; i < log.size(); ++i)
            QVERIFY2(log.at(i).pass >= clickPass + 2,
                     qPrintable(QStringLiteral("%1 ran %2 passes of the loop after the click")
                                    .arg(log.at(i).what)
                                    .arg(log.at(i).pass - clickPass)));
        QVERIFY2(clickedOn.first() < log.at(before).pass, "the background work came before what the click asked for");
    }

    // A page made in steps: its rest comes on a turn of its own after it, ahead of the next waiting page,
    // and not before a turn has passed; a rest whose owner is gone is skipped, a stop (the sign-out's)
    // forgets it, and making every page leaves no rest behind.
    void restsOfPagesComeOnTheirOwnTurnAheadOfTheNextPage_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("turns") << QStringLiteral("turns") << QStringList{"700", "700 rest", "701"};
        QTest::newRow("owner gone") << QStringLiteral("owner gone") << QStringList{"700", "701"};
        QTest::newRow("stopped") << QStringLiteral("stopped") << QStringList{"700", "702"};
        QTest::newRow("all at once") << QStringLiteral("all") << QStringList{"700", "701", "700 rest"};
    }
    void restsOfPagesComeOnTheirOwnTurnAheadOfTheNextPage() {
        QFETCH(QString, then);
        QFETCH(QStringList, expected);
        PageRegistry* registry = Manager()->GetPageRegistry();
        QStringList made;
        QPointer<QObject> owner = new QObject(Container());
        registry->MakeLater(700, Container(), [&made, registry, owner] {
            made << QStringLiteral("700");
            registry->MakeRestLater(owner, [&made] { made << QStringLiteral("700 rest"); });
        });
        registry->MakeLater(701, Container(), [&made] { made << QStringLiteral("701"); });
        if (then == QLatin1String("all")) {
            registry->MakeAll();
            QCOMPARE(made, expected);
            QVERIFY(!registry->HasWaiting());
            return;
        }
        QVERIFY(registry->MakeFor(700));
        QCOMPARE(made, QStringList{"700"});
        if (then == QLatin1String("owner gone"))
            delete owner;
        else if (then == QLatin1String("stopped"))
            registry->StopMaking();
        // A page of the next sign-in finds nothing of the last one left to make.
        if (then == QLatin1String("stopped"))
            registry->MakeLater(702, Container(), [&made] { made << QStringLiteral("702"); });
        QTRY_COMPARE(made, expected);
        RunEventTurns(this, 3);
        QCOMPARE(made, expected);
    }

    // A page made because it was asked for (a click on it) pauses the background making: the next page, and
    // the rest the asked page left for later, do not come on the turns right after, where they would add to
    // the click's switch and paint; they come once the pause is over. A page asked for meanwhile is made at
    // once all the same.
    void aPageAskedForPausesTheBackgroundMaking_data() {
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("pause outlasting the test") << 600000;
        QTest::newRow("short pause") << 1;
    }
    void aPageAskedForPausesTheBackgroundMaking() {
        QFETCH(int, pauseMs);
        PageRegistry* registry = Manager()->GetPageRegistry();
        const int pause = PageRegistry::PauseAfterAskMs();
        // A long pause left behind would hold the making of every later test.
        const auto restore = qScopeGuard([pause, registry] {
            PageRegistry::SetPauseAfterAskMs(pause);
            registry->StopMaking();
        });
        PageRegistry::SetPauseAfterAskMs(pauseMs);
        QStringList made;
        QPointer<QObject> owner = new QObject(Container());
        registry->MakeLater(700, Container(), [&made, registry, owner] {
            made << QStringLiteral("700");
            registry->MakeRestLater(owner, [&made] { made << QStringLiteral("700 rest"); });
        });
        registry->MakeLater(701, Container(), [&made] { made << QStringLiteral("701"); });
        registry->MakeLater(702, Container(), [&made] { made << QStringLiteral("702"); });
        QVERIFY(registry->MakeFor(700));
        if (pauseMs > 1000) {
            RunEventTurns(this, 5);
            QCOMPARE(made, QStringList{"700"});
            QVERIFY(registry->MakeFor(702));
            QCOMPARE(made, (QStringList{"700", "702"}));
            RunEventTurns(this, 5);
            QCOMPARE(made, (QStringList{"700", "702"}));
        } else {
            QTRY_COMPARE(made, (QStringList{"700", "700 rest", "701", "702"}));
        }
    }

    // The background making waits while a local event loop runs above the outermost one (a slot waiting
    // for its request): made there, a page would lengthen that slot. It goes on once the loop ends.
    void backgroundMakingWaitsForTheOutermostLoop() {
        PageRegistry* registry = Manager()->GetPageRegistry();
        QStringList made;
        QStringList madeInside;
        registry->MakeLater(700, Container(), [&made] { made << QStringLiteral("700"); });
        QEventLoop outer;
        QTimer::singleShot(0, &outer, [&] {
            QEventLoop local;
            int turns = 0;
            std::function<void()> turn = [&] {
                if (++turns < 5)
                    QTimer::singleShot(0, &local, turn);
                else
                    local.quit();
            };
            QTimer::singleShot(0, &local, turn);
            local.exec();
            madeInside = made;
            outer.quit();
        });
        outer.exec();
        QCOMPARE(madeInside, QStringList());
        QTRY_COMPARE(made, QStringList{"700"});
    }

    // A tree cut off from what outlives it is deaf and mute: a signal of an outliving sender does not reach
    // it, its own signals reach nobody (inside the tree or out), a call queued to it and its timers never
    // run; only its destruction is still heard, by those who keep its objects. Each kind of object the tree
    // holds, at the root or deep inside.
    void aCutOffTreeHearsAndSaysNothingButItsEnd_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("deep");
        for (const QString kind : {QStringLiteral("widget"), QStringLiteral("object"), QStringLiteral("timer")}) {
            QTest::newRow(qPrintable(kind + QStringLiteral(", child"))) << kind << false;
            QTest::newRow(qPrintable(kind + QStringLiteral(", grandchild"))) << kind << true;
        }
    }
    void aCutOffTreeHearsAndSaysNothingButItsEnd() {
        QFETCH(QString, kind);
        QFETCH(bool, deep);
        auto* root = new QWidget(Container());
        QObject* parent = deep ? new QWidget(root) : root;
        QObject* object = kind == QLatin1String("widget") ? new QWidget(static_cast<QWidget*>(parent))
                          : kind == QLatin1String("timer") ? new QTimer(parent)
                                                            : new QObject(parent);
        auto* sibling = new QObject(root);
        QObject outliving;
        QObject sender;
        QStringList heard;
        // Out of the tree, into it, and inside it.
        connect(object, &QObject::objectNameChanged, &outliving, [&heard] { heard << QStringLiteral("out"); });
        connect(&sender, &QObject::objectNameChanged, object, [&heard] { heard << QStringLiteral("in"); });
        connect(object, &QObject::objectNameChanged, sibling, [&heard] { heard << QStringLiteral("inside"); });
        connect(Manager(), &UiDriverManager::Signal_Update_Page_Title, object,
                [&heard] { heard << QStringLiteral("manager"); });
        int timeouts = 0;
        if (auto* timer = qobject_cast<QTimer*>(object)) {
            connect(timer, &QTimer::timeout, &outliving, [&timeouts] { ++timeouts; });
            timer->start(0);
        }
        QSignalSpy destroyed(object, &QObject::destroyed);
        // The connections work before the cut.
        object->setObjectName(QStringLiteral("before"));
        QCOMPARE(heard, (QStringList{"out", "inside"}));
        heard.clear();

        PageRegistry::CutOff(root, {Manager(), &sender});
        object->setObjectName(QStringLiteral("after"));
        sender.setObjectName(QStringLiteral("news"));
        emit Manager()->Signal_Update_Page_Title(300, QStringLiteral("news"));
        bool queuedRan = false;
        QMetaObject::invokeMethod(object, [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);
        // A call queued after it, to an object outside, marks the turn by which it would have run.
        bool markRan = false;
        QMetaObject::invokeMethod(&outliving, [&markRan] { markRan = true; }, Qt::QueuedConnection);
        const int timeoutsAtCut = timeouts;
        QTRY_VERIFY(markRan);
        QVERIFY(!queuedRan);
        QCOMPARE(timeouts, timeoutsAtCut);
        QCOMPARE(heard, QStringList());

        delete root;
        QCOMPARE(destroyed.size(), 1);
    }

    // A container let go is deleted in slices: its pages first, then each of its own parts that no page
    // holds (the left column, the status bar, a page host with what it still holds), the container itself
    // last, with nothing left in it. Deleted with the container, those parts were one task of 40-120 ms. At a
    // budget of 0 every part goes on a pass of the event loop of its own, with what it holds.
    void aContainerLetGoIsDeletedPartByPart() {
        PageRegistry* registry = Manager()->GetPageRegistry();
        auto* container = new QWidget();
        container->setObjectName(QStringLiteral("retiringContainer"));
        auto* host = new QWidget(container);
        host->setObjectName(QStringLiteral("host"));
        auto* page = new QWidget(host);
        page->setObjectName(QStringLiteral("page"));
        auto* column = new QWidget(container);
        column->setObjectName(QStringLiteral("column"));
        auto* inColumn = new QWidget(column);
        inColumn->setObjectName(QStringLiteral("inColumn"));
        auto* bar = new QWidget(container);
        bar->setObjectName(QStringLiteral("bar"));
        StretchRecord record;
        QStringList gone;
        QHash<QString, quint64> passOf;
        for (QWidget* widget : {container, host, page, column, inColumn, bar})
            connect(widget, &QObject::destroyed, this, [&gone, &passOf](QObject* object) {
                gone << object->objectName();
                passOf.insert(object->objectName(), g_loopPasses);
            });
        QPointer<QWidget> alive = container;
        PageRegistry::SetSliceBudgetMs(0);
        const auto restoreBudget = qScopeGuard([] { PageRegistry::SetSliceBudgetMs(-1); });
        registry->LetGo(container, {page});
        QVERIFY(container->signalsBlocked());
        QTRY_VERIFY(alive.isNull());
        // The parts go the last made first, each with what it holds; deleted with the container, they went
        // the first made first, around the container's own end.
        QCOMPARE(gone, (QStringList{"page", "bar", "column", "inColumn", "host", "retiringContainer"}));
        QCOMPARE(passOf.value("inColumn"), passOf.value("column"));
        const QStringList parts{"page", "bar", "column", "host", "retiringContainer"};
        for (int i = 1; i < parts.size(); ++i)
            QVERIFY2(passOf.value(parts.at(i)) > passOf.value(parts.at(i - 1)),
                     qPrintable(QStringLiteral("%1 went on the pass of %2").arg(parts.at(i), parts.at(i - 1))));
    }

    // The rows of a page's lists go before the page, the last first, each on its own; the lists forget them
    // as they go, and the page and its lists go whole after them. Deleted with its page, a list of tiles was
    // most of a page's 30-90 ms.
    void aPartLetGoLosesTheRowsOfItsListsFirst() {
        PageRegistry* registry = Manager()->GetPageRegistry();
        auto* container = new QWidget();
        container->setObjectName(QStringLiteral("retiringContainer"));
        auto* page = new QWidget(container);
        page->setObjectName(QStringLiteral("page"));
        auto* albums = new RowList(page, QStringLiteral("albums"), 3);
        auto* column = new QWidget(container);
        column->setObjectName(QStringLiteral("column"));
        auto* menu = new RowList(column, QStringLiteral("menu"), 2);
        QStringList gone;
        QList<QObject*> watched = {container, page, albums, column, menu};
        for (RowList* list : {albums, menu}) {
            for (QWidget* row : list->Rows())
                watched << row;
        }
        for (QObject* object : watched)
            connect(object, &QObject::destroyed, this, [&gone](QObject* o) { gone << o->objectName(); });
        // A row is off its list by the time it goes (a row that goes with its page has no list to look at).
        int listedAtTheirEnd = 0;
        bool pageGoing = false;
        connect(page, &QObject::destroyed, this, [&pageGoing] { pageGoing = true; });
        for (QWidget* row : albums->Rows()) {
            connect(row, &QObject::destroyed, this, [&listedAtTheirEnd, &pageGoing, albums](QObject* o) {
                if (!pageGoing &&
                    std::find(albums->Rows().begin(), albums->Rows().end(), o) != albums->Rows().end())
                    ++listedAtTheirEnd;
            });
        }
        QPointer<QWidget> alive = container;
        registry->LetGo(container, {page});
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(gone, (QStringList{"albums.row2", "albums.row1", "albums.row0", "page", "albums", "menu.row1",
                                    "menu.row0", "column", "menu", "retiringContainer"}));
        QCOMPARE(listedAtTheirEnd, 0);
    }

    // While a sign-in holds the background turns, the deletion waits; the release resumes it. A later let-go
    // and a sign-out's stop of the making meanwhile leave it whole: every container goes, the first first.
    void theDeletionWaitsForTheSignInAndGoesOnThroughTheNext() {
        PageRegistry* registry = Manager()->GetPageRegistry();
        QStringList gone;
        QList<QPointer<QWidget>> containers;
        QList<RowList*> lists;
        for (const QString& name : {QStringLiteral("first"), QStringLiteral("second")}) {
            auto* container = new QWidget();
            container->setObjectName(name);
            lists << new RowList(new QWidget(container), name + QStringLiteral(".list"), 2);
            connect(container, &QObject::destroyed, this, [&gone](QObject* o) { gone << o->objectName(); });
            containers << container;
        }
        registry->HoldBackground();
        registry->LetGo(containers.at(0), {});
        RunEventTurns(this, 5);
        QVERIFY(containers.at(0));
        QCOMPARE(lists.at(0)->GetRowCount(), 2);
        QCOMPARE(registry->RetiringCount(), 1);
        // The next sign-in lets the next edition go before the first is gone, and a sign-out comes between.
        registry->LetGo(containers.at(1), {});
        registry->StopMaking();
        RunEventTurns(this, 5);
        QVERIFY(containers.at(0) && containers.at(1));
        QCOMPARE(lists.at(0)->GetRowCount(), 2);
        QCOMPARE(registry->RetiringCount(), 2);
        registry->ReleaseBackground();
        QTRY_VERIFY(containers.at(0).isNull() && containers.at(1).isNull());
        QCOMPARE(gone, (QStringList{"first", "second"}));
        QCOMPARE(registry->RetiringCount(), 0);
    }

    // At the program's end, what is still left of a container let go goes with the registry.
    void containersLeftAtTheEndGoWithTheRegistry() {
        QObject owner;
        auto* registry = new PageRegistry(&owner);
        QWidget window;
        auto* container = new QWidget(&window);
        auto* list = new RowList(new QWidget(container), QStringLiteral("list"), 3);
        QPointer<QWidget> alive = container;
        QPointer<QWidget> aliveList = list;
        registry->HoldBackground();
        registry->LetGo(container, {});
        QVERIFY(alive);
        delete registry;
        QVERIFY(alive.isNull());
        QVERIFY(aliveList.isNull());
    }

    // A container let go in a window out of sight stays out of sight when the window shows again before it
    // is deleted (a sign-in shows the window a few turns after it builds the next edition); one let go in a
    // window shown is hidden at once.
    void aContainerLetGoStaysHiddenWhenItsWindowShows_data() {
        QTest::addColumn<bool>("windowShown");
        QTest::newRow("window hidden") << false;
        QTest::newRow("window shown") << true;
    }
    void aContainerLetGoStaysHiddenWhenItsWindowShows() {
        QFETCH(bool, windowShown);
        PageRegistry* registry = Manager()->GetPageRegistry();
        QWidget window;
        window.resize(300, 200);
        auto* container = new QWidget(&window);
        auto* page = new QWidget(container);
        auto* next = new QWidget(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        if (!windowShown)
            window.hide();
        QVERIFY(!page->isHidden());
        QPointer<QWidget> alive = container;
        registry->HoldBackground();
        registry->LetGo(container, {});
        QVERIFY(container->isHidden());
        QVERIFY(!container->isVisible() && !page->isVisible());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        QVERIFY(next->isVisible());
        QVERIFY(alive);
        QVERIFY(!container->isVisible() && !page->isVisible());
        registry->ReleaseBackground();
        QTRY_VERIFY(alive.isNull());
    }

    // ---- Titles and filters ----

    void filtersOfBothEditionsAreMadeOnceAndKept() {
        BuildTitlesFor(3);
        QMap<int, UI_DataFilter*> generic;
        const QMap<int, int> genericKeys = {{301, 1}, {302, 2}, {303, 3}, {304, 4},  {305, 5},  {306, 6},
                                            {307, 7}, {308, 8}, {309, 9}, {310, 10}, {312, 11}, {314, 13}};
        for (auto it = genericKeys.constBegin(); it != genericKeys.constEnd(); ++it) {
            UI_DataFilter* filter = Manager()->GetPageDataFilter(it.key());
            QVERIFY2(filter, qPrintable(QString::number(it.key())));
            QCOMPARE(filter->GetCode(), it.value());
            generic.insert(it.key(), filter);
        }
        for (int id : {300, 311, 313, 315, 316, 317, 700, 709})
            QCOMPARE(Manager()->GetPageDataFilter(id), nullptr);

        BuildTitlesFor(2);
        const QMap<int, QPair<int, QString>> interiorKeys = {
            {700, {700, "商品模型"}}, {701, {701, "室内空间"}},      {702, {702, "硬装造型"}},
            {703, {703, "工艺节点"}}, {704, {704, "其他单品"}},      {705, {705, "材质贴图"}},
            {706, {706, "楼盘户型"}}, {707, {707, "协同模型"}},      {709, {710, "我的上传"}},
            {711, {711, "本地下载"}}, {717, {708, "搜索结果-模型"}}, {718, {709, "搜索结果-贴图"}}};
        QMap<int, UI_DataFilter*> interior;
        for (auto it = interiorKeys.constBegin(); it != interiorKeys.constEnd(); ++it) {
            UI_DataFilter* filter = Manager()->GetPageDataFilter(it.key());
            QVERIFY2(filter, qPrintable(QString::number(it.key())));
            QCOMPARE(filter->GetCode(), it.value().first);
            QCOMPARE(filter->GetText(), it.value().second);
            interior.insert(it.key(), filter);
        }
        // The page-to-filter map names only the pages of the edition signed in to.
        for (int id : {301, 312, 314, 708, 710, 716})
            QCOMPARE(Manager()->GetPageDataFilter(id), nullptr);

        // A second login of each edition finds the same filters.
        BuildTitlesFor(3);
        for (auto it = generic.constBegin(); it != generic.constEnd(); ++it)
            QCOMPARE(Manager()->GetPageDataFilter(it.key()), it.value());
        BuildTitlesFor(2);
        for (auto it = interior.constBegin(); it != interior.constEnd(); ++it)
            QCOMPARE(Manager()->GetPageDataFilter(it.key()), it.value());
    }

    void titlesFollowTheEdition_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QString>("title");
        QTest::newRow("Generic 300") << 3 << 300 << QStringLiteral("相册");
        QTest::newRow("Generic 312") << 3 << 312 << QStringLiteral("搜索结果-模型");
        QTest::newRow("Generic 317 has none") << 3 << 317 << QStringLiteral("默认");
        QTest::newRow("Interior 300") << 2 << 300 << QStringLiteral("素材推荐");
        QTest::newRow("Interior co-work 715") << 4 << 715 << QStringLiteral("企业收藏集");
        QTest::newRow("Interior 718") << 2 << 718 << QStringLiteral("搜索结果-贴图");
        QTest::newRow("Interior 709 has none") << 2 << 709 << QStringLiteral("默认");
        QTest::newRow("Interior has no 305") << 2 << 305 << QStringLiteral("默认");
    }
    void titlesFollowTheEdition() {
        QFETCH(int, source);
        QFETCH(int, pageId);
        QFETCH(QString, title);
        BuildTitlesFor(source);
        QSignalSpy titles(Manager(), &UiDriverManager::Signal_Update_Page_Title);
        Manager()->SwitchPage(pageId);
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.at(0).at(1).toString(), title);
    }

    void reloadingAPageAsksItsFilter() {
        service.setReply("/api/model/getModelByQuery",
                         TestService::Reply::json("{\"success\":true,\"code\":0,\"totalItem\":300,\"data\":"
                                                  "[{\"id\":1,\"name\":\"m\"}]}"));
        BuildTitlesFor(3);
        auto* page = Register<fake::BrowsePage>(301, Container(), 301);
        QSignalSpy counts(Manager(), &UiDriverManager::Signal_Update_ItemsCountWhenReLoadItemsOnUI);

        int total = -1;
        const auto counted = [&total](int reloaded) { total = reloaded; };
        Manager()->ReloadPageItems(0, counted);
        QCOMPARE(total, 0);
        QCOMPARE(counts.count(), 0);
        total = -1;
        Manager()->ReloadPageItems(302, counted); // no page registered
        QCOMPARE(total, 0);
        QCOMPARE(counts.count(), 0);
        QCOMPARE(service.requestsTo("/api/model/getModelByQuery").size(), 0);

        // The total comes from a worker: the window does not wait for it.
        Manager()->ReloadPageItems(301, counted);
        QTRY_COMPARE(total, 300);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.at(0).at(0).toInt(), 301);
        QCOMPARE(counts.at(0).at(1).toInt(), 300);
        QCOMPARE(page->view.reloads, 1);
        QCOMPARE(page->pager->GetPageCount(), 3);
        QCOMPARE(page->pager->GetCurrentPage(), 1);
        QCOMPARE(service.requestsTo("/api/model/getModelByQuery").size(), 1);
    }

    void filterBarsAreReloadedAndResetByPage() {
        BuildTitlesFor(3);
        QMap<int, fake::BrowsePage*> pages;
        for (int id : {300, 301, 305, 312, 314})
            pages.insert(id, Register<fake::BrowsePage>(id, Container(), id));
        for (int id : {300, 301, 305, 312, 314, 315})
            Manager()->ReloadPageFilterMenus(id);
        QCOMPARE(pages[301]->bar->reloads, 1);
        QCOMPARE(pages[305]->bar->reloads, 1);
        QCOMPARE(pages[312]->bar->reloads, 0);
        QCOMPARE(pages[314]->bar->reloads, 0);

        Manager()->ResetFilterBarsOfFilteredPages();
        for (int id : {301, 305, 312, 314})
            QCOMPARE(pages[id]->bar->resets, 1);
        QCOMPARE(pages[300]->bar->resets, 0); // page 300 has no filter
    }

    // ---- Request codes ----

    void pollIntervalsSetSleepAndQueueAtTheBack_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("sleep");
        for (int code : {101, 300, 500, 501, 801})
            for (int sleep : {0, 7200})
                QTest::addRow("%d sleep %d", code, sleep) << code << sleep;
    }
    void pollIntervalsSetSleepAndQueueAtTheBack() {
        QFETCH(int, code);
        QFETCH(int, sleep);
        Post(302, {QStringLiteral("id=4"), QStringLiteral("flag=2")});
        switch (code) {
        case 101:
            Manager()->SetGeneralPollInterval(sleep);
            break;
        case 300:
            Manager()->SetPushPollInterval(sleep);
            break;
        case 500:
            Manager()->SetHotNewsPollInterval(sleep);
            break;
        case 501:
            Manager()->SetRollMsgsPollInterval(sleep);
            break;
        case 801:
            Manager()->SetOnlineUsersPollInterval(sleep);
            break;
        }
        QCOMPARE(Dispatcher()->PendingCodes(), (QList<int>{302, code}));
        QCOMPARE(Arg(code, QStringLiteral("sleep")), QString::number(sleep));
    }

    void remoteLogLineGoesWithCode100() {
        Manager()->slot_up_log_to_remote(QStringLiteral("kw=a&b,t_id=3"));
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>{100});
        QCOMPARE(Arg(100, QStringLiteral("log")), QStringLiteral("kw=a&b,t_id=3"));
    }

    void onDemandCodesGoToTheFrontOnce() {
        Post(301, {QStringLiteral("id=4"), QStringLiteral("flag=1")});
        Manager()->RequestMyCategoriesRefresh();
        Manager()->RequestMyCategoriesRefresh();
        QCOMPARE(Dispatcher()->PendingCodes(), (QList<int>{800, 301}));
        Manager()->RequestCompletedModelsRefresh();
        QCOMPARE(Dispatcher()->PendingCodes(), (QList<int>{802, 800, 301}));
    }

    void answersRefreshTheWindowsOfTheirCode_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("msgNum");
        QTest::addColumn<QStringList>("expected");
        const QString none;
        QTest::newRow("101 Generic reloads by itself")
            << 101 << 3 << true << "7" << QStringList{"top:unread:-1"};
        QTest::newRow("101 Interior") << 101 << 2 << true << "7" << QStringList{"top:unread:7"};
        QTest::newRow("101 Interior negative") << 101 << 2 << true << "-3" << QStringList{"top:unread:0"};
        QTest::newRow("101 Interior not a number")
            << 101 << 4 << true << "abc" << QStringList{"top:unread:0"};
        QTest::newRow("300 Generic") << 300 << 3 << true << none << QStringList{"top:unread:0", "news:0"};
        QTest::newRow("300 Interior") << 300 << 2 << true << none << QStringList{};
        QTest::newRow("800 Generic") << 800 << 3 << true << none << QStringList{"middle:side"};
        QTest::newRow("800 Interior has no page-314 filter")
            << 800 << 2 << true << none << QStringList{"middle:side"};
        QTest::newRow("801") << 801 << 3 << true << none << QStringList{"bottom:online:0"};
        QTest::newRow("900") << 900 << 3 << true << none
                             << QStringList{"middle:tasks:1",
                                            "tray:1|Vuzuduzi:|项目上传完毕了，请在客户端中刷新查看。"};
        for (int code : {100, 301, 302, 303, 12345})
            QTest::addRow("%d changes nothing", code) << code << 3 << true << none << QStringList{};
        for (int code : {101, 300, 800, 801, 900})
            QTest::addRow("%d before the edition is ready", code)
                << code << 3 << false << "7" << QStringList{};
    }
    void answersRefreshTheWindowsOfTheirCode() {
        QFETCH(int, code);
        QFETCH(int, source);
        QFETCH(bool, ready);
        QFETCH(QString, msgNum);
        QFETCH(QStringList, expected);
        BuildTitlesFor(source);
        Manager()->SetLoginSource(source);
        Manager()->SetEditionReady(ready);
        m_mainWindow = new fake::MainWindow;
        Manager()->SetMainWidget(m_mainWindow);
        Register<fake::MiniTop>(601, &m_log, Container());
        Register<fake::MiniMiddle>(602, &m_log, Container());
        Register<fake::MiniBottom>(603, &m_log, Container());
        Register<fake::NewsBox>(10, &m_log, Container());
        Kiv_Item_DataDriver::Instance()->SetString(QStringLiteral("ClientApiGetUnreadMessage"),
                                                   QStringLiteral("MsgNum"), msgNum);

        emit AllDataDriverManager::Instance()->signal_data_refreshed_answer_to_ui(code);
        QCoreApplication::sendPostedEvents(Manager());
        for (const QString& balloon : std::as_const(m_mainWindow->balloons))
            m_log << QStringLiteral("tray:") + balloon;
        QCOMPARE(m_log, expected);
    }

    // The poll asked for through the page manager runs on the dispatcher's turn against the service, and its
    // answer reaches the mini top: the Generic one reloads by itself, the Interior one gets the number.
    void unreadPollGoesThroughTheDispatcher_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Generic") << 3 << true << QByteArray(R"({"msg_num":12})")
                                 << QStringList{"top:unread:-1"};
        QTest::newRow("Interior") << 2 << true << QByteArray(R"({"msg_num":12})")
                                  << QStringList{"top:unread:12"};
        QTest::newRow("Interior negative")
            << 2 << true << QByteArray(R"({"msg_num":-3})") << QStringList{"top:unread:0"};
        QTest::newRow("edition not ready") << 2 << false << QByteArray(R"({"msg_num":12})") << QStringList{};
    }
    void unreadPollGoesThroughTheDispatcher() {
        QFETCH(int, source);
        QFETCH(bool, ready);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, expected);
        service.setReply("/design/user/api/rotate", TestService::Reply::json(reply), "GET");
        Manager()->SetLoginSource(source);
        Manager()->SetEditionReady(ready);
        Register<fake::MiniTop>(601, &m_log, Container());

        Manager()->SetGeneralPollInterval(0);
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>{101});
        QVERIFY(Turn());
        QCOMPARE(service.requestsTo("/design/user/api/rotate").size(), 1);
        QCOMPARE(m_log, expected);
    }

    // Code 802 asks the service for albums with incomplete models; the answer turns the Interior sales-album
    // hint on or off.
    void incompleteModelsAnswerSetsTheSalesHint_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("hint");
        QTest::newRow("some") << QByteArray(R"({"uncomplate":3})") << true;
        QTest::newRow("none") << QByteArray(R"({"uncomplate":0})") << false;
    }
    void incompleteModelsAnswerSetsTheSalesHint() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, hint);
        service.setReply("/design/album/api/uncomplate/model/", TestService::Reply::json(reply), "GET");
        Manager()->SetLoginSource(2);
        Manager()->SetEditionReady(true);
        QSignalSpy hints(Manager(), &UiDriverManager::Signal_IsMySalesHintOn);

        Manager()->RequestCompletedModelsRefresh();
        QVERIFY(Turn());
        QCOMPARE(service.requestsTo("/design/album/api/uncomplate/model/").size(), 1);
        QCOMPARE(hints.count(), 1);
        QCOMPARE(hints.at(0).at(0).toBool(), hint);
    }

    // ---- Tips and the loading mask ----

    void tipsFromAWorkerReachTheMainWindowOnTheGuiThread() {
        auto tips = [] {
            UiNotify::ShowTip(QStringLiteral("a"));
            UiNotify::ShowTaskTip(QStringLiteral("b"));
            UiNotify::ShowCollectionTip(QStringLiteral("c"));
        };
        m_mainWindow = new fake::MainWindow;
        RunOnWorker(tips); // no main window yet: dropped
        QCoreApplication::sendPostedEvents(Manager());
        Manager()->SetMainWidget(m_mainWindow);
        QCoreApplication::sendPostedEvents(Manager());
        QCOMPARE(m_mainWindow->balloons, QStringList{});

        RunOnWorker(tips);
        const QStringList expected = {QStringLiteral("2|Vuzuduzi_温馨提示:|a"),
                                      QStringLiteral("1|Vuzuduzi_我的任务:|b"),
                                      QStringLiteral("1|Vuzuduzi_我的收藏:|c")};
        QTRY_COMPARE(m_mainWindow->balloons, expected);
        QVERIFY(m_mainWindow->allOnGuiThread);
    }

    void finishedCallsShowTheirOutcomeOnTheMask_data() {
        QTest::addColumn<StringMap>("status");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("text");
        auto map = [](const QString& code, const QString& errMsg) {
            StringMap m;
            if (!code.isNull())
                m.insert(QStringLiteral("code"), code);
            if (!errMsg.isNull())
                m.insert(QStringLiteral("errMsg"), errMsg);
            return m;
        };
        QTest::newRow("0 hides") << map("0", "ignored") << false << false << "loading...";
        QTest::newRow("-1 network") << map("-1", "zzz") << true << true << "获取数据失败，请检查网络后重试。";
        QTest::newRow("5 unreadable") << map("5", "x") << true << true << "解析数据失败，x";
        QTest::newRow("-8888 the service's words") << map("-8888", "无权限") << true << true << "无权限";
        QTest::newRow("no code") << map(QString(), "服务器说") << true << true << "服务器说";
        // Nothing to say: the list that asked shows its failure and retry, not a bare close button.
        QTest::newRow("empty map") << StringMap() << false << false << "loading...";
        QTest::newRow("-8888 without words") << map("-8888", "") << false << false << "loading...";
    }
    void finishedCallsShowTheirOutcomeOnTheMask() {
        QFETCH(StringMap, status);
        QFETCH(bool, shown);
        QFETCH(bool, error);
        QFETCH(QString, text);
        auto* mask = new UiLoadingMask(Container());
        QCOMPARE(Manager()->GetPageMember(99999), mask);
        Manager()->Slot_api_start_loading();
        QVERIFY(!mask->isHidden());
        Manager()->Slot_api_finish_loading(status);
        QCOMPARE(!mask->isHidden(), shown);
        QCOMPARE(MaskErrorShown(mask), error);
        QCOMPARE(MaskText(mask), text);
    }

    // Workers and the model-list driver raise the mask; it changes only on the GUI thread.
    void maskFollowsWorkersAndTheModelListDriver() {
        auto* mask = new UiLoadingMask(Container());
        RunOnWorker([] { UiNotify::EmitApiStartLoading(); });
        QVERIFY(mask->isHidden());
        QTRY_VERIFY(!mask->isHidden());
        RunOnWorker([] { UiNotify::EmitApiCloseLoading(); });
        QTRY_VERIFY(mask->isHidden());
        RunOnWorker([] { UiNotify::ApiFinishLoading({{QStringLiteral("code"), QStringLiteral("-1")}}); });
        QTRY_COMPARE(MaskText(mask), QStringLiteral("获取数据失败，请检查网络后重试。"));
        QVERIFY(MaskErrorShown(mask));
    }

    // The model-list driver reaches the two slots by name. Whatever its outcome, the list's wait ends with it
    // and shows no error: the list's page says a failure itself, with a retry, which the error mode stood over
    // (with the rest of the window) until its close button was found.
    void modelListOutcomeOnlyEndsTheMask_data() {
        QTest::addColumn<StringMap>("status");
        auto map = [](const char* code, const char* errMsg) {
            StringMap m;
            if (code)
                m.insert(QStringLiteral("code"), QString::fromUtf8(code));
            m.insert(QStringLiteral("errMsg"), QString::fromUtf8(errMsg));
            return m;
        };
        QTest::newRow("loaded") << map("0", "");
        QTest::newRow("no answer or not JSON") << map("-1", "");
        QTest::newRow("refused with a code") << map("5", "x");
        QTest::newRow("refused without a code") << map(nullptr, "服务忙");
    }
    void modelListOutcomeOnlyEndsTheMask() {
        QFETCH(StringMap, status);
        BuildTitlesFor(2);
        Plain(701);
        auto* mask = new UiLoadingMask(Container());
        emit Kiv_Item_DataDriver::Instance()->signal_api_start_loading(701);
        QTRY_VERIFY(!mask->isHidden());
        QCOMPARE(MaskText(mask), QStringLiteral("loading..."));
        emit Kiv_Item_DataDriver::Instance()->signal_api_finish_loading(status, 701);
        QTRY_VERIFY(mask->isHidden());
        QVERIFY(!MaskErrorShown(mask));
    }

    // A wait stands over its owner alone: a page's over the page, under the popups shown before it or
    // during it, the column and the page's title strip free; a popup's over the popup; a wait without
    // an owner over everything, as the mask always lay.
    void maskStandsOverItsOwner_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("popupFirst");
        QTest::addColumn<QRect>("covered");
        QTest::addColumn<bool>("overPopup");
        for (bool popupFirst : {true, false}) {
            const char* when = popupFirst ? "popup shown before" : "popup shown during";
            QTest::addRow("page, %s", when) << "page" << popupFirst << QRect(0, 30, 280, 270) << false;
            QTest::addRow("popup, %s", when) << "popup" << popupFirst << QRect(100, 100, 200, 100) << true;
            QTest::addRow("none, %s", when) << "none" << popupFirst << QRect(0, 0, 400, 300) << true;
        }
    }
    void maskStandsOverItsOwner() {
        QFETCH(QString, owner);
        QFETCH(bool, popupFirst);
        QFETCH(QRect, covered);
        QFETCH(bool, overPopup);
        const WaitingWindow w = MakeWaitingWindow();
        // A tile of the page asks, or the popup's form (shown with its popup), or nobody.
        auto* tile = new QWidget(w.page);
        QObject* asker = owner == QLatin1String("page") ? tile : owner == QLatin1String("popup") ? w.form : nullptr;
        if (popupFirst || owner == QLatin1String("popup"))
            w.popups->show();
        const int wait = Manager()->BeginWait(asker);
        QVERIFY(w.mask->isVisible());
        w.popups->show();
        QCOMPARE(w.mask->geometry(), covered);
        QCOMPARE(MaskAt(w.mask, w.form->geometry().center()), overPopup);
        w.popups->hide();
        if (owner == QLatin1String("popup")) {
            // A popup's wait ends with its popup: nothing of it stands over the popup shown again.
            QVERIFY(w.mask->isHidden());
            w.popups->show();
            QVERIFY(w.mask->isHidden());
            w.popups->hide();
        } else {
            QVERIFY(MaskAt(w.mask, covered.center()));
            // A layer brought to the front (the page host raised) leaves the wait standing over its page.
            w.host->raise();
            QVERIFY(MaskAt(w.mask, covered.center()));
            // What lies outside the page: the column, and the host's strip above the page.
            const bool pageOnly = owner == QLatin1String("page");
            QCOMPARE(MaskAt(w.mask, w.column->geometry().center()), !pageOnly);
            QCOMPARE(MaskAt(w.mask, QPoint(140, 10)), !pageOnly);
        }
        Manager()->EndWait(wait);
        QVERIFY(w.mask->isHidden());
    }

    // Each wait ends with its own end, whichever way it began: the mask of a page's list stays while another
    // wait ends, before or after it, and goes with the last.
    void eachWaitEndsOnItsOwn_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("a call on a worker") << "number";
        QTest::newRow("a call of one asker") << "asker";
        QTest::newRow("a wait of the window") << "window";
        QTest::newRow("a worker's wait of the window") << "worker";
        QTest::newRow("a failure said on the mask") << "failure";
    }
    void eachWaitEndsOnItsOwn() {
        QFETCH(QString, way);
        const WaitingWindow w = MakeWaitingWindow();
        auto* kiv = Kiv_Item_DataDriver::Instance();
        QObject* asker = w.column;
        int number = 0;
        const auto begin = [&] {
            if (way == QLatin1String("number"))
                number = Manager()->BeginWait(asker);
            else if (way == QLatin1String("asker"))
                Manager()->EmitApiStartLoading(asker);
            else if (way == QLatin1String("worker"))
                RunOnWorker([] { UiNotify::EmitApiStartLoading(); });
            else
                Manager()->EmitApiStartLoading();
        };
        const auto end = [&] {
            if (way == QLatin1String("number"))
                Manager()->EndWait(number);
            else if (way == QLatin1String("asker"))
                Manager()->EmitApiCloseLoading(asker);
            else if (way == QLatin1String("worker"))
                RunOnWorker([] { UiNotify::EmitApiCloseLoading(); });
            else if (way == QLatin1String("failure"))
                Manager()->Slot_api_finish_loading({{QStringLiteral("code"), QStringLiteral("0")}});
            else
                Manager()->EmitApiCloseLoading();
        };
        // The other wait ends while the list's still runs.
        emit kiv->signal_api_start_loading(701);
        QTRY_VERIFY(w.mask->isVisible());
        begin();
        QTRY_VERIFY(w.mask->geometry() != QRect(0, 30, 280, 270));
        end();
        QTRY_COMPARE(w.mask->geometry(), QRect(0, 30, 280, 270));
        QVERIFY(w.mask->isVisible());
        emit kiv->signal_api_finish_loading({}, 701);
        QTRY_VERIFY(w.mask->isHidden());

        // The list ends while the other wait runs.
        begin();
        emit kiv->signal_api_start_loading(701);
        // The column's wait and the page's, or the window's: the mask covers both.
        QTRY_COMPARE(w.mask->geometry(), QRect(0, 0, 400, 300));
        emit kiv->signal_api_finish_loading({}, 701);
        QCoreApplication::sendPostedEvents();
        QVERIFY(w.mask->isVisible());
        end();
        QTRY_VERIFY(w.mask->isHidden());
    }

    // A page out of view shows nothing of its wait, and shows it again when it comes back; a page let go
    // ends its waits, and so does a popup form.
    void ownersOutOfViewAndLetGo() {
        const WaitingWindow w = MakeWaitingWindow();
        emit Kiv_Item_DataDriver::Instance()->signal_api_start_loading(701);
        QTRY_VERIFY(w.mask->isVisible());
        Manager()->SwitchPage(702, false);
        QVERIFY(w.mask->isHidden());
        Manager()->SwitchPage(701, false);
        QVERIFY(w.mask->isVisible());
        QCOMPARE(w.mask->geometry(), QRect(0, 30, 280, 270));
        delete w.page;
        QTRY_VERIFY(w.mask->isHidden());

        w.popups->show();
        Manager()->BeginWait(w.form);
        QVERIFY(w.mask->isVisible());
        w.form->deleteLater();
        QTRY_VERIFY(w.mask->isHidden());
        // Nothing of those waits comes back with a later one's end.
        Manager()->EmitApiStartLoading();
        Manager()->EmitApiCloseLoading();
        QVERIFY(w.mask->isHidden());
    }

    // The controls that leave a popup stay free of its wait, in the popup layer and in a form of its own
    // over the pages; a sub-page's wait covers that part of its page alone and waits while it is away.
    void waitsLeaveTheWayOutFree() {
        const WaitingWindow w = MakeWaitingWindow();
        auto* close = new QWidget(w.form);
        close->setGeometry(170, 0, 30, 30);
        LoadingWaits::MarkLeave(close);
        w.popups->show();
        const int popupWait = Manager()->BeginWait(w.form);
        QVERIFY(w.mask->isVisible());
        QVERIFY(MaskAt(w.mask, w.form->geometry().center()));
        QVERIFY(!MaskAt(w.mask, QPoint(285, 115)));
        Manager()->EndWait(popupWait);
        QVERIFY(w.mask->isHidden());
        w.popups->hide();

        // A form of its own over the page, in the page host.
        auto* form = new QWidget(w.host);
        form->setGeometry(40, 60, 200, 150);
        LoadingWaits::MarkPopup(form);
        auto* cancel = new QWidget(form);
        cancel->setGeometry(120, 110, 70, 30);
        LoadingWaits::MarkLeave(cancel);
        form->show();
        const int formWait = Manager()->BeginWait(new QWidget(form));
        QVERIFY(w.mask->isVisible());
        QCOMPARE(w.mask->geometry(), QRect(40, 60, 200, 150));
        QVERIFY(MaskAt(w.mask, QPoint(60, 80)));
        QVERIFY(!MaskAt(w.mask, QPoint(195, 185)));
        QVERIFY(!MaskAt(w.mask, QPoint(20, 250))); // the page beside the form
        form->hide();
        QVERIFY(w.mask->isHidden());
        form->show();
        QVERIFY(w.mask->isHidden());
        Manager()->EndWait(formWait);

        // Two parts of the page shown in turn: the album and the index.
        auto* album = new QWidget(w.page);
        album->setGeometry(0, 40, 280, 230);
        auto* index = new QWidget(w.page);
        index->setGeometry(0, 40, 280, 230);
        index->hide();
        album->show();
        LoadingWaits::MarkSubPage(album);
        LoadingWaits::MarkSubPage(index);
        const int albumWait = Manager()->BeginWait(new QWidget(album));
        QCOMPARE(w.mask->geometry(), QRect(0, 70, 280, 230));
        album->hide();
        index->show();
        QVERIFY(w.mask->isHidden());
        index->hide();
        album->show();
        QVERIFY(w.mask->isVisible());
        Manager()->EndWait(albumWait);
        QVERIFY(w.mask->isHidden());
    }

    // The way out of a waiting popup stays free wherever the popup's layout puts it: placed anew when the
    // popup grows, moved with the popup, shown later; a click there reaches it, and its old place is covered.
    void theWayOutFollowsItsControl() {
        const WaitingWindow w = MakeWaitingWindow();
        auto* grid = new QGridLayout(w.form);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setColumnStretch(0, 1);
        grid->setRowStretch(1, 1);
        auto* close = new QPushButton(w.form);
        close->setFixedSize(30, 30);
        grid->addWidget(close, 0, 1);
        LoadingWaits::MarkLeave(close);
        w.popups->show();
        grid->activate();
        const int wait = Manager()->BeginWait(w.form);
        QVERIFY(w.mask->isVisible());
        QSignalSpy clicked(close, &QPushButton::clicked);
        const auto closeAt = [&] { return close->mapTo(Container(), close->rect().center()); };
        const auto clickClose = [&] {
            QTest::mouseClick(Container()->windowHandle(), Qt::LeftButton, {}, closeAt());
        };
        QCOMPARE(closeAt(), QPoint(284, 114));
        QVERIFY(!MaskAt(w.mask, closeAt()));

        w.form->resize(280, 150);
        QCOMPARE(closeAt(), QPoint(364, 114));
        QVERIFY(!MaskAt(w.mask, closeAt()));
        QVERIFY(MaskAt(w.mask, QPoint(284, 114)));
        clickClose();
        QCOMPARE(clicked.size(), 1);

        w.form->move(40, 60);
        QCOMPARE(closeAt(), QPoint(304, 74));
        QVERIFY(!MaskAt(w.mask, closeAt()));
        clickClose();
        QCOMPARE(clicked.size(), 2);

        // Hidden, the control is the popup's like the rest; shown again, it is free again.
        close->hide();
        QVERIFY(MaskAt(w.mask, QPoint(304, 74)));
        close->show();
        QVERIFY(!MaskAt(w.mask, closeAt()));
        Manager()->EndWait(wait);
        QVERIFY(w.mask->isHidden());
    }

    // ---- Paths ----

    // A model file lies under the download folder, a picture under the picture folder, both by the relative
    // path of the address, where the downloaders put them. Whatever the address, nothing leads out.
    void localPathsStayUnderTheirFolder_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("modelTail"); // empty: no local file
        QTest::addColumn<bool>("picture");      // a picture path (under the picture folder) or none
        QTest::newRow("other host") << "http://127.0.0.1:1/static/m/7.skp"
                                    << "127.0.0.1/static/m/7.skp" << true;
        // On the static host, also one that carries a path, the file lies where the downloader puts it.
        QTest::newRow("static host") << QString::fromStdString(URL_STATIC) + "/upload/m/7.skp"
                                     << "upload/m/7.skp" << true;
        QTest::newRow("dot dot") << "http://127.0.0.1:1/a/../../../x.skp"
                                 << "" << false;
        QTest::newRow("encoded dot dot") << "http://127.0.0.1:1/a/%2E%2E/%2E%2E/x.skp"
                                         << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void localPathsStayUnderTheirFolder() {
        QFETCH(QString, url);
        QFETCH(QString, modelTail);
        QFETCH(bool, picture);
        const QString downloads = QDir::cleanPath(home.filePath(QStringLiteral("downloads")));
        QVERIFY(QDir().mkpath(downloads));
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(downloads + QLatin1Char('/'));

        const QString model = Manager()->GetItemLocalPath(url);
        if (modelTail.isEmpty())
            QCOMPARE(model, QString());
        else
            QCOMPARE(model, downloads + QLatin1Char('/') + modelTail);

        const QString pictures = QDir::cleanPath(ZB_Stting().imagesDir);
        const QString path = Manager()->GetPicLocalPath(url);
        QCOMPARE(!path.isEmpty(), picture);
        if (picture)
            QVERIFY2(QDir::cleanPath(path) == path && path.startsWith(pictures + QLatin1Char('/')),
                     qPrintable(path));
    }

    void namedCopyForADragStaysInTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("copyName"); // empty: no copy, the file's own path comes back
        QTest::newRow("parent") << "../x"
                                << "_x.skp";
        QTest::newRow("separator") << "a/b"
                                   << "a_b.skp";
        QTest::newRow("backslash") << "a\\b"
                                   << "a_b.skp";
        QTest::newRow("drive colon") << "c:d"
                                     << "c_d.skp";
        QTest::newRow("hidden") << ".hidden"
                                << "hidden.skp";
        QTest::newRow("control") << "tab\tname\x01"
                                 << "tab_name_.skp";
        QTest::newRow("chinese") << "椅子"
                                 << "椅子.skp";
        QTest::newRow("right-to-left override") << QStringLiteral("chair\u202Egpj.exe") << "chairgpj.exe.skp";
        // A name that shows nothing still gives a copy, named after the model's id.
        QTest::newRow("only bidirectional controls") << QStringLiteral("\u2067\u202E\u061C") << "41 (41).skp";
        QTest::newRow("long") << QString(300, QChar(0x957f)) << QString(66, QChar(0x957f)) + ".skp";
        QTest::newRow("dots only") << "..."
                                   << "41 (41).skp";
        QTest::newRow("blanks only") << QStringLiteral(" \u3000 ") << "41 (41).skp";
        QTest::newRow("dots and blanks") << ". . ." << "41 (41).skp";
        QTest::newRow("fillers only") << QStringLiteral("\u3164\u2800\u200B") << "41 (41).skp";
        QTest::newRow("empty") << ""
                               << "41 (41).skp";
        QTest::newRow("own name") << "41.skp"
                                  << "";
    }
    void namedCopyForADragStaysInTheFolder() {
        QFETCH(QString, name);
        QFETCH(QString, copyName);
        const QString folder = FreshModelFolder(QStringLiteral("named"));
        const QString downloads = QDir::cleanPath(home.filePath(QStringLiteral("named")));
        const QString source = folder + QStringLiteral("/41.skp");
        QVERIFY(WriteFile(source, "model 41"));

        ShowItemDataModel item;
        item.SetId(41);
        item.SetType(1);
        item.SetName(name);
        item.SetSkpFile(QStringLiteral("http://127.0.0.1:1/static/m/41.skp"));
        // A copy is made on a worker; until it is ready no file is handed over.
        QString result;
        QTRY_VERIFY(!(result = Manager()->CopyItemFileAs(item)).isEmpty());

        QVERIFY2(result.startsWith(folder + QLatin1Char('/')), qPrintable(result));
        QCOMPARE(QFileInfo(result).absolutePath(), folder);
        QCOMPARE(ReadAll(result), QByteArray("model 41"));
        QCOMPARE(ReadAll(source), QByteArray("model 41"));
        const QStringList files = QDir(folder).entryList(QDir::Files);
        if (copyName.isEmpty()) {
            QCOMPARE(result, source);
            QCOMPARE(files, QStringList{QStringLiteral("41.skp")});
        } else {
            QCOMPARE(QFileInfo(result).fileName(), copyName);
            QCOMPARE(files.size(), 2);
            // A file of its own: what a program does to the dropped file never reaches the model.
            QVERIFY(!IsSameFile(result, source));
        }
        QCOMPARE(QDir(downloads).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("127.0.0.1")});
    }

    // Two models of one name each drag their own file; neither copy is overwritten, and asking again reuses
    // the copy already made.
    void twoModelsOfOneNameGetTwoCopies() {
        const QString folder = FreshModelFolder(QStringLiteral("twins"));
        QVERIFY(WriteFile(folder + QStringLiteral("/1.skp"), "first"));
        QVERIFY(WriteFile(folder + QStringLiteral("/2.skp"), "second model"));
        auto item = [](int id) {
            ShowItemDataModel m;
            m.SetId(id);
            m.SetName(QStringLiteral("chair"));
            m.SetSkpFile(QStringLiteral("http://127.0.0.1:1/static/m/%1.skp").arg(id));
            return m;
        };
        QString first;
        QString second;
        QTRY_VERIFY(!(first = Manager()->CopyItemFileAs(item(1))).isEmpty());
        QTRY_VERIFY(!(second = Manager()->CopyItemFileAs(item(2))).isEmpty());
        QCOMPARE(first, folder + QStringLiteral("/chair.skp"));
        QCOMPARE(second, folder + QStringLiteral("/chair (2).skp"));
        QCOMPARE(ReadAll(first), QByteArray("first"));
        QCOMPARE(ReadAll(second), QByteArray("second model"));
        QCOMPARE(Manager()->CopyItemFileAs(item(1)), first);
        QCOMPARE(Manager()->CopyItemFileAs(item(2)), second);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);
    }

    // The file a drag hands over is a copy of its own: a program that saves it in place leaves the downloaded
    // model as it was. The copy of a model downloaded again goes when that download ends, and the next drag
    // gets a copy of the new file; a deleted model's copy goes with it. Another file under the name is never
    // touched.
    void dragCopyIsAFileOfItsOwn_data() {
        QTest::addColumn<QString>("before"); // what stands under the name: "", "other"
        QTest::addColumn<QString>("after");  // what happens once the copy is handed over
        QTest::newRow("saved in place") << ""
                                        << "saved";
        QTest::newRow("the model downloaded again") << ""
                                                    << "downloaded again";
        QTest::newRow("the model deleted") << ""
                                           << "deleted";
        QTest::newRow("another file under the name") << "other"
                                                     << "saved";
    }
    void dragCopyIsAFileOfItsOwn() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString folder = FreshModelFolder(QStringLiteral("own"));
        const QString source = folder + QStringLiteral("/52.skp");
        const QString named = folder + QStringLiteral("/sofa.skp");
        QVERIFY(WriteFile(source, "model 52"));
        if (before == QLatin1String("other"))
            QVERIFY(WriteFile(named, "the user's own sofa"));
        ShowItemDataModel item;
        item.SetId(52);
        item.SetType(1);
        item.SetName(QStringLiteral("sofa"));
        item.SetSkpFile(QStringLiteral("http://127.0.0.1:1/static/m/52.skp"));

        QString copy;
        QTRY_VERIFY(!(copy = Manager()->CopyItemFileAs(item)).isEmpty());
        QCOMPARE(copy, before == QLatin1String("other") ? folder + QStringLiteral("/sofa (52).skp") : named);
        QVERIFY(!IsSameFile(copy, source));
        QCOMPARE(ReadAll(copy), QByteArray("model 52"));
        if (before == QLatin1String("other"))
            QCOMPARE(ReadAll(named), QByteArray("the user's own sofa"));

        if (after == QLatin1String("saved")) {
            QFile dropped(copy);
            QVERIFY(dropped.open(QIODevice::ReadWrite));
            QVERIFY(dropped.write("changed by the program") > 0);
            dropped.close();
            QCOMPARE(ReadAll(source), QByteArray("model 52"));
        } else if (after == QLatin1String("downloaded again")) {
            // A download writes the model's file anew in place.
            QFile model(source);
            QVERIFY(model.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(model.write("model 52, second version") > 0);
            model.close();
            // The copy of the older file goes once the download says it is done, before any drag asks.
            Manager()->Slot_SkpFile_Finishedloading(int(UiDriverManager::MakeDownloadKey(52, 1)), true);
            QTRY_VERIFY(!QFileInfo::exists(copy));
            QString renewed;
            QTRY_VERIFY(!(renewed = Manager()->CopyItemFileAs(item)).isEmpty());
            QCOMPARE(renewed, copy);
            QCOMPARE(ReadAll(renewed), QByteArray("model 52, second version"));
            QVERIFY(!IsSameFile(renewed, source));
        } else if (after == QLatin1String("deleted")) {
            Manager()->RemoveItemFileCopies(item);
            QTRY_VERIFY(!QFileInfo::exists(copy));
            QCOMPARE(ReadAll(source), QByteArray("model 52"));
        }
        QVERIFY(ModelDragCopies::Instance().WaitForIdle(StateWaitMs()));
        // No passing file of a copy is left behind.
        QStringList expected{QStringLiteral("52.skp"), QFileInfo(copy).fileName()};
        if (before == QLatin1String("other"))
            expected << QStringLiteral("sofa.skp");
        if (after == QLatin1String("deleted"))
            expected.removeAll(QFileInfo(copy).fileName());
        QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        expected.sort();
        QCOMPARE(files, expected);
    }

    // Under a drag's names the client removes or replaces only copies it made, and those only while they are
    // as it made them. Whatever else stands under the model's name stays as it is, whatever then happens to
    // the model, and the drag takes the next name.
    void dragLeavesWhatItDidNotMake_data() {
        QTest::addColumn<QString>("atName"); // what stands under "sofa.skp"
        QTest::addColumn<QString>("then");   // what happens to the model once a drag has its copy
        const char* const things[] = {"the user's backup with the model's bytes",
                                      "another model's download with the same bytes",
                                      "a link of the model",
                                      "a folder",
                                      "a hard link of the model",
                                      "the drag's copy changed by a program"};
        for (const char* thing : things) {
            for (const char* then : {"downloaded again", "dragged again after a new download", "deleted"})
                QTest::addRow("%s, %s", thing, then)
                    << QString::fromLatin1(thing) << QString::fromLatin1(then);
        }
    }
    void dragLeavesWhatItDidNotMake() {
        QFETCH(QString, atName);
        QFETCH(QString, then);
        const QString folder = FreshModelFolder(QStringLiteral("kept"));
        const QString source = folder + QStringLiteral("/52.skp");
        const QString named = folder + QStringLiteral("/sofa.skp");
        QVERIFY(WriteFile(source, "model 52"));
        auto item = [](int id, const QString& file) {
            ShowItemDataModel m;
            m.SetId(id);
            m.SetType(1);
            m.SetName(QStringLiteral("sofa"));
            m.SetSkpFile(QStringLiteral("http://127.0.0.1:1/static/m/") + file);
            return m;
        };
        const ShowItemDataModel model = item(52, QStringLiteral("52.skp"));
        auto dragCopy = [this, &model] {
            QString path;
            [&] { QTRY_VERIFY(!(path = Manager()->CopyItemFileAs(model)).isEmpty()); }();
            return path;
        };

        if (atName.startsWith(QLatin1String("the user's backup"))) {
            QVERIFY(WriteFile(named, "model 52"));
        } else if (atName.startsWith(QLatin1String("another model's"))) {
            const QString other =
                Manager()->GetItemLocalPath(item(53, QStringLiteral("sofa.skp")).GetSkpFile());
            QCOMPARE(other, named);
            QVERIFY(WriteFile(other, "model 52"));
        } else if (atName.startsWith(QLatin1String("a link"))) {
            QVERIFY(QFile::link(source, named));
        } else if (atName.startsWith(QLatin1String("a folder"))) {
            QVERIFY(WriteFile(named + QStringLiteral("/inside.txt"), "the user's notes"));
        } else if (atName.startsWith(QLatin1String("a hard link"))) {
            QVERIFY(HardLinkFile(source, named));
        } else {
            QCOMPARE(dragCopy(), named);
            QFile copy(named);
            QVERIFY(copy.open(QIODevice::Append));
            QVERIFY(copy.write(", changed by a program") > 0);
            copy.close();
        }
        // What stands under the name: its kind, inode, and what it holds or leads to.
        auto look = [&named] {
            struct stat info {};
            if (::lstat(QFile::encodeName(named).constData(), &info) != 0)
                return QStringLiteral("nothing");
            QString seen = QStringLiteral("%1 %2 ").arg(info.st_mode).arg(info.st_ino);
            if (S_ISLNK(info.st_mode))
                return seen + QFileInfo(named).symLinkTarget();
            if (S_ISDIR(info.st_mode))
                return seen + QString::fromUtf8(ReadAll(named + QStringLiteral("/inside.txt")));
            return seen + QString::fromUtf8(ReadAll(named));
        };
        const bool hardLink = atName.startsWith(QLatin1String("a hard link"));
        const QString before = look();

        const QString copy = dragCopy();
        QCOMPARE(copy, folder + QStringLiteral("/sofa (52).skp"));
        QCOMPARE(ReadAll(copy), QByteArray("model 52"));
        QVERIFY(!IsSameFile(copy, source));

        if (then != QLatin1String("deleted")) {
            // A download writes the model's file anew in place.
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.write("model 52, second version") > 0);
            file.close();
        }
        if (then == QLatin1String("downloaded again")) {
            Manager()->Slot_SkpFile_Finishedloading(int(UiDriverManager::MakeDownloadKey(52, 1)), true);
            QTRY_VERIFY(!QFileInfo::exists(copy));
        } else if (then.startsWith(QLatin1String("dragged again"))) {
            QCOMPARE(dragCopy(), copy);
            QCOMPARE(ReadAll(copy), QByteArray("model 52, second version"));
        } else {
            Manager()->RemoveItemFileCopies(model);
            QTRY_VERIFY(!QFileInfo::exists(copy));
        }
        QVERIFY(ModelDragCopies::Instance().WaitForIdle(StateWaitMs()));
        // A hard link of the model is the model: the new download shows in it too.
        if (hardLink)
            QVERIFY(IsSameFile(named, source));
        else
            QCOMPARE(look(), before);
        QCOMPARE(QDir(folder).entryList({QStringLiteral(".kiv-drag-*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A copy made by an earlier run is known by its mark: the next run hands it over as it stands, replaces
    // it once the model is downloaded again and removes it with the model. The mark proves only the very
    // file it was written for, unchanged: on a copy of that file that kept its attributes and times, or on
    // the copy changed since, it proves nothing, and the file stays.
    void dragCopiesOfAnEarlierRunAreKnownByTheirMark_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("ours");
        QTest::newRow("dragged again") << "dragged again" << true;
        QTest::newRow("the model downloaded again") << "downloaded again" << true;
        QTest::newRow("the model deleted") << "deleted" << true;
        QTest::newRow("copied with its attributes") << "copied" << false;
        QTest::newRow("changed in place") << "changed" << false;
    }
    void dragCopiesOfAnEarlierRunAreKnownByTheirMark() {
        QFETCH(QString, then);
        QFETCH(bool, ours);
        const QString folder = QDir::cleanPath(home.filePath(QStringLiteral("marks")));
        QDir(folder).removeRecursively();
        const QString source = folder + QStringLiteral("/52.skp");
        const QString named = folder + QStringLiteral("/sofa.skp");
        QVERIFY(WriteFile(source, "model 52"));
        if (::setxattr(QFile::encodeName(source).constData(), "user.probe", "1", 1, 0) != 0)
            QSKIP("the file system keeps no extended attributes");
        using State = ModelDragCopies::State;
        {
            ModelDragCopies earlier;
            QCOMPARE(earlier.StateOf(source, named), State::None);
            earlier.Make(source, named);
            QTRY_COMPARE(earlier.StateOf(source, named), State::Ready);
        }
        if (then == QLatin1String("copied")) {
            const QString aside = folder + QStringLiteral("/aside");
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), named, aside}), 0);
            QVERIFY(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(named).constData()) ==
                    0);
        } else if (then == QLatin1String("changed")) {
            QFile copy(named);
            QVERIFY(copy.open(QIODevice::Append));
            QVERIFY(copy.write(", changed") > 0);
        } else if (then == QLatin1String("downloaded again")) {
            QVERIFY(WriteFile(source, "model 52, second version"));
        }
        const QByteArray held = ReadAll(named);
        struct stat made {};
        QCOMPARE(::lstat(QFile::encodeName(named).constData(), &made), 0);

        ModelDragCopies next;
        if (!ours) {
            QCOMPARE(next.StateOf(source, named), State::Taken);
            next.RemoveCopies(source, {named});
            QVERIFY(next.WaitForIdle(StateWaitMs()));
            QCOMPARE(ReadAll(named), held);
        } else if (then == QLatin1String("dragged again")) {
            QCOMPARE(next.StateOf(source, named), State::Ready);
            struct stat now {};
            QCOMPARE(::lstat(QFile::encodeName(named).constData(), &now), 0);
            QCOMPARE(now.st_ino, made.st_ino);
        } else if (then == QLatin1String("downloaded again")) {
            // The copy of the older file is replaced by one of the new file.
            QCOMPARE(next.StateOf(source, named), State::None);
            next.Make(source, named);
            QTRY_COMPARE(next.StateOf(source, named), State::Ready);
            QCOMPARE(ReadAll(named), QByteArray("model 52, second version"));
        } else {
            next.RemoveCopies(source, {named});
            QTRY_VERIFY(!QFileInfo::exists(named));
            QCOMPARE(ReadAll(source), QByteArray("model 52"));
        }
    }

private:
    // ---- Drag copies: what a removal checks ----

    // Whether the folder of the file keeps extended attributes, the copies' marks.
    static bool KeepsMarks(const QString& file) {
        return ::setxattr(QFile::encodeName(file).constData(), "user.probe", "1", 1, 0) == 0;
    }
    // A folder of its own under the test's home with the model "52.skp", for copies made by the test's own
    // ModelDragCopies.
    QString FreshCopiesFolder(const QString& name) {
        const QString folder = QDir::cleanPath(home.filePath(name));
        QDir(folder).removeRecursively();
        QFile::remove(folder + QStringLiteral(".json"));
        [&] { QVERIFY(WriteFile(folder + QStringLiteral("/52.skp"), "model 52")); }();
        return folder;
    }
    // What a program that edits the file in place and then puts its size and times back leaves.
    static bool ChangeKeepingSizeAndTimes(const QString& path, const QByteArray& bytes) {
        const QByteArray name = QFile::encodeName(path);
        struct stat before {};
        if (::lstat(name.constData(), &before) != 0 || before.st_size != bytes.size())
            return false;
        const int fd = ::open(name.constData(), O_WRONLY);
        const bool written = fd >= 0 && ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
        if (fd >= 0)
            ::close(fd);
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        return written && ::utimensat(AT_FDCWD, name.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    }
    static QStringList PassingFiles(const QString& folder) {
        return QDir(folder).entryList({QStringLiteral(".kiv-drag-*")}, QDir::Files | QDir::Hidden);
    }
    static qint64 InodeOf(const QString& path) {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_ino) : -1;
    }

private slots:
    // A copy a program changed in place and gave back its size and times holds the user's bytes: neither a
    // new download, nor the model's delete, nor a later run that knows the copy by its mark or its record
    // removes it; the drag takes the next name.
    void aCopyChangedWithItsSizeAndTimesPutBackStays_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("the model downloaded again") << "downloaded again";
        QTest::newRow("the model deleted") << "deleted";
        QTest::newRow("dragged again at the next start, known by its mark") << "next start, mark";
        QTest::newRow("dragged again at the next start, known by its record") << "next start, record";
    }
    void aCopyChangedWithItsSizeAndTimesPutBackStays() {
        QFETCH(QString, then);
        const bool marks = !then.endsWith(QLatin1String("record"));
        const QString folder = FreshCopiesFolder(QStringLiteral("changed"));
        const QString records = folder + QStringLiteral(".json");
        const QString source = folder + QStringLiteral("/52.skp");
        const QString named = folder + QStringLiteral("/sofa.skp");
        const QString next = folder + QStringLiteral("/sofa (52).skp");
        if (marks && !KeepsMarks(source))
            QSKIP("the file system keeps no extended attributes");
        auto copies = std::make_unique<ModelDragCopies>(records);
        copies->SetMarksAvailable(marks);
        copies->Make(source, named);
        QTRY_COMPARE(copies->StateOf(source, named), ModelDragCopies::State::Ready);
        QVERIFY(ChangeKeepingSizeAndTimes(named, "MODEL 52"));

        if (then == QLatin1String("downloaded again")) {
            QVERIFY(WriteFile(source, "model 52, second version"));
            copies->RemoveStaleCopies();
        } else if (then == QLatin1String("deleted")) {
            copies->RemoveCopies(source, {named});
            QVERIFY(QFile::remove(source));
        } else {
            copies.reset();
            QVERIFY(WriteFile(source, "model 52, second version"));
            copies = std::make_unique<ModelDragCopies>(records);
            copies->SetMarksAvailable(marks);
            QString dragged;
            QTRY_VERIFY(!(dragged = copies->ForDrag(source, {named, next})).isEmpty());
            QCOMPARE(dragged, next);
            QCOMPARE(ReadAll(dragged), QByteArray("model 52, second version"));
        }
        QVERIFY(copies->WaitForIdle(StateWaitMs()));
        QCOMPARE(ReadAll(named), QByteArray("MODEL 52"));
        QCOMPARE(PassingFiles(folder), QStringList());
    }

    // A backup of a copy (cp -a: its bytes, times and mark) put back after the client removed the copy, at
    // the inode the copy had, is the user's file: the next drag takes the next name, and the model's delete
    // leaves it.
    void aBackupPutBackAtTheFreedInodeStays_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("dragged again") << "dragged again";
        QTest::newRow("the model deleted") << "deleted";
    }
    void aBackupPutBackAtTheFreedInodeStays() {
        QFETCH(QString, then);
        const QString folder = FreshCopiesFolder(QStringLiteral("backup"));
        const QString source = folder + QStringLiteral("/52.skp");
        const QString named = folder + QStringLiteral("/sofa.skp");
        const QString next = folder + QStringLiteral("/sofa (52).skp");
        const QString backup = folder + QStringLiteral("/backup of sofa");
        if (!KeepsMarks(source))
            QSKIP("the file system keeps no extended attributes");
        ModelDragCopies copies;
        copies.Make(source, named);
        QTRY_COMPARE(copies.StateOf(source, named), ModelDragCopies::State::Ready);
        const qint64 inode = InodeOf(named);
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), named, backup}), 0);
        QVERIFY(WriteFile(source, "model 52, second version"));
        copies.RemoveStaleCopies();
        QTRY_VERIFY(!QFileInfo::exists(named));
        QVERIFY(copies.WaitForIdle(StateWaitMs()));

        // The backup is put back as a new file; the file system hands out freed inodes again, so files are
        // made until one has the copy's, and the backup is copied onto that one.
        QString atFreedInode;
        QStringList spares;
        for (int i = 0; i < 5000 && atFreedInode.isEmpty(); ++i) {
            const QString spare = folder + QStringLiteral("/spare %1").arg(i);
            QVERIFY(WriteFile(spare, QByteArray()));
            if (InodeOf(spare) == inode)
                atFreedInode = spare;
            else
                spares << spare;
        }
        for (const QString& spare : std::as_const(spares))
            QFile::remove(spare);
        if (atFreedInode.isEmpty())
            QSKIP("the file system gave the freed inode to no new file");
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), backup, atFreedInode}), 0);
        QVERIFY(::rename(QFile::encodeName(atFreedInode).constData(), QFile::encodeName(named).constData()) == 0);
        QCOMPARE(InodeOf(named), inode);

        if (then == QLatin1String("dragged again")) {
            QString dragged;
            QTRY_VERIFY(!(dragged = copies.ForDrag(source, {named, next})).isEmpty());
            QCOMPARE(dragged, next);
        } else {
            copies.RemoveCopies(source, {named});
            QVERIFY(QFile::remove(source));
        }
        QVERIFY(copies.WaitForIdle(StateWaitMs()));
        QCOMPARE(InodeOf(named), inode);
        QCOMPARE(ReadAll(named), QByteArray("model 52"));
    }

    // A file that comes under the copy's name while the copy is removed stays, whichever step it comes at:
    // before the copy is set aside (it is then set aside itself, found not to be the copy and put back),
    // while the copy set aside is checked, or after. A file set aside that proves not to be the copy, whose
    // name has been taken meanwhile, stays too, under the name it was set aside to.
    void removalNeverReachesAFileSwappedIn_data() {
        QTest::addColumn<int>("step"); // ModelDragCopies::Step
        QTest::addColumn<bool>("changed"); // the copy was changed in place with its size and times put back
        QTest::newRow("swapped in before the copy is set aside") << int(ModelDragCopies::Step::Checked) << false;
        QTest::newRow("put under the name while the copy is checked") << int(ModelDragCopies::Step::SetAside) << false;
        QTest::newRow("put under the name after the check") << int(ModelDragCopies::Step::Verified) << false;
        QTest::newRow("a changed copy's name taken while it is checked") << int(ModelDragCopies::Step::SetAside) << true;
    }
    void removalNeverReachesAFileSwappedIn() {
        QFETCH(int, step);
        QFETCH(bool, changed);
        const QString folder = FreshCopiesFolder(QStringLiteral("swapped"));
        const QString source = folder + QStringLiteral("/52.skp");
        const QString named = folder + QStringLiteral("/sofa.skp");
        const QString users = folder + QStringLiteral("/the user's sofa");
        // A changed copy is taken for the client's by its mark alone, at a later start.
        if (changed && !KeepsMarks(source))
            QSKIP("the file system keeps no extended attributes");
        auto copies = std::make_unique<ModelDragCopies>();
        copies->Make(source, named);
        QTRY_COMPARE(copies->StateOf(source, named), ModelDragCopies::State::Ready);
        if (changed) {
            QVERIFY(ChangeKeepingSizeAndTimes(named, "MODEL 52"));
            copies = std::make_unique<ModelDragCopies>();
        }
        QVERIFY(WriteFile(users, "the user's sofa"));
        std::atomic<bool> swapped{false};
        copies->SetStepHook([&](ModelDragCopies::Step at, const QString&) {
            if (int(at) == step && !swapped.exchange(true))
                ::rename(QFile::encodeName(users).constData(), QFile::encodeName(named).constData());
        });

        copies->RemoveCopies(source, {named});
        QVERIFY(copies->WaitForIdle(StateWaitMs()));
        QVERIFY(swapped);
        QCOMPARE(ReadAll(named), QByteArray("the user's sofa"));
        const QStringList passing = PassingFiles(folder);
        if (changed) {
            QCOMPARE(passing.size(), 1);
            QCOMPARE(ReadAll(folder + QLatin1Char('/') + passing.first()), QByteArray("MODEL 52"));
        } else {
            QCOMPARE(passing, QStringList());
            QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("52.skp"), QStringLiteral("sofa.skp")}));
        }
    }

    // Where the folder keeps no extended attributes, the record in the data folder tells the copies of an
    // earlier start: a drag at each of twelve starts hands over the one copy, made anew only when the model
    // was downloaded again, never the model's own file, and no copies pile up.
    void copiesWithoutMarksDoNotPileUp_data() {
        QTest::addColumn<bool>("downloadedAgain");
        QTest::newRow("dragged at each start") << false;
        QTest::newRow("downloaded again before each start") << true;
    }
    void copiesWithoutMarksDoNotPileUp() {
        QFETCH(bool, downloadedAgain);
        const QString folder = FreshModelFolder(QStringLiteral("unmarked"));
        const QString records = QDir::cleanPath(home.filePath(QStringLiteral("unmarked.json")));
        QFile::remove(records);
        const QString source = folder + QStringLiteral("/52.skp");
        QVERIFY(WriteFile(source, "model 52"));
        ShowItemDataModel item;
        item.SetId(52);
        item.SetType(1);
        item.SetName(QStringLiteral("sofa"));
        item.SetSkpFile(QStringLiteral("http://127.0.0.1:1/static/m/52.skp"));
        QString path;
        const QStringList names = Manager()->ItemFileNamesForDrag(item, &path);
        QCOMPARE(path, source);

        for (int start = 1; start <= 12; ++start) {
            if (downloadedAgain && start > 1)
                QVERIFY(WriteFile(source, QByteArray("model 52, version ") + QByteArray::number(start)));
            ModelDragCopies copies(records);
            copies.SetMarksAvailable(false);
            QString dragged;
            QTRY_VERIFY(!(dragged = copies.ForDrag(source, names)).isEmpty());
            QVERIFY2(dragged != source, qPrintable(QStringLiteral("start %1").arg(start)));
            QCOMPARE(ReadAll(dragged), ReadAll(source));
            QVERIFY(copies.WaitForIdle(StateWaitMs()));
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("52.skp"), QStringLiteral("sofa.skp")}));
    }

    void cursorOnTheBorderCountsAsInside_data() {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<bool>("outside");
        // The window stands at (100, 200) with size 300 x 400.
        QTest::newRow("top left corner") << QPoint(100, 200) << false;
        QTest::newRow("right border") << QPoint(400, 300) << false;
        QTest::newRow("bottom border") << QPoint(250, 600) << false;
        QTest::newRow("bottom right corner") << QPoint(400, 600) << false;
        QTest::newRow("right of it") << QPoint(401, 300) << true;
        QTest::newRow("below it") << QPoint(250, 601) << true;
        QTest::newRow("left of it") << QPoint(99, 300) << true;
        QTest::newRow("above it") << QPoint(250, 199) << true;
    }
    void cursorOnTheBorderCountsAsInside() {
        QFETCH(QPoint, cursor);
        QFETCH(bool, outside);
        QVERIFY(Manager()->IsCursorOutsideMainWindow()); // no main window
        m_mainWindow = new fake::MainWindow;
        m_mainWindow->setGeometry(100, 200, 300, 400);
        Manager()->SetMainWidget(m_mainWindow);
        QCOMPARE(Manager()->GetMainWindowGlobalPos(), QPoint(100, 200));
        Manager()->SetCursorPositionSource([cursor] { return cursor; });
        QCOMPARE(Manager()->IsCursorOutsideMainWindow(), outside);
    }

    // The web sign-in address carries the user's token: it goes to the browser and nowhere else.
    void webSignInOpensWithoutLoggingTheAddress() {
        UrlRecordingLauncher launcher;
        Launcher::Install(&launcher);
        s_debugText.clear();
        const QtMessageHandler previous = qInstallMessageHandler(CaptureDebugOutput);
        Manager()->OpenWebLogin(QStringLiteral("http://127.0.0.1/after?goods=secret-goods"));
        qInstallMessageHandler(previous);
        Launcher::Install(nullptr);

        QCOMPARE(launcher.urls.size(), 1);
        QVERIFY(launcher.urls[0].toString(QUrl::FullyDecoded).contains(QStringLiteral("secret-goods")));
        QVERIFY(!s_debugText.contains(QStringLiteral("secret-goods")));
        QVERIFY(!ReadAll(LogWriter::LogFilePath()).contains("secret-goods"));
    }

    void clearingTheKeySearchSparesTheSearchPage_data() {
        QTest::addColumn<int>("currentPage");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("category page") << 305 << QStringList{"top:clear"};
        QTest::newRow("search result page") << 312 << QStringList{};
    }
    void clearingTheKeySearchSparesTheSearchPage() {
        QFETCH(int, currentPage);
        QFETCH(QStringList, expected);
        Register<fake::MiniTop>(601, &m_log, Container());
        Manager()->SetCurrentMainPageId(currentPage);
        Manager()->ClearKeySearch();
        QCOMPARE(m_log, expected);
    }

    // Init registered the page manager where the lower libraries look for it, and the widget library's
    // dialogs for the data flows.
    void lowerLibrariesReachThePageManager() {
        QCOMPARE(IF_UiNotifier::Registered(), static_cast<IF_UiNotifier*>(Manager()));
        QCOMPARE(IF_UiPageHost::Registered(), static_cast<IF_UiPageHost*>(Manager()));
        QVERIFY(dynamic_cast<UiFileChooser*>(IF_FileChooser::Registered()));

        QString text;
        QString link;
        QVERIFY(IF_UiPageHost::Registered()->GetRollMessage(text, link, 1));
        QVERIFY(!text.isEmpty());

        m_mainWindow = new fake::MainWindow;
        m_mainWindow->setGeometry(30, 40, 200, 100);
        Manager()->SetMainWidget(m_mainWindow);
        QCOMPARE(IF_UiPageHost::Registered()->MainWindowGlobalPos(), QPoint(30, 40));
        m_mainWindow->currentRect = QRect(1, 2, 3, 4);
        QCOMPARE(Manager()->GetMainWindowRect(), QRect(1, 2, 3, 4));
        Manager()->ApplyMainWindowGeometry(QRect(5, 6, 7, 8));
        QCOMPARE(m_mainWindow->applied, QRect(5, 6, 7, 8));
        QCOMPARE(Manager()->GetMainWidget(), m_mainWindow);
    }

    // ---- Widget makers ----

    // Each fallback is said in the log and on the console, so an empty page shows in the field.
    void widgetsWithoutAMakerArePlaceholdersThatRegister() {
        const QString kind = QStringLiteral("MainPageCollections");
        const qint64 logFrom = LogSize();
        QTest::ignoreMessage(QtWarningMsg, "[Warn] no maker for MainPageCollections");
        QTest::ignoreMessage(QtWarningMsg, "[Warn] no maker for MyUiMyTagsList");
        QWidget* placeholder = IF_WidgetMaker::Make(kind, Container(), 316);
        QVERIFY(qobject_cast<IF_WidgetMaker_Placeholder*>(placeholder));
        QCOMPARE(placeholder->objectName(), kind);
        QCOMPARE(placeholder->parentWidget(), Container());
        QCOMPARE(Manager()->GetPage(316), placeholder);
        QCOMPARE(Manager()->GetPageMember(316), placeholder);

        QWidget* noId = IF_WidgetMaker::Make(QStringLiteral("MyUiMyTagsList"), Container());
        QCOMPARE(noId->objectName(), QStringLiteral("MyUiMyTagsList"));
        const QString log = LogFrom(logFrom);
        QVERIFY2(log.contains(QStringLiteral("[Warn] no maker for MainPageCollections\r\n")),
                 qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("[Warn] no maker for MyUiMyTagsList\r\n")));

        QList<int> askedIds;
        IF_WidgetMaker::Register(kind, [&askedIds](QWidget* parent, int pageId) {
            askedIds << pageId;
            auto* made = new QLabel(parent);
            UiDriverManager::Instance()->RegisterPage(made, pageId);
            return made;
        });
        QVERIFY(IF_WidgetMaker::Has(kind));
        QWidget* made = IF_WidgetMaker::Make(kind, Container(), 316);
        QVERIFY(qobject_cast<QLabel*>(made));
        QCOMPARE(askedIds, QList<int>{316});
        QCOMPARE(Manager()->GetPage(316), made);

        // A maker that makes nothing counts as none; an empty one removes the maker.
        QTest::ignoreMessage(QtWarningMsg, "[Warn] no maker for MainPageCollections");
        IF_WidgetMaker::Register(kind, [](QWidget*, int) -> QWidget* { return nullptr; });
        QVERIFY(qobject_cast<IF_WidgetMaker_Placeholder*>(IF_WidgetMaker::Make(kind, Container(), 316)));
        IF_WidgetMaker::Register(kind, {});
        QVERIFY(!IF_WidgetMaker::Has(kind));
    }
};

QTEST_MAIN(TestPageManager)
#include "tst_pagemanager.moc"
