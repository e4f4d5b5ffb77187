// The import of a downloaded UE4 package into the user's UE4 project.
#include "UiDownloadItem_UE4.h"

#include "FileHelpers.h"
#include "FileUtility.h"
#include "IF_UiNotifier.h"
#include "UnpackFolder.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QUdpSocket>

#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <sstream>

namespace {

// A description is a few kilobytes; a bigger file is no description.
constexpr qint64 kMaxDescriptionBytes = 4 * 1024 * 1024;
// Shown for a description that does not parse, one without its main object, and a target outside
// the Content folder.
const QString kDataError = QStringLiteral("模型数据错误,导入到虚拟空间失败,请核查");

// The models whose import runs; a second click on one of them waits for nothing and does nothing.
QMutex g_runningMutex;
QSet<int> g_running;

// Holds one model id in g_running for as long as the object lives, so every way out of the import
// gives the id back. The lock covers only the lookup and the change of the set, so imports of
// different models can run side by side.
class RunningImport {
public:
    explicit RunningImport(int id) : m_id(id) {
        QMutexLocker lock(&g_runningMutex);
        // Test and insert share one lock; apart, two workers could both find the id free and both
        // claim it.
        m_claimed = !g_running.contains(id);
        if (m_claimed)
            g_running.insert(id);
    }
    ~RunningImport() {
        // A refused object must leave the set alone: the id in it belongs to the import still
        // running, and removing it would let another one start beside that.
        if (!m_claimed)
            return;
        QMutexLocker lock(&g_runningMutex);
        g_running.remove(m_id);
    }
    bool Claimed() const { return m_claimed; }

private:
    int m_id;
    bool m_claimed = false;
};

void Tip(const QString& text) {
    UiNotify::ShowCollectionTip(text);
}

// Empty for a missing key and for a value that is not a string. The object test comes first
// because jsoncpp raises an error when a string key is looked up in an array or a plain value.
QString Text(const Json::Value& object, const char* key) {
    if (!object.isObject())
        return QString();
    const Json::Value& value = object[key];
    return value.isString() ? QString::fromStdString(value.asString()) : QString();
}

// isInt also refuses whole numbers beyond the int range, so 3000000000 reads as 0, just as a
// missing key or a text does.
int Number(const Json::Value& object, const char* key) {
    if (!object.isObject())
        return 0;
    const Json::Value& value = object[key];
    return value.isInt() ? value.asInt() : 0;
}

// Lets callers loop without testing: a missing or wrongly typed list is an empty one. The result
// is a reference, so the empty value is static; a local one would be gone before the loop began.
const Json::Value& Array(const Json::Value& object, const char* key) {
    static const Json::Value empty(Json::arrayValue);
    if (!object.isObject() || !object[key].isArray())
        return empty;
    return object[key];
}

// Cuts at the first dot and drops the folders: "mesh/chair.v2.fbx" gives "chair".
QString Base(const QString& path) {
    return QFileInfo(path).baseName();
}

// Drops the folders but keeps the dots: "Shared/Tex/wood.v2" gives "wood.v2".
QString Name(const QString& path) {
    return QFileInfo(path).fileName();
}

// The last "desc.txt" below the unpacked folder; empty when there is none.
QString FindDescription(const QString& folder) {
    QString found;
    QDirIterator it(folder, {QStringLiteral("*.txt")}, QDir::Files | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The "*.txt" filter ignores case but this comparison does not, so "Desc.txt" is passed
        // over.
        if (it.fileName() == QLatin1String("desc.txt"))
            found = file;
    }
    return found;
}

// Accepts only a non-empty array whose first element is an object; the import takes its values
// from that element alone.
bool ParseDescription(const QByteArray& text, Json::Value& root) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.constData(), text.constData() + text.size(), &root, &errors) &&
           root.isArray() && root.size() > 0 && root[0].isObject();
}

// The files to copy, by source path (a later entry of the same source replaces the earlier one). A target
// that would leave the Content folder makes the whole list void.
class CopyList {
public:
    explicit CopyList(QString contentFolder) : m_content(std::move(contentFolder)) {}

    // Copies source to the path relative to the Content folder.
    void Add(const QString& source, const QString& relativeTarget) {
        // The flag never goes back to false, so one bad target refuses the list however many good
        // ones follow.
        const QString target = LocalPathUnderRoot(m_content, relativeTarget);
        if (target.isEmpty())
            m_void = true;
        else
            m_entries.insert(source, target);
    }
    bool IsVoid() const { return m_void; }
    const QMap<QString, QString>& Entries() const { return m_entries; }

private:
    QString m_content;
    QMap<QString, QString> m_entries;
    bool m_void = false;
};

} // namespace

