#pragma once

#include "LoadTimeRecord.h"
#include "ZB_Stting.h"

#include <QString>
#include <QWidget>

#include <atomic>
#include <string>

class QNetworkReply;

// The watchdog: a widget that is never shown. A detached watcher thread ends it once no client process
// runs any more. It also carries the online-time reporter (StartOnlineRecord) and the close-time reports
// (slot_close), which nothing in the program starts.
class SoftWatchStart : public QWidget {
    Q_OBJECT
public:
    SoftWatchStart(QWidget* parent, const std::string& processName);

    // Starts the detached watcher thread; throws boost::thread_resource_error (a std::runtime_error) when
    // no thread can be made.
    bool StartWatch(const std::string& processName);
    // The watcher loop: returns once no process of that name is left.
    void WatchProcess(const std::string& processName);

    // The daily report of the previous day's online time, then the online-time thread.
    bool StartOnlineRecord(const std::string& processName);
    void OnlineTimeThread(const std::string& processName);

    bool ReportAndClose();
    bool ClearTempFiles();
    bool UploadErrorLog();
    bool UploadSoftInfo();
    bool UploadDump();
    void CallSoftTbHelper(bool install);

    // Version text of the reports: the six decimal digits of the version number joined by ".".
    static std::string VersionText(int versionNumber);
    // The only folder whose leftover temporary files the watchdog deletes: "KIV_Protecter" in the
    // system's temporary folder.
    static QString TempFolder();

    ZB_Stting& SettingRecord() { return m_setting; }
    const LoadTimeRecord& LoadTime() const { return m_loadTime; }
    int OnlineMinutes() const { return m_onlineMinutes.load(); }
    void SetOnlineMinutes(int minutes) { m_onlineMinutes.store(minutes); }
    QString FatalErrorLogPath() const { return m_fatalErrorLogPath; }
    QString DumpPath() const { return m_dumpPath; }
    // Threads of this object that are still running (watcher, online-time thread). The program never deletes
    // the watchdog; whoever does must wait for 0 first, since each thread uses the object to its last step.
    int RunningThreads() const { return m_runningThreads.load(); }

    // The watchdog's pauses (5 s between process checks, 5 s per online tick, 50 s before the online-time
    // thread ends, 30 s for the thumbnail helper); tests shorten them.
    static void SetWatchIntervalMs(int ms);
    static int WatchIntervalMs();
    static void SetOnlineTickMs(int ms);
    static void SetFinalWaitMs(int ms);
    static void SetHelperWaitMs(int ms);
    // Whether closing the watchdog also ends the event loop (on by default; tests that drive the object
    // inside their own loop turn it off).
    static void SetExitOnClose(bool on);

signals:
    void signal_close();
    void signal_last_close();
    void signal_close_to_update();

public slots:
    void slot_close();
    void finishedSlot();
    void finishedSlot_A(QNetworkReply* reply);

private:
    bool CloseAndQuit();
    // Runs `run` on a detached thread that is counted in RunningThreads() until its very last step.
    void StartDetached(void (SoftWatchStart::*run)(const std::string&), const std::string& processName);
    struct ThreadEnd {
        SoftWatchStart* owner;
        ~ThreadEnd();
    };

    QString m_logFolderName;
    QString m_logPath;
    QString m_errorLogPath;
    QString m_fatalErrorLogPath;
    QString m_dumpPath;
    std::atomic<int> m_onlineMinutes{0};
    int m_versionNumber = 0;
    std::string m_versionText;
    ZB_Stting m_setting;
    LoadTimeRecord m_loadTime;
    std::atomic<int> m_runningThreads{0};
};
