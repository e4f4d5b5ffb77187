/*
 * Edits a name in place: one grid cell holds both the label and the line edit, another the edit,
 * save and busy widgets, and show and hide decide what the user sees. The label is the only store
 * of the name; the line edit is filled from it when editing starts. A save runs through Commit,
 * which updates the label, starts the timer and emits the signal; the timer then drives the
 * indicator until the owner calls slot_stop_busy.
 */
#include "C_Name_Edit.h"
#include "My_button.h"
#include "RetiredResources.h"
#include "UiHelpers.h"
#include "WidgetTime.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimerEvent>

namespace {
const int kMaxNameLength = 200;
const QString kLineEditStyle =
    QStringLiteral("background-color: rgb(255,255,255);color: rgb(0,0,0);border:1px "
                   "solid lightgray;border-radius:3px;padding:2px 4px;");

// Made without a parent; adding it to the grid gives it one. The explicit hide() keeps it hidden
// when the parent is shown.
QPushButton* SmallButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(35, 20);
    button->hide();
    return button;
}
} // namespace

C_Name_Edit::C_Name_Edit(QWidget* parent) : QWidget(parent), m_parent(parent) {
    InitRetiredImages();
    m_grid = new QGridLayout;
    ZeroGridLayoutSpacing(m_grid);
    setLayout(m_grid);
    for (int column = 0; column <= 4; ++column)
        m_grid->setColumnStretch(column, 0);
    m_grid->setColumnMinimumWidth(1, 5);
    m_grid->setColumnMinimumWidth(3, 5);

    m_nameLabel = new QLabel;
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_lineEdit = new QLineEdit;
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setFrame(false);
    m_lineEdit->setStyleSheet(kLineEditStyle);
    m_lineEdit->hide();
    m_editButton = new My_button(1);
    m_editButton->setObjectName(QStringLiteral("editButton"));
    m_editButton->SetImageFile(QStringLiteral(":/images/commons/btn_edit.png"));
    m_busyIndicator = new My_button(5);
    m_busyIndicator->setObjectName(QStringLiteral("busyIndicator"));
    m_busyIndicator->hide();
    m_busyIndicator->SetClickable(false);
    m_busyIndicator->SetImageFile(QStringLiteral(":/images/sys_circle.png"));
    m_cancelButton = SmallButton(QStringLiteral("取消"), "cancelButton");
    m_saveButton = SmallButton(QStringLiteral("保存"), "saveButton");

    m_grid->addWidget(m_nameLabel, 0, 0);
    m_grid->addWidget(m_lineEdit, 0, 0);
    m_grid->addWidget(m_editButton, 0, 2);
    m_grid->addWidget(m_saveButton, 0, 2);
    m_grid->addWidget(m_busyIndicator, 0, 2);
    m_grid->addWidget(m_cancelButton, 0, 4);

    connect(m_editButton, &My_button::clicked, this, &C_Name_Edit::slot_start_edit);
    connect(m_saveButton, &QPushButton::clicked, this, &C_Name_Edit::slot_edit_printername);
    connect(m_cancelButton, &QPushButton::clicked, this, &C_Name_Edit::slot_cancel_edit);
}

C_Name_Edit::~C_Name_Edit() {
    WidgetTime::KillTimer(this, m_timerId);
}

QString C_Name_Edit::Text() const {
    return m_nameLabel->text();
}

void C_Name_Edit::SetText(const QString& name) {
    m_nameLabel->setText(name);
}

void C_Name_Edit::SetEditing(bool editing) {
    // Without this return a repeated SetEditing(true) would overwrite what the user has typed with
    // the label's text.
    if (editing == m_editing)
        return;
    m_editing = editing;
    if (editing) {
        m_lineEdit->setText(m_nameLabel->text());
        // Read while the label is still laid out: a label 120 pixels wide gives a line edit of
        // 200.
        m_lineEdit->setFixedWidth(m_nameLabel->width() + 80);
        m_nameLabel->hide();
        m_editButton->hide();
        m_lineEdit->show();
        m_saveButton->show();
        m_cancelButton->show();
    } else {
        m_nameLabel->show();
        m_editButton->show();
        m_lineEdit->hide();
        m_saveButton->hide();
        m_cancelButton->hide();
    }
}

// Lasts until editing next ends, when SetEditing(false) shows the button again.
void C_Name_Edit::HideEditButton() {
    m_editButton->hide();
}

void C_Name_Edit::slot_start_edit() {
    if (!m_editing)
        SetEditing(true);
}

void C_Name_Edit::slot_cancel_edit() {
    SetEditing(false);
}

// Editing ends even when Commit refuses the text; the label then still shows the old name.
void C_Name_Edit::slot_edit_printername() {
    if (!m_editing)
        return;
    Commit();
    SetEditing(false);
}

bool C_Name_Edit::Commit() {
    const QString newName = m_lineEdit->text();
    // The text is not trimmed, so a single space passes as a name.
    if (newName.isEmpty() || newName.size() > kMaxNameLength)
        return false;
    const QString oldName = m_nameLabel->text();
    if (newName == oldName)
        return false;

    // The label, the indicator and the timer are all set before the signal. A directly connected
    // slot can then read the new name through Text() and call slot_stop_busy at once; with the
    // signal first, that stop would come before the start and the indicator would keep turning.
    m_nameLabel->setText(newName);
    m_editButton->hide();
    m_saveButton->hide();
    m_busyIndicator->SetState(5);
    m_busyIndicator->show();
    // One indicator, one timer: a second save while it turns keeps the running one.
    if (m_timerId == 0)
        m_timerId = WidgetTime::StartTimer(this, 200);

    emit signal_edit_name(oldName, newName);
    return true;
}

void C_Name_Edit::slot_stop_busy() {
    WidgetTime::KillTimer(this, m_timerId);
    // Zero means no timer runs, which lets the next Commit start one.
    m_timerId = 0;
    m_frame = 0;
    m_busyIndicator->hide();
}

void C_Name_Edit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timerId)
        return;
    // States run from 1 to 5: frame 4 shows state 5 and leaves 5 behind, and the next tick wraps
    // to 0 and shows state 1.
    if (m_frame > 4)
        m_frame = 0;
    m_busyIndicator->SetState(m_frame + 1);
    ++m_frame;
}
