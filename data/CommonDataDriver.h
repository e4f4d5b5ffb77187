#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>
#include <string>

class ZB_Stting;

// The client's identity at start-up (computer name, processor id, client tag, the time of day it came up,
// the operating system) and the owner of the live user configuration, the one long-lived ZB_Stting that
// the page manager, the login window and the user settings read and change.
//
// The main window creates exactly one, without a parent, and keeps it for the life of the process; it is
// never shown. The newest instance is recorded here (Registered()) so that the page manager can reach the
// live configuration. GUI thread only. 8-bit texts are GBK and cut at 1024 bytes.
class CommonDataDriver : public QObject {
    Q_OBJECT
public:
    CommonDataDriver();
    ~CommonDataDriver() override;

    // The recorded instance; null before the main window has created it.
    static CommonDataDriver* Registered();
    // The thumbnail cache folder of the live configuration, or of a fresh settings record while there is
    // none yet. Ends with "/".
    static QString ThumbnailFolder();

    // Gathers the identity and creates, loads and saves the live configuration with the operating system's
    // name and width. 0 on success, 3 when gathering the identity failed, 5 when the configuration could not
    // be created.
    int InitLanIdentity();
    bool IsNetworkReady() const { return m_networkReady; }
    // The live configuration; null until InitLanIdentity has created it.
    ZB_Stting* GetSysSetting() const { return m_liveConfig.get(); }

    // Writes the operating system's name into name (at least 1025 bytes) and its width (64, 32 or 0) into
    // width. 1, with both left alone, when the system names no operating system; else 0.
    int GetOsName(char* name, int* width);
    // The machine's addresses behind a gateway, joined by "|" while shorter than 50 characters, and the
    // hardware address that goes with them. True when the adapter list named at least one address.
    bool GetGatewayAndIp(QString& ipList, QString& mac);
    // Appends the time and the text to "pipelinelist.zb" in the log folder. False when it cannot be opened.
    bool WritePipelineLine(const QString& text);
    // Rewrites "loadtime.zb" of the data folder with its first three values and the flag as 1 or 0. A
    // missing file is left missing (true); false when the file cannot be read.
    bool ReadLoadTimeFile(bool flag);

    // Plain fields of the identity.
    bool GetSpareFlag() const { return m_spareFlag; }
    void SetSpareFlag(bool on) { m_spareFlag = on; }
    int GetOnlineTime() const { return m_onlineTime; }
    int GetVersionCounter() const { return m_versionCounter; }
    void IncrementVersionCounter();
    void ResetVersionCounter(int value);
    int GetLanState() const { return m_lanState; }
    void SetLanState(int state) { m_lanState = state; }
    std::string GetIpText() const { return m_ipText; }
    std::string GetClientTag() const { return m_clientTag; }
    void CopyClientTag() { m_clientTagCopy = m_clientTag; }
    std::string GetComputerName() const { return m_computerName; }
    std::string GetIpTextCopy() const { return m_ipTextCopy; }
    std::string GetSpareText() const { return m_spareText; }
    void SetSpareText(const std::string& text);
    int GetSpareCount() const { return m_spareCount; }

private:
    QMutex m_logMutex;
    bool m_spareFlag = false;
    bool m_networkReady = true;
    int m_onlineTime = 0;
    int m_versionCounter = 0;
    int m_lanState = 0;
    std::string m_ipText;
    std::string m_clientTag;
    std::string m_clientTagCopy;
    std::string m_computerName;
    std::string m_ipTextCopy;
    std::string m_spareText;
    int m_spareCount = 0;
    std::unique_ptr<ZB_Stting> m_liveConfig;
};
