#pragma once

#include "IF_MiniMainBottom.h"

#include <QPointer>

class C_TextButton;
class My_button;
class QGridLayout;
class QLabel;
class Ui_MyGifButton;

// The bottom part of the Generic mini column (page 603), 280 x 33: the settings and transfer-history buttons
// on the left, the online counter on the right once the first count arrives. It owns the transfer history
// window, which opens above its button.
class MiniMainBottom : public IF_MiniMainBottom {
    Q_OBJECT
public:
    explicit MiniMainBottom(QWidget* parent);
    ~MiniMainBottom() override;

    void ShowTransferHistory(int page, bool show) override;
    void SetOnlineCount(int count) override;

    QWidget* GetTransferHistoryWindow() const { return m_transferHistory; }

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
    // A window of its own, not a child: deleted with this part.
    QPointer<QWidget> m_transferHistory;
    My_button* m_settingsButton = nullptr;
};
