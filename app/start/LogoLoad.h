#pragma once

#include "VersionInfo.h"

#include <QLabel>
#include <QString>

#include <functional>
#include <list>
#include <string>

// The version check of start-up, built on the stack of `main` and never shown. It asks the design service's
// "pub/published/" which stand-alone version is current; when the first entry announces a newer one with
// a patch and a full archive, it starts the updater that ships with this version ("KIV_Updater_3.3.3.0" in
// the application folder) with the eight-field hand-over and `main` ends with 0.
//
// The request has a limit of its own (10 s unless set): a service that does not answer lets start-up go on
// without an update. An updater that is missing or does not start is logged and start-up goes on as well.
// The request runs on the service-call pool and its reply is read there, so the GUI thread neither waits for
// it nor reads it: `main` goes on with start-up, or ends, when the check's answer comes.
class LogoLoad : public QLabel {
    Q_OBJECT
public:
    explicit LogoLoad(bool autoStart, QWidget* parent = nullptr);
    ~LogoLoad() override;

    // Starts the check; done(true) on the GUI thread once the updater was started, done(false) when
    // start-up goes on. Nothing comes once the checker is gone. GUI thread.
    void run(std::function<void(bool updaterStarted)> done);

    // The limit of the check's request. Default: KIV_VERSION_CHECK_TIMEOUT_MS, else
    // "[startup] version_check_timeout_ms" of config.ini in the application folder, else 10000.
    void SetTimeoutMs(int ms) { m_timeoutMs = ms > 0 ? ms : DefaultTimeoutMs(); }
    int TimeoutMs() const { return m_timeoutMs; }
    static int DefaultTimeoutMs();

    // The form body of the last request: "name=" + the last account, its GBK bytes percent-encoded,
    // + "&ver=" + the version number.
    QString FormBody() const { return m_formBody; }
    const std::list<VersionInfo>& Entries() const { return m_entries; }

    // The argument handed to the updater for the first entry: "YES" or "NO", path, url and MD5 of the patch
    // archive, the same of the full archive, and "v", joined by "#".
    QString HandOverArgument() const;

public slots:
    void morvik_close();
    // Compares the first entry with this version and hands over; true when the updater was started.
    bool loadOver();
    // Reads the manifest from the reply text; false when it is no JSON. The check itself reads its reply
    // off the GUI thread (ReadManifest).
    bool finishedSlot(const QString& reply);

    // The entries of a manifest's reply text; false when it is no JSON or past its bounds. Any thread.
    static bool ReadManifest(const QString& reply, std::list<VersionInfo>& entries);

private:
    bool m_autoStart = false;
    std::list<VersionInfo> m_entries;
    std::string m_account;
    QString m_programCode = QStringLiteral("v");
    QString m_formBody;
    int m_timeoutMs = 0;
};
