/*
 * Runs the application window from start to quit: Init sets the geometry and the grid, has the
 * login window shown and leaves the tray for later. SwitchEdition then swaps the container in the
 * grid's middle row. Two pieces of state steer the rest: m_tray, whose absence turns closing or
 * hiding into quitting, and m_currentRect, which the geometry code and the container's height both
 * follow. BuildTray can be reached by several routes but does its work once.
 */
#include "MainWindow.h"
#include "AppResources.h"
#include "CommonDataDriver.h"
#include "EndpointConstants.h"
#include "IF_WidgetMaker.h"
#include "LogWriter.h"
#include "MainUI_Container.h"
#include "generic/MainUI_Container_Ver_Generic.h"
#include "MainWindowTray.h"
#include "WindowTipStack.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

MainWindow::MainWindow(QWidget* parent, bool autoStart)
    : QWidget(parent, Qt::WindowFlags()), m_autoStart(autoStart) {
    setObjectName(QStringLiteral("MainWindow"));
    UiDriverManager::Instance()->SetMainWidget(this);
}

// Both were created without this window as parent, so they are deleted here, the tray before the
// menu it was handed. Either may still be null.
MainWindow::~MainWindow() {
    delete m_tray;
    delete m_trayMenu;
}

// On an available area of 1920 x 1040 this gives x = (1920 - 1123) / 2 = 398 and y = (1040 - 700)
// / 2 = 170. An area smaller than the window gives negative positions.
QRect MainWindow::NormalRectFor(const QRect& availableArea) {
    return QRect((availableArea.width() - kNormalWidth) / 2, (availableArea.height() - kNormalHeight) / 2,
                 kNormalWidth, kNormalHeight);
}

QRect MainWindow::AvailableScreenArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, kNormalWidth, kNormalHeight);
}

bool MainWindow::IsSignedIn() const {
    return UiDriverManager::Instance()->IsTeamworkUser();
}

bool MainWindow::Init() {
    InitAppResources();
    // Made before showAutoLogin below, because the login window reads the last account from this
    // driver's configuration.
    m_commonDataDriver = std::make_unique<CommonDataDriver>();
    try {
        m_commonDataDriver->InitLanIdentity();
    } catch (...) {
        // The identity is informative only; the client runs without it.
    }

    setWindowTitle(QStringLiteral("KIV"));
    m_dragging = false;
    m_maximised = false;
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);

    m_availableRect = AvailableScreenArea();
    m_normalRect = NormalRectFor(m_availableRect);
    ApplyGeometry(m_normalRect);
    m_currentRect = m_normalRect;

    SetupLayout();

    setWindowTitle(tr("KIV_Halvo中国_rir"));

    UiDriverManager::Instance()->showAutoLogin();
    BuildTrayAfterFirstPaint();
    return true;
}

