/*
 * Limits what pages hand to published objects. A gate asks its admit function about the length of
 * each call and passes on only what is admitted; a budget that fills with time and is spent by
 * size can decide that.
 */
#include "PageCallGate.h"
#include "IF_WebPages.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <utility>

PageCallBudget::PageCallBudget() : m_left(IF_WebPages::kMaxPageCallBurst) {
    m_filled.start();
}

void PageCallBudget::Fill() {
    const qint64 ms = m_filled.restart();
    m_left = std::min<double>(IF_WebPages::kMaxPageCallBurst,
                              m_left + double(ms) * IF_WebPages::kMaxPageCallCharactersPerSecond / 1000);
}

bool PageCallBudget::Spend(qint64 size) {
    Fill();
    // A refused call takes nothing, so a shorter one may still pass.
    if (double(size) > m_left)
        return false;
    m_left -= double(size);
    return true;
}

int PageCallBudget::MsUntilFull() {
    Fill();
    const double missing = IF_WebPages::kMaxPageCallBurst - m_left;
    // Rounded up, so the wait is not too short: 0.2 ms gives 1.
    return int(std::ceil(missing * 1000 / IF_WebPages::kMaxPageCallCharactersPerSecond));
}

PageCallGate::PageCallGate(std::function<bool(int length)> admit, QObject* parent)
    : QObject(parent), m_admit(std::move(admit)) {}

QString PageCallGate::WebUIBridgeCall(QString command) {
    // The target is checked first, so a call to a deleted object spends nothing.
    if (!m_target || !m_admit || !m_admit(int(command.size())))
        return QString();
    QString answer;
    QMetaObject::invokeMethod(m_target, "WebUIBridgeCall", Qt::DirectConnection, Q_RETURN_ARG(QString, answer),
                              Q_ARG(QString, command));
    return answer;
}
