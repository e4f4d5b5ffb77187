#pragma once

#include "VoskMibSingleton.h"

#include <QElapsedTimer>
#include <QList>
#include <QNetworkDatagram>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QThreadPool;
class QUdpSocket;

// The single-instance channel between two clients of the same user: loopback UDP, one text per datagram,
// no reply. The running client listens on 127.0.0.1 port 8833, or 8838 when 8833 is taken; a second client
// sends its command line to both ports and ends.
//
// Loopback UDP reaches every user of the machine, so the listener acts only on datagrams whose sending
// socket belongs to this user (LoopbackUdpOwner); the sender keeps its socket open for about a second so
// that the listener can find it (a hand-over: for about a second after the listener has read it, however late
// that is). Texts are UTF-8: both ends are this program.
//
// Anyone on the machine can flood the port, and hold so many sockets that reading the socket tables takes a
// good part of a second. So the listener takes at most kBatchDatagrams that need a look-up (or kBatchMs of
// its thread's processor time: on a loaded machine, time spent waiting for the processor would end the turn
// with the socket still full, and the kernel then drops what comes, this user's datagram too) per turn of
// the event loop and leaves the rest to the next turns; reads the tables on a worker, once
// for all datagrams that wait, after they arrived; remembers the ports found held by another user for
// kForeignSenderMemoryMs (read again after half of it while their datagrams keep coming, the old answer
// standing until the new one is in), so that a flood from them is dropped at once instead of burying this
// user's datagram; and logs one line for a run of other users' datagrams, not one per datagram. This user's
// ports are never remembered: each of its datagrams is looked up.
class Twins_Process_Caller : public QObject, public VoskMibSingleton<Twins_Process_Caller> {
    Q_OBJECT
public:
    static constexpr quint16 kFirstPort = 8833;
    static constexpr quint16 kSecondPort = 8838;
    static constexpr int kSenderHoldMs = 1000;
    static constexpr int kBatchDatagrams = 32;
    static constexpr int kBatchMs = 10;
    // Other users' datagrams that come within this long of the last one belong to the same run.
    static constexpr int kQuietMs = 5000;
    // How long a port found held by another user counts as theirs without a new look-up.
    static constexpr int kForeignSenderMemoryMs = 2000;
    // Datagrams of senders not yet looked up that may wait for the look-up; more are dropped.
    static constexpr int kMaxWaitingDatagrams = 1024;
    static constexpr qint64 kMaxWaitingBytes = 4 * 1024 * 1024;

    // Binds to 127.0.0.1 port 8833, else 8838 (an exclusive bind: a port that another socket holds fails).
    // Both taken: listens on nothing. Once per process.
    void Listen();

    // Sends the text to 127.0.0.1 port 8833 and then 8838, and keeps the sending socket about a second
    // (events keep running meanwhile) before it returns. Send errors are ignored.
    static void Send(const QString& text);
    // The same to the one port, holding the socket until the port's socket has read it (a receiver busy
    // elsewhere reads late, and looks the sender up as it reads) and about a second after that, within the
    // hand-over's wait; false when it still waited unread then.
    static bool SendTo(const QString& text, quint16 port);

    // How a hand-over ended.
    enum class HandOverEnd {
        Sent,           // the holder listens: the text went to the port it holds
        NotListening,   // the holder lives but held neither port within the wait: nothing sent
        HolderGone,     // no living process held the lock for kNoHolderMs: nothing sent
        LockUnreadable, // the lock file named no holder for kUnreadableLockMs: nothing sent
    };
    // A client that did not get the lock of that name: waits until the client that holds it listens (its
    // process holds port 8833 or 8838, and no other user's socket holds it), then sends the text (none when
    // it is empty) to that port alone. A client started at the same moment as the holder gets here long
    // before the holder listens. A port that the holder was never seen to hold gets nothing, whoever holds
    // it: the text is no one else's to read.
    static HandOverEnd HandOver(const QString& text, const QString& lockName);
    // What the end means, for the log.
    static QString HandOverEndText(HandOverEnd end);
    // How long a hand-over waits for the holder to listen: far longer than a start takes to reach it.
    static constexpr int kHandOverWaitMs = 30000;
    // Tests wait less; 0 or less gives kHandOverWaitMs again.
    static void SetHandOverWaitMs(int ms);
    // A lock left behind by an ended client is taken over within this (by the client started with this one).
    static constexpr int kNoHolderMs = 2000;
    // The holder writes the lock file in the step that makes it: one that cannot be read this long after is
    // damaged, not being written.
    static constexpr int kUnreadableLockMs = 2000;
    static constexpr int kHandOverPollMs = 50;

    // The text a second start sends: "show cmd from twins call", "|", then its arguments after the program
    // path joined by "|".
    static QString CommandLineText(const QStringList& arguments);
    // The text that asks the running client to show its main window.
    static QString ShowWindowText() { return QStringLiteral("[{\"cmd\":0}]"); }

signals:
    void signalMessageAvailable(QString text);

public slots:
    void slotReceiveMessage();

private:
    friend class VoskMibSingleton<Twins_Process_Caller>;
    Twins_Process_Caller();
    void NoteOtherUsersDatagram(quint16 senderPort);
    // Whether the port is remembered as another user's; renews the memory before it runs out.
    bool KnownForeign(quint16 port);
    // Reads the tables on the worker for the datagrams that wait (none: only to renew the memory).
    void StartLookup();
    void LookupDone(const QSet<quint16>& foreignPorts, const QSet<quint16>& ownPorts);
    // Hands on at most kBatchDatagrams of the texts taken, the rest in later turns.
    void EmitReady();

    QUdpSocket* m_socket = nullptr;
    QElapsedTimer m_lastIgnored; // invalid while no run of other users' datagrams is under way
    qint64 m_ignoredInRun = 0;
    QElapsedTimer m_clock;
    QSet<quint16> m_foreign;      // ports another user held at the last reading of the tables
    qint64 m_foreignReadAt = 0;   // m_clock time of that reading
    qint64 m_lookupStartedAt = 0; // m_clock time the reading under way began
    QList<QNetworkDatagram> m_waiting;     // for the next look-up, in the order they came
    qint64 m_waitingBytes = 0;
    QList<QNetworkDatagram> m_inLookup; // for the look-up under way
    bool m_lookupRunning = false;
    QThreadPool* m_lookups = nullptr;
    QStringList m_ready; // this user's texts not yet handed on
    bool m_emitScheduled = false;
    QElapsedTimer m_lastDropped; // invalid until the first datagram dropped for want of room
};
