/*
 * Checks the kit's small widgets one by one: dragging, check box, tab and bar geometry, text
 * eliding, and the label that fetches its picture over HTTP. The picture tests hang together
 * through a factory that initTestCase registers. It makes the label work with
 * ServicePictureDownloader, which downloads from the test's own service and keeps static counters
 * that the tests read. The service has to run, and the hosts have to point at it, before a test
 * builds an address. Tests with a _data twin run once for each row it adds, and the other tests
 * build what they need locally.
 */
#include "BridgingDragWidget.h"
#include "C_System_Menu.h"
#include "C_WidgetBar.h"
#include "ElidingLabel.h"
#include "FileUtility.h"
#include "KitTestSupport.h"
#include "MoveWidget_Base.h"
#include "MyCheckBox.h"
#include "MyHttpDownloader.h"
#include "MyHttpPicQlabel.h"
#include "My_Label_Tabs.h"
#include "My_button_Style_B.h"
#include "ShowTogether.h"
#include "SolidPng.h"
#include "TransferTestSupport.h"
#include "UiHelpers.h"
#include "UtilityLoopDownloaderRole.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kit;

namespace {

// What the picture downloader of the transfer library emits, by name.
class PictureNotifier : public QObject {
    Q_OBJECT
signals:
    // Carries the local file's path, not the address, and is emitted only for a download that
    // ended without an error.
    void Signal_one_pic_download_finished(QString path);
};

// A picture downloader for the label: one real download worker per address, into the target folder under
// the address's relative path. Counts how many exist, so the test sees each one released.
class ServicePictureDownloader : public UtilityLoopDownloaderRole {
public:
    // Raised by the constructor and lowered by the destructor, and not reset between tests. A
    // downloader left over from one test would therefore upset the counts of the next.
    static int live;
    static int made;
    // Overwritten by each construction, so it describes the newest downloader only.
    static QStringList arguments;

    ServicePictureDownloader(const QString& temp, const QString& target, bool dated, int workers, int timeout)
        : m_target(target) {
        ++live;
        ++made;
        // Kept as text so that a test can compare all five constructor arguments, in their order,
        // with one string list.
        arguments = {temp, target, dated ? "dated" : "flat", QString::number(workers),
                     QString::number(timeout)};
        // With m_notifier as context object, Qt drops the connection when the notifier dies, so
        // the lambda cannot run on a destroyed downloader.
        QObject::connect(&m_worker, &MyHttpDownloader::DownAllFinished, &m_notifier,
                         [this](int, QString url, bool error, MyHttpDownloader*) {
                             // After a failed download the label hears nothing from here. The path
                             // is worked out again from the reported address, by the same pathOf
                             // that chose the file to write.
                             if (!error)
                                 emit m_notifier.Signal_one_pic_download_finished(pathOf(url));
                         });
    }
    ~ServicePictureDownloader() override { --live; }

    bool AddTaskWithUrl(int id, const QString& url, bool) override {
        const QString path = pathOf(url);
        // The relative path may contain folders, such as kit/ in kit/fetched.png, and these must
        // exist before the worker can write its file there.
        QDir().mkpath(QFileInfo(path).absolutePath());
        m_worker.SetTask(id, url);
        return m_worker.StartDownload(QUrl(url), path);
    }
    QObject* Notifier() override { return &m_notifier; }

private:
    // Adds no separator. The tests expect imagesDir + "kit/fetched.png" for the address of that
    // picture, so the target folder has to bring its own trailing slash.
    QString pathOf(const QString& url) const { return m_target + UrlRelativePath(url); }

