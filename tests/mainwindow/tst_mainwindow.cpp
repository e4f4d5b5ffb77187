#include "IF_WidgetMaker.h"
#include "LogWriter.h"
#include "RegisterTransferRoles.h"
#include "StringConvert.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "UiDriverManager.h"
#include "mainwindow/MainUI_Container.h"
#include "generic/MainUI_Container_Ver_Generic.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowTray.h"
#include "mainwindow/WindowTipStack.h"
#include "AccountSession.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The tray as the window drives it.
class RecordingTray : public MainWindowTray {
public:
    struct Balloon {
        QString title;
        QString text;
        int milliseconds;
    };
    QList<Balloon> balloons;
    bool shown = false;
    QMenu* menu = nullptr;

    void SetIcon(const QIcon&) override {}
    void SetContextMenu(QMenu* m) override { menu = m; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void ShowMessage(const QString& title, const QString& text, int milliseconds) override {
        balloons.append({title, text, milliseconds});
    }
    void Click(QSystemTrayIcon::ActivationReason reason) { emit activated(reason); }
};

// The window on a 1920 x 1040 screen area, with the signed-in state in the test's hand.
class TestableMainWindow : public MainWindow {
public:
    explicit TestableMainWindow(const QRect& area = QRect(0, 0, 1920, 1040), bool autoStart = false)
        : MainWindow(nullptr, autoStart), area(area) {}
    QRect area;
    bool signedIn = true;

protected:
    QRect AvailableScreenArea() const override { return area; }
    bool IsSignedIn() const override { return signedIn; }
};

// An edition container that records the rectangles the window tells it.
class RecordingContainer : public MainUI_Container {
public:
    using MainUI_Container::MainUI_Container;
    QList<QRect> applied;
    void ApplyWindowRect(const QRect& rect) override { applied.append(rect); }
};

// Counts the application's quit requests. A request reaches the application only while its event loop
// runs, so the action runs inside QCoreApplication::exec, which a second posted call ends in any case.
class QuitRecorder : public QObject {
public:
    int quits = 0;
    QuitRecorder() { qApp->installEventFilter(this); }
    ~QuitRecorder() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::Quit)
            ++quits;
        return false;
    }
    void RunInEventLoop(const std::function<void()>& action) {
        QTimer::singleShot(0, qApp, action);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

QMouseEvent mouseAt(QEvent::Type type, const QPoint& global) {
    return QMouseEvent(type, QPointF(), QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    TemporaryHome m_home;
    RecordingTray* m_tray = nullptr; // the window's; it deletes it

    // A window built by Init with a recording tray.
    std::unique_ptr<TestableMainWindow> makeWindow(const QRect& area = QRect(0, 0, 1920, 1040),
                                                   bool autoStart = false) {
        MainWindowTray::SetFactory([this] { return m_tray = new RecordingTray(); });
        m_tray = nullptr;
        auto window = std::make_unique<TestableMainWindow>(area, autoStart);
        window->Init();
        // The tray follows the login window's first paint; a test that needs it checks it is there.
        (void)QTest::qWaitFor([&window] { return window->GetTrayMenu() != nullptr; }, StateWaitMs());
        return window;
    }

    QWidget* loginWindow() { return UiDriverManager::Instance()->GetPageMember(4); }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        RegisterTransferRoles();
        UiDriverManager::Instance()->Init();
    }

    void cleanup() {
        MainWindowTray::SetFactory({});
        IF_WidgetMaker::Register(QStringLiteral("MainUI_Container_Ver_Interior"), {});
        if (QWidget* login = loginWindow())
            login->hide();
    }

    // The first start shows the login window (page 4) and leaves the main window hidden; a login window
    // the user has hidden stays hidden at a later call, and a start with the session shows none.
    void startShowsTheLoginWindow() {
        QVERIFY(!loginWindow());
        auto window = makeWindow();
        QVERIFY(loginWindow());
        QVERIFY(loginWindow()->isVisible());
        QCOMPARE(loginWindow()->size(), QSize(280, 700));
        QVERIFY(window->isHidden());

        loginWindow()->hide();
        UiDriverManager::Instance()->showAutoLogin();
        QVERIFY(loginWindow()->isHidden());
    }

    void autoStartShowsNoWindow() {
        auto window = makeWindow(QRect(0, 0, 1920, 1040), true);
        loginWindow()->show();
        UiDriverManager::Instance()->showAutoLogin();
        QVERIFY(loginWindow()->isHidden());
        QVERIFY(window->isHidden());
        QVERIFY(window->IsAutoStart());
    }

    // The normal rectangle is centred on the available area, whose own offset is not added.
    void normalRectangle_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("1920 x 1040") << QRect(0, 0, 1920, 1040) << QRect(398, 170, 1123, 700);
        QTest::newRow("1366 x 728") << QRect(0, 0, 1366, 728) << QRect(121, 14, 1123, 700);
        QTest::newRow("area below a top panel") << QRect(0, 40, 1920, 1040) << QRect(398, 170, 1123, 700);
    }
    void normalRectangle() {
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        auto window = makeWindow(area);
        QCOMPARE(window->GetNormalRect(), expected);
        QCOMPARE(window->GetCurrentRect(), expected);
        QCOMPARE(window->geometry(), expected);
        QCOMPARE(window->minimumSize(), expected.size());
        QCOMPARE(window->maximumSize(), expected.size());
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window->windowTitle(), QStringLiteral("KIV_Halvo中国_rir"));
    }

    // The tray comes after the start has drawn its window; a close asked before then still finds it.
    void trayBuiltLaterYetThereWhenAskedFor() {
        MainWindowTray::SetFactory([this] { return m_tray = new RecordingTray(); });
        m_tray = nullptr;
        auto window = std::make_unique<TestableMainWindow>(QRect(0, 0, 1920, 1040), false);
        window->Init();
        QVERIFY(!window->GetTray());
        window->show();
        window->McloseHide();
        QVERIFY(window->GetTray());
        QVERIFY(m_tray->shown);
        QVERIFY(window->isHidden());
        QTest::qWait(0);
        QCOMPARE(window->GetTray(), m_tray);
    }

    void trayMenuAndIcon() {
        auto window = makeWindow();
        QVERIFY(m_tray->shown);
        QCOMPARE(m_tray->menu, window->GetTrayMenu());
        QStringList texts;
        for (QAction* action : window->GetTrayMenu()->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(texts, (QStringList{QStringLiteral("帮助 (&H)"), QStringLiteral("关于 (&A)"),
                                     QStringLiteral("-"), QStringLiteral("退出 (&Q)")}));
    }

    // Only a click acts; it brings back a window that was put off screen.
    void trayClick_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("recentred");
        QTest::newRow("click") << int(QSystemTrayIcon::Trigger) << true;
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << false;
        QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false;
        QTest::newRow("context menu") << int(QSystemTrayIcon::Context) << false;
    }
    void trayClick() {
        QFETCH(int, reason);
        QFETCH(bool, recentred);
        auto window = makeWindow();
        window->show();
        window->move(-1000, 50);
        QCOMPARE(window->geometry().topLeft(), QPoint(-1000, 50));
        m_tray->Click(QSystemTrayIcon::ActivationReason(reason));
        QCOMPARE(window->geometry(), recentred ? QRect(398, 170, 1123, 700) : QRect(-1000, 50, 1123, 700));
        QVERIFY(window->isVisible());
    }

    void trayClickShowsAHiddenWindow() {
        auto window = makeWindow();
        QVERIFY(window->isHidden());
        m_tray->Click(QSystemTrayIcon::Trigger);
        QVERIFY(window->isVisible());
        QCOMPARE(window->geometry(), QRect(398, 170, 1123, 700));
    }

    void signedOutTrayClickShowsTheLoginWindow() {
        auto window = makeWindow();
        window->signedIn = false;
        loginWindow()->hide();
        window->move(-1000, 50);
        m_tray->Click(QSystemTrayIcon::Trigger);
        QVERIFY(loginWindow()->isVisible());
        QCOMPARE(window->geometry().topLeft(), QPoint(-1000, 50));
        QVERIFY(window->isHidden());
        // The guard is released: the next click is handled too.
        loginWindow()->hide();
        m_tray->Click(QSystemTrayIcon::Trigger);
        QVERIFY(loginWindow()->isVisible());
    }

    // Each switch between normal and maximised tells the container the rectangle just applied.
    void sizeSwitchesTellTheContainer() {
        QPointer<RecordingContainer> made;
        IF_WidgetMaker::Register(
            QStringLiteral("MainUI_Container_Ver_Interior"),
            [&made](QWidget* owner, int) { return made = new RecordingContainer(owner); });
        auto window = makeWindow();
        window->SwitchEdition(2);
        QVERIFY(made);
        QCOMPARE(window->GetContainer(), made.data());
        QCOMPARE(made->GetOwnerWindow(), window.get());
        QCOMPARE(window->GetEdition(), 2);

        window->switch_normal_max_size();
        QVERIFY(window->IsMaximised());
        QCOMPARE(window->geometry(), QRect(0, 0, 1920, 1040));
        window->switch_normal_max_size();
        QVERIFY(!window->IsMaximised());
        QCOMPARE(window->geometry(), QRect(398, 170, 1123, 700));
        QCOMPARE(made->applied, (QList<QRect>{QRect(0, 0, 1920, 1040), QRect(398, 170, 1123, 700)}));
        IF_WidgetMaker::Register(QStringLiteral("MainUI_Container_Ver_Interior"), {});
    }

    // A new sign-in replaces the container; the Generic edition has its own, the Interior edition the one its
    // library registers. A program without that library keeps an empty window rather than a wrong edition.
    void switchingEditionReplacesTheContainer() {
        auto window = makeWindow();
        window->SwitchEdition(3);
        QPointer<MainUI_Container> first = window->GetContainer();
        QVERIFY(qobject_cast<MainUI_Container_Ver_Generic*>(first.data()));

        window->SwitchEdition(4);
        QCOMPARE(window->GetEdition(), 2);
        QCOMPARE(window->GetContainer(), nullptr);
        QTRY_VERIFY(first.isNull());

        IF_WidgetMaker::Register(QStringLiteral("MainUI_Container_Ver_Interior"),
                                 [](QWidget* owner, int) { return new RecordingContainer(owner); });
        window->SwitchEdition(2);
        QVERIFY(dynamic_cast<RecordingContainer*>(window->GetContainer()));
        QCOMPARE(window->GetContainer()->parentWidget(), window.get());
        IF_WidgetMaker::Register(QStringLiteral("MainUI_Container_Ver_Interior"), {});
    }

    void dragging() {
        auto window = makeWindow();
        window->show();
        window->move(300, 200);
        QMouseEvent press = mouseAt(QEvent::MouseButtonPress, QPoint(350, 210));
        window->DragPress(&press);
        QMouseEvent move = mouseAt(QEvent::MouseMove, QPoint(350, -10));
        window->DragMove(&move);
        QCOMPARE(window->pos(), QPoint(300, -20));
        QMouseEvent release = mouseAt(QEvent::MouseButtonRelease, QPoint(350, -10));
        window->DragRelease(&release);
        QCOMPARE(window->pos(), QPoint(300, 0));

        // A maximised window stays where it is.
        window->switch_normal_max_size();
        window->DragPress(&press);
        QMouseEvent away = mouseAt(QEvent::MouseMove, QPoint(700, 500));
        window->DragMove(&away);
        QCOMPARE(window->pos(), QPoint(0, 0));
    }

    // Kind 1 stays 5 s, kind 2 2 s; other kinds show nothing.
    void balloons_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("kind 1") << 1 << 5000;
        QTest::newRow("kind 2") << 2 << 2000;
        QTest::newRow("kind 3") << 3 << 0;
        QTest::newRow("kind 0") << 0 << 0;
    }
    void balloons() {
        QFETCH(int, kind);
        QFETCH(int, milliseconds);
        auto window = makeWindow();
        window->Slot_ShowMessageToTrayIconBubble(kind, QStringLiteral("Vuzuduzi_温馨提示:"),
                                                 QStringLiteral("下载完成"), QStringLiteral("unused"));
        if (milliseconds == 0) {
            QVERIFY(m_tray->balloons.isEmpty());
            return;
        }
        QCOMPARE(m_tray->balloons.size(), 1);
        QCOMPARE(m_tray->balloons.at(0).title, QStringLiteral("Vuzuduzi_温馨提示:"));
        QCOMPARE(m_tray->balloons.at(0).text, QStringLiteral("下载完成"));
        QCOMPARE(m_tray->balloons.at(0).milliseconds, milliseconds);
    }

    // The page manager's balloons reach the window's tray.
    void pageManagerBalloonReachesTheTray() {
        auto window = makeWindow();
        UiDriverManager::Instance()->ShowTaskTip(QStringLiteral("项目上传完毕"));
        QTRY_COMPARE(m_tray->balloons.size(), 1);
        QCOMPARE(m_tray->balloons.at(0).title, QStringLiteral("Vuzuduzi_我的任务:"));
        QCOMPARE(m_tray->balloons.at(0).milliseconds, 5000);
    }

    // The texts of the tips a window shows, title and text joined by "|", oldest first.
    static QStringList TipsIn(QWidget* window) {
        QStringList shown;
        auto* stack = window->findChild<WindowTipStack*>();
        if (!stack || !stack->isVisible())
            return shown;
        for (QWidget* tip : stack->findChildren<QWidget*>(QStringLiteral("windowTip"))) {
            auto* title = tip->findChild<QLabel*>(QStringLiteral("tipTitle"));
            shown << (title ? title->text() : QString()) + QLatin1Char('|') +
                         tip->findChild<QLabel*>(QStringLiteral("tipText"))->text();
        }
        return shown;
    }

    // Without a system tray a balloon becomes a tip near the window's bottom edge, stacked under the ones
    // before it, never modal and never in the way of the mouse, gone after its time; it is logged too.
    void balloonWithoutATrayShowsInTheWindow() {
        MainWindowTray::SetFactory([] { return nullptr; });
        auto window = std::make_unique<TestableMainWindow>();
        window->Init();
        QVERIFY(!window->GetTray());
        window->show();
        window->Slot_ShowMessageToTrayIconBubble(1, QStringLiteral("Vuzuduzi_我的收藏:"),
                                                 QStringLiteral("模型收藏失败"), QString());
        window->Slot_ShowMessageToTrayIconBubble(2, QStringLiteral("Vuzuduzi_温馨提示:"),
                                                 QStringLiteral("<b>请先选择一个相册</b>"), QString());
        window->Slot_ShowMessageToTrayIconBubble(3, QStringLiteral("Vuzuduzi_我的收藏:"),
                                                 QStringLiteral("不显示"), QString());
        QCOMPARE(TipsIn(window.get()), (QStringList{QStringLiteral("Vuzuduzi_我的收藏:|模型收藏失败"),
                                                    QStringLiteral("Vuzuduzi_温馨提示:|<b>请先选择一个相册</b>")}));
        auto* stack = window->findChild<WindowTipStack*>();
        QCoreApplication::processEvents();
        for (QLabel* label : stack->findChildren<QLabel*>()) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            // Every line shows whole.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        }
        QVERIFY(stack->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!QApplication::activeModalWidget());
        const QRect at = stack->geometry();
        QCOMPARE(at.bottom() + 1, window->height() - WindowTipStack::kBottomMargin);
        QVERIFY(at.left() > 0 && at.right() < window->width());
        QVERIFY(qAbs(at.center().x() - window->rect().center().x()) <= 1);

        const QString log = FromLocal8Bit(ReadAll(LogWriter::LogFilePath()));
        QVERIFY2(log.contains(QStringLiteral("[Info]Vuzuduzi_我的收藏:模型收藏失败")), qPrintable(log.right(400)));
        QVERIFY(!log.contains(QStringLiteral("不显示")));

        // Kind 2 goes first, kind 1 later.
        QTRY_COMPARE(TipsIn(window.get()), QStringList{QStringLiteral("Vuzuduzi_我的收藏:|模型收藏失败")});
        QTRY_VERIFY(TipsIn(window.get()).isEmpty());
        QVERIFY(stack->isHidden());
    }

    // A flood of tips keeps only the newest few; while only the login window shows, the tips show there.
    void tipsWithoutATrayStayFewAndFindTheShownWindow() {
        MainWindowTray::SetFactory([] { return nullptr; });
        auto window = std::make_unique<TestableMainWindow>();
        window->Init();
        window->show();
        for (int i = 0; i < WindowTipStack::kMaxTips + 3; ++i)
            window->Slot_ShowMessageToTrayIconBubble(1, QString(), QStringLiteral("tip %1").arg(i), QString());
        const QStringList shown = TipsIn(window.get());
        QCOMPARE(shown.size(), WindowTipStack::kMaxTips);
        QCOMPARE(shown.last(), QStringLiteral("|tip %1").arg(WindowTipStack::kMaxTips + 2));

        window->hide();
        QVERIFY(loginWindow());
        loginWindow()->show();
        window->Slot_ShowMessageToTrayIconBubble(2, QStringLiteral("Vuzuduzi_温馨提示:"),
                                                 QStringLiteral("系统正在发送验证码，请关注手机短消息"), QString());
        QCOMPARE(TipsIn(loginWindow()),
                 QStringList{QStringLiteral("Vuzuduzi_温馨提示:|系统正在发送验证码，请关注手机短消息")});
    }

    // The tips of an account go with its session: the next account to sign in never finds them in the
    // window, and its own tips show as ever.
    void tipsOfASignedOutAccountGoWithIt() {
        MainWindowTray::SetFactory([] { return nullptr; });
        auto window = std::make_unique<TestableMainWindow>();
        window->Init();
        window->show();
        AccountSession::Begin(7, QStringLiteral("token-of-7"));
        window->Slot_ShowMessageToTrayIconBubble(1, QStringLiteral("Vuzuduzi_我的任务:"),
                                                 QStringLiteral("我的模型上传:椅子,成功"), QString());
        QCOMPARE(TipsIn(window.get()).size(), 1);
        AccountSession::End();
        AccountSession::Begin(8, QStringLiteral("token-of-8"));
        QCOMPARE(TipsIn(window.get()), QStringList());
        window->Slot_ShowMessageToTrayIconBubble(1, QStringLiteral("Vuzuduzi_我的任务:"),
                                                 QStringLiteral("我的模型上传:桌子,成功"), QString());
        QCOMPARE(TipsIn(window.get()),
                 QStringList{QStringLiteral("Vuzuduzi_我的任务:|我的模型上传:桌子,成功")});
        AccountSession::End();
    }

    // With a tray, hiding keeps the client running and only the quit entry ends it; without a tray,
    // hiding or closing the window ends it.
    void hidingAndQuitting_data() {
        QTest::addColumn<bool>("tray");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("quits");
        QTest::newRow("tray, hide") << true << "hide" << 0;
        QTest::newRow("tray, minimise") << true << "minimise" << 0;
        QTest::newRow("tray, quit entry") << true << "quit entry" << 1;
        QTest::newRow("no tray, hide") << false << "hide" << 1;
        QTest::newRow("no tray, close") << false << "close" << 1;
        QTest::newRow("no tray, minimise") << false << "minimise" << 0;
    }
    void hidingAndQuitting() {
        QFETCH(bool, tray);
        QFETCH(QString, action);
        QFETCH(int, quits);
        if (!tray)
            MainWindowTray::SetFactory([] { return nullptr; });
        auto window = tray ? makeWindow() : std::make_unique<TestableMainWindow>();
        if (!tray)
            window->Init();
        window->show();
        QuitRecorder recorder;
        recorder.RunInEventLoop([&] {
            if (action == QLatin1String("hide"))
                window->McloseHide();
            else if (action == QLatin1String("close"))
                window->close();
            else if (action == QLatin1String("minimise"))
                window->showSmall();
            else
                window->GetTrayMenu()->actions().last()->trigger();
        });
        QCOMPARE(recorder.quits, quits);
        if (action != QLatin1String("minimise"))
            QVERIFY(window->isHidden());
        if (tray)
            QCOMPARE(m_tray->shown, quits == 0);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
