#include "LoopbackUdpOwner.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>

#include <cstring>
#include <unistd.h>

namespace {

// /proc prints each 32-bit word of an address as the number it is in memory, so the bytes in memory order
// come back by storing the parsed number natively.
bool addressBytes(const QByteArray& hex, unsigned char* out, int words) {
    if (hex.size() != words * 8)
        return false;
    for (int i = 0; i < words; ++i) {
        bool ok = false;
        const quint32 word = hex.mid(i * 8, 8).toUInt(&ok, 16);
        if (!ok)
            return false;
        std::memcpy(out + i * 4, &word, 4);
    }
    return true;
}

// Would a socket with this local address receive what is sent to 127.0.0.1?
bool receivesLoopback(const QByteArray& hex, bool ipv6) {
    static const unsigned char loopback[4] = {127, 0, 0, 1};
    static const unsigned char any[4] = {0, 0, 0, 0};
    if (!ipv6) {
        unsigned char a[4];
        if (!addressBytes(hex, a, 1))
            return false;
        return std::memcmp(a, loopback, 4) == 0 || std::memcmp(a, any, 4) == 0;
    }
    unsigned char a[16];
    if (!addressBytes(hex, a, 4))
        return false;
    static const unsigned char zeros[12] = {};
    static const unsigned char mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(a, zeros, 12) == 0 && std::memcmp(a + 12, any, 4) == 0)
        return true; // "::", which takes IPv4 too unless the socket is IPv6-only
    return std::memcmp(a, mappedPrefix, 12) == 0 &&
           (std::memcmp(a + 12, loopback, 4) == 0 || std::memcmp(a + 12, any, 4) == 0);
}

QByteArray readProcFile(const char* path) {
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll(); // /proc files report no size; readAll reads until the end
}

// Readers copy the source under the lock: the listener reads the tables on a worker thread.
QMutex& sourceMutex() {
    static QMutex mutex;
    return mutex;
}

LoopbackUdpOwner::TableSource& installedSource() {
    static LoopbackUdpOwner::TableSource source;
    return source;
}

QByteArray readTable(bool ipv6) {
    LoopbackUdpOwner::TableSource source;
    {
        QMutexLocker lock(&sourceMutex());
        source = installedSource();
    }
    if (source)
        return source(ipv6);
    return readProcFile(ipv6 ? "/proc/net/udp6" : "/proc/net/udp");
}

// Calls take(port, fields) for each of the table's sockets that receive what is sent to 127.0.0.1: on the
// port only, or on every port when only is 0.
template <typename Take>
void forEachLoopbackSocket(const QByteArray& table, bool ipv6, quint16 only, Take take) {
    const QList<QByteArray> lines = table.split('\n');
    // Columns: sl, local_address, rem_address, st, tx_queue:rx_queue, tr:tm->when, retrnsmt, uid, timeout,
    // inode, ...
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        if (fields.size() < 8)
            continue;
        const QByteArray& local = fields.at(1);
        const int colon = local.indexOf(':');
        if (colon < 0)
            continue;
        bool portOk = false;
        const uint localPort = local.mid(colon + 1).toUInt(&portOk, 16);
        if (!portOk || localPort == 0 || localPort > 0xffff || (only != 0 && localPort != only) ||
            !receivesLoopback(local.left(colon), ipv6))
            continue;
        take(quint16(localPort), fields);
    }
}

// The owners of the table's sockets that receive what is sent to 127.0.0.1, by port: of the port only,
// or of every port when only is 0.
void collectOwners(const QByteArray& table, bool ipv6, quint16 only, QHash<quint16, QList<uint>>& owners) {
    forEachLoopbackSocket(table, ipv6, only, [&owners](quint16 port, const QList<QByteArray>& fields) {
        bool uidOk = false;
        const uint uid = fields.at(7).toUInt(&uidOk, 10);
        if (uidOk)
            owners[port].append(uid);
    });
}

