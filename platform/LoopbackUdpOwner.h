#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <functional>

// Which users hold a UDP port on 127.0.0.1: the sockets that would receive a datagram sent to 127.0.0.1 on
// that port (bound to 127.0.0.1 or to the wildcard, over IPv4 or dual-stack IPv6), read from /proc/net/udp
// and /proc/net/udp6. The one helper for same-user checks on loopback UDP: a receiver asks it about the
// port a datagram came from, a sender about the port it is about to send to.
namespace LoopbackUdpOwner {

// The owner uid of every such socket, one entry per socket (so a uid may repeat); empty when none.
QList<uint> Owners(quint16 port);

// True when at least one socket holds the port and every one of them belongs to uid.
bool HeldOnlyBy(quint16 port, uint uid);
// HeldOnlyBy with the effective uid of this process.
bool HeldOnlyByThisUser(quint16 port);

// The owners found in one table in the format of /proc/net/udp (ipv6 false) or /proc/net/udp6 (ipv6 true).
// Lines that do not parse are skipped.
QList<uint> OwnersInTable(const QByteArray& table, quint16 port, bool ipv6);
// The inodes of such sockets in one table, one per socket.
QList<quint64> InodesInTable(const QByteArray& table, quint16 port, bool ipv6);

// Whether the process holds a socket that receives what is sent to 127.0.0.1 on the port: the inodes of the
// tables against the sockets the process has open. False when its open files cannot be read (another user's
// process, or one that has ended).
bool HeldByProcess(quint16 port, qint64 pid);

// The bytes that wait unread in the receive queues of those sockets, as the tables count them (datagrams and
// the kernel's share of each); 0 when none holds the port. A sender sees from it that the receiver has read
// what it sent: the queue takes datagrams in order, and is empty once the last one sent has been read.
qint64 QueuedBytes(quint16 port);
// The same from one table.
qint64 QueuedBytesInTable(const QByteArray& table, quint16 port, bool ipv6);

// One reading of both tables, for asking about many ports at the cost of one: a receiver that takes a batch
// of datagrams reads it once, after the batch has arrived (every sending socket was open when it sent).
class Snapshot {
public:
    static Snapshot Read();
    QList<uint> Owners(quint16 port) const { return m_owners.value(port); }
    bool HeldOnlyBy(quint16 port, uint uid) const;
    // Every port of the reading that some socket holds for another user than uid.
    QList<quint16> PortsHeldByOthersThan(uint uid) const;

private:
    QHash<quint16, QList<uint>> m_owners;
};

// Where the tables come from: /proc/net/udp and /proc/net/udp6 unless a test installs its own source
// (null restores /proc). A reading already under way on another thread finishes with the old source.
using TableSource = std::function<QByteArray(bool ipv6)>;
void InstallTableSource(TableSource source);

} // namespace LoopbackUdpOwner
