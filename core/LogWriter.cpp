#include "LogWriter.h"
#include "PathGlobals.h"
#include "StringConvert.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>

QString LogWriter::LogFolder() { return g_UserDataPath + QStringLiteral("LOG_TEXT"); }

QString LogWriter::LogFilePath() { return LogFolder() + QStringLiteral("/test_log.zb"); }

void LogWriter::Write(const QString& text, int level) {
    const char* prefix = nullptr;
    if (level == 1)
        prefix = "[Info]";
    else if (level == 2)
        prefix = "[Warn]";
    else
        return;
    const QByteArray body = ToLocal8Bit(text);
    WriteLine(std::string(prefix) + std::string(body.constData(), size_t(body.size())));
}

void LogWriter::WriteLine(const std::string& line) {
    QMutexLocker lock(&m_mutex);
    const QString folder = LogFolder();
    QDir dir;
    if (!dir.exists(folder))
        dir.mkdir(folder); // one level only: the data folder itself belongs to start-up
    const QByteArray stamp = QDateTime::currentDateTime().toString(QStringLiteral("MM-dd hh:mm:ss:zzz")).toLatin1();

    // The line is GBK already; it goes to the file byte for byte.
    QFile file(LogFilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        QByteArray entry;
        entry.reserve(stamp.size() + int(line.size()) + 4);
        entry.append(stamp).append("\r\n").append(line.data(), qsizetype(line.size())).append("\r\n");
        file.write(entry);
        file.close();
    }
    // Terminals speak UTF-8; only the file keeps the local code page.
    const QByteArray echo = FromLocal8Bit(QByteArray(line.data(), qsizetype(line.size()))).toUtf8();
    std::fwrite(stamp.constData(), 1, size_t(stamp.size()), stdout);
    std::fputs("#####@", stdout);
    std::fwrite(echo.constData(), 1, size_t(echo.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