    QString m_target;
    PictureNotifier m_notifier;
    // Declared last and so destroyed first: the notifier and the target folder, which the finish
    // handler uses, are still there while the worker is torn down.
    MyHttpDownloader m_worker;
};
int ServicePictureDownloader::live = 0;
int ServicePictureDownloader::made = 0;
QStringList ServicePictureDownloader::arguments;

QByteArray Png(const QColor& colour) {
    return SolidPng(colour, 40);
}

QColor Centre(const QLabel& label) {
    // A label without a picture gives a null image. The invalid colour returned for it equals no
    // real colour, so a comparison fails instead of reading a pixel that does not exist.
    const QImage image = label.pixmap().toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

QMouseEvent MouseAt(QEvent::Type type, const QPoint& global) {
    // The local position is always (5, 5), whatever the global one is, so the drag tests come out
    // right only if the drag is computed from global positions. On release no button is held any
    // more, hence NoButton for the buttons state.
    return QMouseEvent(type, QPointF(5, 5), QPointF(global), Qt::LeftButton,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
}

// A window dragged by its whole area.
class DraggedWindow : public MoveWidget_Base {
public:
    // These count only events that come in through the protected handlers. The drag test calls
    // OnMousePress and its siblings directly and bypasses them; the bridge test sends real events
    // and reads them.
    int presses = 0;
    int moves = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        ++presses;
        OnMousePress(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        ++moves;
        OnMouseMove(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        ++releases;
        OnMouseRelease(e);
    }
};

} // namespace

class TestFrames : public TransferServiceTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A failed check in initTestCase makes Qt Test skip the test functions, so they can rely
        // on the home and a started service.
        QVERIFY(home.isValid());
        home.Enter();
        QVERIFY(service.start());
        UseServiceHosts();
        ZB_Stting().CreateImageDirs();
        UtilityLoopDownloaderRole::RegisterFactory(
            [](const QString& temp, const QString& target, bool dated, int workers, int timeout) {
                // The new downloader is handed over as a bare pointer and whoever asked for it
                // must delete it. The tests verify this by waiting for live to fall back to 0.
                return new ServicePictureDownloader(temp, target, dated, workers, timeout);
            });
    }
    // The registration is static and would outlast this test object, so it is taken back at the
    // end.
    void cleanupTestCase() { UtilityLoopDownloaderRole::RegisterFactory(nullptr); }
    // Qt Test calls this before each test function and again before each data row, so made counts
    // the downloaders of the current row alone.
    void init() {
        ForgetLastTest();
        ServicePictureDownloader::made = 0;
    }

    // Rows shown under a container while a ShowTogether holds it appear with it: a shown container is shown
    // again with every row and the focus where it was, a hidden one stays hidden, and one deleted meanwhile is
    // left alone.
    void showTogetherKeepsTheContainersState_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("shown") << true << false;
        QTest::newRow("hidden") << false << false;
        QTest::newRow("deleted meanwhile") << true << true;
    }
    void showTogetherKeepsTheContainersState() {
        QFETCH(bool, shown);
        QFETCH(bool, deleted);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // QPointer turns null when the widget is deleted, which lets the "deleted meanwhile" row
        // ask about the container without touching a dangling pointer.
        QPointer<QWidget> container = new QWidget(&window);
        auto* rows = new QVBoxLayout(container);
        auto* edit = new QLineEdit(container);
        rows->addWidget(edit);
        layout->addWidget(container);
        container->setVisible(shown);
        window.show();
        // Keyboard focus belongs to the active window only, so the window is activated before the
        // edit asks for focus.
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        QWidgetList added;
        {
            // The guard hides the container when constructed and does the rest in its destructor,
            // so the inner block's end is the moment under test.
            const ShowTogether together(container);
            QCOMPARE(container->isHidden(), true);
            for (int i = 0; i < 3; ++i) {
                auto* row = new QLabel(QStringLiteral("row %1").arg(i), container);
                rows->addWidget(row);
                row->show();
                added << row;
            }
            // The guard is still alive here, so its destructor runs with the container already
            // gone. The edit and the rows die with the container, which is why the test returns
            // early below.
            if (deleted)
                delete container;
        }
        if (deleted) {
            QVERIFY(!container);
            return;
        }
        QCOMPARE(container->isVisible(), shown);
        for (QWidget* row : std::as_const(added)) {
            // isHidden() reports the row's own flag, while isVisible() also needs its ancestors to
            // be shown. Under a container that stays hidden, a row is therefore not hidden and yet
            // not visible.
            QVERIFY(!row->isHidden());
            QCOMPARE(row->isVisible(), shown);
        }
        // Some platforms do not let a test window become active. The focus is compared only when
        // the activation worked.
        if (shown && QApplication::activeWindow() == &window)
            QCOMPARE(QApplication::focusWidget(), edit);
    }

