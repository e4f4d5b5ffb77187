/*
 * Collects what identifies this machine and keeps the live settings record filled with it.
 * InitLanIdentity builds the client tag and computer name first, then loads the live record, sets
 * the system name and width from GetOsName and saves it; until that has run, ThumbnailFolder falls
 * back to a fresh record. GetGatewayAndIp is a separate query that also replaces the address text
 * InitLanIdentity set. The remaining methods append to a log file, rewrite a small archive file
 * and keep plain values, none of them touching the live record.
 */
#include "CommonDataDriver.h"
#include "CopyStringBounded.h"
#include "MachineIdentity.h"
#include "PathGlobals.h"
#include "StringConvert.h"
#include "ZB_IPANDMAC.h"
#include "ZB_Stting.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutexLocker>
#include <QTime>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>

#include <atomic>
#include <cstdio>
#include <fstream>

namespace {

std::atomic<CommonDataDriver*> g_registered{nullptr};

// Identifies the client kind in the client tag; nothing reads the tag back.
const char kClientTagPrefix[] = "@KIV";
constexpr int kIpListLimit = 50;

void Say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// Every identity text goes through a buffer of the settings record's size.
std::string Bounded(const std::string& text) {
    char buffer[ZB_Stting::kBufferSize];
    CopyStringBounded(buffer, text.c_str(), sizeof buffer);
    return std::string(buffer);
}

std::string ToGbk(const QString& text) {
    return ToLocal8Bit(text).toStdString();
}

bool UsableAddressText(const QString& ip) {
    return !ip.isEmpty() && ip != QLatin1String("0.0.0.0") && ip != QLatin1String("127.0.0.1") &&
           ip.size() > 4;
}

QString BroadcastOf(const QString& ip, const QString& mask) {
    const quint32 address = QHostAddress(ip).toIPv4Address();
    const quint32 netmask = QHostAddress(mask).toIPv4Address();
    return QHostAddress(address | ~netmask).toString();
}

// Appends while the joined list stays shorter than the limit; a longer result leaves the list as it was.
void AppendToIpList(QString& list, const QString& ip) {
    const QString joined = list.isEmpty() ? ip : list + QLatin1Char('|') + ip;
    // Three addresses of 15 characters join to 47 and are kept; a fourth would make 63 and is left
    // out.
    if (joined.size() < kIpListLimit)
        list = joined;
}

// Six pairs with their separators make 17 characters; an empty or cut-off text is turned down, as
// is the all-zero address.
bool CountsAsHardwareAddress(const QString& text) {
    return text.size() >= 16 && text != QLatin1String("00:00:00:00:00:00");
}

QString FormatHardwareAddress(const QString& text) {
    // Adapters report "aa:bb:..."; the adapter list's form is upper-case pairs joined by ":".
    return text.toUpper();
}

} // namespace

CommonDataDriver::CommonDataDriver() : QObject(nullptr) {
    g_registered.store(this);
}

CommonDataDriver::~CommonDataDriver() {
    CommonDataDriver* self = this;
    // Clears the record only while it still names this instance, so destroying an older driver
    // leaves a newer one registered.
    g_registered.compare_exchange_strong(self, nullptr);
}

CommonDataDriver* CommonDataDriver::Registered() {
    return g_registered.load();
}

QString CommonDataDriver::ThumbnailFolder() {
    if (CommonDataDriver* driver = Registered()) {
        if (ZB_Stting* live = driver->GetSysSetting())
            return live->imagesDir;
    }
    return ZB_Stting().imagesDir;
}

