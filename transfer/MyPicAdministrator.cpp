/*
 * Fills the base class's queue at start from what lies on disk. LoadCurrentQueue() scans the image
 * folder tree, sorts the finds by modification time, queues the first kKeptPictures paths and
 * deletes the surplus files at once, without passing them through the base's delete list.
 */
#include "MyPicAdministrator.h"

#include "LogWriter.h"
#include "ZB_Stting.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

void MyPicAdministrator::ScanImages(const QString& folder, QStringList& pictures) {
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // A linked folder may lead outside the cache or back into it: only real sub-folders are walked.
            if (!entry.isSymLink())
                ScanImages(entry.filePath(), pictures);
            continue;
        }
        const QString suffix = entry.completeSuffix();
        // The match is case-sensitive and covers everything after the first dot of the name:
        // "a.png.tmp" has the suffix "png.tmp" and is collected, "a.PNG" is not.
        if (suffix.contains(QLatin1String("png")) || suffix.contains(QLatin1String("jpg")))
            pictures.append(entry.absoluteFilePath());
    }
}

bool MyPicAdministrator::IsModifiedLater(const QString& first, const QString& second) {
    return QFileInfo(first).lastModified() > QFileInfo(second).lastModified();
}

void MyPicAdministrator::LoadCurrentQueue() {
    QStringList pictures;
    ScanImages(ZB_Stting().imagesDir, pictures);
    LogWriter::Instance()->Write(
        QStringLiteral("MyPicAdministrator::LoadCurrentQueue().size()=%1").arg(pictures.size()), 0);

    // Newest first; each file's time is read once.
    QList<QPair<QDateTime, QString>> dated;
    dated.reserve(pictures.size());
    for (const QString& path : std::as_const(pictures))
        dated.append({QFileInfo(path).lastModified(), path});
    // Comparing stored times keeps the order consistent even if a file changes during the sort;
    // equal times stay in scan order.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    // With 1003 pictures, indexes 0 to 999 are queued and 1000 to 1002 deleted.
    for (qsizetype i = 0; i < dated.size(); ++i) {
        if (i < kKeptPictures)
            EnqueuePath(dated.at(i).second);
        else
            DeleteOnePic(dated.at(i).second);
    }
}
