#pragma once

#include "StringConvert.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

// The API service's file store as the model uploads meet it.

// The file name a multipart upload body carries (the path the client gave).
inline QString UploadedFileName(const QByteArray& body) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("filename=\"([^\"]*)\"")).match(FromLocal8Bit(body));
    return m.hasMatch() ? m.captured(1) : QString();
}

// What the file store answers for a stored file: an address holding "&" and "=", as real addresses do.
inline QByteArray StoredFileAnswer(const QString& base, int cloudId) {
    return QStringLiteral("{\"isSuccess\":true,\"files\":[{\"cloudFileId\":%1,"
                          "\"url\":\"http://files/%2?v=1&k=a=b\",\"size\":%3,"
                          "\"thumbnail\":\"http://files/t/%2\"}]}")
        .arg(cloudId)
        .arg(base)
        .arg(cloudId * 10)
        .toUtf8();
}