int CommonDataDriver::InitLanIdentity() {
    m_networkReady = true;
    // The addresses of this step are not gathered; the configuration keeps them empty.
    const std::string ipText;
    const std::string macText;
    Say(QStringLiteral("我的IP是：") + QString::fromStdString(ipText) + QStringLiteral("我的MAC是：") +
        QString::fromStdString(macText));
    m_lanState = 0;
    m_onlineTime = QTime::currentTime().msecsSinceStartOfDay();

    try {
        // Integer division drops the last two digits: 1234 gives 12, and the tag then starts with
        // "@KIV12|".
        const int version = ZB_Stting().versionNumber / 100;
        const ZB_IPANDMAC identity;
        m_clientTag =
            Bounded(std::string(kClientTagPrefix) + std::to_string(version) + "|" + identity.CpuIdText());
        m_clientTagCopy = m_clientTag;
        m_ipText = Bounded(ipText);
        m_ipTextCopy = m_ipText;
        m_computerName = Bounded(identity.ComputerNameText());
    } catch (const std::exception&) {
        // Returning here on a first call leaves the live record uncreated, so GetSysSetting still
        // gives null.
        return 3;
    }

    char osName[ZB_Stting::kBufferSize] = {0};
    int width = 0;
    // The result is not checked: when no system name is found, the empty name and the width 0 set
    // above are what the record receives.
    GetOsName(osName, &width);

    try {
        // A second call keeps the record the page manager may already hold.
        if (!m_liveConfig)
            m_liveConfig = std::make_unique<ZB_Stting>();
        // The load comes before the setters so that stored values cannot replace the ones gathered
        // now, and the save comes last so that it includes them.
        m_liveConfig->LoadUserConfig();
        m_liveConfig->SetIOS(osName);
        m_liveConfig->SetIOSW(width);
        m_liveConfig->SetLANmemberNumber(1);
        m_liveConfig->SetIpMac(macText);
        m_liveConfig->SaveUserConfig();
    } catch (const std::exception&) {
        // When a step after the creation throws, the record stays in place and GetSysSetting goes
        // on returning it.
        return 5;
    }
    return 0;
}

int CommonDataDriver::GetOsName(char* name, int* width) {
    MachineIdentity* identity = MachineIdentity::Current();
    const QString os = identity->OsName();
    if (os.isEmpty()) {
        Say(QStringLiteral("error ShowVersionInfo:GetVersionEx"));
        return 1;
    }
    CopyStringBounded(name, ToLocal8Bit(os).constData(), ZB_Stting::kBufferSize);
    *width = MachineIdentity::WidthOfArchitecture(identity->CpuArchitecture());
    return 0;
}

bool CommonDataDriver::GetGatewayAndIp(QString& ipList, QString& mac) {
    ipList.clear();
    mac.clear();
    const QList<MachineIdentity::Adapter> adapters = MachineIdentity::Current()->Adapters();
    for (const MachineIdentity::Adapter& adapter : adapters) {
        QString gateway;
        for (const QString& g : adapter.gateways) {
            if (!g.isEmpty() && g != QLatin1String("0.0.0.0") && g.size() > 4) {
                gateway = g;
                break;
            }
        }
        if (gateway.isEmpty())
            continue;
        Say(QStringLiteral("网关：") + gateway);
        for (const MachineIdentity::AdapterAddress& entry : adapter.addresses) {
            // Cleared for each address, so mac belongs to the last one looked at. If that one is
            // unusable, mac ends empty although ipList may hold earlier addresses, and the two
            // lookups after this loop fill it.
            mac.clear();
            const QString broadcast = BroadcastOf(entry.ip, entry.netmask);
            if (!UsableAddressText(entry.ip))
                continue;
            Say(QStringLiteral("IP：") + entry.ip);
            m_ipText = ToGbk(broadcast);
            mac = FormatHardwareAddress(adapter.hardwareAddress);
            AppendToIpList(ipList, entry.ip);
        }
    }
    Say(QStringLiteral("IP：") + ipList);

    if (!ipList.isEmpty()) {
        if (mac.isEmpty()) {
            for (const MachineIdentity::Adapter& adapter : adapters) {
                if (!CountsAsHardwareAddress(adapter.hardwareAddress))
                    continue;
                for (const MachineIdentity::AdapterAddress& entry : adapter.addresses) {
                    // Compares with the whole joined list, so this lookup can match only when a
                    // single address was gathered.
                    if (mac.isEmpty() && entry.ip == ipList)
                        mac = adapter.hardwareAddress;
                }
            }
        }
        if (mac.isEmpty()) {
            for (const MachineIdentity::Adapter& adapter : adapters) {
                // The break below leaves only the inner loop; this test on mac skips the remaining
                // adapters, so the first match wins.
                if (!mac.isEmpty() || !CountsAsHardwareAddress(adapter.hardwareAddress))
                    continue;
                for (const MachineIdentity::AdapterAddress& entry : adapter.addresses) {
                    if (UsableAddressText(entry.ip)) {
                        mac = adapter.hardwareAddress;
                        break;
                    }
                }
            }
        }
        return true;
    }

    // No gateway named an address: take the broadcast-capable addresses of the interfaces instead.
    for (const MachineIdentity::Adapter& adapter : adapters) {
        for (const MachineIdentity::AdapterAddress& entry : adapter.addresses) {
            if (entry.ip.isEmpty() || entry.netmask.isEmpty() || entry.broadcast.isEmpty() ||
                QHostAddress(entry.ip).isLoopback())
                continue;
            m_ipText = ToGbk(entry.broadcast);
            mac = adapter.hardwareAddress;
            AppendToIpList(ipList, entry.ip);
        }
    }
    // False even when the interfaces supplied addresses, so a caller that wants those has to look
    // at ipList itself.
    return false;
}

