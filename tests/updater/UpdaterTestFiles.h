#pragma once

#include "../common/TestFiles.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// File helpers the updater tests share, besides those of TestFiles.h, for laying out program folders and checking what the updater left.

// Upper-case hex.
inline QString Md5Hex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}
