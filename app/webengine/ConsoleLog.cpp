/*
 * Add writes a message at once or raises a counter and starts the one-shot timer; the timeout or
 * the destructor has WriteCounts turn the counters into lines.
 */
#include "ConsoleLog.h"

#include <utility>

ConsoleLog::ConsoleLog(Write write, QObject* parent) : QObject(parent), m_write(std::move(write)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kCountDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &ConsoleLog::WriteCounts);
}

ConsoleLog::~ConsoleLog() {
    WriteCounts();
}

void ConsoleLog::Put(const QString& line) {
    if (m_write)
        m_write(line);
}

void ConsoleLog::Add(const QString& message) {
    QString text = message.left(kMaxLength);
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    auto known = m_repeats.find(text);
    if (known != m_repeats.end()) {
        ++*known;
    } else if (m_repeats.size() < kMaxMessages) {
        m_repeats.insert(text, 0);
        Put(QStringLiteral("js: ") + text);
        return;
    } else {
        // Its text is not kept, so the same message coming three times here adds 3.
        ++m_unwritten;
    }
    // Not restarted while it runs, or steady repeats could put the counts off without end.
    if (!m_timer.isActive())
        m_timer.start();
}

void ConsoleLog::WriteCounts() {
    m_timer.stop();
    for (auto it = m_repeats.begin(); it != m_repeats.end(); ++it) {
        if (it.value() == 0)
            continue;
        // One arg call fills both places, so a "%2" inside the message stays as it is.
        Put(QStringLiteral("js: %1 (%2 more times)").arg(it.key(), QString::number(it.value())));
        it.value() = 0;
    }
    if (m_unwritten > 0) {
        Put(QStringLiteral("js: %1 more console messages not written").arg(m_unwritten));
        m_unwritten = 0;
    }
}
