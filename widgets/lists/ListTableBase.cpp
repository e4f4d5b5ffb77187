#include "ListTableBase.h"
#include "BackgroundTurns.h"
#include "ShowTogether.h"

#include "AccountSession.h"
#include "CallExecutor.h"
#include "LogWriter.h"
#include "UiHelpers.h"
#include "WidgetTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QMutexLocker>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <optional>

#include <utility>

namespace {

// The three looks of the vertical scroll bar; any other style keeps the platform's bar.
QString scrollStyleSheet(int style) {
    const char* pageColour = style == 3 ? "transparent" : "rgb(238,238,238)";
    QString bar;
    QString handle;
    switch (style) {
    case 1:
        bar = "margin:13px 0px 13px 0px;background:rgb(238,238,238);border:0px;width:15px;";
        handle = "width:10px;min-height:50;";
        break;
    case 2:
        bar = "margin:13px 0px 13px 0px;background:rgb(245,245,245);border:1px solid "
              "rgb(229,229,229);width:10px;";
        handle = "width:10px;min-height:50;border-radius:4px;";
        break;
    case 3:
        bar = "margin:13px 0px 13px 0px;background:transparent;border:0px solid rgb(47,55,68);width:10px;";
        handle = "width:10px;min-height:50;border:1px solid transparent;border-radius:4px;";
        break;
    default:
        return QString();
    }
    const QString handleColour = style == 1 ? "rgb(200,200,200)" : "rgb(90,90,90)";
    const QString arrowBack = style == 3 ? "transparent" : "rgb(238,238,238)";
    QString sheet;
    if (style == 3)
        sheet += "QScrollArea{background:transparent;}";
    sheet += QString("QScrollArea QScrollBar:vertical{%1}").arg(bar);
    sheet += QString("QScrollArea QScrollBar::handle:vertical{background:%1;%2}").arg(handleColour, handle);
    sheet +=
        QString("QScrollArea QScrollBar::handle:vertical:hover{background:rgb(158,158,158);%1}").arg(handle);
    sheet += QString("QScrollArea QScrollBar::add-page:vertical,QScrollArea QScrollBar::sub-page:vertical"
                     "{background:%1;}")
                 .arg(pageColour);
    sheet += "QScrollArea QScrollBar::add-line:vertical,QScrollArea QScrollBar::sub-line:vertical"
             "{subcontrol-origin:margin;border:none;height:13px;}";
    sheet += QString("QScrollArea QScrollBar::up-arrow:vertical{subcontrol-origin:margin;background:%1;"
                     "image:url(:/images/control_common/icon_drop_down_2.png);height:13px;}")
                 .arg(arrowBack);
    sheet += QString("QScrollArea QScrollBar::down-arrow:vertical{subcontrol-origin:margin;background:%1;"
                     "image:url(:/images/control_common/icon_drop_down.png);height:13px;}")
                 .arg(arrowBack);
    sheet += "QScrollArea QScrollBar::up-arrow:vertical:hover{background:rgb(255,255,255);"
             "image:url(:/images/control_common/icon_drop_down_2.png);}";
    sheet += "QScrollArea QScrollBar::down-arrow:vertical:hover{background:rgb(255,255,255);"
             "image:url(:/images/control_common/icon_drop_down.png);}";
    return sheet;
}

// How long one slice of rows may hold the GUI thread.
std::atomic<int> g_sliceBudgetMs{8};

} // namespace

// Shared by the table and its loads, so that a load never needs the table to learn that it is going away.
struct ListTableBase::LoadState {
    QMutex mutex;
    int running = 0;        // loads asked for and not yet ended
    bool goingAway = false; // no load starts and nothing is handed back any more
    bool deferred = false;  // the table left its window and deletes itself when the last load ends
};

// One load asked for: it counts as running from ReloadAsync until this goes, whichever way the load ends (run,
// skipped at its turn, or dropped unrun with the executor's queue at the program's end).
struct ListTableBase::LoadTicket {
    LoadTicket(std::shared_ptr<LoadState> loads, ListTableBase* of, AccountSession::Id in)
        : state(std::move(loads)), table(of), session(std::move(in)) {}
    LoadTicket(const LoadTicket&) = delete;
    LoadTicket& operator=(const LoadTicket&) = delete;

    const std::shared_ptr<LoadState> state;
    ListTableBase* const table;
    const AccountSession::Id session;

