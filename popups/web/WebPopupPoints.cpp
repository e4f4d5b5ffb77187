/*
 * Turns a page's refresh command into a zero general poll interval on the driver manager.
 */
#include "WebPopupPoints.h"
#include "UiDriverManager.h"

namespace WebPopupPoints {

QString Answer(const QString& command) {
    if (command == QLatin1String("RefreshBonusPoints"))
        UiDriverManager::Instance()->SetGeneralPollInterval(0);
    return QString();
}

} // namespace WebPopupPoints
