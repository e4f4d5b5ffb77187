/*
 * Keeps the bare caption in m_caption and rebuilds the shown text from it on entering and leaving,
 * so underline tags never pile up. A release counts as a click only after a press remembered in
 * m_pressed.
 */
#include "C_TextButton.h"

#include <QMouseEvent>

C_TextButton::C_TextButton(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
}

void C_TextButton::SetText(const QString& text) {
    m_caption = text;
    setText(m_caption);
}

void C_TextButton::SetPlainText(const QString& text) {
    // Escaped text holds no tags, so Qt's automatic detection would take it for plain text and
    // show the entities themselves instead of the characters.
    setTextFormat(Qt::RichText);
    SetText(text.toHtmlEscaped());
}

void C_TextButton::SetId(int id) {
    m_id = id;
}

void C_TextButton::SetClickable(bool clickable) {
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void C_TextButton::enterEvent(QEnterEvent* event) {
    if (!m_clickable)
        return;
    emit mouseIn();
    setText(QStringLiteral("<u>") + m_caption + QStringLiteral("</u>"));
}

void C_TextButton::leaveEvent(QEvent* event) {
    if (!m_clickable)
        return;
    m_pressed = false;
    emit mouseOut();
    setText(m_caption);
}

void C_TextButton::mousePressEvent(QMouseEvent* event) {
    if (!m_clickable)
        return;
    m_pressed = true;
    emit dowm_clicked();
}

void C_TextButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_clickable || !m_pressed)
        return;
    emit clicked();
    emit Dclicked(m_id);
    m_pressed = false;
}
