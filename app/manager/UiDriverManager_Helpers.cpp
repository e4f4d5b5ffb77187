// Helper programs, SketchUp and 3ds Max plug-in installation, the replay of an external command line.
#include "UiDriverManager.h"
#include "AppSetting.h"
#include "CallExecutor.h"
#include "FileHelpers.h"
#include "HelperProcess.h"
#include "HostWindow.h"
#include "LogWriter.h"
#include "MAX_Caller.h"
#include "OwnProcesses.h"
#include "PathGlobals.h"
#include "PluginInstaller3dsmax.h"
#include "ProcessCounter.h"
#include "UserSetting_DataDriver.h"
#include "ZipWrap.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>

namespace {

const QString kTbHelper = QStringLiteral("KIV_TbHelper");
const QString kDesktopHelper = QStringLiteral("KIV_ActiveDesktop");
// Relative and with its trailing slash, since it is joined between the application folder and an
// archive name as plain text.
const QString kPluginFolder = QStringLiteral("sk_plugin/");
const QString kExternalArgsKey = QStringLiteral("LastExternalAgrs");
const QStringList kSupportedSketchUp = {QStringLiteral("SketchUp 2015"), QStringLiteral("SketchUp 2016"),
                                        QStringLiteral("SketchUp 2017"), QStringLiteral("SketchUp 2018"),
                                        QStringLiteral("SketchUp 2019")};

// The helpers' own executor: their waits (up to the helper wait each) take none of the pool's threads, the
// thumbnail helper's turns run in the order the switch took them, and the program's end ends a wait at once.
CallExecutor& HelperPrograms() {
    // Created on the first call and kept for later ones; initialisation of a local static is
    // thread-safe, so two first callers still share one executor.
    static CallExecutor* const helpers = CallExecutor::Ordered(QStringLiteral("HelperPrograms"));
    return *helpers;
}

// Starts a helper of the application folder and waits for it. The Windows client never learnt of a helper
// that was missing or failed; the log does now.
void RunHelper(const QString& name, const QStringList& arguments, int waitMs) {
    // Joined without a separator, so g_AppDirPath has to end with a slash.
    const QString program = g_AppDirPath + name;
    if (!QFileInfo(program).isFile()) {
        LogWriter::Instance()->Write(QStringLiteral("helper program not found: ") + program, 1);
        return;
    }
    // Blocks the calling thread for up to waitMs, which is why the launch and switch paths come
    // here through HelperPrograms. A helper still running when the wait ends is not logged as a
    // failure.
    const HelperProcess::Outcome outcome = HelperProcess::RunAndWait(program, arguments, waitMs);
    if (!outcome.started)
        LogWriter::Instance()->Write(QStringLiteral("helper program did not start: ") + program, 2);
    else if (outcome.finished && outcome.exitCode != 0)
        LogWriter::Instance()->Write(
            QStringLiteral("helper program %1 ended with %2").arg(program).arg(outcome.exitCode), 2);
}

bool ZipExtractTo(const QString& archive, const QString& folder) {
    // Both wide strings are named locals because ZipExtract gets bare pointers into them, which
    // must stay valid for the whole call.
    const std::wstring zipFile = archive.toStdWString();
    const std::wstring target = folder.toStdWString();
    return ZipWrap().ZipExtract(zipFile.c_str(), target.c_str()) != 0;
}

// Looks for the version anywhere in the path, ignoring case: ".../SketchUp 2018/SketchUp/Plugins"
// matches "SketchUp 2018", whereas the plain "SketchUp" parts match nothing.
bool IsSupportedSketchUp(const QString& folder) {
    for (const QString& version : kSupportedSketchUp)
        if (folder.contains(version, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

// Runs the helper on the calling thread and waits for it. It sets the switch itself, so a direct
// call leaves the same state as one through SetTbHelperOnOff.
void UiDriverManager::CallSoftTbHelper(bool install) {
    m_tbHelperOn = install;
    qDebug() << (install ? "is install" : "is uninstall");
    const QString mode = install ? QStringLiteral("1") : QStringLiteral("3");
    RunHelper(kTbHelper, {QStringLiteral("0"), mode, QStringLiteral("2"), QStringLiteral("kiv")},
              m_helperWaitMs);
    qDebug() << "CallSoftTbHelper done";
}

void UiDriverManager::SetTbHelperOnOff(bool on) {
    // The switch turns here already, so a second call that comes before the worker runs is ignored too.
    bool expected = !on;
    // Test and change are one atomic step. Turning on expects false: if the switch is already true
    // the exchange fails and nothing is posted, so of two quick calls with the same value only the
    // first starts the helper.
    if (!m_tbHelperOn.compare_exchange_strong(expected, on))
        return;
    HelperPrograms().Post([this, on] { CallSoftTbHelper(on); });
}

void UiDriverManager::StartTbHelperAtLaunch() {
    if (UserSetting_DataDriver::Instance()->GetTbHelperSwitch() == 2)
        SetTbHelperOnOff(true);
}

// Turning off ends running helpers; turning on starts one unless a process of that name is already
// counted. The start waits for the helper, so call it from a worker, as StartKivDesktopAtLaunch
// does.
void UiDriverManager::CallKivDesktop(bool on) {
    if (!on) {
        // Only this user's helper from this client's folder: a same-named program elsewhere is not ours.
        OwnProcesses::EndOthers(kDesktopHelper, QDir(g_AppDirPath).absolutePath());
        qDebug() << "CallKivDesktop killer";
        return;
    }
    if (ProcessCounter(kDesktopHelper.toStdString()).Count() > 0) {
        qDebug() << "CallKivDesktop already done";
        return;
    }
    RunHelper(kDesktopHelper, {}, m_helperWaitMs);
    qDebug() << "CallKivDesktop done";
}

// Only the value 1 keeps the desktop helper from starting; with other values it runs. The
// thumbnail helper's setting works the other way round and needs an explicit 2.
void UiDriverManager::StartKivDesktopAtLaunch() {
    if (UserSetting_DataDriver::Instance()->GetDesktopSwitch() == 1)
        return;
    HelperPrograms().Post([this] { CallKivDesktop(true); });
}

// Lists a plug-in folder for each installed SketchUp version, in name order. A configured data
// folder takes precedence over the system's generic one. The final "SketchUp/Plugins" part is not
// checked for existence.
QStringList UiDriverManager::GetSketchUpPluginFolders() {
    QString base =
        AppSetting::Instance()->GetString(QStringLiteral("config"), QStringLiteral("sketchup/data_folder"));
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trailing slashes go so that the joins below give single ones: "D:\Data\" becomes "D:/Data".
    // The size test keeps a bare "/" from being emptied.
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString versions = base + QStringLiteral("/SketchUp");
    if (base.isEmpty() || !QFileInfo(base).isDir() || !QFileInfo(versions).isDir())
        return {};

    QStringList folders;
    const QStringList names =
        QDir(versions).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names)
        if (name.contains(QLatin1String("SketchUp")))
            folders << QStringLiteral("%1/SketchUp/%2/SketchUp/Plugins").arg(base, name);
    // For a base of "D:/Data" and a version folder "SketchUp 2018" the entry is
    // "D:/Data/SketchUp/SketchUp 2018/SketchUp/Plugins".
    return folders;
}

// Unpacks over whatever the folders hold, without the version and date tests of
// InstallSkPluginToVersions.
bool UiDriverManager::ExtractSkPluginToAllVersions(QString rbzPath) {
    bool installed = false;
    const QStringList folders = GetSketchUpPluginFolders();
    for (const QString& folder : folders)
        installed = ZipExtractTo(rbzPath, folder);
    return installed;
}

// Outcome codes: 1 unpacked, 0 unpacking failed or no plug-in folder exists, -1 SketchUp version
// not supported, -2 installed file already current. rbName receives the plug-in's base name found
// in the archive.
int UiDriverManager::InstallSkPluginToVersions(QString rbzPath, QString& rbName) {
    const QStringList folders = GetSketchUpPluginFolders();

    // The probe unpack goes to a private folder: the application folder may be read-only or shared.
    QDateTime stamp;
    {
        // The folder is deleted when this block ends, so the name and time stamp are copied out to
        // variables that outlive it.
        QTemporaryDir probe;
        if (probe.isValid() && ZipExtractTo(rbzPath, probe.path())) {
            const QFileInfoList files =
                QDir(probe.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
            for (const QFileInfo& file : files) {
                // The complete suffix is everything after the first dot: "tool.rb" qualifies and
                // gives "tool", but "tool.min.rb" does not. The first match in name order decides.
                if (file.completeSuffix() == QLatin1String("rb")) {
                    rbName = file.baseName();
                    stamp = file.lastModified();
                    break;
                }
            }
        }
    }

    int result = 0;
    for (const QString& folder : folders) {
        if (!IsSupportedSketchUp(folder)) {
            result = -1;
            continue;
        }
        const QFileInfo target(folder + QLatin1Char('/') + rbName + QStringLiteral(".rb"));
        // An equal time counts as current. If the probe found no .rb file, stamp is invalid and
        // the test fails, so the archive is unpacked without a comparison.
        if (target.isFile() && stamp.isValid() && target.lastModified() >= stamp) {
            result = -2;
            continue;
        }
        result = ZipExtractTo(rbzPath, folder) ? 1 : 0;
    }
    return result;
}

// Installs the bundled archives in turn and tells the user of a success or an unsupported version;
// the other outcomes go only to the debug output. True means at least one archive reported 1.
bool UiDriverManager::PreInstallSkPlugin() {
    bool installed = false;
    for (const QString& name :
         {QStringLiteral("st_entity_replace.rbz"), QStringLiteral("st_material_increase.rbz")}) {
        const QString archive = g_AppDirPath + kPluginFolder + name;
        // A missing archive ends the whole run, so the second is not tried without the first; a
        // success already gained is still returned.
        if (!QFileInfo::exists(archive))
            return installed;
        QString rbName;
        switch (InstallSkPluginToVersions(archive, rbName)) {
        case 1:
            installed = true;
            ShowTip(QStringLiteral("rir插件安装成功，请重启sketchup软件后使用(适用于SU2015及以上版本)。"));
            break;
        case -1:
            ShowTip(QStringLiteral("rir插件适用于Sketchup2015及以上版本；亲!升级SU版本才能继续安装。"));
            break;
        case -2:
            qDebug() << "UiDriverManager::PreInstallSkPlugin()+插件为最新，无需更新";
            break;
        default:
            qDebug() << "UiDriverManager::PreInstallSkPlugin()+插件安装失败";
            break;
        }
    }
    return installed;
}

bool UiDriverManager::InstallMaxStartScript() {
    QString script =
        g_AppDirPath + QStringLiteral("/sk_plugin") + QStringLiteral("/") + QStringLiteral("KIV_Init.ms");
    // g_AppDirPath may already end with a slash: "/opt/app/" would give
    // "/opt/app//sk_plugin/KIV_Init.ms", and the doubled slash is folded into one here.
    script.replace(QStringLiteral("//"), QStringLiteral("/"));
    PluginInstaller3dsmax().Install(script);
    MAX_Caller::Instance()->LoadInitScript();
    return true;
}

bool UiDriverManager::UninstallMaxPlugin() {
    MAX_Caller::Instance()->UninstallPlugin();
    return true;
}

void UiDriverManager::CallMaxUpload() {
    // Where no 3ds Max can run, the user hears what a missing 3ds Max tells on Windows.
    if (!HostWindow::Current()->IsSupported()) {
        ShowCollectionTip(QStringLiteral("请先启动3DSMAX软件:"));
        return;
    }
    MAX_Caller::Instance()->ShowModelPanel();
}

void UiDriverManager::ClearVrTempFolder() {
    DeleteDirectory(g_UserDataPath + QStringLiteral("vr_tmp/"));
}

// Feeds a stored command line through the handler used for forwarded ones. "x|/external|su|1#abc",
// for instance, passes "abc" to the SketchUp plug-in caller.
void UiDriverManager::ReplayLastExternalArgs() {
    QString commandLine;
    AppSetting::Instance()->GetTmpValue(kExternalArgsKey, commandLine);
    if (commandLine.isEmpty())
        return;
    slot_external_msg_handler(commandLine);
    // Cleared whether or not the handler accepted the text, so a command is replayed once and a
    // malformed one does not come back at the next call.
    AppSetting::Instance()->SetTmpValue(kExternalArgsKey, QString());
}
