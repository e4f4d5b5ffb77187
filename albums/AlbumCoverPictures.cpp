#include "AlbumCoverPictures.h"
#include "LogWriter.h"
#include "UiDriverManager.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloaderRole.h"

#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringList>

#include <algorithm>

namespace {

// A tile's picture keys hold 99 places per album (album id × 100 + place): a longer cover from the service
// would queue work without end and reach into the next album's keys.
constexpr int kMostPlaces = 99;

bool IsAbsoluteAddress(const QString& part) {
    return part.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
           part.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

} // namespace

AlbumCoverPictures::AlbumCoverPictures(QObject* owner, EmptyParts empty, const QString& name)
    : tile(owner), emptyParts(empty), logName(name) {}

void AlbumCoverPictures::Load(const QString& cover, const QString& mediaUrl, const TaskId& taskId,
                             const ShowFile& show) {
    QStringList parts = cover.split(QLatin1Char(','), emptyParts == EmptyParts::Skip ? Qt::SkipEmptyParts
                                                                                      : Qt::KeepEmptyParts);
    // Two or three pictures do not fill the mosaic: the first stands alone.
    if (parts.size() == 2 || parts.size() == 3)
        parts = parts.mid(0, 1);
    if (parts.size() > kMostPlaces) {
        LogWriter::Instance()->Write(
            QStringLiteral("%1 cover of %2 pictures, kept the first %3").arg(logName).arg(parts.size()).arg(kMostPlaces),
            2);
        parts = parts.mid(0, kMostPlaces);
    }
    count = int(parts.size());
    UiDriverManager* manager = UiDriverManager::Instance();
    QList<QPair<int, QPair<QString, QString>>> missing; // (place, (address, local file)) in place order
    for (int j = 0; j < parts.size(); ++j) {
        // A kept empty part names no picture; its place stays empty.
        if (parts.at(j).isEmpty())
            continue;
        const QString url = IsAbsoluteAddress(parts.at(j)) ? parts.at(j) : mediaUrl + parts.at(j);
        // The one rule for paths from service addresses: a refused address has no local file at all.
        const QString local = manager->GetPicLocalPath(url);
        if (local.isEmpty()) {
            LogWriter::Instance()->Write(QStringLiteral("%1 cover refused:%2").arg(logName, url), 2);
            continue;
        }
        if (QFileInfo(local).isFile())
            show(j + 1, local);
        else
            missing.append(qMakePair(j + 1, qMakePair(url, local)));
    }
    if (missing.isEmpty())
        return;
    downloader = UtilityDownloadManager::Instance()->GetLoopDownloader();
    if (!downloader)
        return;
    QObject::connect(downloader->Notifier(), SIGNAL(Signal_one_pic_download_finished(QString)), tile,
                     SLOT(Slot_head_pic_loaded(QString)), Qt::UniqueConnection);
    // The role's queueing wakes the downloader itself.
    for (const auto& picture : missing) {
        const int id = taskId(picture.first);
        pending.insert(picture.second.second, Awaited{picture.first, id, picture.second.first});
        downloader->AddTaskWithUrl(id, picture.second.first, false);
    }
}

int AlbumCoverPictures::Arrived(const QString& localPath) {
    return pending.take(localPath).place;
}

void AlbumCoverPictures::ToFront() {
    if (pending.isEmpty() || !downloader)
        return;
    QList<Awaited> awaited = pending.values();
    std::sort(awaited.begin(), awaited.end(), [](const Awaited& a, const Awaited& b) { return a.place < b.place; });
    // Each goes before all others: the last place first, so that the first ends at the head.
    for (auto it = awaited.crbegin(); it != awaited.crend(); ++it)
        downloader->AddTaskWithUrl(it->taskId, it->url, true);
}
