/*
 * Packs an Unreal Engine 4 asset, with the packages it refers to and its accompanying files, into
 * a zip archive with a thumbnail copy beside it. Build first reads the packages' name tables to
 * follow references, then plans which file is copied under which name, and only after these checks
 * creates a staging folder, fills it, writes desc.txt and compresses it. The scan results, the
 * copy plan and the output paths are members shared by these steps and reset at the start of
 * Build. A step that fails stores its message and removes what was produced so far, so the steps
 * can be chained by their bool results.
 */
#include "Ue4PackageBuilder.h"
#include "FileHelpers.h"
#include "StringConvert.h"
#include "Ue4StyledJson.h"
#include "FolderPaths.h"
#include "ZipWrap.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <json/reader.h>

#include <algorithm>

namespace {

// Only the head of a package holds its name table.
constexpr qint64 kScanBytes = 10000;
// The zip library's paths are bounded.
constexpr int kMaxZipPathLength = 1024;

// The placeholder takes one path, or several joined into one text when a whole folder was checked.
const QString kLinkOutError = QStringLiteral("链接指向打包目录之外，无法打包：%1");

// These are lowercase hexadecimal digits because they are searched for in the output of toHex();
// two digits stand for one byte, so lengths and offsets below count digits.
const QByteArray kTextureMarker = "546578747572653244000100000000";
const QByteArray kTextureMarker2 = "546578747572653244001b000000";
const QByteArray kReferenceMarker = "0000002f47616d652f";
const QByteArray kEndMarker = "00140000002f";

// The file name up to its first ".".
QString BaseName(const QString& path) {
    // Only "/" separates folders here. "D:/a/Rock.v2.uasset" gives "Rock", and an empty path gives
    // an empty name.
    return path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
}

// A package path below "/Game" made of plain names only: no empty, "." or ".." segment, no backslash, no
// control character.
bool IsPlainPackagePath(const QString& path) {
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    // The leading slash is cut off first, since it would yield an empty first segment and refuse
    // every path. "/Props/Chair" passes; "/", "/Props//Chair" and "/../Chair" do not.
    for (const QString& segment : path.mid(1).split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
        for (const QChar c : segment)
            if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\'))
                return false;
    }
    return true;
}

// The reference path that starts at hexadecimal position from: bytes up to the first zero byte.
QString DecodeReference(const QByteArray& hex, qsizetype from) {
    QByteArray bytes;
    // The bound i + 1 stops before an incomplete pair of digits. Text without a zero byte runs to
    // the end of the window: "41420043" gives "AB", "4142" gives "AB" as well.
    for (qsizetype i = from; i + 1 < hex.size(); i += 2) {
        const char byte = char(QByteArray::fromHex(hex.mid(i, 2)).at(0));
        if (byte == '\0')
            break;
        bytes.append(byte);
    }
    return FromLocal8Bit(bytes);
}

Json::Value Utf8(const QString& text) {
    return Json::Value(text.toStdString());
}

} // namespace

// The folder is later joined with "vr_tmp/" as plain text, so it must end with a separator.
Ue4PackageBuilder::Ue4PackageBuilder(const QString& dataFolder) : m_dataFolder(dataFolder) {}

// Splits at the first "/Content/": "D:/P/Content/Props/Chair.uasset" gives root "D:/P/Content" and
// relative "/Props/Chair.uasset", as the 8 characters of "/Content" stay with the root. Root plus
// relative is therefore the path again. Either output may be null, and neither is touched on
// failure.
bool Ue4PackageBuilder::SplitUassetPath(const QString& path, QString* root, QString* relative) {
    const qsizetype at = path.indexOf(QStringLiteral("/Content/"));
    if (at < 0)
        return false;
    if (root)
        *root = path.left(at + 8);
    if (relative)
        *relative = path.mid(at + 8);
    return true;
}

