/*
 * Keeps a style state beside the button's picture and changes both together; only the constructor
 * without a hint connects the click that toggles them.
 */
#include "My_button_Style_A.h"

My_button_Style_A::My_button_Style_A(int stateCount, QWidget* parent)
    : My_button_Style_B(stateCount, parent), m_hint(QStringLiteral("请先开通文件仓库")) {
    connect(this, &My_button::clicked, this, &My_button_Style_A::slot_clicked);
}

My_button_Style_A::My_button_Style_A(const QString& hint, int stateCount, QWidget* parent)
    : My_button_Style_B(stateCount, parent), m_hint(hint) {}

void My_button_Style_A::SetStyleState(int s) {
    if (s == m_styleState)
        return;
    SetState(s);
    m_styleState = s;
}

void My_button_Style_A::slot_clicked() {
    // State 2 goes to 3, and 3 to 2; below 2 clicks change nothing.
    if (m_styleState > 1)
        SetStyleState(m_styleState == 3 ? 2 : 3);
}
