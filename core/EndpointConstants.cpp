#include "EndpointConstants.h"
#include "LogWriter.h"
#include "PathGlobals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace EndpointConstants {
namespace {

struct HostInfo {
    const char* key;
    bool endsWithSlash;
    const char* fallback; // loopback, where the test service runs for the demo
};

// Order follows HostKey.
constexpr HostInfo kHosts[kHostCount] = {
    {"design", true, "http://127.0.0.1:8080/design/"},
    {"login", true, "http://127.0.0.1:8080/login/"},
    {"api", true, "http://127.0.0.1:8080/api/"},
    {"static", false, "http://127.0.0.1:8080/static"},
    {"static_alt", false, "http://127.0.0.1:8080/static_alt"},
    {"images", false, "http://127.0.0.1:8080/images"},
    {"master_img", false, "http://127.0.0.1:8080/master_img"},
    {"cloud", false, "http://127.0.0.1:8080/cloud"},
    {"home", true, "http://127.0.0.1:8080/home/"},
    {"user_centre", false, "http://127.0.0.1:8080/user_centre"},
    {"forum", false, "http://127.0.0.1:8080/forum"},
    {"partner_forum", true, "http://127.0.0.1:8080/partner_forum/"},
};

struct Resolved {
    QMutex mutex;
    bool loaded = false;
    std::string hosts[kHostCount];
    std::string archivePassword;
    std::string suffixGeneric;
    std::string suffixOther;
    std::string downloadWord;
    std::string downloadPattern;
    std::string serviceDomain;
};

Resolved& state() {
    static Resolved* s = new Resolved; // never deleted: readers may run during static destruction
    return *s;
}

void warn(const QString& text) {
    // Before start-up has chosen the data folder the log has no home; say it on the console instead.
    if (g_UserDataPath.isEmpty())
        qWarning("%s", qPrintable(text));
    else
        LogWriter::Instance()->Write(text, 2);
}

QString configFilePath() {
    QString dir = g_AppDirPath;
    if (dir.isEmpty() && QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    if (dir.isEmpty())
        return QString();
    return dir + QStringLiteral("config.ini");
}

// A value with a comma comes back from the ini reader as a list; join it back.
QString settingText(const QSettings& ini, const QString& key) {
    const QVariant v = ini.value(key);
    if (!v.isValid())
        return QString();
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

// Returns the normalised base, or an empty text when the value is not an http(s) address with a host.
QString normaliseHost(QString value, bool endsWithSlash) {
    value = value.trimmed();
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        return QString();
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    if (endsWithSlash)
        value += QLatin1Char('/');
    return value;
}

// A configured non-empty text. The shared words have no default in the code: a missing one is said in the
// log by its name (never a value) and stays empty, so the peer refuses what it cannot check.
std::string secretSetting(const QSettings* ini, const QString& key) {
    if (ini && ini->contains(key)) {
        const QString configured = settingText(*ini, key);
        if (!configured.isEmpty())
            return configured.toStdString();
    }
    warn(QStringLiteral("config.ini: %1 is not set").arg(key));
    return std::string();
}

void load(Resolved& s) {
    QSettings* ini = nullptr;
    const QString path = configFilePath();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        ini = new QSettings(path, QSettings::IniFormat);

    for (int i = 0; i < kHostCount; ++i) {
        const HostInfo& h = kHosts[i];
        const QString key = QString::fromLatin1(h.key);
        QString chosen;
        QString source;
        const QByteArray envName = "KIV_HOST_" + QByteArray(h.key).toUpper();
        if (!qEnvironmentVariableIsEmpty(envName.constData())) {
            chosen = qEnvironmentVariable(envName.constData());
            source = QString::fromLatin1(envName);
        } else if (ini && ini->contains(QStringLiteral("hosts/") + key)) {
            chosen = settingText(*ini, QStringLiteral("hosts/") + key);
            source = QStringLiteral("config.ini [hosts] ") + key;
        }
        QString value;
        if (!source.isEmpty()) {
            value = normaliseHost(chosen, h.endsWithSlash);
            if (value.isEmpty())
                warn(
                    QStringLiteral("%1: not an http or https address, the built-in one is used").arg(source));
        }
        if (value.isEmpty())
            value = normaliseHost(QString::fromLatin1(h.fallback), h.endsWithSlash);
        s.hosts[i] = value.toStdString();
    }

    // The archive password is shared with whoever opens the uploaded archives, and the words below with the
    // login and download services that check the request tokens; all of them ship in config.ini.
    s.archivePassword = secretSetting(ini, QStringLiteral("archive/password"));
    s.suffixGeneric = secretSetting(ini, QStringLiteral("client/suffix_generic"));
    s.suffixOther = secretSetting(ini, QStringLiteral("client/suffix_other"));
    s.downloadWord = secretSetting(ini, QStringLiteral("client/download_word"));
    s.downloadPattern = secretSetting(ini, QStringLiteral("client/download_pattern"));
    // The service's own domain: picture addresses that name it are fetched as they are, others from the
    // static host. Not an address, so it is taken as it stands; the static host's name by default.
    const QString domainKey = QStringLiteral("hosts/service_domain");
    QString domain = qEnvironmentVariable("KIV_HOST_SERVICE_DOMAIN").trimmed();
    if (domain.isEmpty() && ini && ini->contains(domainKey))
        domain = settingText(*ini, domainKey).trimmed();
    if (domain.isEmpty())
        domain = QUrl(QString::fromStdString(s.hosts[static_cast<int>(HostKey::Static)])).host();
    s.serviceDomain = domain.toStdString();
    delete ini;
    s.loaded = true;
}

} // namespace

std::string HostAddress(HostKey key) {
    const int i = static_cast<int>(key);
    if (i < 0 || i >= kHostCount)
        return std::string();
    Resolved& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.loaded)
        load(s);
    return s.hosts[i];
}

const char* HostConfigKey(HostKey key) {
    const int i = static_cast<int>(key);
    return (i >= 0 && i < kHostCount) ? kHosts[i].key : "";
}

bool HostEndsWithSlash(HostKey key) {
    const int i = static_cast<int>(key);
    return i >= 0 && i < kHostCount && kHosts[i].endsWithSlash;
}

std::string ArchivePassword() {
    Resolved& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.loaded)
        load(s);
    return s.archivePassword;
}

namespace {
std::string resolvedText(std::string Resolved::*member) {
    Resolved& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.loaded)
        load(s);
    return s.*member;
}
} // namespace

std::string ClientSuffixGeneric() {
    return resolvedText(&Resolved::suffixGeneric);
}

std::string ClientSuffixOther() {
    return resolvedText(&Resolved::suffixOther);
}

std::string DownloadSignatureWord() {
    return resolvedText(&Resolved::downloadWord);
}

std::string DownloadSignaturePattern() {
    return resolvedText(&Resolved::downloadPattern);
}

std::string ServiceDomain() {
    return resolvedText(&Resolved::serviceDomain);
}

void Reload() {
    Resolved& s = state();
    QMutexLocker lock(&s.mutex);
    s.loaded = false;
}

} // namespace EndpointConstants
