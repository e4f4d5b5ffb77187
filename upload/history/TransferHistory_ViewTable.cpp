#include "TransferHistory_ViewTable.h"
#include "TransferHistory_DataDriver.h"
#include "UiDriverManager.h"

#include <QEvent>
#include <QMutexLocker>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Rows kept while out of view, beyond those in view: a few screens, so that scrolling back and forth reuses
// rows and a long history never holds more than these.
constexpr int kMostRows = 64;
// What a window not yet laid out takes as its view: the rows its first showing needs.
constexpr int kFirstViewRows = 13;
} // namespace

TransferHistory_ViewTable::TransferHistory_ViewTable() : FatherTableFastReload(nullptr, 3) {
    setObjectName(QStringLiteral("TransferHistory_ViewTable"));
    connect(scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceRows(); });
    scrollArea->viewport()->installEventFilter(this);
    contentWidget->installEventFilter(this);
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
    return entry.row ? entry.row->GetTransferType() : entry.state.record.GetTransferType();
}

int TransferHistory_ViewTable::ChooseStateOf(const Entry& entry) {
    return entry.row ? entry.row->GetChooseState() : entry.state.chooseState;
}

bool TransferHistory_ViewTable::IsActive(const Entry& entry) {
    if (entry.row)
        return entry.row->IsActive();
    const int type = entry.state.record.GetTransferType();
    const int result = entry.state.record.GetResultType();
    return (type == 1 || type == 3) && (result == 0 || result == 1);
}

int TransferHistory_ViewTable::TransferIdOf(const Entry& entry) {
    if (entry.row)
        return entry.row->GetTransferId();
    return entry.state.made ? entry.state.transferId : entry.state.record.GetId();
}

void TransferHistory_ViewTable::RebuildRows() {
    m_counts = Counts();
    bool empty = false;
    QList<QPair<int, TransferHistoryRecord>> fresh;
    {
        QMutexLocker lock(&m_recordsMutex);
        empty = m_records.isEmpty();
        for (auto it = m_records.constBegin(); it != m_records.constEnd(); ++it) {
            Count(m_counts, it->GetTransferType());
            if (it.key() > m_newestKey)
                fresh << qMakePair(it.key(), it.value());
        }
    }
    if (empty) {
        AppendFiller();
        emit signal_send_record_count(0, 0, 0, 0, 0);
        return;
    }
    for (const auto& record : std::as_const(fresh)) {
        Entry entry;
        entry.state.key = record.first;
        entry.state.record = record.second;
        m_entries.emplace(record.first, std::move(entry));
    }
    if (!fresh.isEmpty())
        m_newestKey = fresh.last().first;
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
    m_shownKeys.clear();
    for (const auto& [key, entry] : m_entries)
        if (TypeOf(entry) == m_shownStatus)
            m_shownKeys << key;
    contentWidget->setMinimumHeight(int(m_shownKeys.size()) * kRowHeight);
    PlaceRows();
}

QPair<int, int> TransferHistory_ViewTable::ViewRange() const {
    const int top = scrollArea->verticalScrollBar()->value();
    int height = scrollArea->viewport()->height();
    if (!isVisible())
        height = std::max(height, kFirstViewRows * kRowHeight);
    const int first = std::max(0, top / kRowHeight);
    const int end = std::min(int(m_shownKeys.size()), (top + height + kRowHeight - 1) / kRowHeight);
    return qMakePair(first, std::max(first, end));
}

int TransferHistory_ViewTable::IndexInShown(int key) const {
    const auto at = std::lower_bound(m_shownKeys.cbegin(), m_shownKeys.cend(), key, std::greater<int>());
    return at != m_shownKeys.cend() && *at == key ? int(at - m_shownKeys.cbegin()) : -1;
}

