#include "TransferHistory_ViewTable.h"
#include "TransferHistory_DataDriver.h"
#include "UiDriverManager.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QMutexLocker>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Rows kept while out of view, beyond those in view: a few screens, so that scrolling back and forth reuses
// rows and a long history never holds more than these.
constexpr int kMostRows = 64;
// Rows are made and shown for the view in turns of about this long, so that a switch or a long scroll never
// holds the GUI thread, also with the repaint that follows and on a busy machine: what is left shows one turn
// later.
constexpr int kPlaceTurnMs = 5;
} // namespace

TransferHistory_ViewTable::TransferHistory_ViewTable() : FatherTableFastReload(nullptr, 3) {
    setObjectName(QStringLiteral("TransferHistory_ViewTable"));
    m_placeTimer = new QTimer(this);
    m_placeTimer->setSingleShot(true);
    m_placeTimer->setInterval(0);
    connect(m_placeTimer, &QTimer::timeout, this, [this] { PlaceRows(); });
    connect(scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_layingOut)
            PlaceRows();
    });
    scrollArea->viewport()->installEventFilter(this);
    contentWidget->installEventFilter(this);
    // The filler stands under the rows over the whole content: the pointer entering it is off every row.
    fillerWidget->installEventFilter(this);
    // Rows hear the reports of their own running transfers; this hears them for the records without a row.
    // Connected before any row is, it runs first, and a row made here hears only the next report itself.
    TransferHistory_DataDriver* driver = TransferHistory_DataDriver::Instance();
    connect(driver, &TransferHistory_DataDriver::signal_DownloadProgressChanged, this,
            [this](int transferId, qint64 received, qint64 total) {
                ReachRecordsWithoutRow(transferId, [&](TransferHistory_RowItem* row) {
                    row->slot_RowProgressChanged(transferId, received, total);
                });
            });
    connect(driver, &TransferHistory_DataDriver::signal_File_Finishedloading, this, [this](int transferId, bool ok) {
        ReachRecordsWithoutRow(transferId,
                               [&](TransferHistory_RowItem* row) { row->slot_RowFinishedloading(transferId, ok); });
    });
}

void TransferHistory_ViewTable::LoadData(int) {
    QMap<int, TransferHistoryRecord> fresh;
    TransferHistory_DataDriver::Instance()->GetRecords(fresh);
    {
        QMutexLocker lock(&m_recordsMutex);
        m_records.swap(fresh);
    }
    EmitReload();
}

void TransferHistory_ViewTable::ReloadNow() {
    QMap<int, TransferHistoryRecord> fresh;
    TransferHistory_DataDriver::Instance()->GetRecords(fresh);
    {
        QMutexLocker lock(&m_recordsMutex);
        m_records.swap(fresh);
    }
    RunRebuild();
}

void TransferHistory_ViewTable::Count(Counts& counts, int transferType, int by) {
    switch (transferType) {
    case 1:
        counts.downloading += by;
        break;
    case 2:
        counts.downloaded += by;
        break;
    case 3:
        counts.uploading += by;
        break;
    case 4:
        counts.uploaded += by;
        break;
    case 6:
        counts.refused += by;
        break;
    default:
        break;
    }
}

int TransferHistory_ViewTable::TypeOf(const Entry& entry) {
    return entry.row ? entry.row->GetTransferType() : entry.record.GetTransferType();
}

int TransferHistory_ViewTable::ChooseStateOf(const Entry& entry) {
    return entry.row ? entry.row->GetChooseState() : entry.chooseState;
}

bool TransferHistory_ViewTable::IsActive(const Entry& entry) {
    if (entry.row)
        return entry.row->IsActive();
    const int type = entry.record.GetTransferType();
    const int result = entry.record.GetResultType();
    return (type == 1 || type == 3) && (result == 0 || result == 1);
}

int TransferHistory_ViewTable::TransferIdOf(const Entry& entry) {
    if (entry.row)
        return entry.row->GetTransferId();
    return entry.shown ? entry.shown->transferId : entry.record.GetId();
}

