#pragma once

#include <QMap>
#include <QWidget>

class C_WidgetBar;
class My_button;
class My_button_Style_B;
class QGridLayout;
class QLabel;
class TransferHistory_LeftRowItem;
class TransferHistory_ViewTable;

// "传输记录": the pop-up window listing every download and upload of the signed-in user by transfer status,
// with a left menu of the statuses and their counts and the record table. The left-column bottom part of
// each edition makes one (680 x 500) and opens it above its transfer-history button; the page manager
// selects a status through Slot_Menu_changed(int) whenever a transfer is added, so the table follows the
// history whether the window is shown or not. Closing only hides it.
class TransferHistoryWidget : public QWidget {
    Q_OBJECT
public:
    TransferHistoryWidget(int width, int height, QWidget* parent);

    void ApplyToChosenRows(int action);
    TransferHistory_ViewTable* GetViewTable() const { return m_table; }
    TransferHistory_LeftRowItem* GetLeftEntry(int status) const { return m_leftEntries.value(status); }
    int GetCurrentStatus() const { return m_currentStatus; }

public slots:
    // Shows the records of a transfer status; a negative status keeps the current one.
    void Slot_Menu_changed(int status);
    void Slot_clicked_btn_close();
    void Slot_clicked_mbtn_choose_all();
    void Slot_clicked_mbtn_start();
    void Slot_clicked_mbtn_delete();
    void Slot_show_record_count(int downloading, int downloaded, int uploading, int uploaded, int refused);

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_bodyGrid = nullptr;
    QGridLayout* m_rightGrid = nullptr;
    C_WidgetBar* m_headBar = nullptr;
    QLabel* m_title = nullptr;
    My_button* m_closeButton = nullptr;
    QWidget* m_bottomBar = nullptr;
    QWidget* m_leftLine = nullptr;
    QWidget* m_rightLine = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_middleLine = nullptr;
    QWidget* m_leftPanel = nullptr;
    QWidget* m_downloadGroupBar = nullptr;
    QWidget* m_uploadGroupBar = nullptr;
    QMap<int, TransferHistory_LeftRowItem*> m_leftEntries;
    QWidget* m_toolBar = nullptr;
    My_button* m_startButton = nullptr;
    My_button* m_deleteButton = nullptr;
    QWidget* m_titleBar = nullptr;
    My_button_Style_B* m_chooseAll = nullptr;
    TransferHistory_ViewTable* m_table = nullptr;
    QWidget* m_parent = nullptr;
    int m_currentStatus = 1;
    int m_width = 0;
    int m_height = 0;
};
