#pragma once

#include <QByteArray>
#include <QList>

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

} // namespace LoopbackUdpOwner
