/*
 * Compares each keyword with the last accepted one; a refusal changes neither m_keyword nor
 * m_time, so repeated tries do not prolong the wait.
 */
#include "KeywordRepeatGuard.h"
#include "LogWriter.h"
#include "WidgetTime.h"

KeywordRepeatGuard::KeywordRepeatGuard(int seconds) : m_seconds(seconds), m_time(WidgetTime::Now()) {}

bool KeywordRepeatGuard::Accept(const QString& keyword, const QString& caller) {
    const QDateTime now = WidgetTime::Now();
    // Strictly later: with 5 seconds and an accept at 12:00:00.000, the same keyword is still
    // refused at 12:00:05.000.
    if (keyword != m_keyword || m_time.addSecs(m_seconds) < now) {
        m_keyword = keyword;
        m_time = now;
        return true;
    }
    LogWriter::Instance()->Write(caller + QStringLiteral("-未执行"), 0);
    LogWriter::Instance()->Write(
        QStringLiteral("last_search_time_=%1,qq=%2").arg(m_time.toSecsSinceEpoch()).arg(now.toSecsSinceEpoch()), 0);
    return false;
}

void KeywordRepeatGuard::Restart() {
    m_time = WidgetTime::Now();
}
