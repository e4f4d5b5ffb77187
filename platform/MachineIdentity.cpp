/*
 * Gathers host, processor and network facts from Qt, cpuid and the kernel's routing table, keeping
 * no result between calls. Current hands out one system object unless Install has stored another
 * pointer, which is swapped atomically. Adapters joins two sources by interface name: Qt's address
 * entries and the gateways that RouteGateways parses. The methods that return bool write their
 * outputs only on success, so a caller's earlier values survive a failure.
 */
#include "MachineIdentity.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QSysInfo>

#include <atomic>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

// Gateways by interface name from the kernel's IPv4 routing table. Addresses there are hexadecimal in the
// machine's byte order, so the first byte in memory is the first number of the dotted text.
QMap<QString, QStringList> RouteGateways() {
    QMap<QString, QStringList> out;
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    routes.readLine(); // column titles
    // The cap bounds the work on a very long table; gateways past row 4096 are left out.
    for (int lines = 0; lines < 4096 && !routes.atEnd(); ++lines) {
        const QList<QByteArray> fields = routes.readLine().simplified().split(' ');
        if (fields.size() < 3)
            continue;
        bool ok = false;
        const quint32 raw = fields.at(2).toUInt(&ok, 16);
        // A zero gateway marks a directly connected network, which has no next hop to report.
        if (!ok || raw == 0)
            continue;
        // The lowest byte comes first: on a little-endian machine the field 0101A8C0 gives 0xC0,
        // 0xA8, 1 and 1, so the text starts with 192.168.
        const QString gateway = QStringLiteral("%1.%2.%3.%4")
                                    .arg(raw & 0xFF)
                                    .arg((raw >> 8) & 0xFF)
                                    .arg((raw >> 16) & 0xFF)
                                    .arg((raw >> 24) & 0xFF);
        QStringList& list = out[QString::fromLatin1(fields.at(0))];
        // Several routes may share one gateway, so each is listed once per interface, in table
        // order.
        if (!list.contains(gateway))
            list << gateway;
    }
    return out;
}

class SystemMachineIdentity : public MachineIdentity {
public:
    bool HostName(QString& name) override {
        const QString host = QHostInfo::localHostName();
        if (host.isEmpty())
            return false;
        name = host;
        return true;
    }

    bool LookUpHost(const QString& name, QString& firstIpv4) override {
        // Blocks the calling thread until the resolver answers or gives up.
        const QHostInfo info = QHostInfo::fromName(name);
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
            return false;
        // Cleared first so that a host with only IPv6 addresses returns true with an empty text,
        // not with what the caller passed in.
        firstIpv4.clear();
        for (const QHostAddress& address : info.addresses()) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol) {
                firstIpv4 = address.toString();
                break;
            }
        }
        return true;
    }

    bool FirstAdapterMac(QByteArray& sixBytes) override {
        for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
            // Linux reports an all-zero hardware address for the loopback, which would pass the
            // six-byte test below.
            if (nic.flags().testFlag(QNetworkInterface::IsLoopBack))
                continue;
            // Without its colons AA:BB:CC:DD:EE:FF is twelve hex digits, hence six bytes; an
            // adapter with no address gives zero bytes and is passed over.
            const QByteArray bytes =
                QByteArray::fromHex(nic.hardwareAddress().remove(QLatin1Char(':')).toLatin1());
            if (bytes.size() == 6) {
                sixBytes = bytes;
                return true;
            }
        }
        return false;
    }

    bool CpuIdLeaf1(quint32& eax, quint32& edx) override {
#if defined(__i386__) || defined(__x86_64__)
        unsigned a = 0, b = 0, c = 0, d = 0;
        // The helper checks the highest supported leaf before it asks for leaf 1, and returns 0
        // when that is out of reach.
        if (!__get_cpuid(1, &a, &b, &c, &d))
            return false;
        eax = a;
        edx = d;
        return true;
#else
        Q_UNUSED(eax);
        Q_UNUSED(edx);
        return false;
#endif
    }

    QString OsName() override {
        return QSysInfo::prettyProductName();
    }

    QString CpuArchitecture() override {
        return QSysInfo::currentCpuArchitecture();
    }

    QList<Adapter> Adapters() override {
        // Read once before the loop, so every adapter is matched against the same reading of the
        // table.
        const QMap<QString, QStringList> gateways = RouteGateways();
        QList<Adapter> out;
        for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
            Adapter adapter;
            adapter.name = nic.name();
            adapter.hardwareAddress = nic.hardwareAddress();
            adapter.loopback = nic.flags().testFlag(QNetworkInterface::IsLoopBack);
            adapter.gateways = gateways.value(nic.name());
            for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
                if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                    continue;
                AdapterAddress address;
                address.ip = entry.ip().toString();
                if (!entry.netmask().isNull())
                    address.netmask = entry.netmask().toString();
                if (!entry.broadcast().isNull())
                    address.broadcast = entry.broadcast().toString();
                adapter.addresses << address;
            }
            // An adapter without IPv4 entries is still listed, with empty addresses.
            out << adapter;
        }
        return out;
    }
};

SystemMachineIdentity& systemIdentity() {
    static SystemMachineIdentity identity;
    return identity;
}

std::atomic<MachineIdentity*> g_installed{nullptr};

} // namespace

MachineIdentity::~MachineIdentity() = default;

int MachineIdentity::WidthOfArchitecture(const QString& architecture) {
    // Spelled as QSysInfo names them and matched exactly, case included: "arm64" gives 64, while
    // "aarch64" is in neither list and gives 0.
    static const QStringList wide = {
        QStringLiteral("x86_64"),      QStringLiteral("arm64"),  QStringLiteral("ia64"),
        QStringLiteral("loongarch64"), QStringLiteral("mips64"), QStringLiteral("power64"),
        QStringLiteral("riscv64"),     QStringLiteral("s390x"),  QStringLiteral("sparcv9")};
    static const QStringList narrow = {
        QStringLiteral("i386"),    QStringLiteral("arm"),  QStringLiteral("mips"), QStringLiteral("power"),
        QStringLiteral("riscv32"), QStringLiteral("s390"), QStringLiteral("sparc")};
    if (wide.contains(architecture))
        return 64;
    if (narrow.contains(architecture))
        return 32;
    return 0;
}

MachineIdentity* MachineIdentity::Current() {
    MachineIdentity* installed = g_installed.load(std::memory_order_acquire);
    return installed ? installed : &systemIdentity();
}

void MachineIdentity::Install(MachineIdentity* identity) {
    // The replaced identity is not deleted, and callers that already fetched it may still be using
    // it.
    g_installed.store(identity, std::memory_order_release);
}
