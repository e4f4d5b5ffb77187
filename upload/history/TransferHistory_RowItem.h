#pragma once

#include "Father_Table_Row.h"
#include "TransferHistoryRecord.h"

#include <QtGlobal>

class My_button;
class My_button_Style_B;
class QGridLayout;
class QLabel;
class QProgressBar;
class TransferHistory_ViewTable;

// One record of the transfer-history window, 40 high: choose check, file or folder icon, name, size, state
// text or progress bar, and the buttons to start the download again, open its folder and delete the record.
// Rows of running transfers hear the driver's progress and finish signals for their own transfer id.
//
// A deleted row (transfer type 5) is hidden, no longer listens to the driver and ignores every late report,
// so a transfer that ends after its record was deleted neither changes a count nor brings the record back.
//
// The table makes rows only for the records in view: a row shows one record's State at a time, and hands the
// state back to the table (SavedState) before it shows another record.
class TransferHistory_RowItem : public Father_Table_Row {
    Q_OBJECT
public:
    // Transfer types of a record; Deleted is only ever set on a row.
    enum TransferType {
        Downloading = 1,
        Downloaded = 2,
        Uploading = 3,
        Uploaded = 4,
        Deleted = 5,
        Refused = 6
    };
    enum ResultType { Finished = 2, Failed = 3 };
    enum ChooseState { NotChosen = 1, Chosen = 2 };
    enum Action { Restart = 1, Delete = 2 };

    // Everything a row shows of its record and what the user and the transfer changed of it, kept by the
    // table while no row shows the record.
    struct State {
        // False until a row first showed the record: only key and record are set then.
        bool made = false;
        int key = 0;
        TransferHistoryRecord record;
        int transferId = 0;
        qint64 restartKey = 0;
        bool progressSeen = false;
        int chooseState = NotChosen;
        bool progressShown = false;
        int progress = 0;
        QString name;
        QString nameTip;
        QString size;
        QString stateText;
        bool restartShown = false;
        bool openDirShown = false;
        bool deleteShown = false;
    };

    explicit TransferHistory_RowItem(TransferHistory_ViewTable* table);

    // Shows a record's state; one not yet made is filled from its record as SetRecordData does.
    void ShowState(const State& state);
    // What the row shows now, to show again later.
    State SavedState() const;
    int GetKey() const { return m_key; }

    void SetRecordData(int key, const TransferHistoryRecord& record);
    // A download or upload that waits or runs.
    bool IsActive() const;
    void SetChooseState(int state);
    int GetChooseState() const;
    bool IsChosen() const { return GetChooseState() == Chosen; }
    // Restart or Delete, when the row is chosen and the action's button is visible.
    void ApplyIfChosen(int action);
    // The same without looking at the choose mark.
    void ApplyAction(int action);
    void DeleteRecord();
    void RestartRecord();
    // true: the progress bar instead of the state text.
    void ShowProgress(bool show);
    // A negative result type means the record's own.
    void UpdateButtons(int resultType);
    int GetTransferType() const { return m_record.GetTransferType(); }
    int GetTransferId() const { return m_transferId; }
    qint64 GetRestartKey() const { return m_restartKey; }
    const TransferHistoryRecord& GetRecord() const { return m_record; }
    // Hears the driver's progress and finish reports of running transfers.
    void ListenToDriver();
    void StopListening();
    // Whether the pointer is over the row, as its table follows it: Qt's enter and leave do not follow a
    // row that shows, hides or moves under a still pointer (a leave never comes to a row shown under the
    // pointer from within a click's handler). The row is tinted while selected or under the pointer.
    void SetPointerOver(bool over);
    bool IsPointerOver() const { return m_pointerOver; }
    bool IsTinted() const { return m_tinted; }

signals:
    void signal_this_clicked(int transferId);

public slots:
    void slot_RowProgressChanged(int transferId, qint64 received, qint64 total);
    void slot_RowFinishedloading(int transferId, bool ok);
    void slot_clicked_btn_row_delete();
    void slot_clicked_btn_row_open_dir();
    void slot_clicked_btn_row_start();
    void slot_clicked_mbtn_choose();
    void slot_this_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowLook();
    void InitThisUI();
    QProgressBar* ProgressBar();
    void SetName(const QString& name);
    bool IsFileRecord() const { return m_record.GetFileType() == 0; }

    TransferHistory_ViewTable* m_table = nullptr;
    int m_key = 0;
    int m_transferId = 0;
    qint64 m_restartKey = 0;
    bool m_progressSeen = false;
    bool m_pointerOver = false;
    bool m_tinted = false;
    TransferHistoryRecord m_record;

    QGridLayout* m_grid = nullptr;
    My_button_Style_B* m_chooseCheck = nullptr;
    QLabel* m_typeIcon = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QLabel* m_stateLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    My_button* m_restartButton = nullptr;
    My_button* m_openDirButton = nullptr;
    My_button* m_deleteButton = nullptr;
};