void TransferHistory_ViewTable::PlaceRow(TransferHistory_RowItem* row) {
    const int index = IndexInShown(row->GetKey());
    if (index < 0) {
        row->hide();
        return;
    }
    row->setGeometry(0, index * kRowHeight, contentWidget->width(), kRowHeight);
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
    for (int i = view.first; i < view.second; ++i) {
        Entry& entry = m_entries.at(m_shownKeys.at(i));
        if (!entry.row)
            Bind(entry);
    }
    const QList<TransferHistory_RowItem*> bound = RowItems();
    int surplus = int(bound.size()) - kMostRows;
    for (TransferHistory_RowItem* row : bound) {
        const int index = IndexInShown(row->GetKey());
        const bool inView = index >= view.first && index < view.second;
        if (surplus > 0 && !inView && !row->IsActive()) {
            Unbind(m_entries.at(row->GetKey()));
            --surplus;
            continue;
        }
        PlaceRow(row);
    }
}

TransferHistory_RowItem* TransferHistory_ViewTable::Bind(Entry& entry) {
    TransferHistory_RowItem* row = m_spareRows.isEmpty() ? new TransferHistory_RowItem(this) : m_spareRows.takeLast();
    if (row->parentWidget() != contentWidget)
        row->setParent(contentWidget);
    row->ShowState(entry.state);
    entry.row = row;
    const int type = row->GetTransferType();
    if (type == 1 || type == 3)
        row->ListenToDriver();
    QMutexLocker lock(&rowsMutex);
    rows.push_back(row);
    return row;
}

void TransferHistory_ViewTable::Unbind(Entry& entry) {
    TransferHistory_RowItem* row = entry.row;
    if (!row)
        return;
    entry.state = row->SavedState();
    row->StopListening();
    row->ResetSelection();
    row->hide();
    entry.row = nullptr;
    {
        QMutexLocker lock(&rowsMutex);
        rows.remove(row);
    }
    m_spareRows << row;
}

TransferHistory_RowItem* TransferHistory_ViewTable::RowOf(int key) {
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    if (!it->second.row) {
        Bind(it->second);
        PlaceRow(it->second.row);
    }
    return it->second.row;
}

void TransferHistory_ViewTable::ReachRecordsWithoutRow(
    int transferId, const std::function<void(TransferHistory_RowItem*)>& report) {
    QList<int> keys;
    for (const auto& [key, entry] : m_entries) {
        const int type = TypeOf(entry);
        if (!entry.row && (type == 1 || type == 3) && TransferIdOf(entry) == transferId)
            keys << key;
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

bool TransferHistory_ViewTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && (watched == contentWidget || watched == scrollArea->viewport()))
        PlaceRows();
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
    for (const auto& [key, entry] : m_entries)
        keys << key;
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
    for (int key : std::as_const(m_shownKeys)) {
        Entry& entry = m_entries.at(key);
        if (entry.row)
            entry.row->SetChooseState(state);
        else
            entry.state.chooseState = state;
    }
}

void TransferHistory_ViewTable::ApplyToChosenRows(int action) {
    // The choice is read before any row acts: a restart switches the window to its list, which clears every
    // choose mark, and the records chosen after the first must still be acted on.
    QList<int> chosen;
    for (int key : std::as_const(m_shownKeys))
        if (ChooseStateOf(m_entries.at(key)) == TransferHistory_RowItem::Chosen)
            chosen << key;
    // A record out of view acts through a row lent to it for the moment; the list is laid out once at the end.
    ++m_batch;
    for (int key : std::as_const(chosen)) {
        Entry& entry = m_entries.at(key);
        const bool hadRow = entry.row != nullptr;
        TransferHistory_RowItem* row = hadRow ? entry.row : Bind(entry);
        row->ApplyAction(action);
        if (!hadRow && entry.row == row && !row->IsActive())
            Unbind(entry);
    }
    --m_batch;
    if (m_layOutWanted)
        LayOut();
    RecountFromRows();
}

void TransferHistory_ViewTable::RecountFromRows() {
    Counts counts;
    for (const auto& [key, entry] : m_entries)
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
    bool active = false;
    for (const auto& [key, entry] : m_entries) {
        if (IsActive(entry)) {
            active = true;
            break;
        }
    }
    UiDriverManager::Instance()->Slot_transfer_history_btn_status_switch(active);
}
