/*
 * Switches one text between a disabled view and an editor with two buttons. m_text holds the text
 * last set or saved and the editor holds the draft: saving copies the draft to m_text and emits
 * it, cancelling copies m_text back. A press and release on the widget emits clicked(), which its
 * own slot turns into a change of mode through SetEditing. The length limit works by correcting
 * the editor after a change, and only once SetSizes has connected it.
 */
#include "MyQLineEdit_Switchable.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

MyQLineEdit_Switchable::MyQLineEdit_Switchable(QWidget* parent) : QWidget(parent) {
    InitThisUI();
}

MyQLineEdit_Switchable::MyQLineEdit_Switchable(const QString& pictureFolder, int buttonStateCount,
                                               QWidget* parent)
    : QWidget(parent), m_pictureFolder(pictureFolder), m_buttonStateCount(buttonStateCount) {
    InitThisUI();
}

void MyQLineEdit_Switchable::InitThisUI() {
    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_saveButton = new My_button(m_buttonStateCount, this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->SetImageFile(m_pictureFolder + QStringLiteral("btn_ok.png"));
    m_saveButton->SetToolTipText(QStringLiteral("保存"));
    m_cancelButton = new My_button(m_buttonStateCount, this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->SetImageFile(m_pictureFolder + QStringLiteral("btn_cancel.png"));
    m_cancelButton->SetToolTipText(QStringLiteral("取消"));

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_layout->setColumnStretch(0, 1);
    for (int c = 1; c <= 3; ++c)
        m_layout->setColumnStretch(c, 0);
    // Column 2 holds no widget: it is a 5-pixel gap between the two buttons.
    m_layout->setColumnMinimumWidth(2, 5);
    m_layout->addWidget(m_editor, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addWidget(m_saveButton, 0, 1, Qt::AlignCenter);
    m_layout->addWidget(m_cancelButton, 0, 3, Qt::AlignCenter);

    connect(m_saveButton, &My_button::clicked, this, &MyQLineEdit_Switchable::slot_mbtn_editer_clicked);
    connect(m_cancelButton, &My_button::clicked, this,
            &MyQLineEdit_Switchable::slot_mbtn_editer_cancel_clicked);
    connect(this, &MyQLineEdit_Switchable::clicked, this, &MyQLineEdit_Switchable::slot_this_clicked);
}

void MyQLineEdit_Switchable::SetEditing(bool on) {
    m_editing = on;
    if (on) {
        m_editor->setEnabled(true);
        m_editor->setStyleSheet(m_editStyle);
        m_saveButton->show();
        m_cancelButton->show();
        setToolTip(QString());
    } else {
        // Disabled, the editor lets clicks through to this widget, which starts editing.
        m_editor->setEnabled(false);
        m_editor->setStyleSheet(m_viewStyle);
        m_saveButton->hide();
        m_cancelButton->hide();
        setToolTip(m_readOnly ? QString() : QStringLiteral("鼠标点击修改"));
    }
}

void MyQLineEdit_Switchable::SetText(const QString& text) {
    m_text = text;
    m_editor->setPlainText(text);
}

// Only stores the sheets; they reach the editor at the next SetEditing.
void MyQLineEdit_Switchable::SetStyles(const QString& editStyle, const QString& viewStyle) {
    m_editStyle = editStyle;
    m_viewStyle = viewStyle;
}

void MyQLineEdit_Switchable::SetSizes(int width, int height, int extraWidth, int maxLength) {
    setFixedSize(width + extraWidth, height);
    m_editor->setFixedSize(width, height);
    m_maxLength = maxLength;
    // UniqueConnection keeps a repeated SetSizes from connecting the slot twice.
    connect(m_editor, &QTextEdit::textChanged, this, &MyQLineEdit_Switchable::slot_this_txt_changed,
            Qt::UniqueConnection);
}

void MyQLineEdit_Switchable::SetWrap(bool on) {
    if (on) {
        m_editor->setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        // In FixedColumnWidth mode this number counts characters, not pixels.
        m_editor->setLineWrapColumnOrWidth(1500);
        m_editor->setLineWrapMode(QTextEdit::FixedColumnWidth);
    }
}

void MyQLineEdit_Switchable::SetReadOnlyHint(bool on) {
    m_readOnly = on;
    // Leaves edit mode for either value of on. SetEditing picks the tool tip from m_readOnly, so
    // the flag is set first.
    SetEditing(false);
}

void MyQLineEdit_Switchable::slot_this_txt_changed() {
    QString text = m_editor->toPlainText();
    // With a limit of 10, a text of 13 and the cursor at 8, the surplus is 3: characters 5 to 7 go
    // and the cursor returns to 5. With the cursor at 1, the first 10 characters stay and so does
    // the cursor.
    const int surplus = text.size() - m_maxLength;
    if (surplus <= 0)
        return;
    // What was just typed or pasted stands right before the cursor. A text put in from code leaves the
    // cursor at its start; then its end is cut instead.
    const int cursorPos = m_editor->textCursor().position();
    int keptCursor;
    if (cursorPos >= surplus) {
        text.remove(cursorPos - surplus, surplus);
        keptCursor = cursorPos - surplus;
    } else {
        text.truncate(m_maxLength);
        keptCursor = std::min(cursorPos, m_maxLength);
    }
    // This emits textChanged and enters the slot again; the text now fits, so the inner call
    // returns at once. It also resets the cursor, which is why the position is restored
    // afterwards.
    m_editor->setPlainText(text);
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(keptCursor);
    m_editor->setTextCursor(cursor);
}

void MyQLineEdit_Switchable::slot_mbtn_editer_clicked() {
    const QString edited = m_editor->toPlainText();
    // An unchanged draft emits nothing; edit mode stays on either way.
    if (edited == m_text)
        return;
    m_text = edited;
    emit signal_this_txt_changed(m_text);
}

void MyQLineEdit_Switchable::slot_mbtn_editer_cancel_clicked() {
    m_editor->setPlainText(m_text);
}

void MyQLineEdit_Switchable::slot_this_clicked() {
    if (m_readOnly)
        return;
    // Still the old mode here: on the way out of editing, the unsaved draft is replaced by m_text.
    if (m_editing)
        m_editor->setPlainText(m_text);
    m_editing = !m_editing;
    SetEditing(m_editing);
}

void MyQLineEdit_Switchable::enterEvent(QEnterEvent* event) {}

void MyQLineEdit_Switchable::leaveEvent(QEvent* event) {}

void MyQLineEdit_Switchable::mousePressEvent(QMouseEvent* event) {
    // Ignoring the event lets the parent widget see it as well.
    event->ignore();
    m_pressed = true;
}

void MyQLineEdit_Switchable::mouseReleaseEvent(QMouseEvent* event) {
    event->ignore();
    if (m_pressed)
        emit clicked();
    m_pressed = false;
}
