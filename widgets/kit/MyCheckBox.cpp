/*
 * Joins a two-frame tick button and a caption into a check box. Clicks on the tick flip m_state
 * between 1 and 2, show the matching frame and report the result; the caption is not connected to
 * anything.
 */
#include "MyCheckBox.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

MyCheckBox::MyCheckBox(const QString& picturePath, QWidget* parent)
    : QWidget(parent), m_owner(parent), m_picturePath(picturePath) {
    InitThisUI();
}

void MyCheckBox::InitThisUI() {
    m_tick = new My_button_Style_B(2, this);
    m_tick->setObjectName(QStringLiteral("tick"));
    m_tick->SetImageFile(m_picturePath);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setStyleSheet(QStringLiteral("color: rgb(51,51,51);"));

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    for (int c = 0; c <= 3; ++c)
        m_layout->setColumnStretch(c, 0);
    // Column 2 is the gap of 5 between tick and caption; column 4 takes the spare width and keeps
    // both at the left.
    m_layout->setColumnMinimumWidth(2, 5);
    m_layout->setColumnStretch(4, 1);
    m_layout->addWidget(m_tick, 0, 1);
    m_layout->addWidget(m_caption, 0, 3);

    connect(m_tick, &My_button_Style_B::clicked, this, &MyCheckBox::slot_tick_btn_clicked);
    ShowState(1);
}

void MyCheckBox::SetText(const QString& text) {
    m_caption->setText(text);
}

void MyCheckBox::ShowState(int n) {
    m_tick->SetState(n);
}

// Emits no signal, unlike a click.
void MyCheckBox::Uncheck() {
    m_state = 1;
    ShowState(1);
}

void MyCheckBox::slot_tick_btn_clicked() {
    // From 1 the state becomes 2 and the signal carries true; the next click returns it to 1 and
    // sends false.
    m_state = m_state == 1 ? 2 : 1;
    ShowState(m_state);
    emit signal_btn_clicked(m_state == 2);
}
