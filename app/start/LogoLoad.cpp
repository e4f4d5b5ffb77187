/*
 * Asks the service for the published versions and hands over to the updater when the first one is
 * newer than this client. run builds the form body from the settings and posts it on the call
 * pool; the callback gives the reply to finishedSlot, which fills m_entries, and then lets
 * loadOver compare the first entry and start the updater with the text from HandOverArgument.
 * m_entries is the state these steps share, so loadOver and HandOverArgument yield nothing until
 * finishedSlot has read a manifest with entries.
 */
#include "LogoLoad.h"
#include "DataDriver.h"
#include "Launcher.h"
#include "LogWriter.h"
#include "PathGlobals.h"
#include "ReplyBounds.h"
#include "ServiceCallOnWorker.h"
#include "StartupServices.h"
#include "StringConvert.h"
#include "ZB_Stting.h"

#include <QFileInfo>
#include <QSettings>

#include <json/value.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int kDefaultTimeoutMs = 10000;
constexpr int kPathLimit = 1024;
// Each version digit is kept within this bound, so that packing six of them cannot overflow.
constexpr int kDigitBound = 9999;
const char kManifestPath[] = "pub/published/";

// A manifest member of another type than expected reads as missing.
int digit(const Json::Value& ver, const char* key) {
    // jsoncpp allows a lookup by key only on an object or a null value, so other types are turned
    // away first.
    if (!ver.isObject())
        return 0;
    const Json::Value& v = ver[key];
    if (!v.isInt())
        return 0;
    // 12000 becomes 9999 and -3 stays -3, while a number too large for an int already failed isInt
    // and gave 0.
    return std::clamp(v.asInt(), -kDigitBound, kDigitBound);
}

std::string textMember(const Json::Value& object, const char* key) {
    if (!object.isObject())
        return std::string();
    const Json::Value& v = object[key];
    return v.isString() ? v.asString() : std::string();
}

// Texts are kept in the client's 8-bit code page, as the manifest's fields were.
std::string local8Bit(const std::string& utf8) {
    const QByteArray bytes = ToLocal8Bit(QString::fromStdString(utf8));
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString fromLocal8Bit(const char* text) {
    // QByteArray reads up to the first zero byte and takes a null pointer as empty text.
    return FromLocal8Bit(QByteArray(text));
}

} // namespace

// The limit is looked up during construction, so g_AppDirPath must be set before the checker is
// made if config.ini is to count.
LogoLoad::LogoLoad(bool autoStart, QWidget* parent)
    : QLabel(parent), m_autoStart(autoStart), m_timeoutMs(DefaultTimeoutMs()) {}

LogoLoad::~LogoLoad() = default;

// With the variable at 15000 the result is 15000. When it is unset, 0 or no number, config.ini is
// asked, and a value there that is missing or not positive ends in the default.
int LogoLoad::DefaultTimeoutMs() {
    bool ok = false;
    const int env = qEnvironmentVariableIntValue("KIV_VERSION_CHECK_TIMEOUT_MS", &ok);
    if (ok && env > 0)
        return env;
    // No separator is added, so g_AppDirPath has to end with "/". If it is empty, the name would
    // point into the working directory, hence the check below.
    const QString ini = g_AppDirPath + QStringLiteral("config.ini");
    if (!g_AppDirPath.isEmpty() && QFileInfo(ini).isFile()) {
        const int configured = QSettings(ini, QSettings::IniFormat)
                                   .value(QStringLiteral("startup/version_check_timeout_ms"))
                                   .toInt(&ok);
        if (ok && configured > 0)
            return configured;
    }
    return kDefaultTimeoutMs;
}

void LogoLoad::run(std::function<void(bool updaterStarted)> done) {
    ZB_Stting settings;
    settings.LoadUserConfig();
    m_account = settings.GetLastEmail();

    // The account's GBK bytes are percent-encoded one by one, so that no account can add or change a field;
    // the service decodes them back to the same bytes.
    const QByteArray account(m_account.data(), qsizetype(m_account.size()));
    m_formBody = QStringLiteral("name=") + QString::fromLatin1(account.toPercentEncoding()) +
                 QStringLiteral("&ver=") + QString::number(settings.versionNumber);

    // The work gets copies of the body and the limit instead of this, so the pool's thread touches
    // no member. Only the callback uses the object.
    CallExecutor::Pool().Run(
        this,
        [body = m_formBody, timeoutMs = m_timeoutMs] {
            DataDriver driver;
            driver.SetOwnTimeoutMs(timeoutMs);
            // The status is taken but not read: the reply text alone decides in the callback.
            int status = 0;
            return driver.PostDesign(QLatin1String(kManifestPath), body, QString(), &status);
        },
        [this, done = std::move(done)](const QString& reply) {
            // The order matters: a reply that could not be read never reaches the comparison.
            const bool started = finishedSlot(reply) && loadOver();
            if (done)
                done(started);
        });
}

