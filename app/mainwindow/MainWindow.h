#pragma once

#include "IF_MainWindow.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSystemTrayIcon>
#include <QWidget>

#include <memory>

class CommonDataDriver;
class MainUI_Container;
class MainWindowTray;
class QAction;
class QGridLayout;
class QMenu;

// The client's only application window: frameless, 1123 x 700, centred on the screen's available area,
// with rounded corners. It holds one edition container in the middle row of its grid and owns the tray
// icon with its menu. Built once by `main` without a parent and never deleted.
//
// Where the desktop has no system tray, hiding the window would leave no way back to it: closing or hiding
// then ends the client as the tray menu's quit does, and balloons become short-lived tips near the bottom
// of the window (WindowTipStack) and "[Info]" lines of the log.
class MainWindow : public QWidget, public IF_MainWindow {
    Q_OBJECT
public:
    static constexpr int kNormalWidth = 1123;
    static constexpr int kNormalHeight = 700;

    MainWindow(QWidget* parent, bool autoStart);
    ~MainWindow() override;

    // Creates the common data driver, the frameless window, the tray icon and menu, then lets the page
    // manager show the login window. Returns true.
    bool Init();

    // The centred normal rectangle on an available area: its offset is not added.
    static QRect NormalRectFor(const QRect& availableArea);

    void SwitchEdition(int edition) override;
    void RetireEdition() override;
    bool IsAutoStart() const override { return m_autoStart; }
    void DragPress(QMouseEvent* event) override;
    void DragMove(QMouseEvent* event) override;
    void DragRelease(QMouseEvent* event) override;
    void ApplyGeometry(const QRect& rect) override;
    QRect GetCurrentRect() const override { return m_currentRect; }
    // Closes the window and ends the event loop.
    void CloseAndQuit();

    MainUI_Container* GetContainer() const { return m_container; }
    int GetEdition() const { return m_edition; }
    bool IsMaximised() const { return m_maximised; }
    QRect GetNormalRect() const { return m_normalRect; }
    QRect GetAvailableRect() const { return m_availableRect; }
    MainWindowTray* GetTray() const { return m_tray; }
    QMenu* GetTrayMenu() const { return m_trayMenu; }
    CommonDataDriver* GetCommonDataDriver() const { return m_commonDataDriver.get(); }

public slots:
    void Mclose();
    void openAbout();
    void openHelp();
    void closeKivDesktop();
    void iconActivated(QSystemTrayIcon::ActivationReason reason) override;
    void showSmall() override;
    void McloseHide() override;
    void Qclose() override;
    void switch_normal_max_size() override;
    void Slot_ShowMessageToTrayIconBubble(int kind, QString title, QString text, QString extra) override;

protected:
    // The available area of the screen the window opens on.
    virtual QRect AvailableScreenArea() const;
    // Whether a user is signed in, as the tray decides between the main and the login window.
    virtual bool IsSignedIn() const;

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetupLayout();
    // The tray, its menu and the window icon, built after the login window's first paint.
    void BuildTrayAfterFirstPaint();
    void BuildTray();
    void CreateTrayMenu();
    void AttachTrayMenu();
    void ApplyRoundedMask();

    int m_normalWidth = kNormalWidth;
    int m_normalHeight = kNormalHeight;
    bool m_autoStart = false;
    MainUI_Container* m_container = nullptr;
    int m_edition = 0;
    QGridLayout* m_grid = nullptr;
    QRect m_availableRect;
    QRect m_normalRect;
    QRect m_currentRect;
    QPoint m_pressPoint;
    QPoint m_pressOffset;
    QPoint m_windowPos;
    bool m_dragging = false;
    bool m_maximised = false;
    std::unique_ptr<CommonDataDriver> m_commonDataDriver;
    MainWindowTray* m_tray = nullptr;
    QMenu* m_trayMenu = nullptr;
    QAction* m_helpAction = nullptr;
    QAction* m_aboutAction = nullptr;
    QAction* m_quitAction = nullptr;
    bool m_trayPending = false;
    QPointer<QWidget> m_firstPaintWatch;
    bool m_trayClickGuard = false;
    bool m_quitting = false;
};
