#include "FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

bool DeleteDirectory(const QString& rawPath, bool keepFolder) {
    QString path = rawPath;
    path.replace(QChar(u'\\'), QChar(u'/'));
    // A final "/" would make the system look through a link; the link itself is what is asked about.
    while (path.size() > 1 && path.endsWith(QChar(u'/')))
        path.chop(1);
    if (path.isEmpty())
        return false;
    // The folder named may itself be a link (a model's or album's name chosen to match one): only the
    // link goes, never what it points to, and a folder kept is never reached through it.
    if (QFileInfo(path).isSymLink())
        return !keepFolder && QFile::remove(path);
    QDir dir(path);
    if (!dir.exists())
        return false;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A link to a folder is removed as a link: following it would empty a folder outside this tree.
        if (entry.isDir() && !entry.isSymLink()) {
            DeleteDirectory(entry.filePath(), false);
            dir.rmdir(entry.fileName());
        } else {
            dir.remove(entry.fileName());
        }
    }
    if (keepFolder)
        return true;
    const QString absolute = dir.absolutePath();
    return !QFileInfo::exists(absolute) || QDir().rmdir(absolute);
}

bool CopyDirectory(const QString& source, const QString& target, bool overwrite) {
    const QDir sourceDir(source);
    QDir targetDir(target);
    if (!targetDir.exists() && !QDir().mkdir(targetDir.absolutePath()))
        return false;
    const QFileInfoList entries = sourceDir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString destination = targetDir.filePath(entry.fileName());
        if (entry.isDir() && entry.isSymLink()) {
            // Copied as a link: following it could copy without end (a link to a folder above).
            if (overwrite && QFileInfo(destination).isSymLink())
                QFile::remove(destination);
            if (!QFile::link(entry.symLinkTarget(), destination))
                return false;
        } else if (entry.isDir()) {
            if (!CopyDirectory(entry.filePath(), destination, overwrite))
                return false;
        } else {
            if (overwrite && QFileInfo::exists(destination))
                targetDir.remove(entry.fileName());
            if (!QFile::copy(entry.filePath(), destination))
                return false;
        }
    }
    return true;
}

bool HardLinkFile(const QString& source, const QString& target) {
    return ::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0;
}

bool IsSameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}
