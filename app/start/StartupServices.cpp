/*
 * Prepares the user's data folder, tidies up what earlier runs and versions left, and starts or
 * ends the client's helper programs. MigrateUserData comes first: it sets g_UserDataPath and makes
 * the folder in which PrepareDataFoldersAndCleanUp expects to work. Paths into the application
 * folder are built by appending a name to g_AppDirPath, which therefore has to be set and end with
 * "/". Most failures are logged or passed over rather than reported, so that start-up can go on.
 */
#include "StartupServices.h"
#include "FileHelpers.h"
#include "Launcher.h"
#include "LogWriter.h"
#include "OwnProcesses.h"
#include "PathGlobals.h"
#include "WindowsFirewall.h"
#include "ZB_Stting.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cstdio>

namespace {

constexpr qint64 kTrimThreshold = 10485760; // 10 MiB
// Must stay below kTrimThreshold, so that the seek in TrimLogFile cannot go negative: the smallest
// file trimmed is read from 10485760 - 5120 = 10480640.
constexpr qint64 kTrimKeep = 5120;
constexpr int kOldestUpdater = 1008;
constexpr int kPathLimit = 1024;

void printLine(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed at once, since stdout is buffered when it goes to a pipe or a file.
    std::fflush(stdout);
}

// A folder moves by copy and removal; the copy left in the application folder on failure is harmless.
void moveFolder(const QString& from, const QString& to, const char* done) {
    if (!QFileInfo(from).isDir())
        return;
    // The source is removed only after the whole tree was copied, so a copy that stops halfway
    // loses nothing.
    if (CopyDirRecursive(from, to, true)) {
        qDebug().noquote() << QString::fromUtf8(done);
        RemoveDirRecursive(from);
    }
}

// QFile::copy refuses an existing target, which keeps the data folder's own file.
void moveFile(const QString& from, const QString& to, const char* done) {
    // The copy also fails when the source is missing, so an application folder without the file
    // needs no check of its own.
    if (QFile::copy(from, to)) {
        qDebug().noquote() << QString::fromUtf8(done);
        RemoveFileLogged(from);
    }
}

} // namespace

bool MigrateUserData(const QString& homePath, const QString& appDirPath) {
    const QString dataFolder = homePath + QStringLiteral("/KIV_Data");
    printLine(QStringLiteral("用户目录文件路径为：") + dataFolder);
    // Set before the early returns, so the path holds also when the folder exists already or
    // cannot be created.
    g_UserDataPath = dataFolder + QLatin1Char('/');
    // An existing folder ends the move for good. Anything that creates it before this call would
    // keep the old data from being moved.
    if (QFileInfo::exists(dataFolder))
        return true;
    printLine(QStringLiteral("文件目录不存在"));
    if (!QDir().mkpath(dataFolder)) {
        qDebug().noquote() << QStringLiteral("用户配置文件创建失败");
        return true;
    }
    printLine(QStringLiteral("文件创建成功"));
    QString program = appDirPath;
    // "/opt/kiv//" becomes "/opt/kiv"; the size check keeps a lone "/" from becoming empty.
    while (program.endsWith(QLatin1Char('/')) && program.size() > 1)
        program.chop(1);
    moveFolder(program + QStringLiteral("/LOG_TEXT"), dataFolder + QStringLiteral("/LOG_TEXT"),
               "文件夹LOG_TEXT移植成功");
    moveFolder(program + QStringLiteral("/HeadImage"), dataFolder + QStringLiteral("/HeadImage"),
               "文件夹HeadImage移植成功");
    moveFile(program + QStringLiteral("/loadtime.zb"), dataFolder + QStringLiteral("/loadtime.zb"),
             "loadtime.zb移植成功");
    moveFile(program + QStringLiteral("/setting.zb"), dataFolder + QStringLiteral("/setting.zb"),
             "setting.zb移植成功");
    return true;
}

bool CopyDirRecursive(const QString& source, const QString& target, bool overwrite) {
    return CopyDirectory(source, target, overwrite);
}

bool RemoveDirRecursive(const QString& folder) {
    if (!QFileInfo(folder).isDir()) {
        printLine(folder + QStringLiteral("已经不不存在了"));
        return true;
    }
    return DeleteDirectory(folder, false);
}

bool RemoveFileLogged(const QString& path) {
    printLine(path + QStringLiteral("开始删除"));
    // QFile::remove would fail on an empty name; here nothing to remove counts as done.
    if (path.isEmpty())
        return true;
    return QFile::remove(path);
}

