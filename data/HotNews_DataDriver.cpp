/*
 * Swaps the fetched banner list into a map under the mutex, and measures the three-hour pause from
 * a time text that SaveShowTime stores and IsShowDue reads back.
 */
#include "HotNews_DataDriver.h"
#include "EndpointConstants.h"
#include "LocalStoreDataDriver.h"
#include "NoticeArrayReply.h"
#include "ReplyText.h"

#include <QMutexLocker>

#include <json/value.h>

namespace {
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int kShowIntervalSeconds = 3 * 60 * 60;
} // namespace

HotNews_DataDriver::HotNews_DataDriver() {
    QMutexLocker lock(&m_mutex);
    m_banners.clear();
}

bool HotNews_DataDriver::ApiGetClientNavBanners() {
    Json::Value list;
    // Asked before the lock is taken, so GetBannerText does not wait for the network exchange.
    if (!GetNoticeArray(*this, API_BANNER_CLIENT_NAV, true, list))
        return false;
    QMutexLocker lock(&m_mutex);
    m_banners.clear();
    // Of two banners with the same order the later one wins.
    for (const Json::Value& banner : list)
        m_banners.insert(ReplyText::IntOf(banner, "order"), ReplyText::TextOf(banner, "url"));
    // False for an empty list too, though the old banners are gone by then.
    return list.size() > 0;
}

QString HotNews_DataDriver::GetBannerText(int order) {
    QMutexLocker lock(&m_mutex);
    return m_banners.value(order);
}

void HotNews_DataDriver::SaveShowTime() {
    QString now = Now().toString(kTimeFormat);
    LocalStoreDataDriver::Instance()->LastTimeLoadHotNews(now, false);
}

bool HotNews_DataDriver::IsShowDue() {
    QString stored;
    LocalStoreDataDriver::Instance()->LastTimeLoadHotNews(stored, true);
    if (stored.isEmpty())
        return true;
    // A text that is no time reads as long ago.
    const QDateTime shown = QDateTime::fromString(stored, kTimeFormat);
    // Shown at 09:00:00, the box is not yet due at exactly 12:00:00, only after.
    return !shown.isValid() || shown.addSecs(kShowIntervalSeconds) < Now();
}

void HotNews_DataDriver::SetClock(Clock clock) {
    m_clock = std::move(clock);
}

QDateTime HotNews_DataDriver::Now() const {
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}
