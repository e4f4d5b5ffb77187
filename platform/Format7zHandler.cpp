#include "Format7zHandler.h"

#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace {
// The archiver's output only goes to the debug trace; a chatty run keeps no more than this of it.
constexpr qsizetype kMaxTracedOutput = 64 * 1024;
} // namespace

const QString Format7zHandler::kSystemArchiver = QStringLiteral("/usr/bin/7zr");

Format7zHandler::Format7zHandler(const QString& exePath, const QString& password, QObject* parent)
    : QObject(parent) {
    SetExePath(exePath);
    SetPassword(password);
}

void Format7zHandler::SetExePath(const QString& exePath) {
    m_exePath = exePath;
}

void Format7zHandler::SetPassword(const QString& password) {
    m_password = password;
}

void Format7zHandler::SetTimeLimit(int milliseconds) {
    m_timeLimitMs = qMax(1, milliseconds);
}

QString Format7zHandler::ExePath() const {
    // A bare or relative name would be looked up in the search path or the working folder.
    const QFileInfo given(m_exePath);
    if (given.isAbsolute() && given.isFile() && given.isExecutable())
        return given.absoluteFilePath();
    return kSystemArchiver;
}

bool Format7zHandler::Call7zWithArgs(bool compress, const QString& first, const QString& second) {
    QStringList args;
    if (compress) {
        qDebug() << "is compress";
        args << QStringLiteral("a") << QStringLiteral("-t7z") << second << first << QStringLiteral("-r");
    } else {
        qDebug() << "is extract";
        args << QStringLiteral("x") << first << QStringLiteral("-y") << QStringLiteral("-aoa")
             << QStringLiteral("-o") + second;
    }
    const bool withPassword = !m_password.isEmpty();
    if (withPassword) {
        // The archiver reads one line; a password with a line break would silently become another one.
        if (m_password.contains(QLatin1Char('\n')) || m_password.contains(QLatin1Char('\r'))) {
            qDebug() << "Call7zWithArgs: the archive password does not fit on one line";
            return false;
        }
        if (compress)
            args << QStringLiteral("-p");
    }

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    connect(&process, &QProcess::readyReadStandardOutput, &process, [&]() {
        const QByteArray chunk = process.readAllStandardOutput();
        if (output.size() < kMaxTracedOutput)
            output.append(chunk.left(kMaxTracedOutput - output.size()));
    });

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    connect(&limit, &QTimer::timeout, &loop, [&]() {
        timedOut = true;
        loop.quit();
    });
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });

    process.start(ExePath(), args, QIODevice::ReadWrite);
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart) {
        if (withPassword)
            process.write(m_password.toUtf8() + '\n');
        process.closeWriteChannel();
        limit.start(m_timeLimitMs);
        // Windows keep painting and timers run; clicks wait until the archiver is done, so the user cannot
        // start another flow on top of this one.
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    limit.stop();

    if (timedOut && process.state() != QProcess::NotRunning) {
        qDebug() << "Call7zWithArgs: the archiver ran past" << m_timeLimitMs << "ms and is ended";
        process.kill();
        process.waitForFinished(5000);
    }
    output.append(process.readAllStandardOutput().left(qMax<qsizetype>(0, kMaxTracedOutput - output.size())));
    qDebug() << "output:" << output;
    qDebug() << "Call7zWithArgs done";

    if (timedOut || process.error() == QProcess::FailedToStart ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    return !compress || QFileInfo(second).isFile();
}
