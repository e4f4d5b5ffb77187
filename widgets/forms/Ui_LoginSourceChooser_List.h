#pragma once

#include <QWidget>

class Ui_LoginSourceChooser;

// The pop-up of login sources: one picture button per source, in the order Generic (3), Interior (2),
// Interior co-work (4).
class Ui_LoginSourceChooser_List : public QWidget {
    Q_OBJECT

public:
    explicit Ui_LoginSourceChooser_List(Ui_LoginSourceChooser* chooser);

signals:
    void signal_click_btn_login_from(int source);

public slots:
    void Slot_click_mbtn_login_from(int source);
};