    // Whether the load may run now: the table is not going away and the load's session lasts. While the load
    // counts as running, the table neither is destroyed nor starts to be (it defers its deletion).
    bool MayStart() const {
        QMutexLocker lock(&state->mutex);
        return !state->goingAway && !AccountSession::HasEnded(session.serial) && !CallExecutor::Ending();
    }

    ~LoadTicket() {
        QMutexLocker lock(&state->mutex);
        if (--state->running != 0 || !state->deferred)
            return;
        // The table swallowed its own deleteLater, which Qt does not take a second time, so the deletion is
        // queued on the application object instead.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [orphan = QPointer<ListTableBase>(table)] { delete orphan.data(); }, Qt::QueuedConnection);
    }
};

ListTableBase::DirtyMark& ListTableBase::DirtyMark::operator=(bool value) {
    if (!value || !LoadOfThisWorkDropped())
        m_value = value;
    return *this;
}

ListTableBase::ListTableBase(QWidget* parent, bool withRebuildTimer, bool fastReload)
    : QWidget(parent), m_loads(std::make_shared<LoadState>()) {
    if (withRebuildTimer)
        rebuildTimerId = WidgetTime::StartTimer(this, 500);
    if (fastReload) {
        // Only a finished load asks for a rebuild here; a timer the subclass runs must not find the table
        // dirty.
        dirty = false;
        connect(this, &ListTableBase::signal_reload, this, &ListTableBase::slot_reload, Qt::QueuedConnection);
    }
    WatchParent();
}

ListTableBase::~ListTableBase() {
    WidgetTime::KillTimer(this, rebuildTimerId);
    rebuildTimerId = 0;
    // A filler that was never placed has no parent to take it along.
    if (fillerWidget && !fillerWidget->parent())
        delete fillerWidget;
    QMutexLocker lock(&m_loads->mutex);
    m_loads->goingAway = true;
    // The GUI thread waits for no load: a table that may be loading goes through its parent or deleteLater.
    if (m_loads->running > 0)
        LogWriter::Instance()->Write(
            QString("A list table was deleted directly while %1 load(s) ran").arg(m_loads->running), 2);
}

void ListTableBase::BuildFrame(int scrollStyle, QLayout* rowsLayoutOfContent, bool autoFillBackground) {
    scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setAutoFillBackground(autoFillBackground);
    scrollArea->setWidgetResizable(true);
    const QString sheet = scrollStyleSheet(scrollStyle);
    if (!sheet.isEmpty())
        scrollArea->setStyleSheet(sheet);
    if (scrollStyle == 3)
        scrollArea->viewport()->setStyleSheet("background-color:transparent;");
    contentWidget = new QWidget;
    // Rows are laid out from the top left: a list that grows repaints only what it gained.
    contentWidget->setAttribute(Qt::WA_StaticContents);
    frameGrid = new QGridLayout;
    ZeroGridLayoutSpacing(frameGrid);
    setLayout(frameGrid);
    frameGrid->addWidget(scrollArea, 0, 0);
    scrollArea->setWidget(contentWidget);
    m_rowsLayout = rowsLayoutOfContent;
    ZeroLayoutSpacing(m_rowsLayout);
    contentWidget->setLayout(m_rowsLayout);
    fillerWidget = new QWidget;
}

QString ListTableBase::ScrollStyleSheet(int style) {
    return scrollStyleSheet(style);
}

int ListTableBase::GetRowCount() {
    QMutexLocker lock(&rowsMutex);
    return static_cast<int>(rows.size());
}

QWidget* ListTableBase::TakeLastRow() {
    QMutexLocker lock(&rowsMutex);
    if (rows.empty())
        return nullptr;
    QWidget* row = rows.back();
    rows.pop_back();
    return row;
}

void ListTableBase::ReloadAsync(int arg) {
    {
        QMutexLocker lock(&m_loads->mutex);
        if (m_loads->goingAway)
            return;
        ++m_loads->running;
    }
    // The session of the action that asks, not of whatever is current when the load's turn comes.
    auto ticket = std::make_shared<LoadTicket>(m_loads, this, AccountSession::OfThisWork());
    // A load the executor no longer takes (the program's end) goes with its ticket at once.
    CallExecutor::Pool().Post([ticket, arg] {
        const AccountSession::Scope scope(ticket->session);
        if (ticket->MayStart())
            ticket->table->LoadData(arg);
    });
}

int ListTableBase::RunningLoads() const {
    QMutexLocker lock(&m_loads->mutex);
    return m_loads->running;
}

