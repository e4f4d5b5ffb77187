#pragma once

#include <QWidget>

// The bottom part of the mini column (page 603): online counter, transfer history and settings buttons.
// Both editions implement it.
class IF_MiniMainBottom : public QWidget {
    Q_OBJECT
public:
    explicit IF_MiniMainBottom(QWidget* parent = nullptr) : QWidget(parent) {}

    // Selects a list of the transfer-history window (1 downloads, 3 uploads) and shows the window when asked.
    virtual void ShowTransferHistory(int page, bool show) = 0;
    virtual void SetOnlineCount(int count) = 0;

public slots:
    // Animates the transfer-history button while transfers run.
    virtual void Slot_switch_status_btn_open_transfer_history(bool running) = 0;
};
