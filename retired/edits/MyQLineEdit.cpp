/*
 * Lays a child label over the edit and switches it in the focus handlers, after QLineEdit has
 * handled the event.
 */
#include "MyQLineEdit.h"

#include <QLabel>

MyQLineEdit::MyQLineEdit(QWidget* parent) : QLineEdit(parent) {
    m_placeholder = new QLabel(this);
    m_placeholder->setObjectName(QStringLiteral("placeholder"));
    m_placeholder->setStyleSheet(QStringLiteral("color:rgb(92,92,92)"));
    m_placeholder->setText(QStringLiteral("请输入想搜索的文字"));
    m_placeholder->setGeometry(10, 1, 120, 22);
}

void MyQLineEdit::SetPlaceholder(const QString& text) {
    m_placeholder->setText(text);
}

void MyQLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    m_placeholder->hide();
}

void MyQLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A single space counts as text, so the label then stays hidden.
    if (text().isEmpty())
        m_placeholder->show();
}
