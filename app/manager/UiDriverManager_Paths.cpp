// Local paths of pictures and model files, and the copy of a model file under the model's name for a drag.
#include "UiDriverManager.h"
#include "CommonDataDriver.h"
#include "FileHelpers.h"
#include "FileUtility.h"
#include "ModelDragCopies.h"
#include "ModelFileLocation.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The name's UTF-8 must leave room for " (<model id>) (<n>).<suffix>" within a file name of 255 bytes.
constexpr int kMaxNameBytes = 200;
// The names after "<name> (<id>)" a drag tries, "<name> (<id>) (2)" and on, before it hands over the
// downloaded file itself.
constexpr int kMaxNumberedNames = 9;

// The model's name (service data) as one file-name component (FileNameOfServiceText): leading dots and
// blanks go, and the length is capped. Empty when nothing but dots and blanks is left.
QString FileNameComponent(const QString& name) {
    QString component = FileNameOfServiceText(name);
    const auto dotOrBlank = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    qsizetype lead = 0;
    while (lead < component.size() && dotOrBlank(component.at(lead)))
        ++lead;
    component.remove(0, lead);
    while (component.toUtf8().size() > kMaxNameBytes) {
        component.chop(1);
        if (!component.isEmpty() && component.back().isHighSurrogate())
            component.chop(1);
    }
    // A joiner cut from what it joined would stand alone at the end, showing nothing.
    while (component.endsWith(QChar(0x200d)))
        component.chop(1);
    component = component.trimmed();
    return std::all_of(component.cbegin(), component.cend(), dotOrBlank) ? QString() : component;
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
    // A name that leaves nothing to show (blanks, dots, fillers) names the copy after the model's id, as
    // the drag hands over a copy all the same.
    QString name = FileNameComponent(item.GetName());
    if (name.isEmpty())
        name = QString::number(item.GetId());
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    const QString folder = source.absolutePath() + QLatin1Char('/');
    QStringList names;
    const QString named = folder + name + suffix;
    if (named != *path)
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
    return names.isEmpty() ? path : ModelDragCopies::Instance().ForDrag(path, names);
}

void UiDriverManager::RemoveItemFileCopies(ShowItemDataModel item) {
    QString path;
    const QStringList names = ItemFileNamesForDrag(item, &path);
    if (!names.isEmpty())
        ModelDragCopies::Instance().RemoveCopies(path, names);
}
