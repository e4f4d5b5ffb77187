/*
 * Listens to broadcast action messages and changes the tile only for a successful collect answer
 * about its own album. The base sees a message after the album check but before the counter and
 * flag change.
 */
#include "IntPageIndexCollectionsAlbum_RowItem.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "LogWriter.h"

#include <QStringList>

IntPageIndexCollectionsAlbum_RowItem::IntPageIndexCollectionsAlbum_RowItem(Father_Table_Flow_FastReload* grid,
                                                                           int unused)
    : IntPageCollectionsIndex_RowItem(grid, unused) {}

void IntPageIndexCollectionsAlbum_RowItem::Slot_Action_Msg_Recv(QString action, QString args) {
    LogWriter::Instance()->Write(
        QStringLiteral("IntPageIndexCollectionsAlbum_RowItem::Slot_Action_Msg_Recv=%1,%2").arg(action, args), 0);
    // "12/1/0" gives album 12, success, now collected. Empty parts are dropped, so "12//0" has two
    // parts and is no collect answer.
    const QStringList parts = args.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool collectAnswer = action == QLatin1String("AddAlbumCollection") && parts.size() >= 3;
    // Two tiles may wait at once: each takes only the answer about its own album.
    if (collectAnswer && parts.at(0).toInt() != GetAlbumId())
        return;
    IntPageCollectionsIndex_RowItem::Slot_Action_Msg_Recv(action, args);
    if (!collectAnswer || parts.at(1).toUInt() == 0)
        return;
    CollectionsCounter()->Toggle();
    SetCollected(parts.at(2).toUInt() == 0);
}
