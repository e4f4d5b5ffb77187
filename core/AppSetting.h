#pragma once

#include "DataCache.h"
#include "VoskMibSingleton.h"

#include <QString>

class QSettings;

// The client's folders and small ini files.
//
// Application folder: "config.ini" (every key copied into the cache group "config"), "kiv_vr.ini" (the VR
// user role and the package-format switch, read at start), "etc/kiv_vr.ini" (where the switch is written)
// and "mode_config.ini" (only its presence counts, for the login mode). Data folder: "settings.ini" (the
// folder file dialogs open in) and "tmp.ini" (small values kept between runs). The application folder may
// be read-only; a write there fails with a "[Warn]" log line and changes nothing else.
class AppSetting : public VoskMibSingleton<AppSetting>, public DataCache {
public:
    // The settings of a given application folder and home folder; the client's own instance uses the
    // program's folder and the user's home.
    AppSetting(const QString& appDirPath, const QString& homePath);
    ~AppSetting() override;
    AppSetting(const AppSetting&) = delete;
    AppSetting& operator=(const AppSetting&) = delete;

    QString GetAppDirPath() const { return m_appDir; }
    QString GetDataDirPath() const { return m_dataDir; }
    bool IsVistaOrLater() const { return m_vista; }

    QString GetDialogDefaultPath() const { return m_dialogDir; }
    // Takes the file the user just chose; its folder becomes the dialogs' folder, now and after a restart.
    void SetDialogDefaultPath(const QString& filePath);

    bool IsVrUser() const { return m_vrUser; }
    bool GetSpecFormat() const { return m_specFormat; }
    // Writes "spec_format" into "etc/kiv_vr.ini"; start-up reads "kiv_vr.ini", which another tool keeps.
    void SetSpecFormat(bool on);
    // Takes the VR user role and the package-format switch from an ini file of the form of "kiv_vr.ini"
    // (both off when it is missing). Start-up reads the application folder's one; tests hand their own.
    void LoadVrIni(const QString& path);

    void SetTmpValue(const QString& key, const QString& value);
    void GetTmpValue(const QString& key, QString& value);

private:
    friend class VoskMibSingleton<AppSetting>;
    AppSetting();
    void LoadConfigIni();
    void OpenTmpIni();

    bool m_vista = false;
    QString m_dataDir;
    QString m_appDir;
    QString m_dialogDir;
    QSettings* m_settings = nullptr;
    QSettings* m_tmp = nullptr;
    bool m_vrUser = false;
    bool m_specFormat = false;
    QString m_homePath;
};