    void dragKeepsTheGrabbedPointUnderTheMouse_data() {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("whileDragged");
        QTest::addColumn<QPoint>("released");
        // The window starts at (100, 100) and is grabbed at (110, 110), so the grabbed point lies
        // (10, 10) inside it. A pointer at (260, 330) then puts the window at (250, 320).
        QTest::newRow("down and right") << QPoint(260, 330) << QPoint(250, 320) << QPoint(250, 320);
        // Only the top edge is corrected, and only on release: y is -40 - 10 = -50 during the drag
        // and becomes 0 afterwards. The next two rows show that a window past the left or bottom
        // edge stays where it was dropped.
        QTest::newRow("above the top edge") << QPoint(150, -40) << QPoint(140, -50) << QPoint(140, 0);
        QTest::newRow("past the left edge") << QPoint(-60, 120) << QPoint(-70, 110) << QPoint(-70, 110);
        QTest::newRow("past the bottom edge") << QPoint(120, 5000) << QPoint(110, 4990) << QPoint(110, 4990);
    }
    void dragKeepsTheGrabbedPointUnderTheMouse() {
        QFETCH(QPoint, to);
        DraggedWindow window;
        window.resize(200, 100);
        window.move(100, 100);
        QMouseEvent press = MouseAt(QEvent::MouseButtonPress, QPoint(110, 110));
        window.OnMousePress(&press);
        QMouseEvent move = MouseAt(QEvent::MouseMove, to);
        window.OnMouseMove(&move);
        QTEST(window.pos(), "whileDragged");
        QMouseEvent release = MouseAt(QEvent::MouseButtonRelease, to);
        window.OnMouseRelease(&release);
        QTEST(window.pos(), "released");
        // After the release a move no longer drags.
        QMouseEvent stray = MouseAt(QEvent::MouseMove, QPoint(700, 700));
        // If the drag were still on, this would carry the window to (690, 690).
        window.OnMouseMove(&stray);
        QTEST(window.pos(), "released");
    }

    void bridgeHandsPressAndMoveToItsTarget_data() {
        QTest::addColumn<bool>("withTarget");
        QTest::newRow("with a target") << true;
        QTest::newRow("without a target") << false;
    }
    void bridgeHandsPressAndMoveToItsTarget() {
        QFETCH(bool, withTarget);
        DraggedWindow window;
        window.resize(300, 200);
        window.move(100, 100);
        RecordingParent* title = new RecordingParent;
        title->setParent(&window);
        title->resize(300, 30);
        // The bridge sits inside the title, so a press it ignored would travel up to the title and
        // be counted there. The title belongs to the window and is deleted with it.
        auto* bridge = new BridgingDragWidget(title);
        bridge->resize(300, 30);
        if (withTarget)
            bridge->SetTarget(&window);

        QMouseEvent press = MouseAt(QEvent::MouseButtonPress, QPoint(110, 110));
        QApplication::sendEvent(bridge, &press);
        QMouseEvent move = MouseAt(QEvent::MouseMove, QPoint(160, 150));
        QApplication::sendEvent(bridge, &move);
        QMouseEvent release = MouseAt(QEvent::MouseButtonRelease, QPoint(160, 150));
        QApplication::sendEvent(bridge, &release);

        QCOMPARE(window.presses, withTarget ? 1 : 0);
        QCOMPARE(window.moves, withTarget ? 1 : 0);
        // The bridge passes on presses and moves only, so the target sees no release even when one
        // is set.
        QCOMPARE(window.releases, 0);
        // The grab offset is again (10, 10), so a pointer at (160, 150) moves the window to (150,
        // 140). Without a target nothing moves.
        QCOMPARE(window.pos(), withTarget ? QPoint(150, 140) : QPoint(100, 100));
        QCOMPARE(title->presses, 0); // swallowed, or handled by the target
    }

    void bridgeOutlivesItsTarget() {
        BridgingDragWidget bridge;
        auto* target = new DraggedWindow;
        bridge.SetTarget(target);
        // From here on the bridge must notice that its target is gone; using the old pointer for
        // the events below would be undefined behaviour.
        delete target;
        QMouseEvent press = MouseAt(QEvent::MouseButtonPress, QPoint(10, 10));
        QApplication::sendEvent(&bridge, &press);
        QMouseEvent move = MouseAt(QEvent::MouseMove, QPoint(20, 20));
        QApplication::sendEvent(&bridge, &move);
        // QWidget's own press handler ignores the event, so an accepted one shows that the bridge
        // took the press itself even without a living target.
        QVERIFY(press.isAccepted());
    }