// Replaces folder and extension by the doubled base name: "D:/a/Chair.uasset" becomes
// "/Chair.Chair". An empty path would give "/.", which is why Manifest tests the description
// first.
QString Ue4PackageBuilder::ManifestFileName(const QString& path) {
    const QString base = BaseName(path);
    return QLatin1Char('/') + base + QLatin1Char('.') + base;
}

// Returns true only when the frame was filled and its references can be walked. False also covers
// a package read before, one that cannot be opened and one without a usable name table; none of
// these fails the build here.
bool Ue4PackageBuilder::ScanPackage(const QString& root, const QString& relative, ScanFrame* frame) {
    // Packages that refer to each other are read once each.
    const QString package = root + relative;
    if (m_scanned.contains(package))
        return false;
    // Marked before opening, so a package that cannot be read is not tried again and a cycle of
    // references ends.
    m_scanned.insert(package);
    QFile file(package);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "open error";
        return false;
    }
    const QByteArray hex = file.read(kScanBytes).toHex();
    file.close();
    const bool texture = hex.contains(kTextureMarker) || hex.contains(kTextureMarker2);
    // Recorded before the marker checks, so the package is known as a texture to later references
    // even if the scan stops below.
    if (texture)
        m_textures.insert(package);

    const qsizetype u = hex.indexOf(kReferenceMarker);
    const qsizetype e = hex.indexOf(kEndMarker);
    if (u == 0 || e == 0 || u > e) {
        qDebug() << "find thumbnail fail! @ThisImageCommon::MakeThumbFromFile";
        return false;
    }
    // Catches a missing reference marker: u is -1 then and passes the test above unless e is 0. A
    // missing end marker was already caught there when u was found, since u > -1.
    if (!(u > 0 && e > 0 && e > u))
        return false;
    // The 12 is the length of the end marker in digits, so the window includes that marker and
    // nothing after it.
    const QByteArray window = hex.mid(u, e + 12 - u);
    frame->texture = texture;
    frame->ownBase = BaseName(relative);
    frame->references.clear();
    frame->next = 0;
    frame->after = AfterReference();
    // Adding 6 skips the marker's first three bytes, so the decoded text begins with the rest of
    // the marker, the part the caller tests for as "/Game/".
    for (qsizetype v = window.indexOf(kReferenceMarker); v >= 0; v = window.indexOf(kReferenceMarker, v + 1))
        frame->references.append(DecodeReference(window, v + 6));
    return true;
}

// Adds what can be reached from the given package to the map, keyed by the path below the root
// without extension. The map may already hold entries: calls within one build share m_scanned, so
// a package read for the main file is not read again for a material.
void Ue4PackageBuilder::CollectReferencedAssets(const QString& root, const QString& relative,
                                                ReferencedAssetMap& map) {
    // A chain of references as long as the project is deep is walked on a stack of its own, not the
    // thread's: each frame is a package whose name table is being read, in the order a nested scan would
    // read them.
    QList<ScanFrame> stack(1);
    if (!ScanPackage(root, relative, &stack.last()))
        return;
    while (!stack.isEmpty()) {
        ScanFrame& frame = stack.last();
        // What a reference does after the package it names was scanned: a texture names it as a texture.
        if (!frame.after.key.isEmpty()) {
            // Runs when this frame is on top again, after the named package and everything below
            // it. The insert replaces the record, so whatever a texture names ends up marked as a
            // texture.
            if (frame.texture)
                map.insert(frame.after.key, ReferencedAssetRecord{frame.after.path, true});
            frame.after = AfterReference();
        }
        if (frame.next >= frame.references.size()) {
            stack.removeLast();
            continue;
        }
        // The index moves on before a child is pushed, so the frame resumes with the following
        // reference.
        const QString reference = frame.references.at(frame.next++);
        if (!reference.startsWith(QStringLiteral("/Game/")))
            continue; // not a name of the table
        // Drops "/Game" but keeps the slash: "/Game/Props/Chair" becomes "/Props/Chair", which can
        // be appended to the root directly.
        const QString key = reference.mid(5);
        const QString path = root + key;
        // A reference names a package inside the content root, also once links are resolved.
        if (!IsPlainPackagePath(key) || !IsFolderOrInside(path + QStringLiteral(".uasset"), root)) {
            // The walk goes on after a refusal, so Build can name all refused references in one
            // message; each is listed once.
            if (!m_refused.contains(reference))
                m_refused << reference;
            continue;
        }
        // A matching base name is taken as the package naming itself: it is not scanned again, and
        // only a texture enters itself, at the end of the loop. When a material names texture T, T
        // is first entered as a non-texture, then T's own table turns the mark to true.
        if (BaseName(reference) != frame.ownBase) {
            map.insert(key, ReferencedAssetRecord{path, frame.texture});
            const QString referenced = key + QStringLiteral(".uasset");
            if (m_scanned.contains(root + referenced)) {
                // Read before: a texture stays one, as a second reading would have marked it again.
                if (m_textures.contains(root + referenced))
                    map[key].isTexture = true;
            } else {
                // Must be stored before the push, because appending to the stack can move its
                // elements and leave the frame reference dangling. If the child cannot be scanned,
                // nothing is pushed and the next pass handles this entry at once.
                frame.after = AfterReference{key, path};
                ScanFrame child;
                if (ScanPackage(root, referenced, &child))
                    stack.append(std::move(child)); // frame is not used past this point
                continue;
            }
        }
        if (frame.texture)
            map.insert(key, ReferencedAssetRecord{path, true});
    }
}

