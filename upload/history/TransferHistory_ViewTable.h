#pragma once

#include "FatherTableFastReload.h"
#include "TransferHistoryRecord.h"

#include <QList>
#include <QMap>
#include <QMutex>

class QTimer;
class TransferHistory_RowItem;

// The record table of the transfer-history window: one row per record, the newest on top. A reload copies
// the driver's records and adds rows only for records newer than those already listed; rows are never
// removed, deleted ones stay hidden. Only the rows of the shown status are visible.
//
// The rows of a reload are made a few at a time between the GUI thread's other work, so that a history of
// thousands of records never holds the window up; the counts go out once the last of them is made.
class TransferHistory_ViewTable : public FatherTableFastReload {
    Q_OBJECT
public:
    TransferHistory_ViewTable();

    // Copies the driver's records and adds the rows of the new ones.
    void ReloadNow();
    // Shows the rows of that transfer status and hides the others.
    void SetStatusFilter(int status);
    int GetStatusFilter() const { return m_shownStatus; }
    void SetChooseStateOfShownRows(int state);
    // 1 restart, 2 delete: applied to the chosen rows of the shown status, then recounted.
    void ApplyToChosenRows(int action);
    void RecountFromRows();
    // Adds the deltas to the counts of statuses 1 to 4 and reports the counts.
    void AddToCounts(int downloading, int downloaded, int uploading, int uploaded);
    // Tells the page manager whether any listed transfer still runs.
    void ReportActiveTransfers();
    void AppendFiller();

    // True while rows of a reload are still to be made.
    bool IsFilling() const { return !m_pending.isEmpty(); }
    // The rows made so far, newest first.
    QList<TransferHistory_RowItem*> RowItems();

signals:
    void signal_send_record_count(int downloading, int downloaded, int uploading, int uploaded, int refused);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    struct Counts {
        int downloading = 0;
        int downloaded = 0;
        int uploading = 0;
        int uploaded = 0;
        int refused = 0;
    };

    // Makes pending rows for about one turn, at most `most` of them.
    void MakeSomeRows(int most);
    void EmitCounts();
    static void Count(Counts& counts, int transferType, int by = 1);

    QMap<int, TransferHistoryRecord> m_records;
    QMutex m_recordsMutex;
    // The newest record key that has a row, made or still to be made.
    int m_newestKey = 0;
    int m_shownStatus = 1;
    Counts m_counts;
    // Records waiting for their rows, newest first.
    QList<QPair<int, TransferHistoryRecord>> m_pending;
    // The record keys of the rows made, in display order (descending).
    QList<int> m_rowKeys;
    QTimer* m_fillTimer = nullptr;
};