// The socket inodes the process has open ("socket:[<inode>]" links in its fd folder).
QSet<quint64> socketInodesOf(qint64 pid) {
    QSet<quint64> inodes;
    const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
    const QStringList fds = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& fd : fds) {
        char target[64];
        const ssize_t n = ::readlink(QFile::encodeName(folder + QLatin1Char('/') + fd).constData(), target,
                                     sizeof target - 1);
        if (n <= 0)
            continue;
        const QByteArray link(target, int(n));
        if (!link.startsWith("socket:[") || !link.endsWith(']'))
            continue;
        bool ok = false;
        const quint64 inode = link.mid(8, link.size() - 9).toULongLong(&ok, 10);
        if (ok)
            inodes.insert(inode);
    }
    return inodes;
}

} // namespace

namespace LoopbackUdpOwner {

QList<uint> OwnersInTable(const QByteArray& table, quint16 port, bool ipv6) {
    if (port == 0)
        return {};
    QHash<quint16, QList<uint>> owners;
    collectOwners(table, ipv6, port, owners);
    return owners.value(port);
}

Snapshot Snapshot::Read() {
    Snapshot snapshot;
    collectOwners(readTable(false), false, 0, snapshot.m_owners);
    collectOwners(readTable(true), true, 0, snapshot.m_owners);
    return snapshot;
}

bool Snapshot::HeldOnlyBy(quint16 port, uint uid) const {
    if (port == 0)
        return false;
    const QList<uint> owners = m_owners.value(port);
    if (owners.isEmpty())
        return false;
    for (uint owner : owners) {
        if (owner != uid)
            return false;
    }
    return true;
}

QList<quint16> Snapshot::PortsHeldByOthersThan(uint uid) const {
    QList<quint16> ports;
    for (auto it = m_owners.cbegin(); it != m_owners.cend(); ++it) {
        if (std::any_of(it.value().cbegin(), it.value().cend(), [uid](uint owner) { return owner != uid; }))
            ports.append(it.key());
    }
    return ports;
}

void InstallTableSource(TableSource source) {
    QMutexLocker lock(&sourceMutex());
    installedSource() = std::move(source);
}

QList<uint> Owners(quint16 port) {
    return Snapshot::Read().Owners(port);
}

bool HeldOnlyBy(quint16 port, uint uid) {
    return Snapshot::Read().HeldOnlyBy(port, uid);
}

bool HeldOnlyByThisUser(quint16 port) {
    return HeldOnlyBy(port, static_cast<uint>(::geteuid()));
}

QList<quint64> InodesInTable(const QByteArray& table, quint16 port, bool ipv6) {
    QList<quint64> inodes;
    if (port == 0)
        return inodes;
    forEachLoopbackSocket(table, ipv6, port, [&inodes](quint16, const QList<QByteArray>& fields) {
        bool ok = false;
        const quint64 inode = fields.value(9).toULongLong(&ok, 10);
        if (ok && inode != 0)
            inodes.append(inode);
    });
    return inodes;
}

qint64 QueuedBytesInTable(const QByteArray& table, quint16 port, bool ipv6) {
    qint64 bytes = 0;
    if (port == 0)
        return bytes;
    forEachLoopbackSocket(table, ipv6, port, [&bytes](quint16, const QList<QByteArray>& fields) {
        // "tx_queue:rx_queue", in hexadecimal.
        const QByteArray queues = fields.value(4);
        const int colon = queues.indexOf(':');
        bool ok = false;
        const qint64 received = colon < 0 ? 0 : queues.mid(colon + 1).toLongLong(&ok, 16);
        if (ok && received > 0)
            bytes += received;
    });
    return bytes;
}

qint64 QueuedBytes(quint16 port) {
    return QueuedBytesInTable(readTable(false), port, false) + QueuedBytesInTable(readTable(true), port, true);
}

bool HeldByProcess(quint16 port, qint64 pid) {
    if (port == 0 || pid <= 0)
        return false;
    const QList<quint64> inodes =
        InodesInTable(readTable(false), port, false) + InodesInTable(readTable(true), port, true);
    if (inodes.isEmpty())
        return false;
    const QSet<quint64> open = socketInodesOf(pid);
    return std::any_of(inodes.cbegin(), inodes.cend(),
                       [&open](quint64 inode) { return open.contains(inode); });
}

} // namespace LoopbackUdpOwner
