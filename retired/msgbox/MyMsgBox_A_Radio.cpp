/*
 * Adds two radio buttons to the common message box and reports the caption of the chosen one. Each
 * button's click slot sets the other to the opposite state, so the pair stays exclusive.
 */
#include "MyMsgBox_A_Radio.h"

#include <QRadioButton>

MyMsgBox_A_Radio::MyMsgBox_A_Radio(int boxWidth, int boxHeight, QWidget* parent)
    : MyMsgBox_A(boxWidth, boxHeight, parent) {
    m_privateButton = new QRadioButton(QStringLiteral("对内"), this);
    m_privateButton->setObjectName(QStringLiteral("privateButton"));
    m_privateButton->setChecked(true);
    // The positions are fixed and do not follow boxWidth or boxHeight, so the box must be large
    // enough to show (569, 385) and the caption there.
    m_privateButton->move(454, 385);
    m_privateButton->raise();
    m_publicButton = new QRadioButton(QStringLiteral("公开"), this);
    m_publicButton->setObjectName(QStringLiteral("publicButton"));
    m_publicButton->move(569, 385);
    m_publicButton->raise();

    connect(m_privateButton, &QRadioButton::clicked, this,
            &MyMsgBox_A_Radio::Slot_radioButtonPrivate_clicked);
    connect(m_publicButton, &QRadioButton::clicked, this, &MyMsgBox_A_Radio::Slot_radioButtonPublic_clicked);
}

QString MyMsgBox_A_Radio::ChoiceText() const {
    return m_privateButton->isChecked() ? m_privateButton->text() : m_publicButton->text();
}

void MyMsgBox_A_Radio::Slot_radioButtonPrivate_clicked(bool on) {
    m_publicButton->setChecked(!on);
}

void MyMsgBox_A_Radio::Slot_radioButtonPublic_clicked(bool on) {
    m_privateButton->setChecked(!on);
}
