#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Copies the client's MAXScript start-up script "KIV_Init.ms" into the start-up folder of every 3ds Max
// installed for the user, so that 3ds Max loads it and knows the commands the 3ds Max bridge types.
// Short-lived: its owner creates it, calls one operation and drops it.
//
// The folders come from the environment (each "ADSK_3DSMAX_…" variable but the SDK ones names an
// installation folder, whose "scripts/Startup" is taken), or, when it names none, from the "Startup Scripts"
// line of every "3dsmax.ini" under the per-user data folder's "Autodesk/3dsMax/".
class PluginInstaller3dsmax : public QObject {
    Q_OBJECT
public:
    explicit PluginInstaller3dsmax(QObject* parent = nullptr);

    // Appends the folders named by the environment, in its order, unchecked and possibly twice.
    void StartupDirsFromEnv(QStringList& dirs);
    // Appends the existing folders named by the settings files, each once. Without the settings folder the
    // last error becomes "3dsmax 未安装".
    void StartupDirsFromIni(QStringList& dirs);
    // The environment's folders, or the settings files' when the environment names none.
    QStringList GetStartupDirs();

    // Copies source into every folder where the script is missing or older than source. Each folder gets a
    // "[Warn]" log line; a failed copy another one, and the next folder is still served.
    void Install(const QString& source);
    // Removes the script from every folder.
    void Uninstall();
    // The text after "-version:" on the first line of the script that holds it; empty when there is none.
    QString ReadScriptVersion(const QString& path);

    QString LastError() const { return m_lastError; }

private:
    QString m_lastError;
};