// Returns false so that a caller can write "return Fail(...)". It may be called before anything
// exists on disk, since empty paths are skipped by Discard.
bool Ue4PackageBuilder::Fail(const QString& error) {
    m_error = error;
    Discard();
    return false;
}

void Ue4PackageBuilder::Discard() {
    if (!m_staging.isEmpty() && QFileInfo::exists(m_staging))
        DeleteDirectory(m_staging);
    for (const QString& file : {m_zip, m_thumbnailCopy})
        if (!file.isEmpty())
            QFile::remove(file);
    // Forgetting the paths makes a second call harmless and keeps it from deleting something
    // created under the same name later.
    m_staging.clear();
    m_zip.clear();
    m_thumbnailCopy.clear();
}

// The staging folder is flat, so a name can be used once. The same source under the same name is
// accepted and planned once; "A/Rock.uasset" and "B/Rock.uasset" both want "Rock.uasset" and fail
// the build.
bool Ue4PackageBuilder::PlanCopy(const QString& source, const QString& name) {
    // Absolute and without "." or ".." parts, so two spellings of one path compare equal.
    const QString clean = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    for (const QPair<QString, QString>& planned : std::as_const(m_plan)) {
        if (planned.second != name)
            continue;
        if (planned.first == clean)
            return true;
        return Fail(QStringLiteral("两个文件同名，无法放进同一个包：%1 和 %2").arg(planned.first, clean));
    }
    if (!QFileInfo(clean).isFile())
        return Fail(QStringLiteral("找不到要打包的文件：%1").arg(clean));
    // A copy takes what a link points to: a file packed from a project is one of that project's files (of
    // its content root, or of its own folder outside one), never one a link brings in from elsewhere.
    QString folder;
    if (!SplitUassetPath(clean, &folder, nullptr))
        folder = QFileInfo(clean).absolutePath();
    if (!IsFolderOrInside(clean, folder))
        return Fail(kLinkOutError.arg(clean));
    m_plan.append({clean, name});
    return true;
}

bool Ue4PackageBuilder::RefuseLinksOut(const QString& folder) {
    // The entries the folder copy takes, each link among them resolved against the folder itself.
    QStringList linksOut;
    QStringList folders{folder};
    while (!folders.isEmpty()) {
        const QFileInfoList entries =
            QDir(folders.takeFirst()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            // Tested before isDir(), which is also true for a link to a folder: links are checked
            // but never entered, so a link back to a parent cannot make the walk endless.
            if (entry.isSymLink()) {
                if (!IsFolderOrInside(entry.filePath(), folder))
                    linksOut << entry.filePath();
            } else if (entry.isDir()) {
                folders << entry.filePath();
            }
        }
    }
    if (linksOut.isEmpty())
        return true;
    return Fail(kLinkOutError.arg(linksOut.join(QStringLiteral("，"))));
}

