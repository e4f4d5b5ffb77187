/*
 * Shows a button and a tray icon that share one way of showing a balloon. The constructor builds
 * the actions, then the tray menu that holds them, then shows the icon. A button click shows a
 * fixed title; an activation of the icon is first turned into a title, and an empty title shows
 * nothing.
 */
#include "Window.h"

#include "RetiredResources.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPushButton>

namespace {
const int kBalloonMs = 5000;
// The text of every test balloon; written in the local 8-bit encoding once, the same text in Qt 6.
const char kBalloonText[] = "测试内容单击、双击、中键、按钮";
} // namespace

// Qt 6 keeps translations in UTF-8 and has no process-wide codec for them, so the "GB2312" codec of the
// translation function is not set.
Window::Window() : QWidget(nullptr) {
    InitRetiredImages();
    setMinimumSize(200, 100);
    button = new QPushButton(tr("Hello World"), this);
    button->setObjectName(QStringLiteral("helloButton"));
    button->setGeometry(20, 20, 160, 40);

    const QIcon icon(QStringLiteral(":/images/Zorbel.ico"));
    setWindowIcon(icon);
    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setIcon(icon);
    trayIcon->setToolTip(tr("a trayicon example"));

    // The actions must exist first: CreateTrayIcon adds their pointers to the menu.
    CreateActions();
    CreateTrayIcon();
    trayIcon->show();
    setWindowTitle(tr("Pelvarin"));

    connect(trayIcon, &QSystemTrayIcon::activated, this, &Window::iconActivated);
    connect(button, &QPushButton::clicked, this, &Window::showMessage);
}

void Window::CreateActions() {
    minimiseAction = new QAction(tr("最小化 (&I)"), this);
    // Hides the window rather than minimising it; the tray icon stays, so its menu can bring the
    // window back.
    connect(minimiseAction, &QAction::triggered, this, &QWidget::hide);
    maximiseAction = new QAction(tr("最大化 (&X)"), this);
    connect(maximiseAction, &QAction::triggered, this, &QWidget::showMaximized);
    restoreAction = new QAction(tr("还原 (&R)"), this);
    connect(restoreAction, &QAction::triggered, this, &QWidget::showNormal);
    quitAction = new QAction(tr("退出 (&Q)"), this);
    connect(quitAction, &QAction::triggered, qApp, &QCoreApplication::quit);
}

void Window::CreateTrayIcon() {
    trayMenu = new QMenu(this);
    trayMenu->addAction(minimiseAction);
    trayMenu->addAction(maximiseAction);
    trayMenu->addAction(restoreAction);
    trayMenu->addSeparator();
    trayMenu->addAction(quitAction);
    // The icon does not take ownership of the menu; the window, its parent, deletes it.
    trayIcon->setContextMenu(trayMenu);
}

void Window::ShowBalloon(const QString& title) {
    // The time is a hint the system may ignore.
    trayIcon->showMessage(title, QString::fromUtf8(kBalloonText), QSystemTrayIcon::Information, kBalloonMs);
}

void Window::showMessage() {
    ShowBalloon(tr("slot需要signal相同的参数进行传递"));
}

QString Window::BalloonTitle(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        return tr("鼠标双击！");
    case QSystemTrayIcon::Trigger:
        return tr("鼠标单击！");
    case QSystemTrayIcon::MiddleClick:
        return tr("鼠标中键！");
    // Context, the reason sent when the menu is requested, ends here, so no balloon appears along
    // with the menu.
    default:
        return QString();
    }
}

void Window::iconActivated(QSystemTrayIcon::ActivationReason reason) {
    const QString title = BalloonTitle(reason);
    if (!title.isEmpty())
        ShowBalloon(title);
}