bool ListTableBase::LoadsWelcome() const {
    QMutexLocker lock(&m_loads->mutex);
    return !m_loads->goingAway;
}

bool ListTableBase::LoadOfThisWorkDropped() {
    return CallExecutor::Ending() || AccountSession::HasEnded(AccountSession::OfThisWork().serial);
}

struct ListTableBase::Slices {
    int count = 0;
    int next = 0;
    std::function<void(int)> build;
    std::function<void()> done;
};

void ListTableBase::SetSliceBudgetMs(int ms) {
    g_sliceBudgetMs = ms >= 0 ? ms : 8;
}

int ListTableBase::SliceBudgetMs() {
    return g_sliceBudgetMs;
}

void ListTableBase::BuildRowsInSlices(int count, std::function<void(int)> build, std::function<void()> done) {
    auto slices = std::make_shared<Slices>();
    slices->count = count;
    slices->build = std::move(build);
    slices->done = std::move(done);
    m_slices = slices;
    RunTurn();
}

// One turn of the list's work in slices: rows of a BuildRowsInSlices, then rows that a clear took out are
// deleted, all within one slice budget and at least one row, so that the work always goes on. Inside a rebuild
// the turn shares its budget with what the rebuild did before it (hiding a page of rows takes its time too).
// The rows taken out go at least as fast as the new ones come, past the budget if need be: a page of tiles made
// while the whole page before it still stood held both at once, and the heap kept that high mark as free
// memory for the rest of the session.
void ListTableBase::RunTurn() {
    m_turnScheduled = false;
    if (!LoadsWelcome())
        return;
    // Another list, or another background work, has just had its turn of the event loop: this one waits for
    // the next. Inside a rebuild the turn is part of the rebuild's own call.
    if (!m_rebuildClock.isValid()) {
        if (const int waitMs = BackgroundTurns::WaitMs()) {
            ScheduleTurn(waitMs);
            return;
        }
    }
    const qint64 spent = m_rebuildClock.isValid() ? m_rebuildClock.elapsed() : 0;
    QElapsedTimer clock;
    clock.start();
    const auto budgetLeft = [&] { return spent + clock.elapsed() < g_sliceBudgetMs; };
    bool worked = false; // every turn gets at least one row built or deleted
    int built = 0;
    if (const std::shared_ptr<Slices> slices = m_slices) {
        worked = true;
        const bool wasBuilding = building;
        building = true;
        do {
            slices->build(slices->next++);
            ++built;
            if (m_inViewOnly)
                HoldAddedRows();
            else
                ShowAddedRows();
        } while (slices->next < slices->count && budgetLeft());
        // The slice's rows placed at once, as Qt places a row before it shows it: until the layout request
        // came they would stand on top of the first ones, seen there by whatever asks what is in sight.
        if (contentWidget && contentWidget->isVisible())
            m_rowsLayout->activate();
        ShowRowsInView();
        building = wasBuilding;
        if (slices->next >= slices->count && m_slices == slices) {
            m_slices.reset();
            if (slices->done)
                slices->done();
        }
    }
    for (int deleted = 0; !m_leaving.isEmpty() && (!worked || deleted < built || budgetLeft()); ++deleted) {
        delete m_leaving.takeFirst().data();
        worked = true;
    }
    BackgroundTurns::Ended();
    if (m_slices || !m_leaving.isEmpty())
        ScheduleTurn(BackgroundTurns::WaitMs());
}

void ListTableBase::ScheduleTurn(int delayMs) {
    if (m_turnScheduled)
        return;
    m_turnScheduled = true;
    // A timer, not a posted call: the event loop runs it once per turn, after the input and the painting
    // that came meanwhile.
    QTimer::singleShot(std::max(1, delayMs), Qt::PreciseTimer, this, [this] { RunTurn(); });
}

void ListTableBase::StyleRows(const QString& sheet) {
    if (!contentWidget || m_rowSheets.contains(sheet))
        return;
    m_rowSheets << sheet;
    contentWidget->setStyleSheet(m_rowSheets.join(QLatin1Char('\n')));
}