bool Ue4PackageBuilder::CollectMaterials(const Ue4PackageInput& input, ReferencedAssetMap& references,
                                         Json::Value* material) {
    (*material)["mat_layer_count"] = input.hasMaterialPage ? input.layerCountText.toInt() : 0;
    Json::Value materials(Json::arrayValue);
    for (auto it = input.materials.constBegin(); it != input.materials.constEnd(); ++it) {
        Json::Value entry;
        // An entry that is not a JSON object is left out and does not fail the build.
        if (!Json::Reader().parse(it.value().toStdString(), entry, false) || !entry.isObject())
            continue;
        const QString icon = QString::fromStdString(entry["mat_icon"].asString());
        // The local path is planned for copying before the entry is overwritten with the name used
        // in the manifest; the files in the path list follow the same order.
        if (!PlanCopy(icon, QFileInfo(icon).fileName()))
            return false;
        entry["mat_icon"] = Utf8(ManifestFileName(icon));
        // Access by operator[] adds a null member when the list is absent, and that null then
        // stays in the entry.
        Json::Value& paths = entry["path_list"];
        if (paths.isArray()) {
            for (Json::Value& element : paths) {
                const QString file = QString::fromStdString(element["mat_path"].asString());
                QString root;
                QString relative;
                // Each file is split by itself, so its references are resolved against its own
                // content root, not the main file's.
                if (!SplitUassetPath(file, &root, &relative))
                    return Fail(QStringLiteral("%1不在UE4工程的Content目录中，请检查").arg(file));
                if (!PlanCopy(file, QFileInfo(file).fileName()))
                    return false;
                CollectReferencedAssets(root, relative, references);
                element["mat_path"] = Utf8(ManifestFileName(file));
            }
        }
        materials.append(entry);
    }
    (*material)["mat_data"] = materials.empty() ? Json::Value() : materials;
    return true;
}

bool Ue4PackageBuilder::ChooseStagingFolder() {
    // A folder of an earlier run in the same second is never reused: its files would travel along.
    const QString base = m_dataFolder + QStringLiteral("vr_tmp/");
    m_seconds = QDateTime::currentSecsSinceEpoch();
    // The number moves on until neither folder nor archive uses it: with folder 100 and 101.zip
    // present, 102 is taken. The manifest's id and names use the same number.
    while (QFileInfo::exists(base + QString::number(m_seconds)) ||
           QFileInfo::exists(base + QString::number(m_seconds) + QStringLiteral(".zip")))
        ++m_seconds;
    // The trailing slash is relied on later: file names are appended directly, and the archive's
    // name is made by cutting off one character.
    const QString folder = base + QString::number(m_seconds) + QLatin1Char('/');
    if (!QDir().mkpath(folder))
        return Fail(QStringLiteral("无法创建上传工作目录：%1").arg(folder));
    m_staging = folder;
    return true;
}

bool Ue4PackageBuilder::StageFiles(const Ue4PackageInput& input) {
    // QFile::copy does not overwrite, which is why the plan must hold each name only once.
    for (const QPair<QString, QString>& planned : std::as_const(m_plan))
        if (!QFile::copy(planned.first, m_staging + planned.second))
            return Fail(QStringLiteral("复制文件失败：%1").arg(planned.first));
    if (input.materialPackage || input.comboFile.isEmpty() || !QFileInfo(input.comboFile).isFile())
        return true;
    const QString comboFolder = QFileInfo(input.comboFile).absolutePath();
    // Otherwise the copy would write into the very folder it is reading from.
    if (IsFolderOrInside(m_staging, comboFolder))
        return Fail(QStringLiteral("combo文件所在的目录包含上传工作目录，请把combo文件放到别的目录"));
    if (!CopyDirectory(comboFolder, m_staging + QStringLiteral("combo_files"), true))
        return Fail(QStringLiteral("复制combo文件所在的目录失败：%1").arg(comboFolder));
    return true;
}

