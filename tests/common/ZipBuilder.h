#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// Builds real zip archives with libzip for the tests.
struct ZipItem {
    QString name;         // entry name as stored ("dir/" for a folder)
    QByteArray data;      // file content, or the link target of a link entry
    unsigned mode = 0;    // Unix mode bits with the file type (0: no Unix attributes)
    qint64 mtime = -1;    // modification time in seconds since the epoch (-1: the time of building)
};

bool BuildZip(const QString& path, const QList<ZipItem>& items);
ZipItem ZipFile(const QString& name, const QByteArray& data, unsigned permissions = 0644);
ZipItem ZipFolder(const QString& name);
ZipItem ZipLink(const QString& name, const QByteArray& target);
