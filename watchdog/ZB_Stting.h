#pragma once

#include <QString>

#include <memory>
#include <string>

// The settings record, as the client has it, with the watchdog's own version and its paths on the
// watchdog's data folder (g_ProtecterDataPath). The watchdog only builds it; it never loads one.
//
// The four text buffers are 1025 bytes; every copy into them is cut at 1024 bytes. Texts are 8-bit GBK.
class ZB_Stting {
public:
    static constexpr unsigned kBufferSize = 1025;

    ZB_Stting();
    ~ZB_Stting();
    ZB_Stting(const ZB_Stting&) = delete;
    ZB_Stting& operator=(const ZB_Stting&) = delete;

    bool IsAutoLogin() const { return isAutoLogin; }
    void SetAutoLogin(bool on) { isAutoLogin = on; }
    std::string GetLastEmail() const;
    void SetLastEmail(std::string text);
    std::string GetLastPassword() const;
    void SetLastPassword(std::string text);
    bool IsAutoAddFriend() const { return isAutoAddFriend; }
    void SetAutoAddFriend(bool on) { isAutoAddFriend = on; }
    std::string GetIpMac() const;
    void SetIpMac(std::string text);
    std::string GetIOS() const;
    void SetIOS(std::string text);
    int GetIOSW() const { return IOS_W; }
    void SetIOSW(int bits) { IOS_W = bits; }
    bool IsAutoStart() const { return isAutoStart; }
    void SetAutoStart(bool on) { isAutoStart = on; }
    bool IsRegister() const { return isRegister; }
    void SetRegister(bool on) { isRegister = on; }
    int GetLANmemberNumber() const { return LANmemberNumber; }
    void SetLANmemberNumber(int n) { LANmemberNumber = n; }

    // Writes the record to data folder + the settings file name ("setting.zb") as a Boost text archive.
    // The password's slot is always written empty: the password never reaches the disk in the clear.
    // Returns false when the file cannot be written.
    bool writesetting();

    // Read directly by their users.
    int V_versionNUM = 310000;
    QString V_versionText = QStringLiteral("3.1.0.0");
    QString m_logFolder;
    QString m_logFile;
    QString m_errorLogFile;
    QString m_fatalErrorLogFile;
    QString m_headImageFolder;
    QString m_imagesFolder;
    QString m_tempImagesFolder;
    QString m_tempLocalsFolder;
    QString m_printerListFile;
    QString m_pipelineListFile;
    QString m_testLogFile;
    QString m_settingFileName = QStringLiteral("setting.zb");

private:
    bool isAutoLogin = false;
    std::unique_ptr<char[]> s_lasteml;
    std::unique_ptr<char[]> s_lastpassword;
    bool isAutoAddFriend = false;
    std::unique_ptr<char[]> s_ipMac;
    std::unique_ptr<char[]> s_IOS;
    int IOS_W = 32;
    bool isAutoStart = true;
    bool isRegister = false;
    int LANmemberNumber = 1;
    std::string m_lasteml;
    std::string m_lastpassword;
    std::string m_ipMac;
    std::string m_IOS;
    std::string s_filepath;
    bool isfrist_start = true;
    bool showhelp = true;
    bool isfrist_print = true;
    bool isfrist_int_warehouse = true;
    int auto_sync_setting_code = 0;
};