// Needs m_seconds, so the staging folder must have been chosen. The result is an array holding one
// object.
Json::Value Ue4PackageBuilder::Manifest(const Ue4PackageInput& input, const ReferencedAssetMap& references,
                                        const Json::Value& material) const {
    const QString t = QString::number(m_seconds);
    Json::Value object;
    object["class_flag"] = input.materialPackage ? 1 : 0;
    object["id"] = Json::UInt(m_seconds);
    object["name"] = Utf8(QLatin1Char('_') + t);
    object["type"] = input.kindText.toInt();
    object["ver"] = Utf8(input.version);
    const QString description = ManifestFileName(input.description);
    object["descript"] = Utf8(BaseName(input.description).isEmpty() ? QString() : description);
    object["buy_url"] = Utf8(input.webLink);

    // Worked example for the id: 50000000 seconds give 5000000001, which wraps to 705032705.
    Json::Value main;
    // The product wraps in unsigned 32-bit arithmetic, as the service expects.
    main["id"] = Json::UInt(quint32(quint32(m_seconds) * 100u + 1u));
    main["name"] = Utf8(QStringLiteral("mh_") + t);
    main["file"] = Utf8(ManifestFileName(input.mainFile));
    main["icon"] = Utf8(ManifestFileName(input.icon));
    // The main asset is stored as "material" in a material package and as "mesh" otherwise, where
    // "material" carries the data from CollectMaterials instead.
    if (input.materialPackage) {
        object["material"] = main;
    } else {
        object["combo"] = Utf8(input.comboFile.isEmpty() ? QString() : QFileInfo(input.comboFile).fileName());
        object["_mesh_dic"] = Utf8(QFileInfo(input.mainFile).dir().dirName());
        object["material"] = material;
        object["mesh"] = main;
    }

    Json::Value mat(Json::arrayValue);
    Json::Value tex(Json::arrayValue);
    for (auto it = references.constBegin(); it != references.constEnd(); ++it) {
        // Each list is numbered from 1 on its own, by its size before the append: a material, a
        // texture and another material get 1, 1 and 2.
        Json::Value& list = it.value().isTexture ? tex : mat;
        Json::Value entry;
        entry["file"] = Utf8(it.key());
        entry["idx"] = int(list.size()) + 1;
        list.append(entry);
    }
    // An empty list is written as null, not as an empty array.
    object["mat"] = mat.empty() ? Json::Value() : mat;
    object["tex"] = tex.empty() ? Json::Value() : tex;

    Json::Value manifest(Json::arrayValue);
    manifest.append(object);
    return manifest;
}

bool Ue4PackageBuilder::WriteManifest(const Json::Value& manifest) {
    QFile file(m_staging + QStringLiteral("desc.txt"));
    const QByteArray text = ToLocal8Bit(QString::fromStdString(Ue4StyledJson::Write(manifest)));
    // The flush makes a write error, such as a full disk, show up here; left to the destructor it
    // would go unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() ||
        !file.flush()) {
        qDebug() << "create desc.txt error";
        return Fail(QStringLiteral("无法写入描述文件desc.txt"));
    }
    return true;
}

