#pragma once

#include "FatherTableFastReload.h"
#include "TransferHistoryRecord.h"
#include "TransferHistory_RowItem.h"

#include <QList>
#include <QMap>
#include <QMutex>

#include <functional>
#include <memory>
#include <vector>

class QTimer;

// The record table of the transfer-history window: one row per record, the newest on top. A reload copies
// the driver's records and lists only the records newer than those already listed; records are never taken
// off the list, deleted ones stay hidden. Only the records of the shown status are in the list.
//
// A history may hold thousands of records, so a record is not a widget: the table keeps each record's row
// state, and makes row widgets only for the records in view (and those a caller asks for), placed at the
// record's place in the list, a few milliseconds' worth per turn of the GUI thread. A row scrolled out of view goes back to the table's spares once there are more
// rows than a few screens take, and shows another record later. Records without a row still hear the
// driver's progress and finish reports: the table gives such a record a row when a report comes for it.
class TransferHistory_ViewTable : public FatherTableFastReload {
    Q_OBJECT
public:
    TransferHistory_ViewTable();

    // Copies the driver's records and lists the new ones.
    void ReloadNow();
    // Shows the records of that transfer status and hides the others.
    void SetStatusFilter(int status);
    int GetStatusFilter() const { return m_shownStatus; }
    void SetChooseStateOfShownRows(int state);
    // 1 restart, 2 delete: applied to the chosen records of the shown status, then recounted.
    void ApplyToChosenRows(int action);
    void RecountFromRows();
    // Adds the deltas to the counts of statuses 1 to 4 and reports the counts.
    void AddToCounts(int downloading, int downloaded, int uploading, int uploaded);
    // Tells the page manager whether any listed transfer still runs.
    void ReportActiveTransfers();
    void AppendFiller();

    // The record keys of the shown status, in display order (newest first).
    QList<int> ShownKeys() const;
    // Every record key listed, deleted ones included, newest first.
    QList<int> ListedKeys() const;
    // The row that shows the record, made or taken over for it when it has none; null for a key not listed.
    TransferHistory_RowItem* RowOf(int key);
    // The rows that exist, newest record first.
    QList<TransferHistory_RowItem*> RowItems();
    // True while rows for the view are still to be made or the list to be laid out (a turn or two).
    bool IsPlacing() const;
    // A row's record moved to another list or was deleted: the list follows at the next turn (the row has
    // shown or hidden itself already).
    void RowListChanged();
    // The key of the selected record (its row the last clicked), -1 when none. The selection is the
    // record's: a row that shows it again is selected again.
    int GetSelectedKey() const { return m_selectedKey; }

    // The height of one row.
    static constexpr int kRowHeight = 40;

signals:
    void signal_send_record_count(int downloading, int downloaded, int uploading, int uploaded, int refused);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Counts {
        int downloading = 0;
        int downloaded = 0;
        int uploading = 0;
        int uploaded = 0;
        int refused = 0;
    };
    // One listed record. Entries are only ever added, with keys above all listed ones, so an entry keeps
    // its index for the table's life.
    struct Entry {
        int key = 0;
        // The record as it was listed, or as its row last handed it back.
        TransferHistoryRecord record;
        int chooseState = TransferHistory_RowItem::NotChosen;
        // What a row last showed of it; none until a row has shown it.
        std::unique_ptr<TransferHistory_RowItem::State> shown;
        TransferHistory_RowItem* row = nullptr;
    };

    void EmitCounts();
    static void Count(Counts& counts, int transferType, int by = 1);
    // What an entry shows, from its row while it has one.
    static int TypeOf(const Entry& entry);
    static int ChooseStateOf(const Entry& entry);
    static bool IsActive(const Entry& entry);
    static int TransferIdOf(const Entry& entry);

    // The list of the shown status anew, then the rows in place.
    void LayOut();
    // Rows for the records in view; every row at its record's place or hidden; spare rows over the limit.
    void PlaceRows();
    void PlaceRow(TransferHistory_RowItem* row);
    // The first and one past the last place of the shown list in view.
    QPair<int, int> ViewRange() const;
    // The entry of the key, or -1.
    int EntryOf(int key) const;
    // The place of the entry in the shown list, or -1.
    int PlaceOf(int entry) const;
    TransferHistory_RowItem* Bind(int entry);
    void Unbind(int entry);
    // Puts the pointer over the shown row at that point of the content (none for a point outside the rows, or
    // with inView false) and takes it from every other row.
    void FollowPointer(const QPoint& contentPos, bool inView);
    // The same from where the pointer is now, after rows were shown, hidden or moved under it.
    void FollowPointerAfterPlacing();
    // Hands a driver report to the records of that transfer that have no row, each through a row of its own.
    void ReachRecordsWithoutRow(int transferId, const std::function<void(TransferHistory_RowItem*)>& report);

    QMap<int, TransferHistoryRecord> m_records;
    QMutex m_recordsMutex;
    // The newest record key listed.
    int m_newestKey = 0;
    int m_selectedKey = -1;
    int m_shownStatus = 1;
    Counts m_counts;
    // Every listed record, oldest first.
    std::vector<Entry> m_entries;
    // The entries of the shown status, newest first.
    QList<int> m_shown;
    QList<TransferHistory_RowItem*> m_spareRows;
    // Makes the rest of the rows in view at the next turn.
    QTimer* m_placeTimer = nullptr;
    // While a batch action runs, the list is laid out once at its end.
    int m_batch = 0;
    // The shown list is to be made anew; a layout for it is queued.
    bool m_layOutWanted = false;
    bool m_layOutQueued = false;
    bool m_layingOut = false;
};