    void checkBoxTicksAndUnticks() {
        MyCheckBox box(QStringLiteral(":/images/kiv/usersetting/btn_check_choose.png"));
        box.SetText(QStringLiteral("开机自动启动"));
        auto* tick = box.findChild<My_button_Style_B*>(QStringLiteral("tick"));
        QVERIFY(tick);
        QCOMPARE(tick->size(), QSize(16, 16));
        // The tick button's state is 1 while unticked and 2 while ticked, and IsUnchecked() has to
        // agree with it after each step.
        QCOMPARE(tick->GetState(), 1);
        QVERIFY(box.IsUnchecked());
        QSignalSpy clicked(&box, &MyCheckBox::signal_btn_clicked);
        Click(tick);
        QCOMPARE(tick->GetState(), 2);
        QVERIFY(!box.IsUnchecked());
        Click(tick);
        QCOMPARE(clicked.count(), 2);
        // The signal carries the state after the click: true for the first click, which ticks the
        // box, and false for the second.
        QCOMPARE(clicked.at(0).at(0).toBool(), true);
        QCOMPARE(clicked.at(1).at(0).toBool(), false);
        QCOMPARE(tick->GetState(), 1);
        Click(tick);
        // The third click ticked the box again, so Uncheck() has something to undo. The spy is not
        // read afterwards, which leaves open whether Uncheck() signals.
        box.Uncheck();
        QCOMPARE(tick->GetState(), 1);
        QVERIFY(box.IsUnchecked());
    }

