#include "IntPageSearchResultAlbum_RowItem.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "LogWriter.h"

#include <QStringList>

IntPageSearchResultAlbum_RowItem::IntPageSearchResultAlbum_RowItem(Father_Table_Flow_FastReload* ownerGrid, int unused)
    : IntPageCollectionsIndex_RowItem(ownerGrid, unused) {}

void IntPageSearchResultAlbum_RowItem::Slot_Action_Msg_Recv(QString action, QString args) {
    LogWriter::Instance()->Write(
        QStringLiteral("IntPageSearchResultAlbum_RowItem::Slot_Action_Msg_Recv %1 %2").arg(action, args), 0);
    IntPageCollectionsIndex_RowItem::Slot_Action_Msg_Recv(action, args);
    if (action != QLatin1String("AddAlbumCollection"))
        return;
    const QStringList parts = args.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts.at(1).toUInt() == 0)
        return;
    if (parts.at(0).toInt() == GetAlbumId()) {
        CollectionsCounter()->Toggle();
        SetCollected(parts.at(2).toUInt() == 0);
    }
}

void IntPageSearchResultAlbum_RowItem::enterEvent(QEnterEvent*) {}

void IntPageSearchResultAlbum_RowItem::leaveEvent(QEvent*) {}