bool CommonDataDriver::WritePipelineLine(const QString& text) {
    // Held to the end of the method, so the time and text of one entry stay together when several
    // threads write.
    QMutexLocker lock(&m_logMutex);
    const ZB_Stting record;
    if (!QFileInfo::exists(record.logDir))
        QDir().mkpath(record.logDir);
    QFile file(record.pipelineListFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    file.write(ToLocal8Bit(QDateTime::currentDateTime().toString(QStringLiteral("MM-dd hh:mm:ss:zzz"))));
    file.write("\r\n");
    file.write(ToLocal8Bit(text));
    file.write("\r\n");
    return true;
}

bool CommonDataDriver::ReadLoadTimeFile(bool flag) {
    const QString path = g_UserDataPath + QStringLiteral("loadtime.zb");
    const std::string localPath = QFile::encodeName(path).toStdString();
    if (!QFileInfo::exists(path)) {
        Say(QStringLiteral("文件不存在"));
        return true;
    }
    Say(QStringLiteral("文件存在"));
    int first = 0;
    int second = 0;
    std::string text;
    try {
        std::ifstream in(localPath, std::ios::binary);
        if (!in)
            return false;
        boost::archive::text_iarchive archive(in);
        archive >> first >> second >> text;
    } catch (const std::exception&) {
        return false;
    }
    Say(QStringLiteral("文件存在"));

    Say(QStringLiteral("文件写入成功"));
    try {
        std::ofstream out(localPath, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::ios_base::failure("open");
        {
            // The archive is destroyed at the end of this inner block, so anything it still writes
            // then reaches the stream before the flush and the check below.
            boost::archive::text_oarchive archive(out);
            const int written = flag ? 1 : 0;
            archive << first << second << text << written;
        }
        out.flush();
        if (!out)
            throw std::ios_base::failure("write");
    } catch (const std::exception&) {
        // A failed write is only reported; the return value speaks for the reading alone and stays
        // true.
        Say(QStringLiteral("文件写入失败"));
    }
    return true;
}

void CommonDataDriver::IncrementVersionCounter() {
    ++m_versionCounter;
    Say(QStringLiteral("版本++") + QString::number(m_versionCounter));
}

// Counting goes on from the given value: after a reset to 5, the next IncrementVersionCounter
// gives 6.
void CommonDataDriver::ResetVersionCounter(int value) {
    m_versionCounter = value;
    Say(QStringLiteral("重置版本") + QString::number(value));
}

void CommonDataDriver::SetSpareText(const std::string& text) {
    m_spareText = text;
}
