#include "Twins_Process_Caller.h"
#include "LoopbackUdpOwner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <unistd.h>

Twins_Process_Caller::Twins_Process_Caller() = default;

void Twins_Process_Caller::Listen() {
    if (m_socket)
        return;
    m_socket = new QUdpSocket(this);
    const QHostAddress loopback(QHostAddress::LocalHost);
    if (!m_socket->bind(loopback, kFirstPort, QAbstractSocket::DontShareAddress))
        m_socket->bind(loopback, kSecondPort, QAbstractSocket::DontShareAddress);
    connect(m_socket, &QUdpSocket::readyRead, this, &Twins_Process_Caller::slotReceiveMessage);
}

void Twins_Process_Caller::Send(const QString& text) {
    QUdpSocket socket;
    const QByteArray bytes = text.toUtf8();
    const QHostAddress loopback(QHostAddress::LocalHost);
    socket.writeDatagram(bytes, loopback, kFirstPort);
    socket.writeDatagram(bytes, loopback, kSecondPort);
    // The receiver checks who owns the sending port while the socket is still open.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        QEventLoop loop;
        QTimer::singleShot(kSenderHoldMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        QThread::msleep(kSenderHoldMs);
    }
}

QString Twins_Process_Caller::CommandLineText(const QStringList& arguments) {
    return QStringLiteral("show cmd from twins call|") + arguments.mid(1).join(QLatin1Char('|'));
}

void Twins_Process_Caller::slotReceiveMessage() {
    if (!m_socket)
        return;
    // A bounded share of this turn: what is left stays in the socket, whose notice comes again next turn.
    QList<QNetworkDatagram> batch;
    QElapsedTimer spent;
    spent.start();
    while (batch.size() < kBatchDatagrams && spent.elapsed() < kBatchMs && m_socket->hasPendingDatagrams()) {
        QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        batch.append(std::move(datagram));
    }
    if (batch.isEmpty())
        return;
    // Read after the batch arrived: every sending socket was open when it sent, and senders hold theirs.
    const LoopbackUdpOwner::Snapshot owners = LoopbackUdpOwner::Snapshot::Read();
    const uint self = uint(::geteuid());
    const quint32 loopback = QHostAddress(QHostAddress::LocalHost).toIPv4Address();
    for (const QNetworkDatagram& datagram : std::as_const(batch)) {
        bool isIpv4 = false;
        const quint32 senderV4 = datagram.senderAddress().toIPv4Address(&isIpv4);
        const quint16 senderPort = quint16(datagram.senderPort());
        if (!isIpv4 || senderV4 != loopback || !owners.HeldOnlyBy(senderPort, self)) {
            NoteOtherUsersDatagram(senderPort);
            continue;
        }
        QByteArray bytes = datagram.data();
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        const QString text = QString::fromUtf8(bytes);
        qDebug() << "Twins_Process_Caller: message from port" << senderPort << "taken:" << text;
        emit signalMessageAvailable(text);
    }
}

void Twins_Process_Caller::NoteOtherUsersDatagram(quint16 senderPort) {
    if (m_lastIgnored.isValid() && m_lastIgnored.elapsed() < kQuietMs) {
        ++m_ignoredInRun;
        m_lastIgnored.restart();
        return;
    }
    if (m_ignoredInRun > 1)
        qDebug() << "Twins_Process_Caller: the last run of other users' datagrams held" << m_ignoredInRun;
    m_ignoredInRun = 1;
    m_lastIgnored.start();
    qDebug() << "Twins_Process_Caller: datagram from port" << senderPort
             << "ignored: not sent by this user (more within" << kQuietMs / 1000 << "s are not logged)";
}
