#include "TransferHistory_ViewTable.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistory_RowItem.h"
#include "UiDriverManager.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <functional>

namespace {
// Rows are made in turns of about this long, so the GUI thread stays responsive over long histories; the
// first turn, which the window's first showing follows, makes only what the list shows at once.
constexpr int kFillTurnMs = 10;
constexpr int kFirstTurnRows = 13;
} // namespace

TransferHistory_ViewTable::TransferHistory_ViewTable() : FatherTableFastReload(nullptr, 3) {
    setObjectName(QStringLiteral("TransferHistory_ViewTable"));
    m_fillTimer = new QTimer(this);
    m_fillTimer->setInterval(0);
    connect(m_fillTimer, &QTimer::timeout, this, [this] { MakeSomeRows(INT_MAX); });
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
                fresh.prepend(qMakePair(it.key(), it.value()));
        }
    }
    if (!fresh.isEmpty())
        m_newestKey = fresh.first().first;
    if (empty && m_pending.isEmpty()) {
        AppendFiller();
        emit signal_send_record_count(0, 0, 0, 0, 0);
        return;
    }
    // Newest first, ahead of any older rows still to be made: the top of the list fills first.
    m_pending = fresh + m_pending;
    MakeSomeRows(kFirstTurnRows);
}

void TransferHistory_ViewTable::MakeSomeRows(int most) {
    QElapsedTimer turn;
    turn.start();
    int made = 0;
    while (!m_pending.isEmpty() && made < most && turn.elapsed() < kFillTurnMs) {
        QPair<int, TransferHistoryRecord> next = m_pending.takeFirst();
        const int type = next.second.GetTransferType();
        // A transfer may have ended since the reload's copy, in an earlier turn, and its row would wait for
        // an end that has gone by: the row of a running one starts from the driver's record as it is now,
        // and the counts follow.
        TransferHistoryRecord now;
        if ((type == 1 || type == 3) && TransferHistory_DataDriver::Instance()->GetRecord(next.first, &now)) {
            Count(m_counts, type, -1);
            Count(m_counts, now.GetTransferType());
            next.second = now;
        }
        auto* row = new TransferHistory_RowItem(this);
        row->SetRecordData(next.first, next.second);
        row->setVisible(row->GetTransferType() == m_shownStatus);
        // Rows stay in descending key order: a row goes below every row of a newer record.
        const auto at = std::lower_bound(m_rowKeys.begin(), m_rowKeys.end(), next.first, std::greater<int>());
        const int index = int(at - m_rowKeys.begin());
        m_rowKeys.insert(index, next.first);
        rowsLayout->insertWidget(index, row, 0, Qt::AlignTop);
        {
            QMutexLocker lock(&rowsMutex);
            rows.insert(std::next(rows.begin(), index), row);
        }
        if (row->GetTransferType() == 1 || row->GetTransferType() == 3)
            row->ListenToDriver();
        ++made;
    }
    if (!m_pending.isEmpty()) {
        m_fillTimer->start();
        return;
    }
    m_fillTimer->stop();
    AppendFiller();
    EmitCounts();
}

void TransferHistory_ViewTable::EmitCounts() {
    emit signal_send_record_count(m_counts.downloading, m_counts.downloaded, m_counts.uploading,
                                  m_counts.uploaded, m_counts.refused);
}

void TransferHistory_ViewTable::AppendFiller() {
    rowsLayout->removeWidget(fillerWidget);
    rowsLayout->addWidget(fillerWidget, 1);
}

QList<TransferHistory_RowItem*> TransferHistory_ViewTable::RowItems() {
    QList<TransferHistory_RowItem*> list;
    QMutexLocker lock(&rowsMutex);
    for (QWidget* widget : rows)
        if (auto* row = qobject_cast<TransferHistory_RowItem*>(widget))
            list << row;
    return list;
}

void TransferHistory_ViewTable::SetStatusFilter(int status) {
    m_shownStatus = status;
    for (TransferHistory_RowItem* row : RowItems())
        row->setVisible(row->GetTransferType() == status);
}

void TransferHistory_ViewTable::SetChooseStateOfShownRows(int state) {
    for (TransferHistory_RowItem* row : RowItems())
        if (row->GetTransferType() == m_shownStatus)
            row->SetChooseState(state);
}

void TransferHistory_ViewTable::ApplyToChosenRows(int action) {
    // The choice is read before any row acts: a restart switches the window to its list, which clears every
    // choose mark, and the rows chosen after the first must still be acted on.
    QList<TransferHistory_RowItem*> chosen;
    for (TransferHistory_RowItem* row : RowItems())
        if (row->GetTransferType() == m_shownStatus && row->IsChosen())
            chosen << row;
    for (TransferHistory_RowItem* row : std::as_const(chosen))
        row->ApplyAction(action);
    RecountFromRows();
}

void TransferHistory_ViewTable::RecountFromRows() {
    Counts counts;
    for (TransferHistory_RowItem* row : RowItems())
        Count(counts, row->GetTransferType());
    // Records whose rows are still to be made count as they will be shown.
    for (const auto& record : std::as_const(m_pending))
        Count(counts, record.second.GetTransferType());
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
    for (TransferHistory_RowItem* row : RowItems())
        active = active || row->IsActive();
    UiDriverManager::Instance()->Slot_transfer_history_btn_status_switch(active);
}