void TransferHistory_ViewTable::RebuildRows() {
    m_counts = Counts();
    bool empty = false;
    int newest = m_newestKey;
    {
        QMutexLocker lock(&m_recordsMutex);
        empty = m_records.isEmpty();
        // In ascending key order: every new record goes after those listed, into room made for all at once.
        const auto firstNew = std::as_const(m_records).upperBound(m_newestKey);
        m_entries.reserve(m_entries.size() + size_t(std::distance(firstNew, m_records.constEnd())));
        for (auto it = m_records.constBegin(); it != m_records.constEnd(); ++it) {
            Count(m_counts, it->GetTransferType());
            if (it.key() > m_newestKey) {
                Entry& entry = m_entries.emplace_back();
                entry.key = it.key();
                entry.record = it.value();
                newest = it.key();
            }
        }
    }
    if (empty) {
        AppendFiller();
        emit signal_send_record_count(0, 0, 0, 0, 0);
        return;
    }
    m_newestKey = newest;
    // A reload is mostly followed at once by the choice of the list to show (Slot_Menu_changed), which lays
    // the list out; rows for the list shown before would be made for nothing.
    RowListChanged();
    AppendFiller();
    EmitCounts();
}

void TransferHistory_ViewTable::LayOut() {
    if (m_batch > 0) {
        m_layOutWanted = true;
        return;
    }
    m_layOutWanted = false;
    m_shown.clear();
    for (int i = int(m_entries.size()) - 1; i >= 0; --i)
        if (TypeOf(m_entries[size_t(i)]) == m_shownStatus)
            m_shown << i;
    // The new height resizes the content at once; its rows are placed once, below.
    m_layingOut = true;
    contentWidget->setMinimumHeight(int(m_shown.size()) * kRowHeight);
    m_layingOut = false;
    PlaceRows();
}

QPair<int, int> TransferHistory_ViewTable::ViewRange() const {
    const int top = scrollArea->verticalScrollBar()->value();
    const int height = scrollArea->viewport()->height();
    const int first = std::max(0, top / kRowHeight);
    const int end = std::min(int(m_shown.size()), (top + height + kRowHeight - 1) / kRowHeight);
    return qMakePair(first, std::max(first, end));
}

int TransferHistory_ViewTable::EntryOf(int key) const {
    const auto at = std::lower_bound(m_entries.cbegin(), m_entries.cend(), key,
                                     [](const Entry& entry, int k) { return entry.key < k; });
    return at != m_entries.cend() && at->key == key ? int(at - m_entries.cbegin()) : -1;
}

int TransferHistory_ViewTable::PlaceOf(int entry) const {
    const auto at = std::lower_bound(m_shown.cbegin(), m_shown.cend(), entry, std::greater<int>());
    return at != m_shown.cend() && *at == entry ? int(at - m_shown.cbegin()) : -1;
}

void TransferHistory_ViewTable::PlaceRow(TransferHistory_RowItem* row) {
    const int place = PlaceOf(EntryOf(row->GetKey()));
    if (place < 0) {
        row->hide();
        return;
    }
    row->setGeometry(0, place * kRowHeight, contentWidget->width(), kRowHeight);
    row->show();
}

void TransferHistory_ViewTable::PlaceRows() {
    if (m_batch > 0) {
        m_layOutWanted = true;
        return;
    }
    if (m_layOutWanted) {
        LayOut();
        return;
    }
    const QPair<int, int> view = ViewRange();
    QElapsedTimer turn;
    turn.start();
    bool more = false;
    // A hidden list has no view to fill: its rows are made once it shows (showEvent), after the window's
    // first paint. A row is placed and shown as soon as it is made: its first show polishes it, which costs
    // as much as making it, and belongs to the same turn.
    for (int place = view.first; isVisible() && place < view.second; ++place) {
        if (m_entries[size_t(m_shown.at(place))].row)
            continue;
        if (turn.elapsed() >= kPlaceTurnMs) {
            more = true;
            break;
        }
        PlaceRow(Bind(m_shown.at(place)));
    }
    if (more)
        m_placeTimer->start();
    const QList<TransferHistory_RowItem*> bound = RowItems();
    int surplus = int(bound.size()) - kMostRows;
    for (TransferHistory_RowItem* row : bound) {
        const int entry = EntryOf(row->GetKey());
        const int place = PlaceOf(entry);
        const bool inView = place >= view.first && place < view.second;
        if (surplus > 0 && !inView && !row->IsActive()) {
            Unbind(entry);
            --surplus;
            continue;
        }
        PlaceRow(row);
    }
    FollowPointerAfterPlacing();
}

void TransferHistory_ViewTable::FollowPointer(const QPoint& contentPos, bool inView) {
    // By where the rows stand: a layout may be pending, and the list of places not yet what is shown.
    TransferHistory_RowItem* over = nullptr;
    const QList<TransferHistory_RowItem*> bound = RowItems();
    for (TransferHistory_RowItem* row : bound)
        if (inView && !over && !row->isHidden() && row->geometry().contains(contentPos))
            over = row;
    for (TransferHistory_RowItem* row : bound)
        row->SetPointerOver(row == over);
}

