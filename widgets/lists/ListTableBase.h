#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QWidget>

#include <boost/thread/mutex.hpp>

#include <atomic>
#include <list>
#include <memory>

class QGridLayout;
class QLayout;
class QScrollArea;

// What every list base shares: the scroll area with its content widget, the row list, the rebuild on the GUI
// thread and the loads on detached worker threads.
//
// A load runs LoadData on a worker thread that nothing joins, so a table can be asked to go away while one
// runs (logout and edition switches delete whole containers). The base sees the two usual ways a table goes
// away before any of its subclass is torn down: its parent starting to be destroyed, and deleteLater. While
// loads run it then takes itself out of the window, hidden and without parent, lets them end, and deletes
// itself afterwards; no load starts any more and no rebuild runs. A subclass needs nothing for this.
// A plain delete cannot be seen before the subclass's own members are gone, so a table that may be loading is
// deleted through its parent or with deleteLater. Should one be deleted directly all the same, its destructor
// logs it and waits for the loads, at most the request time-out.
class ListTableBase : public QWidget {
    Q_OBJECT

public:
    // True while RebuildRows runs (read by the rows).
    bool IsBuilding() const { return building; }
    // The rows shown, in display order. GUI thread.
    std::list<QWidget*>& Rows() { return rows; }
    // The number of rows shown.
    int GetRowCount();
    // Starts LoadData(arg) on a detached worker thread and returns at once.
    void ReloadAsync(int arg);
    // Loads started and not yet ended.
    int RunningLoads() const;
    // Fast-reload tables: called by a subclass at the end of LoadData (worker thread) to have the rows
    // rebuilt once on the GUI thread; nothing happens once the table is going away. Timer tables mark `dirty`
    // instead.
    void EmitReload();

    ~ListTableBase() override;

    // The style sheet of a scroll area with one of the three looks of the vertical scroll bar (1, 2, or 3
    // transparent); empty for any other style, which keeps the platform's bar.
    static QString ScrollStyleSheet(int style);

signals:
    void signal_reload();

public slots:
    void slot_reload();

protected:
    // A table has the 500 ms rebuild timer, or rebuilds on signal_reload (fast reload), or neither.
    ListTableBase(QWidget* parent, bool withRebuildTimer, bool fastReload = false);

    // Runs on a worker thread; must touch no widget.
    virtual void LoadData(int arg) = 0;
    // Runs on the GUI thread with `building` set; starts with ClearRows.
    virtual void RebuildRows() = 0;

    // The scroll area, content widget, frame grid and filler; the rows layout is the subclass's.
    void BuildFrame(int scrollStyle, QLayout* rowsLayoutOfContent, bool autoFillBackground);
    // Removes and deletes every row, then takes the filler out of the rows layout.
    void ClearRows();
    // Sets `building`, calls RebuildRows and clears `building`, unless the table is going away.
    void RunRebuild();
    // False once the table is going away: loads end without handing anything back.
    bool LoadsWelcome() const;

    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    QGridLayout* frameGrid = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* contentWidget = nullptr;
    QWidget* fillerWidget = nullptr;
    bool building = false;
    std::list<QWidget*> rows;
    QMutex rowsMutex;
    int rebuildTimerId = 0;
    // Set by a finished load (timer tables), cleared by the rebuild that it asks for.
    std::atomic<bool> dirty{true};
    boost::mutex reloadLock;
    // Held while a fast-reload table rebuilds.
    QMutex reloadMutex;

private:
    struct LoadState;

    void WatchParent();
    // True when the table may be destroyed now; otherwise it has left the window and deletes itself later.
    bool ReleaseOrDefer();

    QLayout* m_rowsLayout = nullptr;
    std::shared_ptr<LoadState> m_loads;
    QMetaObject::Connection m_parentWatch;
};
