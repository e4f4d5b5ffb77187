#pragma once

#include "MyMsgBox_A.h"

#include <QString>

class QRadioButton;

// Kept for compatibility: nothing in the client creates a MyMsgBox_A_Radio.
//
// The common message box with a choice between "对内" (chosen at first) and "公开" below its message.
class MyMsgBox_A_Radio : public MyMsgBox_A {
    Q_OBJECT
public:
    MyMsgBox_A_Radio(int boxWidth, int boxHeight, QWidget* parent = nullptr);

    // "对内" while it is chosen, else "公开".
    QString ChoiceText() const;

public slots:
    void Slot_radioButtonPrivate_clicked(bool on);
    void Slot_radioButtonPublic_clicked(bool on);

private:
    QRadioButton* m_privateButton = nullptr;
    QRadioButton* m_publicButton = nullptr;
};
