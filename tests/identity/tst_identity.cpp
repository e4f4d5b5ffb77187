/*
 * Checks how machine facts become identity texts, saved settings and small data files, using a
 * scripted MachineIdentity in place of the real machine. The fixture enters a temporary home,
 * installs the fake and a secret store that remembers nothing, and resets the fake to its defaults
 * before each data row. A case changes the fake's fields, builds a ZB_IPANDMAC or a
 * CommonDataDriver on the stack, and compares what comes out. The driver registers itself while it
 * lives, so each case must let its own go before the start-up case can find none registered. The
 * last case swaps the fake out for the system's own identity and must put it back.
 */
#include "CommonDataDriver.h"
#include "LocalStoreDataDriver.h"
#include "MachineIdentity.h"
#include "PathGlobals.h"
#include "SecretStore.h"
#include "StringConvert.h"
#include "TestHome.h"
#include "ZB_IPANDMAC.h"
#include "ZB_Stting.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <boost/archive/text_iarchive.hpp>
#include <boost/serialization/string.hpp>

#include <cstring>
#include <fstream>

namespace {

// The machine as the test decides it.
class FakeIdentity : public MachineIdentity {
public:
    bool hostReadable = true;
    QString host = QStringLiteral("design-pc");
    bool resolves = true;
    QString ip = QStringLiteral("192.168.1.20");
    QByteArray mac = QByteArray::fromHex("00aabbccddee");
    bool hasCpuId = true;
    quint32 eax = 0x000306A9;
    quint32 edx = 0x0000BFEB;
    QString os = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    QString architecture = QStringLiteral("x86_64");
    QList<Adapter> adapters;

    // An unreadable name leaves the caller's string as it was, so a test can tell a fallback from
    // a value supplied here.
    bool HostName(QString& name) override {
        if (hostReadable)
            name = host;
        return hostReadable;
    }
    // The name asked for is ignored; only the fields decide the answer. With resolves true and ip
    // empty it plays a host that has an entry but no IPv4 address.
    bool LookUpHost(const QString&, QString& firstIpv4) override {
        if (resolves)
            firstIpv4 = ip;
        return resolves;
    }
    // An empty mac stands for a machine without an adapter: the call fails and the output stays
    // untouched.
    bool FirstAdapterMac(QByteArray& sixBytes) override {
        if (mac.isEmpty())
            return false;
        sixBytes = mac;
        return true;
    }
    // The registers are filled even when hasCpuId is false, so a caller that ignores the result
    // would be caught using them.
    bool CpuIdLeaf1(quint32& a, quint32& d) override {
        a = eax;
        d = edx;
        return hasCpuId;
    }
    QString OsName() override { return os; }
    QString CpuArchitecture() override { return architecture; }
    QList<Adapter> Adapters() override { return adapters; }
};

// No secret service here: nothing is remembered.
class NoSecrets : public SecretStore {
public:
    // The answers are given before the call returns, so no event loop is needed. Reading and
    // writing report failure, while removing reports success, as there is never anything left to
    // remove.
    void Read(const QString&, QObject*, ReadAnswer answer) override { answer(false, QString()); }
    void Write(const QString&, const QString&, QObject*, DoneAnswer answer) override { answer(false); }
    void Remove(const QString&, QObject*, DoneAnswer answer) override { answer(true); }
};

// Builds an adapter whose addresses all share one mask and one broadcast. The broadcast is empty
// unless given, which makes the driver find one by itself; the loopback flag is not set here.
MachineIdentity::Adapter MakeAdapter(const QString& hardware, const QStringList& gateways,
                                     const QStringList& ips,
                                     const QString& mask = QStringLiteral("255.255.255.0"),
                                     const QString& broadcast = QString()) {
    MachineIdentity::Adapter a;
    a.hardwareAddress = hardware;
    a.gateways = gateways;
    for (const QString& ip : ips)
        a.addresses << MachineIdentity::AdapterAddress{ip, mask, broadcast};
    return a;
}

StringMap UserSettings() {
    StringMap map;
    LocalStoreDataDriver::Instance()->LoadUserSettings(map);
    return map;
}

// No separator is added, so g_UserDataPath must already end with one. The path is put together on
// each call and follows the folder in force at that moment.
QString LoadTimePath() {
    return g_UserDataPath + QStringLiteral("loadtime.zb");
}

} // namespace

