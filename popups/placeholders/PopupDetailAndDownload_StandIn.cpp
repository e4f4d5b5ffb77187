/*
 * Fixes the placeholder's key and size, and turns both kinds of detail request into one text for
 * ShowArgs, so GetArgs does not change with them.
 */
#include "PopupDetailAndDownload_StandIn.h"

PopupDetailAndDownload_StandIn::PopupDetailAndDownload_StandIn(QWidget* container)
    : PopupPlaceholderForm(QStringLiteral("PopupDetailAndDownload"), QSize(782, 651), container) {}

void PopupDetailAndDownload_StandIn::ShowDetailImage(QString bigPictureUrl, QString name) {
    ShowArgs(name + QLatin1Char('\n') + bigPictureUrl);
}

void PopupDetailAndDownload_StandIn::ShowItem(ShowItemDataModel item) {
    ShowArgs(QStringLiteral("%1 (%2)").arg(item.GetName()).arg(item.GetId()));
}