    void cachedPictureNeedsNoRequest() {
        const QString url = staticUrl(QStringLiteral("kit/cached.png"));
        // This is the file a download of the same address would have written, so the label finds
        // the picture there.
        const QString path = ZB_Stting().imagesDir + QStringLiteral("kit/cached.png");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage cached(40, 40, QImage::Format_RGB32);
        cached.fill(Qt::magenta);
        QVERIFY(cached.save(path));

        MyHttpPicQlabel label;
        label.resize(20, 20);
        QSignalSpy loaded(&label, &MyHttpPicQlabel::signal_http_pic_loaded);
        label.SetPictureUrl(url);
        // No event loop runs between SetPictureUrl and this check, so for a cached file the signal
        // has to come from within the call.
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toString(), path);
        QCOMPARE(Centre(label), QColor(Qt::magenta));
        QCOMPARE(ServicePictureDownloader::made, 0);
        QCOMPARE(service.requestCount(), 0);
    }

    void missingPictureIsFetchedFromTheStaticHost() {
        service.setReply("/static/kit/fetched.png", TestService::Reply::raw(Png(Qt::cyan), "image/png"));
        MyHttpPicQlabel label;
        label.resize(20, 20);
        label.SetDefaultPicture(QStringLiteral(":/images/circle_bg.png"));
        QSignalSpy loaded(&label, &MyHttpPicQlabel::signal_http_pic_loaded);
        label.SetPictureUrl(staticUrl(QStringLiteral("kit/fetched.png")));
        // Also holds for a label with no picture at all, since Centre then returns an invalid
        // colour. It proves only that the fetched picture is not shown yet.
        QVERIFY(Centre(label) != QColor(Qt::cyan)); // the default picture while it comes
        QVERIFY(loaded.wait(StateWaitMs()));
        const QString path = ZB_Stting().imagesDir + QStringLiteral("kit/fetched.png");
        QCOMPARE(loaded.at(0).at(0).toString(), path);
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(Centre(label), QColor(Qt::cyan));
        QCOMPARE(service.requestsTo("/static/kit/fetched.png").size(), 1);
        QCOMPARE(ServicePictureDownloader::arguments,
                 (QStringList{ZB_Stting().tempImagesDir, ZB_Stting().imagesDir, "dated", "1", "130"}));
        // Polled rather than compared at once, because the downloader may be released only after
        // the signal, when the event loop runs again.
        QTRY_COMPARE(ServicePictureDownloader::live, 0);
    }

    void onlyTheLastAddressIsShown() {
        TestService::Reply slow = TestService::Reply::raw(Png(Qt::red), "image/png");
        // The delay makes the first picture the later one to arrive. Without it, the first could
        // finish before the second and the test would not show which address wins.
        slow.delayMs = 400;
        service.setReply("/static/kit/first.png", slow);
        service.setReply("/static/kit/second.png", TestService::Reply::raw(Png(Qt::blue), "image/png"));
        MyHttpPicQlabel label;
        label.resize(20, 20);
        QSignalSpy loaded(&label, &MyHttpPicQlabel::signal_http_pic_loaded);
        label.SetPictureUrl(staticUrl(QStringLiteral("kit/first.png")));
        label.SetPictureUrl(staticUrl(QStringLiteral("kit/second.png")));
        QVERIFY(loaded.wait(StateWaitMs()));
        QCOMPARE(loaded.at(0).at(0).toString(), ZB_Stting().imagesDir + QStringLiteral("kit/second.png"));
        QCOMPARE(Centre(label), QColor(Qt::blue));
        QCOMPARE(ServicePictureDownloader::made, 2);
        // Both downloaders are gone: nothing of the first address can still arrive.
        QTRY_COMPARE(ServicePictureDownloader::live, 0);
        QCOMPARE(loaded.count(), 1);
    }

    void labelGoneBeforeThePictureReleasesItsDownloader() {
        TestService::Reply never;
        never.never = true;
        // With a reply that never comes, the downloader is still busy when the label is destroyed,
        // so its release cannot be the result of a finished download.
        service.setReply("/static/kit/never.png", never);
        {
            MyHttpPicQlabel label;
            label.SetPictureUrl(staticUrl(QStringLiteral("kit/never.png")));
            QCOMPARE(ServicePictureDownloader::live, 1);
        }
        QTRY_COMPARE(ServicePictureDownloader::live, 0);
    }

    void smallWidgets() {
        My_Label_Tabs tabs;
        tabs.resize(400, 40);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs, StateWaitMs()));
        auto* tab = tabs.findChild<QLabel*>(QStringLiteral("tab"));
        QCOMPARE(tab->text(), QStringLiteral("我的相册"));
        tabs.SetTitle(QStringLiteral("我的收藏"));
        QCOMPARE(tab->text(), QStringLiteral("我的收藏"));
        QCOMPARE(tab->size(), QSize(122, 38));
        const QWidget* left = tabs.findChild<QWidget*>(QStringLiteral("leftLine"));
        const QWidget* right = tabs.findChild<QWidget*>(QStringLiteral("rightLine"));
        // QRect's right() and bottom() name the last pixel inside: the bar of 400 x 40 ends at 399
        // and 39, and the right line starts at the tab's right() + 1. A tab 38 high with its
        // bottom at 39 begins at y = 2.
        QCOMPARE(left->geometry(), QRect(0, 39, 10, 1));
        QCOMPARE(right->geometry().left(), tab->geometry().right() + 1);
        QCOMPARE(right->geometry().right(), 399);
        QCOMPARE(tab->geometry().bottom(), 39);

        C_System_Menu menu;
        QVERIFY(menu.windowFlags().testFlag(Qt::Popup));
        QSignalSpy chosen(&menu, &C_System_Menu::signal_menu_button_click);
        auto* logout = menu.findChild<QLabel*>(QStringLiteral("logout"));
        QVERIFY(!logout->pixmap().isNull());
        Click(logout);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 1);

        // The trailing slash is needed, as the file names are simply appended to the folder.
        const QString folder = home.filePath(QStringLiteral("bar/"));
        QDir().mkpath(folder);
        QVERIFY(Strip({Qt::red}, 8).save(folder + QStringLiteral("left.png")));
        QVERIFY(Strip({Qt::green}, 8).save(folder + QStringLiteral("midd.png")));
        QVERIFY(Strip({Qt::blue, Qt::blue}, 8).save(folder + QStringLiteral("right.png")));
        C_WidgetBar bar(folder, 120, 8);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar, StateWaitMs()));
        QCOMPARE(bar.size(), QSize(120, 8));
        QCOMPARE(bar.findChild<QWidget*>(QStringLiteral("left"))->geometry(), QRect(0, 0, 8, 8));
        // The end pieces keep the width of their pictures and the middle takes the rest: 8 on the
        // left and 16 on the right leave 120 - 8 - 16 = 96, and the right piece starts at 8 + 96 =
        // 104.
        QCOMPARE(bar.findChild<QWidget*>(QStringLiteral("right"))->geometry(), QRect(104, 0, 16, 8));
        QCOMPARE(bar.findChild<QWidget*>(QStringLiteral("middle"))->geometry(), QRect(8, 0, 96, 8));
    }

    // ---- Eliding ----

    // A text is cut at the widest prefix that fits with its "...", counted in pixels of the font given;
    // a fitting text stays whole, no room gives nothing.
    void elideToPixels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        const QString latin = QStringLiteral("a long search text typed by the user");
        const QString chinese = QStringLiteral("“沙发茶几组合客厅现代简约”的搜索结果 > 模型 >");
        QTest::newRow("fits") << latin << 1000;
        QTest::newRow("latin cut") << latin << 90;
        QTest::newRow("chinese cut") << chinese << 100;
        QTest::newRow("room for the dots only") << chinese << 1;
        QTest::newRow("no room") << latin << 0;
    }
    void elideToPixels() {
        QFETCH(QString, text);
        QFETCH(int, pixels);
        // The expected cut is derived from these metrics instead of being written down, so the
        // test also holds where the system substitutes another font.
        const QFontMetrics metrics(QFont(QStringLiteral("宋体"), 9));
        const QString shown = ElideToPixels(text, metrics, pixels);
        if (pixels <= 0) {
            QCOMPARE(shown, QString());
        } else if (metrics.horizontalAdvance(text) <= pixels) {
            QCOMPARE(shown, text);
        } else {
            QVERIFY(shown.endsWith(QLatin1String("...")));
            const QString kept = shown.chopped(3);
            QVERIFY(text.startsWith(kept));
            // The dots are returned even when they are wider than the room themselves, as in the
            // row with 1 pixel. Fitting is therefore demanded only when some of the text was kept.
            if (!kept.isEmpty())
                QVERIFY(metrics.horizontalAdvance(shown) <= pixels);
            // One character more would not fit.
            QVERIFY(metrics.horizontalAdvance(text.left(kept.size() + 1) + QLatin1String("...")) > pixels);
        }
    }

    // In a row with a neighbour of fixed width after it, a long text gives way instead of running under the
    // neighbour, with the whole text as tool tip; a short one stays whole and the neighbour follows it.
    void elidingLabelGivesWayToItsNeighbour() {
        QWidget row;
        row.resize(300, 30);
        auto* grid = new QGridLayout(&row);
        // Without margins and spacing the title starts at 0 and the neighbour directly after it,
        // so the neighbour's left edge can be compared with the title's width below.
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        auto* title = new ElidingLabel(&row);
        auto* count = new QLabel(QStringLiteral("共有 0 个模型"), &row);
        grid->addWidget(title, 0, 0);
        grid->addWidget(count, 0, 1);
        // The empty third column takes the spare width. Otherwise the first two would share it,
        // and the neighbour would not follow directly after a short title.
        grid->setColumnStretch(2, 1);
        const QString longText = QStringLiteral("“%1”的搜索结果 > 模型 >").arg(QString(60, QChar(0x6c99)));
        title->SetFullText(longText);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row, StateWaitMs()));
        // The cut depends on the width the layout gives the label, which may settle only after the
        // window is shown, so the check is repeated until it holds.
        QTRY_VERIFY(title->text().endsWith(QLatin1String("...")));
        QVERIFY(title->geometry().right() < count->geometry().left());
        QVERIFY(count->geometry().right() <= row.width());
        QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->width());
        QCOMPARE(title->toolTip(), longText);
        QCOMPARE(title->FullText(), longText);

        title->SetFullText(QStringLiteral("客厅 >"));
        QTRY_COMPARE(title->text(), QStringLiteral("客厅 >"));
        QTRY_COMPARE(count->geometry().left(), title->sizeHint().width());
        // The tool tip is there only while the text is cut, so a text that fits has to clear the
        // one left by the long text.
        QCOMPARE(title->toolTip(), QString());
    }
};

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