void TransferHistory_ViewTable::FollowPointerAfterPlacing() {
    QWidget* viewport = scrollArea->viewport();
    // The pointer's place is asked of the window system only while it is over the list.
    if (!isVisible() || !viewport->underMouse()) {
        FollowPointer(QPoint(), false);
        return;
    }
    const QPoint global = QCursor::pos();
    FollowPointer(contentWidget->mapFromGlobal(global), viewport->rect().contains(viewport->mapFromGlobal(global)));
}

TransferHistory_RowItem* TransferHistory_ViewTable::Bind(int index) {
    TransferHistory_RowItem* row = nullptr;
    if (m_spareRows.isEmpty()) {
        row = new TransferHistory_RowItem(this);
        // A click selects the record the row shows at the time.
        connect(row, &ListRowBase::clicked, this, [this, row] { m_selectedKey = row->GetKey(); });
        // Its enter takes the pointer from the other rows (eventFilter).
        row->installEventFilter(this);
    } else {
        row = m_spareRows.takeLast();
    }
    if (row->parentWidget() != contentWidget)
        row->setParent(contentWidget);
    Entry& entry = m_entries[size_t(index)];
    if (entry.shown) {
        entry.shown->chooseState = entry.chooseState;
        row->ShowState(*entry.shown);
    } else {
        TransferHistory_RowItem::State state;
        state.key = entry.key;
        state.record = entry.record;
        state.chooseState = entry.chooseState;
        row->ShowState(state);
    }
    entry.row = row;
    if (entry.key == m_selectedKey)
        row->RestoreSelection();
    const int type = row->GetTransferType();
    if (type == 1 || type == 3)
        row->ListenToDriver();
    QMutexLocker lock(&rowsMutex);
    rows.push_back(row);
    return row;
}

void TransferHistory_ViewTable::Unbind(int index) {
    Entry& entry = m_entries[size_t(index)];
    TransferHistory_RowItem* row = entry.row;
    if (!row)
        return;
    entry.shown = std::make_unique<TransferHistory_RowItem::State>(row->SavedState());
    entry.record = entry.shown->record;
    entry.chooseState = entry.shown->chooseState;
    row->StopListening();
    // A spare row shows no record: the selection stays with the record (m_selectedKey), and no look of the
    // record or of a pointer goes with the row to the next record it shows.
    row->ResetSelection();
    row->SetPointerOver(false);
    row->hide();
    entry.row = nullptr;
    {
        QMutexLocker lock(&rowsMutex);
        rows.remove(row);
    }
    m_spareRows << row;
}

TransferHistory_RowItem* TransferHistory_ViewTable::RowOf(int key) {
    const int index = EntryOf(key);
    if (index < 0)
        return nullptr;
    if (!m_entries[size_t(index)].row)
        PlaceRow(Bind(index));
    return m_entries[size_t(index)].row;
}

void TransferHistory_ViewTable::ReachRecordsWithoutRow(
    int transferId, const std::function<void(TransferHistory_RowItem*)>& report) {
    QList<int> keys;
    for (const Entry& entry : m_entries) {
        const int type = TypeOf(entry);
        if (!entry.row && (type == 1 || type == 3) && TransferIdOf(entry) == transferId)
            keys << entry.key;
    }
    for (int key : std::as_const(keys))
        if (TransferHistory_RowItem* row = RowOf(key))
            report(row);
}

void TransferHistory_ViewTable::RowListChanged() {
    // Laid out at the next turn: a row reports the change from within the driver's report, which other rows
    // are still to hear, and a layout now could take their rows from them before they have.
    m_layOutWanted = true;
    if (m_layOutQueued)
        return;
    m_layOutQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layOutQueued = false;
            if (m_layOutWanted && m_batch == 0)
                LayOut();
        },
        Qt::QueuedConnection);
}

void TransferHistory_ViewTable::showEvent(QShowEvent* event) {
    FatherTableFastReload::showEvent(event);
    m_placeTimer->start();
}

bool TransferHistory_ViewTable::IsPlacing() const {
    return m_placeTimer->isActive() || m_layOutQueued;
}

