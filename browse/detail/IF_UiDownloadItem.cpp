#include "IF_UiDownloadItem.h"
#include "BrowseResources.h"
#include "DragExec.h"
#include "MAX_Caller.h"
#include "PathGlobals.h"
#include "UiDriverManager.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>

namespace {

// A typed MAXScript line ends at a control character; such a path is never handed to 3ds Max.
bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

} // namespace

IF_UiDownloadItem::IF_UiDownloadItem(QWidget* parent, int fileType)
    : QWidget(parent), ownerWidget(parent), fileType(fileType) {}

QString IF_UiDownloadItem::GetModelFileName() const {
    if (fileType == 1)
        return item.GetSkpFile();
    if (fileType == 2)
        return item.GetMaxFile();
    return item.GetUe4File();
}

bool IF_UiDownloadItem::HasFileForType() const {
    if (fileType == 1)
        return item.GetSkpDownloaded() != 0;
    if (fileType == 2)
        return item.GetMaxDownloaded() != 0;
    return item.GetUe4Downloaded() != 0;
}

void IF_UiDownloadItem::StartDragModel(QString localPath) {
    InitBrowseResources();
    // Only a SketchUp file travels as a file: a 3ds Max or UE4 drop on another program transfers nothing.
    auto* mime = new QMimeData;
    if (fileType == 1)
        mime->setUrls({QUrl::fromLocalFile(localPath)});
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(QPixmap(fileType == 1 ? QStringLiteral(":/images/kiv/main/icon_drag.png")
                                          : QStringLiteral(":/images/kiv/download_item/bg_max_file.png")));
    drag->setHotSpot(QPoint(3, 3));
    DragExec::Current()->Exec(drag, Qt::CopyAction, Qt::CopyAction);

    UiDriverManager* manager = UiDriverManager::Instance();
    if (fileType == 2 && manager->IsCursorOutsideMainWindow()) {
        // The script folder as a MAXScript string body: every "/" becomes two backslashes.
        QString scripts = g_AppDirPath + QStringLiteral("Scripts/max");
        scripts.replace(QLatin1Char('/'), QStringLiteral("\\\\"));
        if (!HasControlCharacter(localPath) && !HasControlCharacter(scripts))
            MAX_Caller::Instance()->AddModel(localPath, scripts, false);
    }
    manager->Slot_Upload_Record(fileType, item.GetId(), 2);
}
