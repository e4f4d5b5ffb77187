/*
 * Looks up the updater's settings: an environment variable wins over config.ini in the program
 * folder, which wins over the built-in default. configValue does the lookup anew on each call, and
 * the functions above it check the result. The download folder is fixed, and test faults come from
 * the environment alone.
 */
#include "UpdaterSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace {

// An empty value counts as not set in both places, so a default cannot be overridden with empty
// text.
QString configValue(const char* group, const char* key, const char* envName, const QString& fallback) {
    const QByteArray env = qgetenv(envName);
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini");
    if (QFile::exists(path)) {
        QSettings ini(path, QSettings::IniFormat);
        ini.beginGroup(QString::fromLatin1(group));
        const QString value = ini.value(QString::fromLatin1(key)).toString();
        if (!value.isEmpty())
            return value;
    }
    return fallback;
}

// "12x" and "-5" give the fallback, while 0 is kept. A bad environment value hides a good one in
// config.ini, because the lookup has already chosen it.
int intValue(const char* group, const char* key, const char* envName, int fallback) {
    bool ok = false;
    const int value = configValue(group, key, envName, QString()).toInt(&ok);
    return ok && value >= 0 ? value : fallback;
}

} // namespace

namespace UpdaterSettings {

QString ClientFileName() {
    static const QString fallback = QStringLiteral("KIV");
    const QString name = configValue("updater", "client_name", "KIV_UPDATER_CLIENT_NAME", fallback);
    // The name is appended to the program folder, so a separator or a dot name would lead to
    // another place.
    const bool plain = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
                       !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
    return plain ? name : fallback;
}

QString InstallerName() {
    return configValue("updater", "installer", "KIV_UPDATER_INSTALLER", QStringLiteral("Setup"));
}

QString DownloadSiteHost() {
    const QString value =
        configValue("hosts", "download_site", "KIV_HOST_DOWNLOAD_SITE", QStringLiteral("http://127.0.0.1/"));
    const QUrl url(value);
    // A full URL is cut down to its host; a bare host name parses without one and is returned as
    // written.
    return url.host().isEmpty() ? value : url.host();
}

// With 0 the prompt stays open until it is answered.
int PromptCloseMs() { return intValue("updater", "prompt_close_ms", "KIV_UPDATER_PROMPT_CLOSE_MS", 0); }

int ClientExitWaitMs() {
    return intValue("updater", "client_exit_wait_ms", "KIV_UPDATER_CLIENT_EXIT_WAIT_MS", 3000);
}

int DownloadTimeoutMs() {
    const int ms = intValue("updater", "download_timeout_ms", "KIV_UPDATER_DOWNLOAD_TIMEOUT_MS", 60000);
    // intValue lets 0 through, so it is replaced here and the result is always positive.
    return ms > 0 ? ms : 60000;
}

QString DownloadFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("/KIV_Data/updates");
}

bool FaultInjected(const QString& phase, const QString& fileName) {
    const QByteArray env = qgetenv("KIV_UPDATER_FAULTS");
    if (env.isEmpty())
        return false;
    const QStringList items = QString::fromLocal8Bit(env).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Whole items are compared, as in "install:a.txt,backup:b.txt"; a space after the comma would
    // prevent a match.
    return items.contains(phase + QLatin1Char(':') + fileName);
}

} // namespace UpdaterSettings
