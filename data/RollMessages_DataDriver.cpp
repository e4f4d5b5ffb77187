/*
 * Keeps the ad-link messages in a map sorted by id and steps through them from m_currentId. A
 * refresh fetches and checks the list first, then replaces the map under the mutex, so a failed
 * call changes nothing. m_currentId survives the refresh: stepping searches for the nearest id
 * instead of expecting the current one to exist.
 */
#include "RollMessages_DataDriver.h"
#include "EndpointConstants.h"
#include "NoticeArrayReply.h"
#include "ReplyText.h"

#include <QMutexLocker>

#include <json/value.h>

#include <iterator>
#include <limits>

RollMessages_DataDriver::RollMessages_DataDriver() {
    QMutexLocker lock(&m_mutex);
    m_currentId = 0;
    m_messages.clear();
}

bool RollMessages_DataDriver::ApiGetAdLinks() {
    Json::Value list;
    if (!GetNoticeArray(*this, API_ADLINK_LIST_CLIENT, true, list))
        return false;
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
    for (const Json::Value& item : list) {
        Message message;
        message.insert(QStringLiteral("title"), ReplyText::TextOf(item, "title"));
        message.insert(QStringLiteral("url"), ReplyText::TextOf(item, "url"));
        // Entries that share an id leave only the last one, and an entry without a readable id is
        // stored under 0.
        m_messages.insert(ReplyText::IntOf(item, "id"), message);
    }
    return list.size() > 0;
}

// With ids 3, 7 and 9 and the current id 7, forward searches from 8 and takes 9; from 9 it finds
// nothing at 10 or above and returns to 3. Backward from 7 searches below 7 and takes 3, and from
// 3 it stays at 3.
void RollMessages_DataDriver::StepMessage(QString& title, QString& link, bool forward) {
    {
        QMutexLocker lock(&m_mutex);
        const QMap<int, Message>& messages = m_messages;
        if (!messages.isEmpty()) {
            QMap<int, Message>::const_iterator taken = messages.constEnd();
            // 64-bit steps: a current id at either end of int must not wrap.
            const qint64 current = m_currentId;
            if (forward) {
                const qint64 next = current + 1;
                if (next <= std::numeric_limits<int>::max())
                    taken = messages.lowerBound(int(next));
                if (taken == messages.constEnd())
                    taken = messages.lowerBound(0);
            } else {
                // The nearest id below the current one, as long as it is 1 or more; else the first message.
                const qint64 previous = current - 1;
                if (previous >= 1) {
                    // upperBound gives the first id above previous, so the entry before it is the
                    // largest id not above previous; at constBegin there is no such entry.
                    auto above = messages.upperBound(int(previous));
                    if (above != messages.constBegin() && std::prev(above).key() >= 1)
                        taken = std::prev(above);
                }
                if (taken == messages.constEnd())
                    taken = messages.constBegin();
            }
            if (taken != messages.constEnd()) {
                m_currentId = taken.key();
                title = taken.value().value(QStringLiteral("title"));
                link = taken.value().value(QStringLiteral("url"));
            }
        }
    }
    // A message without a title ends here too, but m_currentId has already moved to it, so the
    // next step goes on from there.
    if (title.isEmpty()) {
        title = WelcomeTitle();
        link = WelcomeLink();
    }
}

QMap<int, RollMessages_DataDriver::Message> RollMessages_DataDriver::CopyMessages() {
    QMutexLocker lock(&m_mutex);
    return m_messages;
}

QString RollMessages_DataDriver::WelcomeTitle() {
    return QStringLiteral("欢迎访问论坛");
}

QString RollMessages_DataDriver::WelcomeLink() {
    return QString::fromStdString(EndpointConstants::HostAddress(EndpointConstants::HostKey::Forum));
}
