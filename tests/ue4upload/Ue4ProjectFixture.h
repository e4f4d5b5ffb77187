#pragma once

#include "TestFiles.h"
#include "Ue4AssetFixture.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>

// A small UE4 project on disk: the material M_Wall refers to itself and to the texture T_Wall, which refers
// to itself; an icon, a description with a Chinese name and a thumbnail picture lie beside it.
struct Ue4ProjectFixture {
    QString folder; // the project folder (its "Content" below)

    QString content() const { return folder + QStringLiteral("/Content"); }
    QString material() const { return content() + QStringLiteral("/Mats/M_Wall.uasset"); }
    QString icon() const { return content() + QStringLiteral("/Mats/M_Wall_Icon.uasset"); }
    QString texture() const { return content() + QStringLiteral("/Textures/T_Wall.uasset"); }
    QString description() const { return content() + QStringLiteral("/Docs/墙面说明.uasset"); }
    QString mesh() const { return content() + QStringLiteral("/Meshes/SM_Chair.uasset"); }
    QString thumbnail() const { return folder + QStringLiteral("/thumb.png"); }

    static QByteArray Png(const QColor& colour) {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    }

    bool Make(const QString& projectFolder) {
        folder = projectFolder;
        return WriteFile(material(), SyntheticUasset({QStringLiteral("/Game/Mats/M_Wall"),
                                                      QStringLiteral("/Game/Textures/T_Wall")})) &&
               WriteFile(icon(), SyntheticUasset({})) &&
               WriteFile(texture(), SyntheticUasset({QStringLiteral("/Game/Textures/T_Wall")}, true)) &&
               WriteFile(description(), SyntheticUasset({})) &&
               WriteFile(mesh(), SyntheticUasset({QStringLiteral("/Game/Meshes/SM_Chair")})) &&
               WriteFile(thumbnail(), Png(QColor(40, 120, 200)));
    }
};
