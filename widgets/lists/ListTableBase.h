#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <boost/thread/mutex.hpp>

#include <atomic>
#include <functional>
#include <list>
#include <memory>

class QGridLayout;
class QLayout;
class QScrollArea;

// What every list base shares: the scroll area with its content widget, the row list, the rebuild on the GUI
// thread and the loads on the executor of the client's own work (CallExecutor's pool).
//
// A load is the work of the session of the action that asked for it (AccountSession::OfThisWork where
// ReloadAsync is called) and runs LoadData in a Scope of that session whenever its turn comes: its service
// calls are that account's and their waits end with its sign-out. A load whose session has ended by its turn
// is skipped, and one whose session ends while it runs hands nothing to the table: its EmitReload, RebuildSoon
// and dirty mark are dropped, so what an account asked for is never shown after it signed out. At the
// program's end (CallExecutor::EndAll) the loads not started never start, those under way end their waits at
// once, and none hands anything back.
//
// A load runs LoadData on the table, so the table must outlive it. The base sees the two ways a table goes
// away before any of its subclass is torn down: its parent starting to be destroyed, and deleteLater. While
// loads run it then takes itself out of the window, hidden and without parent, lets them end, and deletes
// itself afterwards; no load starts any more and no rebuild runs. A subclass needs nothing for this. A plain
// delete cannot be seen before the subclass's own members are gone, so a table that may be loading is never
// deleted directly; the destructor waits for nothing on the GUI thread and logs a table deleted so.
//
// A table that is shown (again) paints what it holds first: a rebuild asked for between the show and the
// table's first turn after it (which comes after the paint of the show) runs once at that turn, and never
// later than that.
//
// A table of many heavy rows may show only the rows in sight (ShowOnlyRowsInView): showing or hiding a widget
// costs a pass over all its descendants, and a page of 100 album tiles held 2,000 widgets, so that showing or
// hiding its page took most of a tab switch. Rows out of sight are hidden and keep their place in the layout;
// they are shown before the paint that would show them, as the list scrolls or changes size.
class ListTableBase : public QWidget {
    Q_OBJECT

public:
    // True while RebuildRows runs (read by the rows).
    bool IsBuilding() const { return building; }
    // The rows shown, in display order. GUI thread.
    std::list<QWidget*>& Rows() { return rows; }
    // The number of rows shown.
    int GetRowCount();
    // Takes the last row off the list and hands it over, null when none is left: a table that goes with its
    // page has its rows deleted a few at a time before it. The row stays in the content widget until it is
    // deleted. GUI thread.
    QWidget* TakeLastRow();
    // The widget the rows live in (the scroll area's content widget).
    QWidget* RowsParent() const { return contentWidget; }
    // Queues LoadData(arg) on the executor as the work of this thread's session (see above) and returns at
    // once.
    void ReloadAsync(int arg);
    // Loads asked for and not yet ended (run, skipped or dropped).
    int RunningLoads() const;
    // Fast-reload tables: called by a subclass at the end of LoadData (worker thread) to have the rows
    // rebuilt once on the GUI thread; nothing happens once the table is going away, nor for a load whose
    // session has ended. Timer tables mark `dirty` instead.
    void EmitReload();
    // Timer tables: called (any thread) after marking `dirty`, to have the rows rebuilt at the GUI thread's
    // next turn rather than at the next tick; the tick stays the fallback, and a rebuild that has run leaves
    // the other with nothing to do.
    void RebuildSoon();

    ~ListTableBase() override;

    // The style sheet of a scroll area with one of the three looks of the vertical scroll bar (1, 2, or 3
    // transparent); empty for any other style, which keeps the platform's bar.
    static QString ScrollStyleSheet(int style);

    // True while rows are still to be built: a rebuild that waits for the paint of a show, or rows of a
    // BuildRowsInSlices.
    bool IsBuildingSlices() const { return m_slices != nullptr || m_reloadHeld || m_dirtyHeld; }
    // How long one slice may build rows before the event loop gets its turn (8 ms; 0: one row per slice).
    static void SetSliceBudgetMs(int ms);
    static int SliceBudgetMs();
    // Adds a row class's style sheet to the content widget once: one sheet, parsed once, styles every row
    // by the class and objectName of its widgets, instead of a sheet on each widget of each row. A row
    // calls it with its table when it is built.
    void StyleRows(const QString& sheet);

signals:
    void signal_reload();

public slots:
    void slot_reload();

protected:
    // A table has the 500 ms rebuild timer, or rebuilds on signal_reload (fast reload), or neither.
    ListTableBase(QWidget* parent, bool withRebuildTimer, bool fastReload = false);

