/*
 * Finds the client's two folders at construction and loads the small ini files from them. Both
 * folder paths must be set before the loaders run, because each file path is built from them. The
 * settings.ini and tmp.ini objects stay open as members, while the application folder's files are
 * opened only for the length of one call. Setters sync at once, so values reach the disk without
 * waiting for destruction.
 */
#include "AppSetting.h"
#include "LogWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString ProgramFolder() {
    // applicationDirPath needs an application object; without one the current directory stands in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString HomeFolder() {
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    return home.isEmpty() ? QDir::homePath() : home;
}
} // namespace

AppSetting::AppSetting() : AppSetting(ProgramFolder(), HomeFolder()) {}

AppSetting::AppSetting(const QString& appDirPath, const QString& homePath) : m_homePath(homePath) {
    // Both folder paths end in "/", so file names are appended directly.
    m_appDir = appDirPath + QStringLiteral("/");
    m_dataDir = homePath + QStringLiteral("/KIV_Data") + QStringLiteral("/");
    if (!QFileInfo::exists(m_dataDir))
        QDir().mkdir(m_dataDir);
    // There is no Windows version to ask on this system.
    m_vista = false;

    m_settings = new QSettings(m_dataDir + QStringLiteral("settings.ini"), QSettings::IniFormat);
    m_dialogDir = m_settings->value(QStringLiteral("paths/dialog_default")).toString();
    // No folder has been saved yet, as on a first run.
    if (m_dialogDir.isEmpty())
        m_dialogDir = homePath;

    LoadConfigIni();
    LoadVrIni(m_appDir + QStringLiteral("kiv_vr.ini"));
    OpenTmpIni();
}

AppSetting::~AppSetting() {
    delete m_tmp;
    delete m_settings;
}

void AppSetting::LoadConfigIni() {
    const QString path = m_appDir + QStringLiteral("config.ini");
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return;
    QSettings ini(path, QSettings::IniFormat); // ini files are read as UTF-8
    const QStringList keys = ini.allKeys();
    for (const QString& key : keys) {
        // The ini reader splits a value at its commas; the cache keeps the text as the file has it.
        const QVariant value = ini.value(key);
        // A value written as a,b arrives as the list "a", "b" and is joined back to "a,b".
        SetString(QStringLiteral("config"), key,
                  value.metaType().id() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                  : value.toString());
    }
}

void AppSetting::LoadVrIni(const QString& path) {
    m_vrUser = false;
    m_specFormat = false;
    if (!QFileInfo::exists(path))
        return;
    QSettings ini(path, QSettings::IniFormat);
    // A missing key reads as an empty text, which converts to 0 and leaves the flag off.
    if (ini.value(QStringLiteral("user_role")).toString().toInt() == 3)
        m_vrUser = true;
    if (ini.value(QStringLiteral("spec_format")).toString().toInt() != 0)
        m_specFormat = true;
}

void AppSetting::OpenTmpIni() {
    m_tmp = new QSettings(m_dataDir + QStringLiteral("tmp.ini"), QSettings::IniFormat);
    m_tmp->setValue(QStringLiteral("last_open_time"),
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    m_tmp->sync();
}

void AppSetting::SetDialogDefaultPath(const QString& filePath) {
    // For "/home/u/a.txt" this keeps "/home/u".
    m_dialogDir = QFileInfo(filePath).absolutePath();
    m_settings->setValue(QStringLiteral("paths/dialog_default"), m_dialogDir);
    // Written now: the instance lives until the process ends and is never destroyed.
    m_settings->sync();
}

void AppSetting::SetSpecFormat(bool on) {
    // The value in memory changes first, so the switch holds for this run even if the write below
    // fails.
    m_specFormat = on;
    const QString path = m_appDir + QStringLiteral("etc/kiv_vr.ini");
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("spec_format"), on ? 1 : 0);
    // The write happens here, so the status is checked only afterwards.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        LogWriter::Instance()->Write(QStringLiteral("AppSetting::SetSpecFormat: cannot write ") + path, 2);
}

void AppSetting::SetTmpValue(const QString& key, const QString& value) {
    if (!m_tmp)
        return;
    m_tmp->setValue(key, value);
    m_tmp->sync();
}

void AppSetting::GetTmpValue(const QString& key, QString& value) {
    if (!m_tmp)
        return;
    // A key that is not stored overwrites the caller's value with an empty text; only the early
    // return above leaves it untouched.
    value = m_tmp->value(key).toString();
}
