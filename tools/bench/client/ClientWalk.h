#pragma once
// What the client benches do as the user against the sample data, in either edition: the model pages and
// their tiles, the categories a user can pick, a visit to one. Every step a user takes is sent as the user's
// input: a click is a mouse press and release on the widget a user would click, typing is key presses.
#include <QHash>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <functional>

class BrowseModeSmall_RowItemBase;
class IF_BrowseModeSmall_ViewTable;
class MenuItemDataModel;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace ClientBench {

struct Edition {
    const char* name;
    int source;    // login source
    int modelPage; // 商品模型
    // A page whose catalogue holds at least 40 models: after the first batch of 20 tiles, a scroll to its
    // end brings in more.
    int longPage;
};
constexpr Edition kInterior{"interior", 2, 700, 701};
constexpr Edition kGeneric{"generic", 3, 301, 306};

// A user's click: a left mouse press and release on the widget (at `at`, its centre by default), sent
// through QTest as spontaneous input events, as the window system's are, so that the widget's own mouse
// handling and everything its click starts run as they run for a user. False for a widget that is missing
// or not shown, which a user could not click.
bool Click(QWidget* widget, QPoint at = QPoint());
// A user's click through the window system, as the benches that time a click send it: the pointer moved onto
// the widget (at `at`, its centre by default) by the X test extension (xdotool), so that the window system
// sends the motion, enter and hover events a user's pointer makes and any window or mask over the widget
// takes the click, then, `aimMs` later (the user's aim), a press and release of the first button the same
// way. The event loop runs meanwhile; xdotool runs on a thread of its own, so that starting it costs the GUI
// thread nothing. Returns the moment of the press as the X server stamped it, on the monotonic clock the
// server stamps by (MonotonicNs()); -1 when the widget is missing or not shown, or no press came. Needs an X display (QT_QPA_PLATFORM=xcb) and xdotool.
qint64 ClickAsUser(QWidget* widget, QPoint at = QPoint(), int aimMs = 150);
// The monotonic clock in nanoseconds: the clock of ClickAsUser's moments.
qint64 MonotonicNs();
// Types into a line edit as a user does: a click into it, everything in it selected and replaced by the
// keys of the text.
bool TypeInto(QLineEdit* edit, const QString& text);

// The left column's way to a page of the edition signed in, up to the last click: back to its main menu when
// it shows a page's categories (or the Generic collections, or the Interior 我的素材 menu), or for an Interior
// page of one's own the 我的素材 tab (itself the way to the user's albums, 713). Returns the button or row to
// click last; null when the column or the button is missing.
QWidget* PageButton(int page);
// The same, and the click on it. False when there was nothing to click.
bool ClickPage(int page);
// A click on a category in the left column's tree of the page shown, once the tree shows its row.
bool ClickCategory(MenuItemDataModel* node);

// When what a widget painted reached the screen. Qt paints a window's widgets while it handles the window's
// update request and hands the window's picture to the window system at the end of it: a widget's paint is on
// the screen once that request is done. The program's application object tells every event it delivered
// (EventDelivered); a program whose application does not, sees no paint reach the screen.
class ScreenPaints {
public:
    // Only the paints of widgets for which `counts` holds as they paint (all of them without it).
    explicit ScreenPaints(std::function<bool(QObject*)> counts = {});
    ~ScreenPaints();
    ScreenPaints(const ScreenPaints&) = delete;
    ScreenPaints& operator=(const ScreenPaints&) = delete;
    // Forgets every paint, and from now on notes the first one of each widget to reach the screen.
    void Clear();
    // When the widget's first paint since Clear() reached the screen, on the clock `clockNs` reads
    // (SetClock); -1 before. Of a widget deleted since, nothing is known.
    qint64 OnScreenNs(const QObject* widget) const;
    // Every widget whose paint has reached the screen since Clear(), with the moment.
    const QHash<const QObject*, qint64>& All() const { return m_onScreen; }
    // The first moment a paint reached the screen since Clear(); -1 before.
    qint64 FirstNs() const;
    // The clock the moments are read from: a function returning nanoseconds; NowNs() by default.
    void SetClock(qint64 (*clockNs)());
    static qint64 NowNs();
    // Called by the application for every event it delivered, after its delivery.
    static void EventDelivered(QObject* receiver, QEvent* event);

private:
    void Delivered(QObject* receiver, QEvent* event);
    std::function<bool(QObject*)> m_counts;
    qint64 (*m_clockNs)() = nullptr;
    QHash<const QObject*, qint64> m_onScreen;
    // Painted since the last update request ended, not yet on the screen.
    QList<const QObject*> m_painted;
};

// The model list of a page of either edition; null without one.
IF_BrowseModeSmall_ViewTable* TableOf(QWidget* page);
// The new tiles of a model page of either edition (MarkAllOld marks the others).
QList<BrowseModeSmall_RowItemBase*> NewTiles(QWidget* page);
void MarkAllOld();
// A tile shows what it has to show: its thumbnail, or the default picture of a model without an address.
bool TileDone(BrowseModeSmall_RowItemBase* tile);
// The tile a thumbnail label belongs to, when it shows the thumbnail of a new tile.
bool NewThumbShownOn(QObject* o);
QLabel* ThumbLabelOf(BrowseModeSmall_RowItemBase* tile);
// Covers still queued from the previous round would hold up this one: waits for the picture downloaders to
// be idle.
void WaitForIdleDownloaders();

// The categories a user can pick, top pages first (the page itself, its whole catalogue), then the first
// level below each page's root: (page, node); a null node is the page as the tab opens it.
QList<QPair<int, MenuItemDataModel*>> Categories(const Edition& edition);
// Opens one category by the user's clicks (ClickPage, ClickCategory) and waits until its tiles show their
// pictures (or the page stays empty).
bool Visit(int page, MenuItemDataModel* node);

} // namespace ClientBench
