/*
 * Connects the action's own triggered signal to a slot that emits it again with the string held at
 * that moment, so SetData affects later triggers only.
 */
#include "C_QAction.h"

C_QAction::C_QAction(const QString& text, const std::string& data, QObject* parent)
    : QAction(text, parent), m_data(data) {
    connect(this, &QAction::triggered, this, &C_QAction::triggered_slots);
}

std::string C_QAction::Data() const {
    return m_data;
}

void C_QAction::SetData(const std::string& data) {
    m_data = data;
}

void C_QAction::triggered_slots() {
    emit triggered_signals(m_data);
}
