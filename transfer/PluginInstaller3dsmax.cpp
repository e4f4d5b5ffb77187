/*
 * Finds the startup script folders of 3ds Max and copies a script into them or removes it again.
 * Install() and Uninstall() both ask GetStartupDirs() afresh, which reads the environment first
 * and the settings files only when that gives nothing. The settings files and the script's version
 * are read through the same bounded line search.
 */
#include "PluginInstaller3dsmax.h"

#include "EndpointConstants.h"
#include "LogWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <functional>
#include <optional>

namespace {

const QString kScriptName = QString::fromStdString(FILE_MAX_INIT_SCRIPT);
const QString kEnvMarker = QStringLiteral("ADSK_3DSMAX_");
const QString kSdkWord = QStringLiteral("SDK");
// Below an installation folder; the installation folder's own trailing separator joins them.
const QString kStartupBelowInstall = QStringLiteral("scripts/Startup");
const QString kStartupKey = QStringLiteral("Startup Scripts");
const QString kAdditionalStartupKey = QStringLiteral("Additional Startup Scripts");

// Settings files are other programs' files: a line longer than this is skipped rather than held whole.
constexpr qint64 kMaxLineBytes = 64 * 1024;

QString scriptIn(const QString& folder) {
    return folder + QLatin1Char('/') + kScriptName;
}

// The first line of a UTF-8 text file that matches, without its line end; nothing when the file cannot be
// opened, has no such line or fails while being read.
std::optional<QString> firstMatchingLine(const QString& path,
                                         const std::function<bool(const QString&)>& matches) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    while (!file.atEnd()) {
        // The extra byte tells a full line from an overlong one: 65536 bytes plus the line feed
        // still arrive whole, while 65537 bytes without a line feed mean the line goes on and is
        // dropped below.
        QByteArray bytes = file.readLine(kMaxLineBytes + 1);
        // Without this check a failing read could loop for ever, as atEnd() need not become true
        // after an error.
        if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
            return std::nullopt;
        if (!bytes.endsWith('\n') && bytes.size() > kMaxLineBytes) {
            // Too long to be a setting: drop it through its end.
            while (!file.atEnd() && !file.readLine(kMaxLineBytes + 1).endsWith('\n')) {
            }
            continue;
        }
        // A carriage return left at the end would become part of the folder name and make the
        // isDir() test fail.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        const QString line = QString::fromUtf8(bytes);
        if (matches(line))
            return line;
    }
    return std::nullopt;
}

} // namespace

PluginInstaller3dsmax::PluginInstaller3dsmax(QObject* parent) : QObject(parent) {}

// Turns an entry such as "ADSK_3DSMAX_x=C:\Max\" into "C:\Max\scripts/Startup". The marker may
// stand anywhere in the entry, but the SDK word excludes it only when found in the variable's
// name. The folder is not checked for existence here; a copy into a missing one fails and is
// logged by Install().
void PluginInstaller3dsmax::StartupDirsFromEnv(QStringList& dirs) {
    const QStringList entries = QProcessEnvironment::systemEnvironment().toStringList();
    for (const QString& entry : entries) {
        if (!entry.contains(kEnvMarker, Qt::CaseInsensitive) || !entry.contains(QLatin1Char('=')))
            continue;
        const QStringList parts = entry.split(QLatin1Char('='));
        if (parts.size() < 2 || parts.at(0).contains(kSdkWord, Qt::CaseInsensitive))
            continue;
        dirs.append(parts.at(1) + kStartupBelowInstall);
    }
}

void PluginInstaller3dsmax::StartupDirsFromIni(QStringList& dirs) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QString::fromStdString(DIR_AUTODESK_3DSMAX);
    // A missing settings folder is the one case that sets m_lastError; finding no usable line
    // leaves it as it was.
    if (!QFileInfo(base).isDir()) {
        m_lastError = QStringLiteral("3dsmax 未安装");
        return;
    }
    QStringList files;
    QDirIterator it(base, {QStringLiteral("*.ini")}, QDir::Files | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The name filter accepts any .ini file, so this narrows it to paths containing
        // "3dsmax.ini" in any letter case.
        if (QFileInfo(file).absoluteFilePath().contains(QStringLiteral("3dsmax.ini"), Qt::CaseInsensitive))
            files.append(file);
    }
    for (const QString& file : files) {
        // Only the first "Startup Scripts" line of a file counts, even when it names nothing usable.
        const std::optional<QString> line = firstMatchingLine(file, [](const QString& l) {
            // "Additional Startup Scripts" contains the shorter key as well, so it has to be ruled
            // out separately.
            return l.contains(kStartupKey, Qt::CaseInsensitive) &&
                   !l.contains(kAdditionalStartupKey, Qt::CaseInsensitive);
        });
        if (!line)
            continue;
        const QStringList parts = line->split(QLatin1Char('='));
        // Exactly one '=' is accepted: a folder whose own name contains one gives three parts and
        // is skipped.
        if (parts.size() != 2)
            continue;
        const QString& folder = parts.at(1);
        // Several settings files may name the same folder; it is listed once, compared by its
        // exact text. An empty value is no folder and drops out here.
        if (!dirs.contains(folder) && QFileInfo(folder).isDir())
            dirs.append(folder);
    }
}

QStringList PluginInstaller3dsmax::GetStartupDirs() {
    QStringList dirs;
    StartupDirsFromEnv(dirs);
    // One environment hit is enough to leave the settings files unread, whether or not its folder
    // exists.
    if (dirs.isEmpty())
        StartupDirsFromIni(dirs);
    return dirs;
}

void PluginInstaller3dsmax::Install(const QString& source) {
    const QStringList dirs = GetStartupDirs();
    for (const QString& folder : dirs) {
        const QString target = scriptIn(folder);
        const QFileInfo targetInfo(target);
        // Equal times count as up to date: only a missing target or a strictly newer source leads
        // to a copy.
        const bool copyNeeded =
            !targetInfo.exists() || QFileInfo(source).lastModified() > targetInfo.lastModified();
        LogWriter::Instance()->Write(QStringLiteral("_plugin_path=%1,_f_path=%2").arg(source, target), 2);
        if (!copyNeeded)
            continue;
        // QFile::copy() does not overwrite, so the old script has to go first. If the copy then
        // fails, the target is missing or still older, and the next Install() tries again.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            LogWriter::Instance()->Write(
                QStringLiteral("copy error:_plugin_path=%1,_f_path=%2").arg(source, target), 2);
    }
}

void PluginInstaller3dsmax::Uninstall() {
    const QStringList dirs = GetStartupDirs();
    // Only folders found now are visited; a script in a folder no longer listed stays. A missing
    // script is simply passed over.
    for (const QString& folder : dirs)
        QFile::remove(scriptIn(folder));
}

// Returns the text after the colon untrimmed: "-version:1.2" gives "1.2". The result is empty when
// the file cannot be read, has no such line, or when the first such line holds a second colon, as
// "-version:1:2" does.
QString PluginInstaller3dsmax::ReadScriptVersion(const QString& path) {
    const std::optional<QString> line = firstMatchingLine(
        path, [](const QString& l) { return l.contains(QStringLiteral("-version:"), Qt::CaseInsensitive); });
    if (!line)
        return QString();
    const QStringList parts = line->split(QLatin1Char(':'));
    return parts.size() == 2 ? parts.at(1) : QString();
}
