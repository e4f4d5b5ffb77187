/*
 * Appends timestamped records to two files in the log folder. The FormatLogLine overloads convert
 * their text to QString and meet in the first one, which builds the record and passes it to the
 * append functions. These differ only in the path they give appendEntry, which opens and closes
 * the file for each record.
 */
#include "ErrorLog.h"
#include "LogWriter.h"
#include "StringConvert.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

QString prefixOf(int kind) {
    switch (kind) {
    case 0:
        return QStringLiteral("致命——错误: ");
    case 1:
        return QStringLiteral("错误: ");
    case 2:
        return QStringLiteral("警告: ");
    default:
        return QStringLiteral("其他: ");
    }
}

bool appendEntry(const QString& path, const QString& line) {
    const QString folder = LogWriter::LogFolder();
    QDir dir;
    // If the parent folder is missing too, this fails, and the open below then returns false.
    if (!dir.exists(folder))
        dir.mkdir(folder); // one level only, as for the trace log
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray entry = QDateTime::currentDateTime().toString(QStringLiteral("MM-dd hh:mm:ss:zzz")).toLatin1();
    entry.append("\r\n").append(ToLocal8Bit(line)).append("\r\n");
    const bool written = file.write(entry) == entry.size();
    file.close();
    // Checked after close because buffered bytes may reach the disk only then, so a full disk can
    // show up this late.
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

namespace ErrorLog {
QString ErrorLogPath() {
    return LogWriter::LogFolder() + QStringLiteral("/error.zb");
}
QString FatalErrorLogPath() {
    return LogWriter::LogFolder() + QStringLiteral("/fatal_error.zb");
}
} // namespace ErrorLog

bool AppendLogLine(const QString& line) {
    return appendEntry(ErrorLog::FatalErrorLogPath(), line);
}

bool AppendLogLine2(const QString& line) {
    return appendEntry(ErrorLog::ErrorLogPath(), line);
}

bool FormatLogLine(int kind, int first, int second, int third, const QString& text) {
    // Kind 1 with 3, 4, 5 and "disk" gives "错误: _3_4_5_disk". The text is joined after the arg
    // calls, so a "%1" inside it stays as written.
    const QString record =
        prefixOf(kind) + QStringLiteral("_%1_%2_%3_").arg(first).arg(second).arg(third) + text;
    // A fatal record goes to both files, but the result returned covers only the error.zb write.
    if (kind == 0)
        AppendLogLine(record);
    return AppendLogLine2(record);
}

bool FormatLogLine(int kind, int first, int second, int third, const std::string& text) {
    return FormatLogLine(kind, first, second, third,
                         FromLocal8Bit(QByteArray(text.data(), qsizetype(text.size()))));
}

bool FormatLogLine(int kind, int first, int second, int third, const char* text) {
    return FormatLogLine(kind, first, second, third, FromLocal8Bit(QByteArray(text ? text : "")));
}

bool FormatLogLine(int kind, int first, int second, int third, char* text) {
    return FormatLogLine(kind, first, second, third, static_cast<const char*>(text));
}