bool Ue4PackageBuilder::ZipAndThumbnail(const Ue4PackageInput& input) {
    // The folder goes in with its content at the top of the archive.
    const QString folder = QDir::toNativeSeparators(m_staging);
    // Cutting the slash puts the archive beside the folder: ".../vr_tmp/100/" gives
    // ".../vr_tmp/100.zip".
    const QString zip = QDir::toNativeSeparators(m_staging.chopped(1)) + QStringLiteral(".zip");
    if (folder.size() > kMaxZipPathLength || zip.size() > kMaxZipPathLength)
        return Fail(QStringLiteral("上传工作目录的路径太长：%1").arg(folder));
    // Set before compressing, so a partly written archive is removed on failure.
    m_zip = zip;
    if (ZipWrap().ZipCompress(folder.toStdWString().c_str(), zip.toStdWString().c_str(), true) == 0 ||
        !QFileInfo(zip).isFile())
        return Fail(QStringLiteral("压缩失败：%1").arg(zip));
    qDebug() << "ZIP压缩结束";
    // The copy takes the archive's number and the thumbnail's last extension, and lies beside the
    // archive, not in it.
    m_thumbnailCopy = m_staging.chopped(1) + QLatin1Char('.') + QFileInfo(input.thumbnail).suffix();
    if (!QFile::copy(input.thumbnail, m_thumbnailCopy))
        return Fail(QStringLiteral("复制缩略图失败：%1").arg(input.thumbnail));
    return true;
}

// The object can be used again, but the paths of a previous build are only forgotten here, so its
// files stay on disk.
bool Ue4PackageBuilder::Build(const Ue4PackageInput& input) {
    m_error.clear();
    m_refused.clear();
    m_scanned.clear();
    m_textures.clear();
    m_plan.clear();
    m_staging.clear();
    m_zip.clear();
    m_thumbnailCopy.clear();

    QString root;
    QString relative;
    if (!SplitUassetPath(input.mainFile, &root, &relative))
        return Fail(QStringLiteral("%1不在UE4工程的Content目录中，请检查").arg(input.mainFile));
    // Named as the link it is, before its own name table would be refused as a reference out.
    if (!IsFolderOrInside(input.mainFile, root))
        return Fail(kLinkOutError.arg(QDir::cleanPath(QFileInfo(input.mainFile).absoluteFilePath())));
    ReferencedAssetMap references;
    CollectReferencedAssets(root, relative, references);
    Json::Value material(Json::objectValue);
    if (!input.materialPackage && !CollectMaterials(input, references, &material))
        return false;
    // Checked only after the materials were walked too, so the message covers their references as
    // well.
    if (!m_refused.isEmpty())
        return Fail(QStringLiteral("引用的资源不在UE4工程的Content目录中：%1")
                        .arg(m_refused.join(QStringLiteral("，"))));

    // The plan in the order of the copies: the form's files, the material files, then the references.
    QList<QPair<QString, QString>> materialFiles = m_plan;
    // CollectMaterials has already filled the plan; it is emptied and rebuilt so that the form's
    // files come first. Planning the material files again also tests their names against the
    // form's files.
    m_plan.clear();
    if (!PlanCopy(input.mainFile, QFileInfo(input.mainFile).fileName()) ||
        !PlanCopy(input.icon, QFileInfo(input.icon).fileName()))
        return false;
    if (!input.description.isEmpty() && !PlanCopy(input.description, QFileInfo(input.description).fileName()))
        return false;
    std::sort(materialFiles.begin(), materialFiles.end());
    for (const QPair<QString, QString>& file : std::as_const(materialFiles))
        if (!PlanCopy(file.first, file.second))
            return false;
    // Folders are dropped: "/Props/Wood" is copied as "Wood.uasset". A reference to a file already
    // planned is accepted, while another file of that name ends the build.
    for (auto it = references.constBegin(); it != references.constEnd(); ++it)
        if (!PlanCopy(it.value().path + QStringLiteral(".uasset"),
                      BaseName(it.key()) + QStringLiteral(".uasset")))
            return false;

    if (!input.materialPackage && !input.comboFile.isEmpty() && QFileInfo(input.comboFile).isFile() &&
        !RefuseLinksOut(QFileInfo(input.comboFile).absolutePath()))
        return false;

    // The order is binding: the manifest takes its number from the chosen folder, and the archive
    // must come last to contain desc.txt and all copies.
    return ChooseStagingFolder() && StageFiles(input) &&
           WriteManifest(Manifest(input, references, material)) && ZipAndThumbnail(input);
}
