/*
 * Lays a label over a line edit and hides or shows it on three occasions: a text change, gaining
 * focus and losing focus. Each text change is also passed on to owners as signal_this_txt_changed,
 * after the label is updated.
 */
#include "MyQLineEdit_B.h"

#include <QLabel>

MyQLineEdit_B::MyQLineEdit_B(QWidget* parent) : QLineEdit(parent) {
    m_placeholder = new QLabel(this);
    m_placeholder->setObjectName(QStringLiteral("placeholder"));
    m_placeholder->setStyleSheet(QStringLiteral("color:rgb(92,92,92)"));
    m_placeholder->setText(QStringLiteral("请输入想搜索的文字"));
    m_placeholder->setGeometry(10, 1, 150, 28);
    connect(this, &QLineEdit::textChanged, this, &MyQLineEdit_B::slot_this_txt_changed);
}

void MyQLineEdit_B::SetPlaceholderLabel(const QString& text, const QString& styleSheet, const QRect& rect) {
    m_placeholder->setStyleSheet(styleSheet);
    m_placeholder->setText(text);
    m_placeholder->setGeometry(rect);
}

void MyQLineEdit_B::SetPlaceholder(const QString& text) {
    m_placeholder->setText(text);
}

void MyQLineEdit_B::slot_this_txt_changed(QString text) {
    // The parameter hides text(), hence this->. Text set from code without focus hides the label
    // too; emptying it brings the label back.
    m_placeholder->setVisible(this->text().isEmpty() && !hasFocus());
    emit signal_this_txt_changed(text);
}

void MyQLineEdit_B::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    m_placeholder->hide();
}

void MyQLineEdit_B::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (text().isEmpty())
        m_placeholder->show();
}