void MainWindow::BuildTrayAfterFirstPaint() {
    // Lets BuildTray run once: the first call clears the flag and later ones return at once.
    m_trayPending = true;
    // The icons read the picture type database: built once the login window is on screen, they do not
    // hold up its first paint. A start with no window to paint builds them at once.
    QWidget* login = UiDriverManager::Instance()->GetPageMember(4);
    if (login && login->isVisible()) {
        m_firstPaintWatch = login;
        login->installEventFilter(this);
        // Covers a login window destroyed before it painted; the QPointer m_firstPaintWatch is
        // already null when this signal arrives.
        connect(login, &QObject::destroyed, this, &MainWindow::BuildTray);
    } else {
        QTimer::singleShot(0, this, &MainWindow::BuildTray);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A filter sees the event before the login window does, so the tray is left to a zero timer
    // that fires after the paint. Hide counts as well, for a window that goes away unpainted.
    // Clearing the watch keeps later events from starting a second timer.
    if (watched == m_firstPaintWatch && (event->type() == QEvent::Paint || event->type() == QEvent::Hide)) {
        m_firstPaintWatch->removeEventFilter(this);
        m_firstPaintWatch = nullptr;
        QTimer::singleShot(0, this, &MainWindow::BuildTray);
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::BuildTray() {
    if (!m_trayPending)
        return;
    m_trayPending = false;
    // A close or hide of the main window can get here before the first paint, with the filter
    // still installed.
    if (m_firstPaintWatch) {
        m_firstPaintWatch->removeEventFilter(this);
        m_firstPaintWatch = nullptr;
    }
    const QIcon icon(QStringLiteral(":/images/kiv/kiv.ico"));
    setWindowIcon(icon);

    m_tray = MainWindowTray::Create();
    // The actions must exist before AttachTrayMenu adds them. The menu is built even when there is
    // no tray to show it.
    CreateTrayMenu();
    AttachTrayMenu();
    if (m_tray) {
        m_tray->SetIcon(icon);
        m_tray->Show();
        connect(m_tray, &MainWindowTray::activated, this, &MainWindow::iconActivated);
    } else {
        LogWriter::Instance()->Write(QStringLiteral("没有系统托盘：关闭主窗口即退出程序"), 1);
    }
}

void MainWindow::SetupLayout() {
    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowStretch(0, 0);
    // Only the middle row stretches, so the container placed there takes the height that rows 0
    // and 2 do not need.
    m_grid->setRowStretch(1, 1);
    m_grid->setRowStretch(2, 0);
    setLayout(m_grid);
}

void MainWindow::CreateTrayMenu() {
    m_helpAction = new QAction(QIcon(QStringLiteral(":/images/sys_about.png")), tr("帮助 (&H)"), this);
    m_helpAction->setObjectName(QStringLiteral("helpAction"));
    connect(m_helpAction, &QAction::triggered, this, &MainWindow::openHelp);
    m_aboutAction = new QAction(QIcon(QStringLiteral(":")), tr("关于 (&A)"), this);
    m_aboutAction->setObjectName(QStringLiteral("aboutAction"));
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::openAbout);
    m_quitAction = new QAction(QIcon(QStringLiteral(":")), tr("退出 (&Q)"), this);
    m_quitAction->setObjectName(QStringLiteral("quitAction"));
    connect(m_quitAction, &QAction::triggered, this, &MainWindow::Mclose);
}

void MainWindow::AttachTrayMenu() {
    // The menu does not own the actions added to it; they belong to the window, while the menu
    // itself is deleted in the destructor.
    m_trayMenu = new QMenu();
    m_trayMenu->setObjectName(QStringLiteral("trayMenu"));
    m_trayMenu->addAction(m_helpAction);
    m_trayMenu->addAction(m_aboutAction);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(m_quitAction);
    if (m_tray)
        m_tray->SetContextMenu(m_trayMenu);
}

void MainWindow::openHelp() {
    OpenUrlString(QString::fromStdString(URL_HOME_SITE));
}

void MainWindow::openAbout() {
    OpenUrlString(QString::fromStdString(URL_HOME_SITE));
}

void MainWindow::Mclose() {
    Qclose();
}

void MainWindow::Qclose() {
    if (m_tray)
        m_tray->Hide();
    CloseAndQuit();
}

void MainWindow::CloseAndQuit() {
    if (m_quitting)
        return;
    // Set before close(), so that the closeEvent it causes goes to the base class instead of
    // entering Qclose again when there is no tray.
    m_quitting = true;
    close();
    QCoreApplication::quit();
}

void MainWindow::closeKivDesktop() {
    UiDriverManager::Instance()->CallKivDesktop(false);
}

void MainWindow::showSmall() {
    showMinimized();
}

void MainWindow::McloseHide() {
    // A tray still waiting for the first paint would look like a missing one, and hiding would end
    // the client.
    BuildTray();
    if (!m_tray) {
        Qclose();
        return;
    }
    hide();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Without a tray a closed window could not be brought back: the client ends instead.
    BuildTray();
    if (!m_tray && !m_quitting) {
        event->accept();
        Qclose();
        return;
    }
    QWidget::closeEvent(event);
}

void MainWindow::iconActivated(QSystemTrayIcon::ActivationReason reason) {
    // Reacts to a plain click only, and drops one that arrives while an earlier click is still
    // being handled.
    if (reason != QSystemTrayIcon::Trigger || m_trayClickGuard)
        return;
    m_trayClickGuard = true;
    if (!IsSignedIn()) {
        UiDriverManager::Instance()->ShowLoginWindow();
        m_trayClickGuard = false;
        return;
    }
    const QRect now = geometry();
    // A position of -901 counts as off screen, -900 does not. The window is then centred again on
    // the area measured in Init.
    if (now.x() < -900 || now.y() < -900) {
        // The window was put off screen.
        m_normalRect = NormalRectFor(m_availableRect);
        ApplyGeometry(m_normalRect);
        show();
    } else if (isHidden()) {
        showNormal();
    } else {
        // Setting topmost and clearing it at once leaves the window unpinned.
        SetTopMost(this, true);
        SetTopMost(this, false);
        BringToFront(this, true);
    }
    m_trayClickGuard = false;
}

void MainWindow::switch_normal_max_size() {
    // Set before ApplyGeometry, since the resize it causes reads this height for the container.
    // Going back from maximised uses m_normalRect, which dragging does not change, so a dragged
    // window returns to the stored place.
    m_currentRect = m_maximised ? m_normalRect : m_availableRect;
    ApplyGeometry(m_currentRect);
    if (m_container)
        m_container->ApplyWindowRect(m_currentRect);
    m_maximised = !m_maximised;
}

void MainWindow::ApplyGeometry(const QRect& rect) {
    // The fixed size comes first, because the limits of the previous size would otherwise clamp
    // setGeometry. The mask comes last, as it is drawn at the new size.
    setFixedSize(rect.size());
    setGeometry(rect);
    ApplyRoundedMask();
}

void MainWindow::ApplyRoundedMask() {
    QBitmap mask(size());
    // In a mask, white pixels are cut away and black ones stay visible, so only the rounded
    // rectangle remains of the window.
    mask.fill(Qt::white);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(mask.rect(), 2, 2, Qt::AbsoluteSize);
    painter.end();
    setMask(mask);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_container)
        m_container->setFixedHeight(m_currentRect.height());
}

void MainWindow::DragPress(QMouseEvent* event) {
    m_windowPos = pos();
    m_pressPoint = event->globalPosition().toPoint();
    // With the window at (398, 170) and a press at (500, 180) the offset is (102, 10); moving the
    // cursor to (600, 200) puts the window at (498, 190).
    m_pressOffset = m_pressPoint - m_windowPos;
    m_dragging = true;
}

void MainWindow::DragMove(QMouseEvent* event) {
    if (m_dragging && !m_maximised)
        move(event->globalPosition().toPoint() - m_pressOffset);
}

void MainWindow::DragRelease(QMouseEvent*) {
    const QPoint at = pos();
    // A window dropped above the area's top edge is pulled back, for example from (40, -12) to
    // (40, 0), so its upper part stays in reach.
    if (at.y() <= 0)
        move(at.x(), 0);
    m_dragging = false;
}

void MainWindow::Slot_ShowMessageToTrayIconBubble(int kind, QString title, QString text, QString) {
    int milliseconds = 0;
    // Kind 1 stays for five seconds and kind 2 for two; other kinds are dropped without a log
    // line.
    if (kind == 1)
        milliseconds = 5000;
    else if (kind == 2)
        milliseconds = 2000;
    else
        return;
    if (m_tray) {
        m_tray->ShowMessage(title, text, milliseconds);
        return;
    }
    LogWriter::Instance()->Write(title + text, 1);
    // Without a tray the tip shows in the client's window the user sees: this one, or the login window
    // while nobody is signed in.
    QWidget* host = this;
    QWidget* login = UiDriverManager::Instance()->GetPageMember(4);
    if (!isVisible() && login && login->isVisible())
        host = login;
    WindowTipStack::Of(host)->Add(title, text, milliseconds);
}

void MainWindow::RetireEdition() {
    if (!m_container)
        return;
    if (m_grid)
        m_grid->removeWidget(m_container);
    // The container is handed over rather than deleted here. The pointer is cleared so that a
    // later resize or size switch does not touch it.
    UiDriverManager::Instance()->LetGoEdition(m_container);
    m_container = nullptr;
}

void MainWindow::SwitchEdition(int edition) {
    if (!m_grid)
        SetupLayout();
    // The old container leaves first, so two never share the grid cell. If no new one can be made,
    // m_container stays null, which the other methods check for.
    RetireEdition();
    m_edition = edition == 3 ? 3 : 2;
    // The Interior container lives in a library of its own, which registers its maker; the maker is given
    // this window as the container's owner.
    const QString className = QStringLiteral("MainUI_Container_Ver_Interior");
    if (m_edition == 3) {
        m_container = new MainUI_Container_Ver_Generic(this);
    } else if (IF_WidgetMaker::Has(className)) {
        QWidget* made = IF_WidgetMaker::Make(className, this, 0);
        m_container = qobject_cast<MainUI_Container*>(made);
        // The maker returned a widget of another type; it is deleted here, as nothing else would
        // use it.
        if (!m_container)
            delete made;
    }
    if (!m_container) {
        // Only a program without the Interior library gets here: the window stays empty.
        LogWriter::Instance()->Write(QStringLiteral("MainWindow::SwitchEdition: no container for edition %1")
                                         .arg(m_edition),
                                     2);
        return;
    }
    m_grid->addWidget(m_container, 1, 0);
}
