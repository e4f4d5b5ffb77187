#pragma once

#include "IF_MiniMainBottom.h"
#include "TransferHistoryWidget.h"

#include <QPointer>

class C_TextButton;
class My_button;
class QGridLayout;
class QLabel;
class Ui_MyGifButton;

// The status bar of the Interior left column (page 603), 280 x 30: the online-user count (shown from the
// first answer of request code 801 on; a click asks again), the transfer-history button, which opens the
// transfer-history window above itself and is animated while transfers run, and the settings button.
class IntMiniMainBottom : public IF_MiniMainBottom {
    Q_OBJECT
public:
    explicit IntMiniMainBottom(QWidget* parent);
    ~IntMiniMainBottom() override;

    // Passes the status to the window (negative: keep the shown one); with show, a hidden window opens with
    // its left edge at the button's x and its top 505 pixels above the button.
    void ShowTransferHistory(int status, bool show) override;
    void SetOnlineCount(int count) override;

    TransferHistoryWidget* GetTransferHistoryWindow() const { return m_transferHistory; }
    Ui_MyGifButton* GetTransferHistoryButton() const { return m_transferButton; }

public slots:
    void Slot_btn_open_transfer_history_clicked();
    void Slot_btn_online_counts_clicked();
    void Slot_switch_status_btn_open_transfer_history(bool running) override;
    void Slot_switch_status_btn_open_transfer_history();

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    QWidget* m_onlineIcon = nullptr;
    QLabel* m_onlineCaption = nullptr;
    C_TextButton* m_onlineCount = nullptr;
    QWidget* m_separator = nullptr;
    QLabel* m_memberCaption = nullptr;
    QLabel* m_memberCount = nullptr;
    Ui_MyGifButton* m_transferButton = nullptr;
    // A window of its own, not a child: deleted with this bar.
    QPointer<TransferHistoryWidget> m_transferHistory;
    My_button* m_settingsButton = nullptr;
};
