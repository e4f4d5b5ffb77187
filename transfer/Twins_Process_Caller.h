#pragma once

#include "VoskMibSingleton.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

class QUdpSocket;

// The single-instance channel between two clients of the same user: loopback UDP, one text per datagram,
// no reply. The running client listens on 127.0.0.1 port 8833, or 8838 when 8833 is taken; a second client
// sends its command line to both ports and ends.
//
// Loopback UDP reaches every user of the machine, so the listener acts only on datagrams whose sending
// socket belongs to this user (LoopbackUdpOwner); the sender keeps its socket open for about a second so
// that the listener can find it. Texts are UTF-8: both ends are this program.
//
// Anyone on the machine can flood the port, so the listener takes at most kBatchDatagrams (or kBatchMs of
// work) per turn of the event loop and leaves the rest to the next turns, looks the senders' sockets up once
// per batch, and logs one line for a run of other users' datagrams, not one per datagram.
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

    // Binds to 127.0.0.1 port 8833, else 8838 (an exclusive bind: a port that another socket holds fails).
    // Both taken: listens on nothing. Once per process.
    void Listen();

    // Sends the text to 127.0.0.1 port 8833 and then 8838, and keeps the sending socket about a second
    // (events keep running meanwhile) before it returns. Send errors are ignored.
    static void Send(const QString& text);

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

    QUdpSocket* m_socket = nullptr;
    QElapsedTimer m_lastIgnored; // invalid while no run of other users' datagrams is under way
    qint64 m_ignoredInRun = 0;
};
