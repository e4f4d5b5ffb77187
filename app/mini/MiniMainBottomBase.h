#pragma once

#include "IF_MiniMainBottom.h"

#include <QPointer>
#include <QString>

class C_TextButton;
class My_button;
class QLabel;
class Ui_MyGifButton;

// What the status bars of both editions' left columns share (page 603): the online count, shown from the
// first answer of request code 801 on (a click on it asks again after one turn); the member count, which no
// edition shows; the transfer-history button, animated while transfers run, with the transfer-history window
// (680 x 500) that it opens above itself; and the settings button. Each edition makes these widgets with its
// own texts and pictures and lays them out.
class MiniMainBottomBase : public IF_MiniMainBottom {
    Q_OBJECT
public:
    ~MiniMainBottomBase() override;

    // Passes the status to the window (negative: keep the shown one); with show, a hidden window opens 505
    // pixels above the button, its left edge at the button's x plus the edition's offset.
    void ShowTransferHistory(int status, bool show) override;
    void SetOnlineCount(int count) override;

    QWidget* GetTransferHistoryWindow() const { return m_transferHistory; }
    Ui_MyGifButton* GetTransferHistoryButton() const { return m_transferButton; }

public slots:
    void Slot_btn_open_transfer_history_clicked();
    void Slot_btn_online_counts_clicked();
    void Slot_switch_status_btn_open_transfer_history(bool running) override;
    void Slot_switch_status_btn_open_transfer_history();

protected:
    MiniMainBottomBase(QWidget* parent, int historyOffsetX);

    // Makes the widgets and connects them; the counters and the window start hidden.
    void MakeParts(const QString& onlineCaption, const QString& counterStyle, const QString& onlineIcon,
                   const QString& settingsPicture);

    QWidget* m_onlineIcon = nullptr;
    QLabel* m_onlineCaption = nullptr;
    C_TextButton* m_onlineCount = nullptr;
    QWidget* m_separator = nullptr;
    QLabel* m_memberCaption = nullptr;
    QLabel* m_memberCount = nullptr;
    Ui_MyGifButton* m_transferButton = nullptr;
    // A window of its own, not a child: deleted with this bar.
    QPointer<QWidget> m_transferHistory;
    My_button* m_settingsButton = nullptr;

private:
    int m_historyOffsetX = 0;
};
