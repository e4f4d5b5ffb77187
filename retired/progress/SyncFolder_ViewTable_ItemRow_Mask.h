#pragma once

#include <QWidget>

class My_button;
class QGridLayout;

// Kept for compatibility: nothing in the client creates a SyncFolder_ViewTable_ItemRow_Mask.
//
// A dark translucent cover for one row of a folder-synchronisation list, with a busy indicator in its middle
// that steps through its five pictures every 200 ms from Start until the mask is destroyed.
class SyncFolder_ViewTable_ItemRow_Mask : public QWidget {
    Q_OBJECT
public:
    // Only remembers the row; Start builds the mask at the row's size.
    explicit SyncFolder_ViewTable_ItemRow_Mask(QWidget* row);
    ~SyncFolder_ViewTable_ItemRow_Mask() override;

    // Builds the mask once and starts the indicator; a second call changes nothing.
    void Start();
    void ShowMask();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QWidget* m_row = nullptr;
    QGridLayout* m_grid = nullptr;
    My_button* m_indicator = nullptr;
    int m_frame = 0;
    int m_timerId = 0;
};
