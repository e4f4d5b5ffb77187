// Local paths of pictures and model files, and the copy of a model file under the model's name for a drag.
#include "UiDriverManager.h"
#include "CommonDataDriver.h"
#include "FileHelpers.h"
#include "FileUtility.h"
#include "Md5.h"
#include "ModelFileLocation.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The name's UTF-8 must leave room for " (<model id>).<suffix>" within a file name of 255 bytes.
constexpr int kMaxNameBytes = 200;

// The model's name (service data) as one file-name component (FileNameOfServiceText): leading dots go, and
// the length is capped. Empty when nothing usable is left.
QString FileNameComponent(const QString& name) {
    QString component = FileNameOfServiceText(name);
    qsizetype dots = 0;
    while (dots < component.size() && component.at(dots) == QLatin1Char('.'))
        ++dots;
    component.remove(0, dots);
    while (component.toUtf8().size() > kMaxNameBytes) {
        component.chop(1);
        if (!component.isEmpty() && component.back().isHighSurrogate())
            component.chop(1);
    }
    return component.trimmed().isEmpty() ? QString() : component;
}

// A file named as its model for a drag is another link of the downloaded file, made at once whatever its
// size. Where the folder's file system has no links, a file up to this size is copied; a larger one is
// dragged under its own name rather than copied or read on the GUI thread.
constexpr qint64 kMaxDragCopyBytes = 8 * 1024 * 1024;

// Gives source the name target. A file already there serves only when it is source itself (the link made
// for an earlier drag of this model) or, small enough to read at once, holds the same bytes: a copy made where
// links could not be. False when the target holds something else, or nothing could be made.
bool NameOrSame(const QString& source, const QString& target) {
    const QFileInfo existing(target);
    const qint64 size = QFileInfo(source).size();
    if (existing.exists() || existing.isSymLink()) {
        if (!existing.isFile() || existing.isSymLink())
            return false;
        if (IsSameFile(source, target))
            return true;
        return existing.size() == size && size <= kMaxDragCopyBytes && GetFileMd5(source) == GetFileMd5(target);
    }
    if (HardLinkFile(source, target))
        return true;
    return size <= kMaxDragCopyBytes && QFile::copy(source, target);
}

} // namespace

ZB_Stting* UiDriverManager::GetPathRecord() const {
    CommonDataDriver* driver = CommonDataDriver::Registered();
    return driver ? driver->GetSysSetting() : nullptr;
}

QString UiDriverManager::GetPicLocalPath(QString url) {
    return LocalPathOfUrl(CommonDataDriver::ThumbnailFolder(), url);
}

QString UiDriverManager::GetItemLocalPath(QString url) {
    return ModelFileLocation::LocalPath(url);
}

QString UiDriverManager::CopyItemFileAs(ShowItemDataModel item) {
    const QString path =
        item.GetType() == 2 ? GetPicLocalPath(item.GetThumbUrl()) : GetItemLocalPath(item.GetSkpFile());
    const QFileInfo source(path);
    if (path.isEmpty() || !source.isFile() || source.fileName() == item.GetName())
        return path;
    const QString name = FileNameComponent(item.GetName());
    if (name.isEmpty())
        return path;
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    const QString folder = source.absolutePath() + QLatin1Char('/');

    const QString named = folder + name + suffix;
    if (named == path)
        return path;
    if (NameOrSame(path, named))
        return named;
    // Another model of the same name holds that copy: this model's gets its id, and neither is overwritten.
    const QString withId = folder + name + QStringLiteral(" (%1)").arg(item.GetId()) + suffix;
    if (withId != path && NameOrSame(path, withId))
        return withId;
    return path;
}
