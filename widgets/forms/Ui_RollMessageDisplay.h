#pragma once

#include <QString>
#include <QWidget>

class C_TextButton;
class My_button_Style_B;
class QGridLayout;

// The one-line ticker of the service's rolling messages: it rolls to the next message one second after it
// starts and then every 11 seconds; the up and down buttons roll at once and restart the 11 seconds; a click
// on the message opens its web address.
class Ui_RollMessageDisplay : public QWidget {
    Q_OBJECT

public:
    explicit Ui_RollMessageDisplay(QWidget* parent);

    void SetRunning(bool on);

public slots:
    void slot_btn_show_up_clicked();
    void slot_btn_show_down_clicked();
    void slot_btn_msg_txt_clicked();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void Roll(bool next);

    QGridLayout* layout = nullptr;
    C_TextButton* messageLabel = nullptr;
    QString link;
    int tickTimerId = 0;
    int ticksSinceRoll = 20;
};