// Qt shows a row added to a shown list by a call queued behind it, and before showing it lays out the whole
// list again, so that a slice that added n rows to a list of N made n passes over N rows. Shown here, with the
// layout held, the rows of a slice cost one pass, and their showing counts in the slice's budget. A list
// built at once keeps Qt's way: its rows are few, and shown one per event they do not lengthen the event
// that built them.
void ListTableBase::ShowAddedRows() {
    if (!contentWidget || !contentWidget->isVisible() || !m_rowsLayout->isEnabled())
        return;
    QWidgetList added;
    {
        QMutexLocker lock(&rowsMutex);
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            QWidget* row = *it;
            if (!row || row->parentWidget() != contentWidget || !row->isHidden() ||
                row->testAttribute(Qt::WA_WState_ExplicitShowHide))
                break;
            added.prepend(row);
        }
    }
    if (added.isEmpty())
        return;
    // Shown with their list, so that the display server is asked where the pointer is once, not per row.
    std::optional<ShowTogether> together;
    if (added.size() > 1)
        together.emplace(contentWidget);
    m_rowsLayout->setEnabled(false);
    for (QWidget* row : added)
        row->show();
    m_rowsLayout->setEnabled(true);
}

void ListTableBase::ShowOnlyRowsInView() {
    if (m_inViewOnly || !scrollArea)
        return;
    m_inViewOnly = true;
    // A scroll shows the rows coming into sight before the paint that shows them.
    connect(scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ShowRowsInView(); });
    scrollArea->viewport()->installEventFilter(this);
    contentWidget->installEventFilter(this);
}

// Rows added to a list are hidden while they are not yet made (which costs nothing), and keep their place: a
// row hidden for being out of sight is still laid out where it goes, so that the list has its whole height
// and a row comes into sight where it belongs.
void ListTableBase::HoldAddedRows() {
    // Hidden outside the lock, as rows are shown: a row's own handlers may ask the list for its rows.
    QWidgetList added;
    {
        QMutexLocker lock(&rowsMutex);
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            QWidget* row = *it;
            if (!row || row->parentWidget() != contentWidget ||
                row->testAttribute(Qt::WA_WState_ExplicitShowHide))
                break;
            added << row;
        }
    }
    for (QWidget* row : std::as_const(added)) {
        QSizePolicy policy = row->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        row->setSizePolicy(policy);
        row->setVisible(false);
    }
}

// Shows the held rows that are in the viewport and hides those that left it, with the layout held so that the
// changes cost one pass of it.
void ListTableBase::ShowRowsInView() {
    m_inViewQueued = false;
    if (!m_inViewOnly || !contentWidget || !contentWidget->isVisible())
        return;
    HoldAddedRows();
    m_rowsLayout->activate();
    const QRect view(contentWidget->mapFrom(scrollArea->viewport(), QPoint(0, 0)), scrollArea->viewport()->size());
    QWidgetList changing;
    {
        QMutexLocker lock(&rowsMutex);
        for (QWidget* row : rows) {
            if (row && row->parentWidget() == contentWidget && row->sizePolicy().retainSizeWhenHidden() &&
                row->isHidden() == row->geometry().intersects(view))
                changing << row;
        }
    }
    if (changing.isEmpty())
        return;
    int showing = 0;
    for (QWidget* row : std::as_const(changing))
        showing += row->isHidden();
    // The rows coming into sight show with their list (ShowAddedRows says why).
    std::optional<ShowTogether> together;
    if (showing > 1)
        together.emplace(contentWidget);
    m_rowsLayout->setEnabled(false);
    for (QWidget* row : changing)
        row->setVisible(row->isHidden());
    m_rowsLayout->setEnabled(true);
    together.reset();
    m_rowsLayout->activate();
}

