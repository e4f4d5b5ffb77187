// Local paths of pictures and model files, and the copy of a model file under the model's name for a drag.
#include "UiDriverManager.h"
#include "CommonDataDriver.h"
#include "FileHelpers.h"
#include "FileUtility.h"
#include "ModelDragCopies.h"
#include "ModelFileLocation.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The name's UTF-8 must leave room for " (<model id>) (<n>).<suffix>" within a file name of 255 bytes.
constexpr int kMaxNameBytes = 200;
// The names after "<name> (<id>)" a drag tries, "<name> (<id>) (2)" and on, before it hands over the
// downloaded file itself.
constexpr int kMaxNumberedNames = 9;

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

QStringList UiDriverManager::ItemFileNamesForDrag(const ShowItemDataModel& item, QString* path) {
    *path = item.GetType() == 2 ? GetPicLocalPath(item.GetThumbUrl()) : GetItemLocalPath(item.GetSkpFile());
    const QFileInfo source(*path);
    if (path->isEmpty() || !source.isFile() || source.fileName() == item.GetName())
        return {};
    const QString name = FileNameComponent(item.GetName());
    if (name.isEmpty())
        return {};
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    const QString folder = source.absolutePath() + QLatin1Char('/');
    QStringList names;
    const QString named = folder + name + suffix;
    if (named == *path)
        return {};
    names << named;
    // Another model of the same name holds that copy, or the user keeps a file (a link, a folder) there:
    // this model's gets its id, then a number, and nothing under a name is overwritten.
    const QString withId = folder + name + QStringLiteral(" (%1)").arg(item.GetId());
    for (int n = 1; n <= kMaxNumberedNames + 1; ++n) {
        const QString next = withId + (n == 1 ? QString() : QStringLiteral(" (%1)").arg(n)) + suffix;
        if (next != *path)
            names << next;
    }
    return names;
}

QString UiDriverManager::CopyItemFileAs(ShowItemDataModel item) {
    QString path;
    const QStringList names = ItemFileNamesForDrag(item, &path);
    ModelDragCopies& copies = ModelDragCopies::Instance();
    for (const QString& named : names) {
        switch (copies.StateOf(path, named)) {
        case ModelDragCopies::State::Ready:
            return named;
        case ModelDragCopies::State::Taken:
            continue;
        case ModelDragCopies::State::Making:
            return QString();
        case ModelDragCopies::State::None:
            copies.Make(path, named);
            return QString();
        case ModelDragCopies::State::Failed:
            return path;
        }
    }
    return path;
}

void UiDriverManager::RemoveItemFileCopies(ShowItemDataModel item) {
    QString path;
    const QStringList names = ItemFileNamesForDrag(item, &path);
    if (!names.isEmpty())
        ModelDragCopies::Instance().RemoveCopies(path, names);
}