bool TrimLogFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return false;
    const qint64 size = file.size();
    if (size < kTrimThreshold)
        return true;
    // The result tells only whether the file exists, so a log that cannot be opened or read is
    // left alone and still gives true.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(size - kTrimKeep))
        return true;
    const QByteArray tail = file.read(kTrimKeep);
    file.close();
    // A short read means the file changed or failed since its size was taken; the old log is then
    // kept whole.
    if (tail.size() != kTrimKeep)
        return true;
    // Replaced in one step: a failed write leaves the old log, never an empty one.
    QSaveFile trimmed(path);
    // Without commit the new content is dropped when trimmed goes out of scope. The cut goes by
    // bytes, so the kept part may begin in the middle of a line.
    if (trimmed.open(QIODevice::WriteOnly) && trimmed.write(tail) == tail.size())
        trimmed.commit();
    return true;
}

bool RemoveFileIfExists(const QString& path) {
    if (path.isEmpty())
        return true;
    return QFile::remove(path);
}

QString DottedVersion(int number) {
    const QString digits = QString::number(number);
    QStringList parts;
    for (QChar c : digits)
        parts << QString(c);
    return parts.join(QLatin1Char('.'));
}

QString UpdaterProgramPath() {
    ZB_Stting settings;
    return g_AppDirPath + QStringLiteral("KIV_Updater_") + settings.versionText;
}

bool PrepareDataFoldersAndCleanUp() {
    ZB_Stting settings;
    for (const QString& log : {settings.traceLogFile, settings.logFile, settings.errorLogFile,
                               settings.printerListFile, settings.pipelineListFile})
        TrimLogFile(log);

    // mkdir creates a single level and fails when the parent is missing, so the data folder has to
    // exist by now.
    QDir dir;
    if (!dir.exists(settings.logDir))
        dir.mkdir(settings.logDir);
    if (!dir.exists(settings.headImageDir))
        dir.mkdir(settings.headImageDir);
    settings.CreateImageDirs();
    RemoveLeftDownloads();

    // The copies of every older version, looked for in one listing of the folder rather than one deletion
    // per version number.
    const int current = settings.versionNumber / 100;
    QSet<QString> older;
    for (int v = kOldestUpdater; v < current; ++v)
        older.insert(QStringLiteral("KIV_Updater_") + DottedVersion(v));
    const QStringList present =
        QDir(g_AppDirPath).entryList({QStringLiteral("KIV_Updater_*")}, QDir::Files | QDir::System | QDir::Hidden);
    // Only exact names go, so a newer updater or a file such as "KIV_Updater_3.3.3.0.bak" stays.
    for (const QString& name : present)
        if (older.contains(name))
            RemoveFileIfExists(g_AppDirPath + name);
    return true;
}

int RemoveLeftDownloads() {
    const ZB_Stting settings;
    int removed = 0;
    for (const QString& folder : {settings.tempImagesDir, settings.imagesDir + QStringLiteral("tmp/"),
                                  settings.headImageDir + QStringLiteral("tmp/")}) {
        // A folder that does not exist gives an empty list, so it needs no check.
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& file : files) {
            // A file that cannot be removed is not counted and is tried again at the next call.
            if (QFile::remove(file.absoluteFilePath()))
                ++removed;
        }
    }
    if (removed > 0)
        LogWriter::Instance()->Write(QStringLiteral("start-up: removed %1 partial downloads").arg(removed), 1);
    return removed;
}

void AuthorizeStartupPrograms(const QString& clientPath) {
    InitWindowsFirewall();
    const QStringList programs = {clientPath.left(kPathLimit), UpdaterProgramPath().left(kPathLimit),
                                  (g_AppDirPath + QStringLiteral("KIV_ActiveDesktop")).left(kPathLimit)};
    for (const QString& program : programs)
        AuthorizeFirewallApplication(program, program);
    LogWriter::Instance()->Write(
        QStringLiteral("firewall: no program list on this system; not registered: ") +
            programs.join(QStringLiteral(", ")),
        1);
}

// Serves both as the process name to count and as the file name to start. If the two differed, a
// running watchdog would go unnoticed and another would be started.
QString WatchdogName() {
    return QStringLiteral("KIV_Protecter");
}

int StartWatchdog() {
    return StartWatchdog(OwnProcesses::Count(WatchdogName()));
}

// The result is 0 on every path, so only the log shows whether a watchdog was started, and a
// successful start writes nothing there.
int StartWatchdog(int runningWatchdogs) {
    if (runningWatchdogs > 0)
        return 0;
    const QString path = (g_AppDirPath + WatchdogName()).left(kPathLimit);
    if (!QFileInfo(path).isFile()) {
        LogWriter::Instance()->Write(QStringLiteral("watchdog not found: ") + path, 1);
        return 0;
    }
    if (!Launcher::Current()->StartDetached(path, {}))
        LogWriter::Instance()->Write(QStringLiteral("watchdog did not start: ") + path, 2);
    return 0;
}

bool EndDesktopHelper() {
    return OwnProcesses::EndOthers(QStringLiteral("KIV_ActiveDesktop"), g_AppDirPath);
}