bool ListTableBase::eventFilter(QObject* watched, QEvent* event) {
    // A new size places the rows anew once the layout has had the event: the rows are looked at after it, still
    // before the paint (which is posted at a lower priority).
    if (m_inViewOnly && event->type() == QEvent::Resize && !m_inViewQueued &&
        (watched == contentWidget || (scrollArea && watched == scrollArea->viewport()))) {
        m_inViewQueued = true;
        QMetaObject::invokeMethod(this, &ListTableBase::ShowRowsInView, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void ListTableBase::ClearRows() {
    m_slices.reset();
    std::list<QWidget*> old;
    {
        QMutexLocker lock(&rowsMutex);
        old.swap(rows);
    }
    // The rows leave the layout in one pass from its end, the filler with them: removeWidget looks each row
    // up from the layout's start, a pass per row, and a row deleted while the layout still lists it has the
    // layout look it up again. A long list cost a time that grew with the square of its rows.
    QSet<QWidget*> leaving(old.cbegin(), old.cend());
    if (fillerWidget)
        leaving.insert(fillerWidget);
    leaving.remove(nullptr);
    for (int i = m_rowsLayout->count() - 1; i >= 0 && !leaving.isEmpty(); --i) {
        QLayoutItem* item = m_rowsLayout->itemAt(i);
        if (item && item->widget() && leaving.remove(item->widget()))
            delete m_rowsLayout->takeAt(i);
    }
    m_rowsLayout->invalidate();
    // The rows leave the list at once. Deleting a long page of them could hold the GUI thread for longer
    // than a turn of the event loop: what does not fit into one slice goes out of sight now and is deleted
    // a slice at a time.
    QElapsedTimer clock;
    clock.start();
    for (QWidget* row : old) {
        if (!row)
            continue;
        if (clock.elapsed() < g_sliceBudgetMs) {
            delete row;
            continue;
        }
        row->hide();
        m_leaving.append(row);
    }
    if (!m_leaving.isEmpty())
        ScheduleTurn();
}

void ListTableBase::RunRebuild() {
    if (!LoadsWelcome())
        return;
    m_rebuildClock.start();
    building = true;
    RebuildRows();
    building = false;
    m_rebuildClock.invalidate();
}

void ListTableBase::EmitReload() {
    if (LoadsWelcome() && !LoadOfThisWorkDropped())
        emit signal_reload();
}

void ListTableBase::slot_reload() {
    if (m_heldForPaint) {
        m_reloadHeld = true;
        return;
    }
    QMutexLocker lock(&reloadMutex);
    RunRebuild();
}

void ListTableBase::RebuildSoon() {
    if (LoadsWelcome() && !LoadOfThisWorkDropped())
        QMetaObject::invokeMethod(this, &ListTableBase::RebuildIfDirty, Qt::QueuedConnection);
}

void ListTableBase::timerEvent(QTimerEvent* event) {
    RebuildIfDirty();
}

void ListTableBase::RebuildIfDirty() {
    if (!dirty.load())
        return;
    if (m_heldForPaint) {
        m_dirtyHeld = true;
        return;
    }
    boost::mutex::scoped_lock lock(reloadLock);
    dirty = false;
    RunRebuild();
}

bool ListTableBase::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange)
        WatchParent();
    else if (event->type() == QEvent::DeferredDelete && !ReleaseOrDefer())
        return true;
    return QWidget::event(event);
}

// A page shown again had its rows rebuilt in the click that showed it, by a load whose answer came within that
// turn: the click froze for the whole clear and the first slice, and the page painted only after. From the
// show until a timer started then, which runs after the paint the show posted, a rebuild asked for is only
// marked; the timer runs it once, since a rebuild reads what the last load left. A second show or hide
// meanwhile neither ends the hold early nor starts a second one, and the marks stay until the timer takes them:
// a rebuild asked for is never dropped, even when the table is hidden again before its turn (it then rebuilds
// out of sight, as any hidden list does).
void ListTableBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Its rows came into sight with it only where they were in view when it was hidden; what was built or moved
    // meanwhile is looked at now, before the paint.
    ShowRowsInView();
    if (m_heldForPaint)
        return;
    m_heldForPaint = true;
    // A timer, not a posted call, which would come before the paint.
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this] { RunHeldRebuild(); });
}

void ListTableBase::RebuildAfterPaint() {
    if (m_heldForPaint)
        m_reloadHeld = true;
    else
        RunRebuild();
}

void ListTableBase::RunHeldRebuild() {
    m_heldForPaint = false;
    if (std::exchange(m_reloadHeld, false))
        slot_reload();
    if (std::exchange(m_dirtyHeld, false))
        RebuildIfDirty();
}

void ListTableBase::WatchParent() {
    disconnect(m_parentWatch);
    if (QObject* owner = parent()) {
        // A parent emits destroyed() before it deletes its children, so the table is still whole here.
        m_parentWatch = connect(
            owner, &QObject::destroyed, this, [this] { ReleaseOrDefer(); }, Qt::DirectConnection);
    }
}

bool ListTableBase::ReleaseOrDefer() {
    {
        QMutexLocker lock(&m_loads->mutex);
        m_loads->goingAway = true;
        if (m_loads->running == 0)
            return true;
        m_loads->deferred = true;
    }
    WidgetTime::KillTimer(this, rebuildTimerId);
    rebuildTimerId = 0;
    hide();
    if (parent())
        setParent(nullptr);
    return false;
}