// True means readable, not newer: JSON without a "standAloneVersion" array gives true with an
// empty list, which loadOver then answers with false. The list is emptied first, so a failed read
// leaves no entries of an earlier one.
bool LogoLoad::finishedSlot(const QString& reply) {
    m_entries.clear();
    Json::Value root;
    if (!ParseReply(ReplyKind::Record, QLatin1String(kManifestPath), reply, root))
        return false;
    if (!root.isObject())
        return true;
    const Json::Value& versions = root["standAloneVersion"];
    if (!versions.isArray())
        return true;
    for (Json::ArrayIndex i = 0; i < versions.size(); ++i) {
        const Json::Value& entry = versions[i];
        VersionInfo info;
        // An entry that is no object is still kept, with all digits 0 and no files. Skipping it
        // would move the next entry to the front, the one place loadOver looks.
        const Json::Value& ver = entry.isObject() ? entry["ver"] : Json::Value::nullSingleton();
        info.Version().Set(digit(ver, "Major"), digit(ver, "Minor"), digit(ver, "Build"),
                           digit(ver, "Revision"), digit(ver, "MajorRevision"), digit(ver, "MinorRevision"));
        // "pubTime", "name", "note", "URL" and "installFile" are not kept: the record's texts stay empty.
        if (entry.isObject() && entry["files"].isArray()) {
            const Json::Value& files = entry["files"];
            for (Json::ArrayIndex k = 0; k < files.size(); ++k) {
                const Json::Value& file = files[k];
                // A malformed file record still takes its place with empty texts, because
                // HandOverArgument tells patch and full archive apart by index 0 and 1.
                info.Files().emplace_back(local8Bit(textMember(file, "fileRelativePath")),
                                          local8Bit(textMember(file, "url")),
                                          local8Bit(textMember(file, "MD5")));
            }
        }
        if (entry.isObject() && entry["installArgs"].isArray()) {
            const Json::Value& args = entry["installArgs"];
            for (Json::ArrayIndex k = 0; k < args.size(); ++k)
                info.InstallArgs().push_back(args[k].isString() ? local8Bit(args[k].asString())
                                                                : std::string());
        }
        m_entries.push_back(std::move(info));
    }
    return true;
}

QString LogoLoad::HandOverArgument() const {
    if (m_entries.empty() || m_entries.front().Files().size() < 2)
        return QString();
    const VersionFileEntry& patch = m_entries.front().Files()[0];
    const VersionFileEntry& full = m_entries.front().Files()[1];
    // An empty text keeps its place between two "#", so the number of fields does not depend on
    // what the manifest left out.
    const QStringList fields = {m_autoStart ? QStringLiteral("YES") : QStringLiteral("NO"),
                                fromLocal8Bit(patch.fileRelativePath),
                                fromLocal8Bit(patch.url),
                                fromLocal8Bit(patch.MD5),
                                fromLocal8Bit(full.fileRelativePath),
                                fromLocal8Bit(full.url),
                                fromLocal8Bit(full.MD5),
                                m_programCode};
    return fields.join(QLatin1Char('#'));
}

bool LogoLoad::loadOver() {
    if (m_entries.empty())
        return false;
    const VersionInfo& newest = m_entries.front();
    if (newest.Files().size() < 2)
        return false;
    ZB_Stting settings;
    // An equal version is no update either; only a strictly greater packed number goes on.
    if (settings.versionNumber >= newest.Version().Packed())
        return false;

    const QString updater = UpdaterProgramPath().left(kPathLimit);
    const QString argument = HandOverArgument().left(kPathLimit);
    // Without an updater that starts, the client goes on as if no update existed, instead of ending.
    if (!QFileInfo(updater).isFile() || !Launcher::Current()->StartDetached(updater, {argument})) {
        // The path is filled in last, so a "%1" inside a folder name is not taken for a
        // placeholder.
        LogWriter::Instance()->Write(
            QStringLiteral("version %1 is announced, but the updater did not start: %2")
                .arg(newest.Version().Packed())
                .arg(updater),
            2);
        return false;
    }
    morvik_close();
    return true;
}

void LogoLoad::morvik_close() {
    close();
}
