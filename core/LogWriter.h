#pragma once

#include "VoskMibSingleton.h"

#include <QMutex>
#include <QString>

#include <string>

// The client's one log: "LOG_TEXT/test_log.zb" in the data folder, GBK text with CR LF, each entry echoed
// to standard output in UTF-8. Level 1 is "[Info]", level 2 "[Warn]"; every other level is dropped.
// Never pass a password, token or SMS code to it.
class LogWriter : public VoskMibSingleton<LogWriter> {
public:
    void Write(const QString& text, int level);
    void WriteLine(const std::string& line);

    // The folder and file the next entry goes to (the data folder's "LOG_TEXT" and "test_log.zb").
    static QString LogFolder();
    static QString LogFilePath();

private:
    friend class VoskMibSingleton<LogWriter>;
    LogWriter() = default;
    QMutex m_mutex;
};