// The adapter list is a column type of gatewayAndIp_data, and test data travels through Qt's
// metatype system. The declaration has to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(QList<MachineIdentity::Adapter>)

class TestIdentity : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    NoSecrets m_secrets;
    // Installed by address, like m_secrets, so both must stay in place until cleanupTestCase has
    // uninstalled them.
    FakeIdentity m_identity;

private slots:
    // If the temporary home is not valid, QVERIFY returns here before anything is installed, and
    // Qt Test then runs none of the cases. The home is entered first so that later file access
    // lands inside it.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        SecretStore::SetInstance(&m_secrets);
        MachineIdentity::Install(&m_identity);
    }

    void cleanupTestCase() {
        MachineIdentity::Install(nullptr);
        SecretStore::SetInstance(nullptr);
    }

    // Assigns default values into the same object instead of making a new one, so the installed
    // pointer stays good. Qt Test calls this before each data row, which keeps one row's changes
    // out of the next.
    void init() { m_identity = FakeIdentity(); }

    // ---- The machine's identity ----

    void hostInfo_data() {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("resolves");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("computerName");
        QTest::addColumn<QString>("ipText");
        QTest::newRow("name resolves") << true << true << "192.168.1.20"
                                       << "design-pc"
                                       << "192.168.1.20";
        QTest::newRow("name unreadable") << false << true << "192.168.1.20"
                                         << "ZorBelUser"
                                         << "";
        // A failed lookup leaves the computer name empty too, although the host name itself was
        // readable.
        QTest::newRow("name does not resolve: nothing set") << true << false << ""
                                                            << ""
                                                            << "";
        QTest::newRow("entry without IPv4") << true << true << ""
                                            << "design-pc"
                                            << "";
    }
    void hostInfo() {
        QFETCH(bool, readable);
        QFETCH(bool, resolves);
        QFETCH(QString, ip);
        m_identity.hostReadable = readable;
        m_identity.resolves = resolves;
        m_identity.ip = ip;
        // The fake's fields must be set before this object is built, as nothing afterwards hands
        // it new facts.
        const ZB_IPANDMAC identity;
        QTEST(QString::fromLatin1(identity.ComputerNameText()), "computerName");
        QTEST(QString::fromLatin1(identity.IpText()), "ipText");
        // The other facts are gathered whatever became of the name.
        QCOMPARE(QString::fromLatin1(identity.MacText()), QStringLiteral("00-AA-BB-CC-DD-EE"));
        QCOMPARE(QString::fromLatin1(identity.CpuIdText()), QStringLiteral("0000BFEB000306A9"));
    }

    void processorAndAdapter_data() {
        QTest::addColumn<bool>("hasCpuId");
        QTest::addColumn<quint32>("eax");
        QTest::addColumn<quint32>("edx");
        QTest::addColumn<QByteArray>("mac");
        QTest::addColumn<QString>("cpuId");
        QTest::addColumn<QString>("macText");
        // Each register gives eight hex digits, EDX before EAX: 0x0000BFEB and 0x000306A9 become
        // 0000BFEB then 000306A9.
        QTest::newRow("leading zeros kept, EDX first")
            << true << quint32(0x000306A9) << quint32(0x0000BFEB) << QByteArray::fromHex("0a1b2c3d4e5f")
            << "0000BFEB000306A9"
            << "0A-1B-2C-3D-4E-5F";
        // Values with the top bit set must print as unsigned, eight digits each, without sign
        // extension.
        QTest::newRow("all bits") << true << quint32(0xFFFFFFFF) << quint32(0x80000001)
                                  << QByteArray::fromHex("ffffffffffff") << "80000001FFFFFFFF"
                                  << "FF-FF-FF-FF-FF-FF";
        // The registers hold 1 and 2 but hasCpuId is false, so the text must stay empty.
        QTest::newRow("no cpuid, no adapter") << false << quint32(1) << quint32(2) << QByteArray() << ""
                                              << "";
    }
    void processorAndAdapter() {
        QFETCH(bool, hasCpuId);
        QFETCH(quint32, eax);
        QFETCH(quint32, edx);
        QFETCH(QByteArray, mac);
        m_identity.hasCpuId = hasCpuId;
        m_identity.eax = eax;
        m_identity.edx = edx;
        m_identity.mac = mac;
        ZB_IPANDMAC identity;
        QTEST(QString::fromLatin1(identity.CpuIdText()), "cpuId");
        QTEST(QString::fromLatin1(identity.MacText()), "macText");
        char buffer[ZB_IPANDMAC::kBufferSize] = "untouched";
        // GetMac returns 0 on success. Without an adapter it returns something else and must not
        // write to the buffer, which the preset text shows.
        QCOMPARE(identity.GetMac(buffer) == 0, !mac.isEmpty());
        if (mac.isEmpty())
            QCOMPARE(QString::fromLatin1(buffer), QStringLiteral("untouched"));
    }

    void longHostNameIsCut() {
        m_identity.host = QString(2000, QLatin1Char('h'));
        const ZB_IPANDMAC identity;
        // 2000 characters go in and 1024 remain, with the terminator after them.
        QCOMPARE(std::strlen(identity.ComputerNameText()), size_t(1024));
    }

    // ---- Operating system ----

    void osName_data() {
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("architecture");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::newRow("64-bit") << "Debian GNU/Linux 12 (bookworm)"
                                << "x86_64" << 0 << "Debian GNU/Linux 12 (bookworm)" << 64;
        QTest::newRow("arm64") << "Ubuntu 24.04"
                               << "arm64" << 0 << "Ubuntu 24.04" << 64;
        QTest::newRow("32-bit") << "Debian GNU/Linux 12 (bookworm)"
                                << "i386" << 0 << "Debian GNU/Linux 12 (bookworm)" << 32;
        // An unknown architecture is not a failure: the result is still 0 and the width is
        // reported as 0.
        QTest::newRow("unknown architecture") << "Some OS"
                                              << "wasm" << 0 << "Some OS" << 0;
        // Result 1 means there was no name; the expected "before" and -7 are the presets of
        // osName, so neither output may be written, even though the architecture is known.
        QTest::newRow("no name: both left alone") << ""
                                                  << "x86_64" << 1 << "before" << -7;
        QTest::newRow("long name cut at 1024 bytes")
            << QString(1500, QLatin1Char('n')) << "x86_64" << 0 << QString(1024, QLatin1Char('n')) << 64;
    }
    void osName() {
        QFETCH(QString, os);
        QFETCH(QString, architecture);
        m_identity.os = os;
        m_identity.architecture = architecture;
        char name[ZB_Stting::kBufferSize] = "before";
        int width = -7;
        CommonDataDriver driver;
        QTEST(driver.GetOsName(name, &width), "result");
        QTEST(QString::fromLatin1(name), "name");
        QTEST(width, "width");
    }

    // ---- Start-up identity and the live configuration ----

    void startUpIdentity() {
        // Holds only if no earlier case left a driver alive, which is why the cases keep theirs on
        // the stack.
        QVERIFY(!CommonDataDriver::Registered());
        // Before the driver exists, a fresh record's thumbnail folder stands in.
        QCOMPARE(CommonDataDriver::ThumbnailFolder(), g_UserDataPath + QStringLiteral("Images/"));

        // Values an earlier run left behind that the start-up must replace.
        StringMap stale;
        // Each stale value differs from the one expected after start-up, so a key that is not
        // rewritten makes a comparison below fail.
        stale.insert(QStringLiteral("LANmemberNumber"), QStringLiteral("5"));
        stale.insert(QStringLiteral("s_ipMac"), QStringLiteral("00-11-22-33-44-55"));
        stale.insert(QStringLiteral("s_IOS"), QStringLiteral("Windows7_P_E"));
        QVERIFY(LocalStoreDataDriver::Instance()->SaveUserSettings(stale));

        {
            // The inner block ends the driver's life before the last check, which expects the
            // registration to be gone with it.
            CommonDataDriver driver;
            QCOMPARE(CommonDataDriver::Registered(), &driver);
            // The settings record does not exist until InitLanIdentity has run, so callers get
            // null before that.
            QVERIFY(!driver.GetSysSetting());
            QCOMPARE(driver.InitLanIdentity(), 0);
            QVERIFY(driver.IsNetworkReady());
            QVERIFY(driver.GetSysSetting());

            const StringMap saved = UserSettings();
            QCOMPARE(saved.value(QStringLiteral("s_IOS")), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
            QCOMPARE(saved.value(QStringLiteral("IOS_W")), QStringLiteral("64"));
            QCOMPARE(saved.value(QStringLiteral("LANmemberNumber")), QStringLiteral("1"));
            // value() gives an empty string for a missing key as well, so the key's presence is
            // checked separately: the old address must be overwritten with an empty one, not
            // dropped.
            QVERIFY(saved.contains(QStringLiteral("s_ipMac")));
            QCOMPARE(saved.value(QStringLiteral("s_ipMac")), QString());

            QCOMPARE(QString::fromStdString(driver.GetClientTag()),
                     QStringLiteral("@KIV3330|0000BFEB000306A9"));
            QCOMPARE(QString::fromStdString(driver.GetComputerName()), QStringLiteral("design-pc"));
            // The fake has an address, but start-up does not fill this text; in gatewayAndIp it is
            // read after the adapter query.
            QCOMPARE(QString::fromStdString(driver.GetIpText()), QString());
            QCOMPARE(driver.GetLanState(), 0);
            // The upper bound is 86,400,000, the number of milliseconds in a day.
            QVERIFY(driver.GetOnlineTime() >= 0 && driver.GetOnlineTime() < 24 * 60 * 60 * 1000);

            // A second start-up keeps the record others may hold.
            ZB_Stting* live = driver.GetSysSetting();
            QCOMPARE(driver.InitLanIdentity(), 0);
            // Compares pointers, not contents: a new record on the second call would leave earlier
            // holders with a stale one.
            QCOMPARE(driver.GetSysSetting(), live);
            QCOMPARE(CommonDataDriver::ThumbnailFolder(), live->imagesDir);
        }
        QVERIFY(!CommonDataDriver::Registered());
    }

    // ---- The adapter query ----

    void gatewayAndIp_data() {
        QTest::addColumn<QList<MachineIdentity::Adapter>>("adapters");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("ipList");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("ipText");

        const QStringList four = {"192.168.100.101", "192.168.100.102", "192.168.100.103", "192.168.100.104"};
        QTest::newRow("three of four addresses fit below 50 characters")
            << QList<MachineIdentity::Adapter>{MakeAdapter("0A:0B:0C:0D:0E:0F", {"0.0.0.0", "192.168.100.1"},
                                                           four)}
            << true << "192.168.100.101|192.168.100.102|192.168.100.103"
            << "0A:0B:0C:0D:0E:0F"
            << "192.168.100.255";
        QTest::newRow("last entry skipped: the interface holding the address lends its hardware address")
            << QList<MachineIdentity::Adapter>{MakeAdapter("00:00:00:00:00:00", {}, {"10.2.2.9"}),
                                               MakeAdapter("AA:AA:AA:AA:AA:AA", {}, {"10.2.2.9"}),
                                               MakeAdapter("BB:BB:BB:BB:BB:BB", {"0.0.0.0", "10.2.2.1"},
                                                           {"10.2.2.9", "0.0.0.0"})}
            << true << "10.2.2.9"
            << "AA:AA:AA:AA:AA:AA"
            << "10.2.2.255";
        QTest::newRow("no gateway: interface addresses with a broadcast")
            << QList<MachineIdentity::Adapter>{MakeAdapter("", {}, {"127.0.0.1"}, "255.0.0.0",
                                                           "127.255.255.255"),
                                               MakeAdapter("CC:CC:CC:CC:CC:CC", {}, {"10.0.0.5"}, "255.0.0.0",
                                                           "10.255.255.255")}
            << false << "10.0.0.5"
            << "CC:CC:CC:CC:CC:CC"
            << "10.255.255.255";
    }
    void gatewayAndIp() {
        QFETCH(QList<MachineIdentity::Adapter>, adapters);
        m_identity.adapters = adapters;
        CommonDataDriver driver;
        // Preset so that an output the query fails to overwrite shows up in the comparison.
        QString ipList = QStringLiteral("stale");
        QString mac = QStringLiteral("stale");
        QTEST(driver.GetGatewayAndIp(ipList, mac), "result");
        QTEST(ipList, "ipList");
        QTEST(mac, "mac");
        QTEST(QString::fromStdString(driver.GetIpText()), "ipText");
    }

    // ---- Files of the data folder ----

    void pipelineLine() {
        CommonDataDriver driver;
        // Each call appends two lines, a time stamp and then the text in the local 8-bit encoding,
        // both ended by CR LF.
        QVERIFY(driver.WritePipelineLine(QStringLiteral("第一行")));
        QVERIFY(driver.WritePipelineLine(QStringLiteral("second")));
        QFile file(ZB_Stting().pipelineListFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Two calls give four lines, and the split adds an empty piece after the last line feed,
        // making five. The count relies on the file not existing before this case.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(1), ToLocal8Bit(QStringLiteral("第一行")) + '\r');
        QCOMPARE(lines.at(3), QByteArray("second\r"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\r$"))
                    .match(QString::fromLatin1(lines.at(0)))
                    .hasMatch());
    }

    void loadTimeFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("rewritten");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text");
        // Empty content means that no file is created at all. A missing file counts as success,
        // and the driver must not create one.
        QTest::newRow("missing: left missing") << QByteArray() << true << true << false << 0 << 0 << "";
        // A Boost text archive: the length-prefixed signature, the library version 10, the numbers
        // 3 and 45, the text preceded by its length 10, and the old flag 0. Only the flag should
        // change, here to 1.
        QTest::newRow("carried over, flag 1")
            << QByteArray("22 serialization::archive 10 3 45 10 2024-05-01 0\n") << true << true << true << 3
            << 45 << "2024-05-01";
        // A text of length 0 still takes its place between the separators, hence the two spaces
        // before the old flag 1, which becomes 0.
        QTest::newRow("carried over, flag 0")
            << QByteArray("22 serialization::archive 10 7 8 0  1\n") << false << true << true << 7 << 8 << "";
        QTest::newRow("not an archive: left alone")
            << QByteArray("garbage") << true << false << false << 0 << 0 << "";
    }
    void loadTimeFile() {
        QFETCH(QByteArray, content);
        QFETCH(bool, flag);
        QFETCH(bool, rewritten);
        // Removes the file of the previous row; otherwise the row for a missing file would find
        // one.
        QFile::remove(LoadTimePath());
        if (!content.isEmpty()) {
            // The braces close the file, and so flush it, before the driver opens it.
            QFile file(LoadTimePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        CommonDataDriver driver;
        QTEST(driver.ReadLoadTimeFile(flag), "result");
        if (!rewritten) {
            QFile file(LoadTimePath());
            QCOMPARE(file.exists(), !content.isEmpty());
            // For the missing file the open fails and the content check is skipped; the existence
            // check above has covered that row.
            if (file.open(QIODevice::ReadOnly))
                QCOMPARE(file.readAll(), content);
            return;
        }
        std::ifstream in(QFile::encodeName(LoadTimePath()).toStdString());
        boost::archive::text_iarchive archive(in);
        int first = 0, second = 0, written = -1;
        std::string text;
        // A text archive has no field names, so the values must be read in the order they were
        // written, with the flag last.
        archive >> first >> second >> text >> written;
        QTEST(first, "first");
        QTEST(second, "second");
        QTEST(QString::fromStdString(text), "text");
        QCOMPARE(written, flag ? 1 : 0);
    }

    // ---- The system's own identity, where the facts are certain ----

    void systemIdentity() {
        MachineIdentity::Install(nullptr);
        MachineIdentity* system = MachineIdentity::Current();
        QString name;
        const bool named = system->HostName(name);
        const QString architecture = system->CpuArchitecture();
        quint32 eax = 0, edx = 0;
        const bool cpuid = system->CpuIdLeaf1(eax, edx);
        bool loopbackSeen = false;
        for (const MachineIdentity::Adapter& a : system->Adapters())
            for (const MachineIdentity::AdapterAddress& address : a.addresses)
                loopbackSeen = loopbackSeen || (a.loopback && address.ip == QLatin1String("127.0.0.1"));
        // The fake goes back before the first check, because a failing QVERIFY returns at once and
        // would leave the real identity installed for whatever runs next. That is why the facts
        // are collected into locals first.
        MachineIdentity::Install(&m_identity);

        QVERIFY(named && !name.isEmpty());
        QVERIFY(loopbackSeen);
        // Zero is the width of an unknown architecture, so the machine running the test must be a
        // known one.
        QVERIFY(MachineIdentity::WidthOfArchitecture(architecture) != 0);
#if defined(__x86_64__) || defined(__i386__)
        // The CPUID instruction belongs to x86, so only those builds demand a result.
        QVERIFY(cpuid);
        QVERIFY(eax != 0);
#else
        Q_UNUSED(cpuid);
#endif
    }
};

// Runs the cases with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestIdentity)
#include "tst_identity.moc"
