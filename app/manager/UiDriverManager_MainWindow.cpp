// Main-window operations that pages and rows use instead of reaching the window, and small forwarders to
// the data drivers.
#include "UiDriverManager.h"
#include "Cache_DataDriver.h"
#include "HotNews_DataDriver.h"
#include "IF_MainWindow.h"
#include "IF_MiniMainTop.h"
#include "Login2_DataDriver.h"
#include "RollMessages_DataDriver.h"
#include "UiHelpers.h"

#include <QCursor>
#include <QTimer>

// Gives pages one place to move, measure and hide the main window, and passes small requests on to
// the data drivers. Each window call looks the window up afresh and does nothing, or returns an
// empty value, while there is none. A drag check reads the cursor through the source set here, or
// from QCursor when that source is empty, and sends the window back once the cursor is outside.
void UiDriverManager::SetCursorPositionSource(std::function<QPoint()> source) {
    m_cursorPosition = std::move(source);
}

bool UiDriverManager::IsCursorOutsideMainWindow() {
    QWidget* window = m_mainWindow.data();
    if (!window)
        return true;
    const QPoint p = m_cursorPosition ? m_cursorPosition() : QCursor::pos();
    // Both points are in global coordinates. With the left edge at 100 and a width of 800, x from
    // 100 to 900 is inside and 901 is outside.
    const QPoint o = window->mapToGlobal(QPoint(0, 0));
    // The border counts as inside.
    return p.x() < o.x() || p.x() > o.x() + window->width() || p.y() < o.y() ||
           p.y() > o.y() + window->height();
}

// A missing window counts as outside, so the monitor timer stops then as well.
void UiDriverManager::CheckDragLeftWindow() {
    // As soon as a dragged model leaves the client, the window steps back so the 3D host below takes the
    // drop.
    if (!IsCursorOutsideMainWindow())
        return;
    PushMainWindowBack(false);
    if (m_dragMonitorTimer)
        m_dragMonitorTimer->stop();
}

void UiDriverManager::PushMainWindowBack(bool top) {
    if (m_mainWindow)
        BringToFront(m_mainWindow.data(), top);
}

// The corner is that of the client area, without the window frame. Without a window the result is
// (0, 0), which a window at the screen's origin gives too.
QPoint UiDriverManager::GetMainWindowGlobalPos() const {
    return m_mainWindow ? m_mainWindow->mapToGlobal(QPoint(0, 0)) : QPoint();
}

void UiDriverManager::ForwardMousePress(QMouseEvent* event) {
    if (IF_MainWindow* window = MainWindow())
        window->DragPress(event);
}

void UiDriverManager::ForwardMouseMove(QMouseEvent* event) {
    if (IF_MainWindow* window = MainWindow())
        window->DragMove(event);
}

void UiDriverManager::ForwardMouseRelease(QMouseEvent* event) {
    if (IF_MainWindow* window = MainWindow())
        window->DragRelease(event);
}

QRect UiDriverManager::GetMainWindowRect() const {
    IF_MainWindow* window = MainWindow();
    return window ? window->GetCurrentRect() : QRect();
}

void UiDriverManager::ApplyMainWindowGeometry(const QRect& rect) {
    if (IF_MainWindow* window = MainWindow())
        window->ApplyGeometry(rect);
}

void UiDriverManager::LeaveMiniModeIfOn() {
    if (m_miniMode)
        Slot_switch_normal_mini_mode();
}

void UiDriverManager::ClearKeySearch() {
    // On the search result page the keyword is what the page shows.
    if (m_currentMainPageId == 312)
        return;
    Slot_key_search_changed(QString());
    // On the GUI thread this look-up makes part 601 first if it is still waiting to be made.
    if (IF_MiniMainTop* top = As<IF_MiniMainTop>(GetPageMember(601)))
        top->ClearSearchText();
}

bool UiDriverManager::SetModelTypeInCache(int modelId, int fileKind) {
    Cache_DataDriver::Instance()->ClearItemLoaded(modelId, fileKind);
    return true;
}

void UiDriverManager::OpenWebLogin(QString url) {
    Login2_DataDriver::Instance()->OpenWebLogin(url);
}

void UiDriverManager::GetHotNewsText(QString& text, int index) {
    text = HotNews_DataDriver::Instance()->GetBannerText(index);
}

// Only the sign of step counts: 0 and 5 both pass true, -3 passes false, and each call steps once.
// An empty text gives false.
bool UiDriverManager::GetRollMessage(QString& text, QString& link, int step) {
    RollMessages_DataDriver::Instance()->StepMessage(text, link, step >= 0);
    return !text.isEmpty();
}

void UiDriverManager::Nop() {}