    // Runs on a thread of the executor, in a Scope of the session of its ReloadAsync; must touch no widget.
    virtual void LoadData(int arg) = 0;
    // Runs on the GUI thread with `building` set; starts with ClearRows.
    virtual void RebuildRows() = 0;

    // From now on only the rows in the viewport are shown (see above). After BuildFrame; the rows are those of
    // `rows` placed in the content widget, built through BuildRowsInSlices.
    void ShowOnlyRowsInView();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The scroll area, content widget, frame grid and filler; the rows layout is the subclass's.
    void BuildFrame(int scrollStyle, QLayout* rowsLayoutOfContent, bool autoFillBackground);
    // Takes every row out and deletes it (what does not fit into one slice is hidden at once and deleted
    // in later turns), then takes the filler out of the rows layout; rows of a BuildRowsInSlices that are
    // still to be built are dropped.
    void ClearRows();
    // Builds `count` rows across turns of the event loop, so that a long list never holds the GUI thread:
    // build(i) makes row i whole (created, filled, added to the rows layout and to `rows`), as many rows per
    // turn as the slice budget allows and at least one; done() runs after the last. The first slice runs at
    // once. A ClearRows or a newer BuildRowsInSlices drops the rows an earlier one has still to build, so
    // build() must read its data from a copy of its own.
    void BuildRowsInSlices(int count, std::function<void(int index)> build, std::function<void()> done = {});
    // Sets `building`, calls RebuildRows and clears `building`, unless the table is going away.
    void RunRebuild();
    // RunRebuild, or, between a show and the paint it asks for, once after that paint.
    void RebuildAfterPaint();
    // False once the table is going away: loads end without handing anything back.
    bool LoadsWelcome() const;
    // True on a thread whose work may no longer hand anything to a table: a load whose session has ended, or
    // any work once the program's end has begun.
    static bool LoadOfThisWorkDropped();

    // A timer table's mark that a load has brought new data, set by the load and cleared by the rebuild that
    // it asks for. A mark set by a load whose work is dropped (LoadOfThisWorkDropped) is not taken.
    class DirtyMark {
    public:
        explicit DirtyMark(bool value) : m_value(value) {}
        DirtyMark& operator=(bool value);
        bool load() const { return m_value.load(); }
        operator bool() const { return load(); }

    private:
        std::atomic<bool> m_value;
    };

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // The timer's work: rebuilds once when a load has marked `dirty`.
    void RebuildIfDirty();

    QGridLayout* frameGrid = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* contentWidget = nullptr;
    QWidget* fillerWidget = nullptr;
    bool building = false;
    std::list<QWidget*> rows;
    QMutex rowsMutex;
    int rebuildTimerId = 0;
    // Set by a finished load (timer tables), cleared by the rebuild that it asks for.
    DirtyMark dirty{true};
    boost::mutex reloadLock;
    // Held while a fast-reload table rebuilds.
    QMutex reloadMutex;

private:
    struct LoadState;
    struct LoadTicket;
    struct Slices;

    void RunTurn();
    // The rebuild that waited for the paint of a show, if one was asked for.
    void RunHeldRebuild();
    // The next turn, at the earliest after the delay.
    void ScheduleTurn(int delayMs = 1);
    // Shows together the rows a slice has just added at the end of a shown list, which Qt would show one by
    // one.
    void ShowAddedRows();
    // Showing only the rows in view: rows just added are hidden and keep their place, to be shown by
    // ShowRowsInView when in sight.
    void HoldAddedRows();
    void ShowRowsInView();

    void WatchParent();
    // True when the table may be destroyed now; otherwise it has left the window and deletes itself later.
    bool ReleaseOrDefer();

    QLayout* m_rowsLayout = nullptr;
    std::shared_ptr<LoadState> m_loads;
    std::shared_ptr<Slices> m_slices; // the rows still to build, while a BuildRowsInSlices runs
    QStringList m_rowSheets;
    QList<QPointer<QWidget>> m_leaving; // rows taken out and hidden, still to be deleted
    QElapsedTimer m_rebuildClock;       // runs while RebuildRows does
    bool m_turnScheduled = false;
    // From a show until the table's next turn after it: rebuilds asked for meanwhile wait for that turn.
    bool m_heldForPaint = false;
    bool m_reloadHeld = false; // a fast reload (or RebuildAfterPaint) waits: one rebuild serves them all
    bool m_dirtyHeld = false;  // a timer table's rebuild waits
    bool m_inViewOnly = false; // only the rows in the viewport are shown
    bool m_inViewQueued = false;
    QMetaObject::Connection m_parentWatch;
};
