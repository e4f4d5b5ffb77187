#pragma once

#include "LogWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTextCodec>

// Reading back what the client logged since a point of a test.

// The current size of the log file: the point to read from later.
inline qint64 LogSize() {
    return QFileInfo(LogWriter::LogFilePath()).size();
}

// The log file from a byte offset on, decoded from GBK.
inline QString LogFrom(qint64 from) {
    QFile f(LogWriter::LogFilePath());
    if (!f.open(QIODevice::ReadOnly) || !f.seek(from))
        return QString();
    return QTextCodec::codecForName("GBK")->toUnicode(f.readAll());
}