// The setting names the program folder, and the Content folder is derived from it. A first line
// "cont_path=D:/Proj/Binaries/Win32/" read by the fallback loses ten characters and becomes
// "D:/Proj/Content/". The replacement matches forward slashes and this exact case only; any other
// value is kept and must itself be an existing absolute folder.
QString UiDownloadItem_UE4::ContentFolder() {
    const QString ini = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                        QStringLiteral("/KIV/KIV_vr.ini");
    QString value = QSettings(ini, QSettings::IniFormat).value(QStringLiteral("cont_path")).toString();
    if (value.isEmpty()) {
        // The key with its equals sign is ten characters long.
        QFile file(ini);
        if (file.open(QIODevice::ReadOnly))
            value = QString::fromUtf8(file.readLine(64 * 1024)).trimmed().mid(10);
    }
    value.replace(QStringLiteral("/Binaries/Win32/"), QStringLiteral("/Content/"));
    // A relative folder would put the files wherever the client happens to run.
    if (value.isEmpty() || !QDir::isAbsolutePath(value) || !QFileInfo(value).isDir())
        return QString();
    return QDir::cleanPath(value) + QLatin1Char('/');
}

// For type 3 and class flag 0 the text is
// [{"desc_file":"kiv_downloads/3/42/desc.txt","type":3},"class_flag":0]. That is not valid JSON,
// so QJsonDocument cannot build it whole; the pair is made as an object of its own and loses its
// braces.
QByteArray UiDownloadItem_UE4::Datagram(const QString& descriptionPath, int type, int classFlag) {
    // The UE4 side reads exactly this shape: the class pair stands inside the array but outside the object.
    const QByteArray object = QJsonDocument(QJsonObject{{QStringLiteral("desc_file"), descriptionPath},
                                                        {QStringLiteral("type"), type}})
                                  .toJson(QJsonDocument::Compact);
    const QByteArray classObject =
        QJsonDocument(QJsonObject{{QStringLiteral("class_flag"), classFlag}}).toJson(QJsonDocument::Compact);
    const QByteArray classPair = classObject.mid(1, classObject.size() - 2);
    return QString::fromUtf8("[" + object + "," + classPair + "]").toLocal8Bit();
}

