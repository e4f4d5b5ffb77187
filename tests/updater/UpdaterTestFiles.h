#pragma once

#include "../common/TestFiles.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// File helpers the updater tests share for laying out program folders and checking what the updater left;
// ReadAll and WriteFile come from the helpers every test area shares.

// Upper-case hex.
inline QString Md5Hex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}
