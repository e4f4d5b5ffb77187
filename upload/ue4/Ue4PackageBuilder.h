#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <json/value.h>

// A package that a scanned .uasset file refers to.
struct ReferencedAssetRecord {
    QString path; // content root + package path below "/Game", without ".uasset"
    bool isTexture = false;
};
// Package path below "/Game" (for example "/Textures/T_Wall") -> record, in UTF-16 order of the keys.
using ReferencedAssetMap = QMap<QString, ReferencedAssetRecord>;

// What one packaging run reads from a UE4 tool's form.
struct Ue4PackageInput {
    bool materialPackage = true; // material package ("class_flag" 1) or model package (0)
    QString thumbnail;
    QString mainFile; // the material or the mesh .uasset
    QString icon;
    QString description; // may be empty
    QString webLink;     // simplified, may be empty
    QString version;
    QString kindText; // the category ("0" to "49") or the space ("0" to "5", "combo")
    // Model packages only.
    QString comboFile; // may be empty
    bool hasMaterialPage = false;
    QString layerCountText;
    QMap<QString, QString> materials; // id -> JSON text of one material
};

// Turns a UE4 tool's form into a package for the service: the main file and every package it refers to
// (found by scanning the .uasset files themselves), the icon, the description and, for a model, its
// materials and combo folder are copied into a new staging folder "<data>/vr_tmp/<t>/", described in the
// manifest "desc.txt", zipped into "<data>/vr_tmp/<t>.zip" and given the thumbnail
// "<data>/vr_tmp/<t>.<suffix>" beside the zip. Every step is checked: when one fails nothing is left of the
// run and GetError() says what failed. A link among the files, or in the combo folder, that leads out of
// the folder being packed (the content root, or the combo folder) refuses the run before anything is
// copied. Files only; no widget, no network.
class Ue4PackageBuilder {
public:
    // dataFolder: the user data folder, ending in "/".
    explicit Ue4PackageBuilder(const QString& dataFolder);

    // Splits a .uasset path at its first "/Content/": root up to and including "/Content", relative from the
    // "/" after it. False when the path has no such segment.
    static bool SplitUassetPath(const QString& path, QString* root, QString* relative);

    // Adds to map every package that content root + relative refers to, and, scanned in turn, the packages
    // those refer to; each package is read once. A reference that does not stay inside the content root is
    // not followed and counts as refused (GetRefusedReferences).
    void CollectReferencedAssets(const QString& root, const QString& relative, ReferencedAssetMap& map);

    // The whole run; true when the zip and its thumbnail are ready for the hand-over.
    bool Build(const Ue4PackageInput& input);

    QString GetError() const { return m_error; }
    QStringList GetRefusedReferences() const { return m_refused; }
    qint64 GetSeconds() const { return m_seconds; }
    QString GetStagingFolder() const { return m_staging; }
    QString GetZipPath() const { return m_zip; }
    QString GetThumbnailCopy() const { return m_thumbnailCopy; }

    // "/" + b + "." + b, b the file name up to its first ".".
    static QString ManifestFileName(const QString& path);

private:
    // What is left to do with one reference once the package it names has been scanned.
    struct AfterReference {
        QString key; // empty when nothing is left
        QString path;
    };
    // One package of the reference walk: its name table's references and how far they are read.
    struct ScanFrame {
        QStringList references;
        qsizetype next = 0;
        bool texture = false;
        QString ownBase;
        AfterReference after;
    };
    // Reads one package once: marks it scanned (and a texture), and fills frame when its name table holds
    // references to walk. False when it was read before, cannot be opened or holds no table.
    bool ScanPackage(const QString& root, const QString& relative, ScanFrame* frame);

    bool Fail(const QString& error);
    // Plans the copy of source into the staging folder under name; refuses a second, different file for one
    // name, since the flat staging folder cannot hold both.
    bool PlanCopy(const QString& source, const QString& name);
    // Refuses, naming each, the links below folder (as the folder copy would take them) that lead out of it.
    bool RefuseLinksOut(const QString& folder);
    // The material list of a model package with its files planned and its references collected.
    bool CollectMaterials(const Ue4PackageInput& input, ReferencedAssetMap& references,
                          Json::Value* material);
    bool ChooseStagingFolder();
    bool StageFiles(const Ue4PackageInput& input);
    Json::Value Manifest(const Ue4PackageInput& input, const ReferencedAssetMap& references,
                         const Json::Value& material) const;
    bool WriteManifest(const Json::Value& manifest);
    bool ZipAndThumbnail(const Ue4PackageInput& input);
    // Removes what the run has made.
    void Discard();

    QString m_dataFolder;
    QString m_error;
    QStringList m_refused;
    QSet<QString> m_scanned;               // content root + relative of every package read
    QSet<QString> m_textures;              // those of them that are textures
    QList<QPair<QString, QString>> m_plan; // (source, name in the staging folder)
    qint64 m_seconds = 0;
    QString m_staging;
    QString m_zip;
    QString m_thumbnailCopy;
};