// Works in three stages: unpack and find the description, build and check the full list of
// targets, then copy and report. The Content folder is not written to before the last stage, so an
// earlier return leaves the project as it was.
bool UiDownloadItem_UE4::ImportModelToUE4(int id, QString packagePath) {
    Tip(QStringLiteral("正在导入到虚拟空间,请稍等。"));
    const RunningImport running(id);
    if (!running.Claimed())
        return false;
    const QFileInfo package(packagePath);
    if (!package.isFile() || package.suffix().toLower() != QLatin1String("zip"))
        return false;

    // Unpack beside the package; only a folder inside the download folder is replaced.
    const QString unpacked = UnpackFolder::Of(packagePath);
    if (unpacked.isEmpty() || !UnpackFolder::InsideDownloadFolder(unpacked))
        return false;
    if (QFileInfo::exists(unpacked) && !UnpackFolder::RemoveFolder(unpacked))
        return false;
    if (!UnpackFolder::ExtractZip(packagePath, unpacked)) {
        UnpackFolder::RemoveFolder(unpacked);
        return false;
    }

    const QString description = FindDescription(unpacked);
    if (description.isEmpty())
        return false;
    // The description may lie in a subfolder of the unpacked tree; the files it names are looked
    // for beside it, not at the top.
    const QString packageFolder = QFileInfo(description).absolutePath() + QLatin1Char('/');
    QFile descriptionFile(packageFolder + QStringLiteral("desc.txt"));
    if (!descriptionFile.exists() || descriptionFile.size() > kMaxDescriptionBytes)
        return false;
    if (!descriptionFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "Can't open the file!";
        return false;
    }
    const QByteArray text = descriptionFile.readAll();
    descriptionFile.close();
    qDebug() << text;

    const QString content = ContentFolder();
    if (content.isEmpty()) {
        Tip(QStringLiteral("未找到虚拟空间的工程目录(cont_path),导入到虚拟空间失败,请核查"));
        return false;
    }

    Json::Value root;
    if (!ParseDescription(text, root)) {
        Tip(kDataError);
        return false;
    }
    // A reference into root, so the ids set below also reach the description that is written out
    // from root later.
    Json::Value& object = root[0];
    object["id"] = id;
    const int type = Number(object, "type");
    const int classFlag = object.isMember("class_flag") ? Number(object, "class_flag") : 0;
    // Type 3 and id 42 give "kiv_downloads/3/42/", or "kiv_materials/3/42/" when the class flag is
    // 1.
    const QString relative =
        QStringLiteral("%1/%2/%3/")
            .arg(classFlag == 1 ? QStringLiteral("kiv_materials") : QStringLiteral("kiv_downloads"))
            .arg(type)
            .arg(id);
    Json::Value& main = object[classFlag == 1 ? "material" : "mesh"];
    if (!main.isObject()) {
        Tip(kDataError);
        return false;
    }
    // Id 42 gives 421. Widening to 64 bits first keeps the product of a large id from overflowing
    // int.
    main["id"] = Json::Int64(id) * 10 + 1;

    CopyList copies(content);
    const QString asset = QStringLiteral(".uasset");
    // Source and target both use the bare base name, so "mesh/chair.fbx" is taken from
    // "chair.uasset" beside the description and lands directly in the model's own folder.
    auto addAsset = [&](const QString& file) {
        copies.Add(packageFolder + Base(file) + asset, relative + Base(file) + asset);
    };
    const QString mainFile = Text(main, "file");
    addAsset(mainFile);
    const QString mainSource = packageFolder + Base(mainFile) + asset;
    const QString mainTarget = LocalPathUnderRoot(content, relative + Base(mainFile) + asset);
    // Only the main asset decides whether the model counts as present; the other files are not
    // compared. The result is false here too, since nothing was imported.
    if (IsSameSizeFile(mainSource, mainTarget)) {
        Tip(QStringLiteral("该模型已经在虚拟空间存在了，不再重复导入。"));
        UnpackFolder::RemoveFolder(packageFolder);
        return false;
    }
    addAsset(Text(main, "icon"));
    // With class flag 1 "material" is the main object itself; otherwise it holds the materials of
    // the mesh, whose icons and paths are optional and skipped when empty.
    if (classFlag != 1) {
        for (const Json::Value& material : Array(object["material"], "mat_data")) {
            if (!Text(material, "mat_icon").isEmpty())
                addAsset(Text(material, "mat_icon"));
            for (const Json::Value& path : Array(material, "path_list")) {
                if (!Text(path, "mat_path").isEmpty())
                    addAsset(Text(path, "mat_path"));
            }
        }
    }
    if (!Text(object, "descript").isEmpty())
        addAsset(Text(object, "descript"));
    // These entries name their own place below the Content folder, outside the model's folder:
    // "Shared/Tex/wood" is copied from "wood.uasset" to "Shared/Tex/wood.uasset". The path comes
    // from the description, which is why the list checks each target.
    for (const char* list : {"mat", "tex"}) {
        for (const Json::Value& entry : Array(object, list)) {
            const QString file = Text(entry, "file");
            copies.Add(packageFolder + Name(file) + asset, file + asset);
        }
    }
    const QString targetFolder = LocalPathUnderRoot(content, relative);
    // Last check before anything is written to the project, so a refused list leaves no partial
    // import.
    if (copies.IsVoid() || targetFolder.isEmpty()) {
        Tip(kDataError);
        return false;
    }

    bool copied = true;
    if (classFlag != 1 && QFileInfo(packageFolder + QStringLiteral("combo_files")).isDir()) {
        QDir().mkpath(targetFolder);
        copied = CopyDirectory(packageFolder + QStringLiteral("combo_files"), targetFolder, false);
    }
    QMap<QString, QString> entries = copies.Entries();
    QFile written(packageFolder + QStringLiteral("tmp_desc.txt"));
    if (written.open(QIODevice::WriteOnly | QIODevice::Text)) {
        // The temporary stream flushes when this statement ends, so the text is in the file before
        // close().
        QTextStream(&written) << QString::fromStdString(root.toStyledString());
        written.close();
        entries.insert(written.fileName(), targetFolder + QStringLiteral("/desc.txt"));
    }
    // QFile::copy does not replace an existing target, so a file already there counts as a failed
    // copy. The loop goes on after a failure, and what was copied stays.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        QDir().mkpath(QFileInfo(it.value()).absolutePath());
        if (!QFile::copy(it.key(), it.value())) {
            qDebug() << "copy error:" << it.value();
            copied = false;
        }
    }
    // The sources lie in this folder, so it goes only after the loop, and before the result is
    // judged so that both outcomes clean up.
    UnpackFolder::RemoveFolder(packageFolder);
    if (!copied) {
        // The UE4 application is told only of a package that arrived whole.
        Tip(QStringLiteral("部分文件未能复制,导入到虚拟空间失败,请核查"));
        return false;
    }

    const QByteArray datagram = Datagram(relative + QStringLiteral("desc.txt"), type, classFlag);
    QUdpSocket socket;
    // UDP gives no acknowledgement: the success tip and true do not show that the application
    // received the datagram.
    socket.writeDatagram(datagram, QHostAddress::LocalHost, kUe4Port);
    qDebug() << "ue4_Caller::CallMainProcess()=" << datagram;
    Tip(QStringLiteral("成功导入到虚拟空间,类型%1").arg(type));
    return true;
}
