#pragma once

#include <QString>

#include <memory>
#include <string>

// The client's settings record: version, the fixed paths of the data folder, and the user configuration
// kept in the store's key/value table (LoadUserConfig / SaveUserConfig).
//
// Cheap to build on the stack to read a path or the version. 8-bit texts are GBK; the four text buffers
// hold at most 1024 bytes each. The remembered password lives in the system secret store, never in the
// table; LoadUserConfig and SaveUserConfig never wait for that store.
class ZB_Stting {
public:
    ZB_Stting();
    ~ZB_Stting();
    ZB_Stting(const ZB_Stting&) = delete;
    ZB_Stting& operator=(const ZB_Stting&) = delete;

    bool IsAutoLogin() const { return m_autoLogin; }
    void SetAutoLogin(bool v) { m_autoLogin = v; }
    std::string GetLastEmail() const;
    void SetLastEmail(std::string v);
    std::string GetLastPassword() const;
    void SetLastPassword(std::string v);
    bool IsAutoAddFriend() const { return m_autoAddFriend; }
    void SetAutoAddFriend(bool v) { m_autoAddFriend = v; }
    std::string GetIpMac() const;
    void SetIpMac(std::string v);
    std::string GetIOS() const;
    void SetIOS(std::string v);
    int GetIOSW() const { return m_osWidth; }
    void SetIOSW(int v) { m_osWidth = v; }
    bool IsAutoStart() const { return m_autoStart; }
    void SetAutoStart(bool v) { m_autoStart = v; }
    bool IsRegister() const { return m_registered; }
    void SetRegister(bool v) { m_registered = v; }
    int GetLANmemberNumber() const { return m_lanMemberNumber; }
    void SetLANmemberNumber(int v) { m_lanMemberNumber = v; }

    // Kept and restored; nothing in the client acts on them.
    std::string GetDownloadDir() const { return m_downloadDir; }
    void SetDownloadDir(const std::string& v) { m_downloadDir = v; }
    bool IsFirstStart() const { return m_firstStart; }
    bool IsShowHelp() const { return m_showHelp; }
    bool IsFirstPrint() const { return m_firstPrint; }
    bool IsFirstIntWarehouse() const { return m_firstIntWarehouse; }
    int GetAutoSyncSettingCode() const { return m_autoSyncSettingCode; }

    // Creates "Images/", "Temp_Images/" and "Temp_Locals/" in the data folder when missing.
    void CreateImageDirs();

    // On an empty table (a first start) it first writes the autostart entry the default flag stands for, and
    // stores the flag off when the entry cannot be written.
    //
    // With "remember" on, the password comes from the secret store, which may answer later: the record is then
    // loaded without it and waits for it (IsPasswordAwaited) until TakeAwaitedPassword takes the answer or
    // SetLastPassword sets one. A save meanwhile leaves the remembered password as it is.
    void LoadUserConfig();
    void SaveUserConfig();
    bool IsPasswordAwaited() const { return m_passwordAwaited; }
    // Once RememberedPassword has answered: sets the remembered password (empty when none) into a record that
    // waits for it. False when the record waits for nothing or the answer has not come yet.
    bool TakeAwaitedPassword();

    // "<home>/ZBDownloads" beside the data folder ("X:/ZBDownloads" for a data folder on drive X).
    static QString DefaultDownloadDir();
    // The key of the remembered password, in the table (always empty there) and in the secret store.
    static const char* PasswordKey() { return "s_lastpassword"; }

private:
    bool m_autoLogin = false;
    std::unique_ptr<char[]> m_lastEmailBuf;
    std::unique_ptr<char[]> m_lastPasswordBuf;
    bool m_passwordAwaited = false;
    bool m_autoAddFriend = false;
    std::unique_ptr<char[]> m_ipMacBuf;
    std::unique_ptr<char[]> m_osBuf;
    int m_osWidth = 32;
    bool m_autoStart = true;
    bool m_registered = false;
    int m_lanMemberNumber = 1;
    std::string m_lastEmailLoaded;
    std::string m_lastPasswordLoaded;
    std::string m_ipMacLoaded;
    std::string m_osLoaded;
    std::string m_downloadDir;
    bool m_firstStart = true;
    bool m_showHelp = true;
    bool m_firstPrint = true;
    bool m_firstIntWarehouse = true;
    int m_autoSyncSettingCode = 0;

public:
    // Read directly by their users.
    int versionNumber = 333000;
    QString versionText;
    QString logDir;
    QString logFile;
    QString errorLogFile;
    QString fatalErrorLogFile;
    QString headImageDir;
    QString imagesDir;
    QString tempImagesDir;
    QString tempLocalsDir;
    QString printerListFile;
    QString pipelineListFile;
    QString traceLogFile;
    QString settingsFileName;

    static constexpr int kBufferSize = 1025;
};