bool TransferHistory_ViewTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && !m_layingOut &&
        (watched == contentWidget || watched == scrollArea->viewport()))
        PlaceRows();
    // At most one row is under the pointer: the one it entered last, none once it entered the filler or left
    // the list. Qt sends enter and leave along the widgets the last mouse event reached, and a row shown
    // under the pointer from a click's handler is never among them: its own leave never comes.
    if (event->type() == QEvent::Enter) {
        if (auto* row = qobject_cast<TransferHistory_RowItem*>(watched)) {
            for (TransferHistory_RowItem* other : RowItems())
                if (other != row)
                    other->SetPointerOver(false);
        } else if (watched == fillerWidget) {
            FollowPointer(QPoint(), false);
        }
    } else if (event->type() == QEvent::Leave && watched == scrollArea->viewport()) {
        FollowPointer(QPoint(), false);
    }
    return FatherTableFastReload::eventFilter(watched, event);
}

void TransferHistory_ViewTable::EmitCounts() {
    emit signal_send_record_count(m_counts.downloading, m_counts.downloaded, m_counts.uploading,
                                  m_counts.uploaded, m_counts.refused);
}

void TransferHistory_ViewTable::AppendFiller() {
    rowsLayout->removeWidget(fillerWidget);
    rowsLayout->addWidget(fillerWidget, 1);
}

QList<int> TransferHistory_ViewTable::ListedKeys() const {
    QList<int> keys;
    keys.reserve(qsizetype(m_entries.size()));
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
        keys << it->key;
    return keys;
}

QList<int> TransferHistory_ViewTable::ShownKeys() const {
    QList<int> keys;
    keys.reserve(m_shown.size());
    for (int index : m_shown)
        keys << m_entries[size_t(index)].key;
    return keys;
}

QList<TransferHistory_RowItem*> TransferHistory_ViewTable::RowItems() {
    QList<TransferHistory_RowItem*> list;
    {
        QMutexLocker lock(&rowsMutex);
        for (QWidget* widget : rows)
            if (auto* row = qobject_cast<TransferHistory_RowItem*>(widget))
                list << row;
    }
    std::sort(list.begin(), list.end(),
              [](TransferHistory_RowItem* a, TransferHistory_RowItem* b) { return a->GetKey() > b->GetKey(); });
    return list;
}

void TransferHistory_ViewTable::SetStatusFilter(int status) {
    m_shownStatus = status;
    LayOut();
}

void TransferHistory_ViewTable::SetChooseStateOfShownRows(int state) {
    for (int index : std::as_const(m_shown)) {
        Entry& entry = m_entries[size_t(index)];
        if (entry.row)
            entry.row->SetChooseState(state);
        else
            entry.chooseState = state;
    }
}

void TransferHistory_ViewTable::ApplyToChosenRows(int action) {
    // The choice is read before any row acts: a restart switches the window to its list, which clears every
    // choose mark, and the records chosen after the first must still be acted on.
    QList<int> chosen;
    for (int index : std::as_const(m_shown))
        if (ChooseStateOf(m_entries[size_t(index)]) == TransferHistory_RowItem::Chosen)
            chosen << index;
    // A record out of view acts through a row lent to it for the moment; the list is laid out once at the
    // end. A restart lists a new record, so an entry is looked up again after its row has acted.
    ++m_batch;
    for (int index : std::as_const(chosen)) {
        const bool hadRow = m_entries[size_t(index)].row != nullptr;
        TransferHistory_RowItem* row = hadRow ? m_entries[size_t(index)].row : Bind(index);
        row->ApplyAction(action);
        if (!hadRow && m_entries[size_t(index)].row == row && !row->IsActive())
            Unbind(index);
    }
    --m_batch;
    if (m_layOutWanted)
        LayOut();
    RecountFromRows();
}

void TransferHistory_ViewTable::RecountFromRows() {
    Counts counts;
    for (const Entry& entry : m_entries)
        Count(counts, TypeOf(entry));
    m_counts = counts;
    EmitCounts();
}

void TransferHistory_ViewTable::AddToCounts(int downloading, int downloaded, int uploading, int uploaded) {
    m_counts.downloading += downloading;
    m_counts.downloaded += downloaded;
    m_counts.uploading += uploading;
    m_counts.uploaded += uploaded;
    EmitCounts();
}

void TransferHistory_ViewTable::ReportActiveTransfers() {
    const bool active = std::any_of(m_entries.cbegin(), m_entries.cend(), [](const Entry& e) { return IsActive(e); });
    UiDriverManager::Instance()->Slot_transfer_history_btn_status_switch(active);
}
