#pragma once

#include "DataDriver.h"
#include "VoskMibSingleton.h"

#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QString>

#include <functional>

// The banners of the client's navigation area (display order to link) and the rule that shows the banner
// box at most once every three hours. Request code 500 refreshes the banners.
class HotNews_DataDriver : public DataDriver, public VoskMibSingleton<HotNews_DataDriver> {
public:
    // Replaces the banners with the service's list; true when it held at least one banner. A failed call
    // keeps the banners it had.
    bool ApiGetClientNavBanners();
    // The link shown at that display order; empty when there is none.
    QString GetBannerText(int order);
    // Remembers now as the time the banner box was last shown.
    void SaveShowTime();
    // True when no show time is stored or it lies more than three hours back.
    bool IsShowDue();

    // The clock the show time comes from (local time); null goes back to the system clock.
    using Clock = std::function<QDateTime()>;
    void SetClock(Clock clock);

private:
    friend class VoskMibSingleton<HotNews_DataDriver>;
    HotNews_DataDriver();
    QDateTime Now() const;

    QMap<int, QString> m_banners;
    QMutex m_mutex;
    Clock m_clock;
};
