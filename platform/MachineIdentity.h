#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the client learns about the machine it runs on: host name and address, the hardware address of the
// first network adapter, the processor id, the operating system and the network adapters with their
// gateways. The system implementation reads Qt's host and interface information, the processor's cpuid
// and /proc/net/route; tests install one with fixed values.
class MachineIdentity {
public:
    struct AdapterAddress {
        QString ip;        // dotted IPv4
        QString netmask;   // dotted IPv4, empty when unknown
        QString broadcast; // dotted IPv4, empty when unknown
    };
    struct Adapter {
        QString name;
        QString hardwareAddress; // "AA:BB:CC:DD:EE:FF", empty when the adapter has none
        bool loopback = false;
        QStringList gateways;            // dotted IPv4 gateways routed through this adapter
        QList<AdapterAddress> addresses; // IPv4 entries only
    };

    virtual ~MachineIdentity();

    // The machine's host name; false when it cannot be read.
    virtual bool HostName(QString& name) = 0;
    // Looks the name up. True when the lookup gave an entry; firstIpv4 is then its first IPv4 address, or
    // empty when the entry holds none.
    virtual bool LookUpHost(const QString& name, QString& firstIpv4) = 0;
    // The six bytes of the first adapter that is not a loopback and has a six-byte hardware address.
    virtual bool FirstAdapterMac(QByteArray& sixBytes) = 0;
    // cpuid leaf 1; false where the processor has no cpuid.
    virtual bool CpuIdLeaf1(quint32& eax, quint32& edx) = 0;
    // The operating system's display name ("Debian GNU/Linux 12 (bookworm)"), empty when unknown.
    virtual QString OsName() = 0;
    // The processor architecture the system runs ("x86_64", "i386", "arm64" ...).
    virtual QString CpuArchitecture() = 0;
    virtual QList<Adapter> Adapters() = 0;

    // 64 or 32 for the architectures this knows, else 0.
    static int WidthOfArchitecture(const QString& architecture);

    // The identity in use: the system's unless another was installed.
    static MachineIdentity* Current();
    // Installs an identity (the caller keeps ownership); null goes back to the system's.
    static void Install(MachineIdentity* identity);
};
