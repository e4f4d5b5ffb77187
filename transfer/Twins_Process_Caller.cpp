#include "Twins_Process_Caller.h"
#include "LoopbackUdpOwner.h"
#include "NamedMutex.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUdpSocket>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <time.h>
#include <unistd.h>

namespace {

// This thread's processor time in ms; -1 where the system cannot tell.
qint64 ThreadCpuMs() {
    timespec now{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return -1;
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

Twins_Process_Caller::Twins_Process_Caller() = default;

void Twins_Process_Caller::Listen() {
    if (m_socket)
        return;
    m_clock.start();
    // One reading at a time, off the GUI thread; the pool goes with the application, waiting for it.
    m_lookups = new QThreadPool(QCoreApplication::instance());
    m_lookups->setMaxThreadCount(1);
    m_socket = new QUdpSocket(this);
    const QHostAddress loopback(QHostAddress::LocalHost);
    if (!m_socket->bind(loopback, kFirstPort, QAbstractSocket::DontShareAddress))
        m_socket->bind(loopback, kSecondPort, QAbstractSocket::DontShareAddress);
    connect(m_socket, &QUdpSocket::readyRead, this, &Twins_Process_Caller::slotReceiveMessage);
}

namespace {

std::atomic<int> g_handOverWaitMs{Twins_Process_Caller::kHandOverWaitMs};

// Sends the text from one socket to each port, then keeps the socket while the receiver looks up its owner,
// which it does as it reads the datagram. With untilRead the hold begins only once the port's receive queue
// has been found empty, the datagram read (within the hand-over's wait); false when it was not. A client
// reads its socket on the GUI thread, which a start under load holds for seconds at a time (the web engine's
// start, the first window's): a datagram that waited there longer than a fixed hold was looked up after its
// sender had gone, and dropped as another user's.
bool SendToPorts(const QString& text, std::initializer_list<quint16> ports, bool untilRead) {
    QUdpSocket socket;
    const QByteArray bytes = text.toUtf8();
    const QHostAddress loopback(QHostAddress::LocalHost);
    for (quint16 port : ports)
        socket.writeDatagram(bytes, loopback, port);
    const QDeadlineTimer readWithin(untilRead ? g_handOverWaitMs.load() : 0);
    const auto unread = [&] {
        for (quint16 port : ports) {
            if (LoopbackUdpOwner::QueuedBytes(port) > 0)
                return true;
        }
        return false;
    };
    bool read = true;
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(Twins_Process_Caller::kHandOverPollMs);
        const auto hold = [&] {
            poll.stop();
            QTimer::singleShot(Twins_Process_Caller::kSenderHoldMs, &loop, &QEventLoop::quit);
        };
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!unread())
                hold();
            else if (readWithin.hasExpired()) {
                read = false;
                hold();
            }
        });
        if (untilRead && unread())
            poll.start();
        else
            hold();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        while (untilRead && unread()) {
            if (readWithin.hasExpired()) {
                read = false;
                break;
            }
            QThread::msleep(Twins_Process_Caller::kHandOverPollMs);
        }
        QThread::msleep(Twins_Process_Caller::kSenderHoldMs);
    }
    return read;
}

// The port of the two that the holder listens on, and no other user shares; 0 when neither.
quint16 PortOfHolder(qint64 holder) {
    for (quint16 port : {Twins_Process_Caller::kFirstPort, Twins_Process_Caller::kSecondPort}) {
        if (LoopbackUdpOwner::HeldByProcess(port, holder) && LoopbackUdpOwner::HeldOnlyByThisUser(port))
            return port;
    }
    return 0;
}

} // namespace

void Twins_Process_Caller::Send(const QString& text) {
    SendToPorts(text, {kFirstPort, kSecondPort}, false);
}

bool Twins_Process_Caller::SendTo(const QString& text, quint16 port) {
    return SendToPorts(text, {port}, true);
}

void Twins_Process_Caller::SetHandOverWaitMs(int ms) {
    g_handOverWaitMs = ms > 0 ? ms : kHandOverWaitMs;
}

Twins_Process_Caller::HandOverEnd Twins_Process_Caller::HandOver(const QString& text,
                                                                 const QString& lockName) {
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer noHolder;   // how long no living process has held the lock
    QElapsedTimer unreadable; // how long the lock file has named no holder
    const int waitMs = g_handOverWaitMs;
    while (waited.elapsed() < waitMs) {
        const qint64 holder = NamedMutex::HolderPid(lockName);
        const bool living = holder > 0 && !(::kill(pid_t(holder), 0) != 0 && errno == ESRCH);
        if (living) {
            if (const quint16 port = PortOfHolder(holder)) {
                if (!text.isEmpty() && !SendTo(text, port))
                    qDebug() << "Twins_Process_Caller: the text handed over to port" << port
                             << "still waited unread after" << waitMs << "ms; it may be dropped";
                return HandOverEnd::Sent;
            }
        }
        if (holder == 0) {
            noHolder.invalidate();
            if (!unreadable.isValid())
                unreadable.start();
            else if (unreadable.elapsed() >= kUnreadableLockMs)
                return HandOverEnd::LockUnreadable;
        } else if (living) {
            noHolder.invalidate();
            unreadable.invalidate();
        } else {
            unreadable.invalidate();
            if (!noHolder.isValid())
                noHolder
                    .start(); // a lock its holder left behind is being taken over, or the holder has ended
            else if (noHolder.elapsed() >= kNoHolderMs)
                return HandOverEnd::HolderGone;
        }
        QThread::msleep(kHandOverPollMs);
    }
    return HandOverEnd::NotListening;
}

QString Twins_Process_Caller::HandOverEndText(HandOverEnd end) {
    switch (end) {
    case HandOverEnd::Sent:
        return QStringLiteral("handed over to the running client");
    case HandOverEnd::NotListening:
        return QStringLiteral(
                   "the client that holds the lock did not listen within %1 ms: nothing handed over")
            .arg(g_handOverWaitMs.load());
    case HandOverEnd::HolderGone:
        return QStringLiteral("no living client has held the lock for %1 ms: nothing handed over")
            .arg(kNoHolderMs);
    case HandOverEnd::LockUnreadable:
        return QStringLiteral("the lock file has named no holder for %1 ms: nothing handed over")
            .arg(kUnreadableLockMs);
    }
    return QString();
}

QString Twins_Process_Caller::CommandLineText(const QStringList& arguments) {
    return QStringLiteral("show cmd from twins call|") + arguments.mid(1).join(QLatin1Char('|'));
}

void Twins_Process_Caller::slotReceiveMessage() {
    if (!m_socket)
        return;
    // A bounded share of this turn: what is left stays in the socket, whose notice comes again next turn.
    // Datagrams of ports known to be another user's cost next to nothing and are not counted.
    const quint32 loopback = QHostAddress(QHostAddress::LocalHost).toIPv4Address();
    QElapsedTimer wall;
    wall.start();
    const qint64 cpuAtStart = ThreadCpuMs();
    const auto spentMs = [&]() {
        const qint64 cpu = cpuAtStart >= 0 ? ThreadCpuMs() : -1;
        return cpu >= 0 ? cpu - cpuAtStart : wall.elapsed();
    };
    int taken = 0;
    while (taken < kBatchDatagrams && spentMs() < kBatchMs && m_socket->hasPendingDatagrams()) {
        QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!datagram.isValid())
            break;
        bool isIpv4 = false;
        const quint32 senderV4 = datagram.senderAddress().toIPv4Address(&isIpv4);
        const quint16 senderPort = quint16(datagram.senderPort());
        if (!isIpv4 || senderV4 != loopback || KnownForeign(senderPort)) {
            NoteOtherUsersDatagram(senderPort);
            continue;
        }
        ++taken;
        const qint64 size = datagram.data().size();
        if (m_waiting.size() >= kMaxWaitingDatagrams || m_waitingBytes + size > kMaxWaitingBytes) {
            if (!m_lastDropped.isValid() || m_lastDropped.elapsed() >= kQuietMs) {
                m_lastDropped.start();
                qDebug() << "Twins_Process_Caller: datagram from port" << senderPort
                         << "dropped: too many wait for their senders to be looked up";
            }
            continue;
        }
        m_waitingBytes += size;
        m_waiting.append(std::move(datagram));
    }
    if (!m_waiting.isEmpty() && !m_lookupRunning)
        StartLookup();
}

bool Twins_Process_Caller::KnownForeign(quint16 port) {
    if (!m_foreign.contains(port))
        return false;
    const qint64 age = m_clock.elapsed() - m_foreignReadAt;
    // A flood that goes on is looked up again before its ports are forgotten, and the answer stands until
    // the new one comes, so that the flood never buries this user's datagrams while the tables are read.
    if (age >= kForeignSenderMemoryMs / 2 && !m_lookupRunning) {
        if (age >= kForeignSenderMemoryMs) {
            m_foreign.clear();
            StartLookup();
            return false;
        }
        StartLookup();
    }
    return true;
}

void Twins_Process_Caller::StartLookup() {
    m_lookupRunning = true;
    m_lookupStartedAt = m_clock.elapsed();
    m_inLookup = std::move(m_waiting);
    m_waiting.clear();
    m_waitingBytes = 0;
    QSet<quint16> asked;
    for (const QNetworkDatagram& datagram : std::as_const(m_inLookup))
        asked.insert(quint16(datagram.senderPort()));
    // Read after the datagrams arrived: every sending socket was open when it sent, and senders hold theirs.
    m_lookups->start([this, asked] {
        const LoopbackUdpOwner::Snapshot owners = LoopbackUdpOwner::Snapshot::Read();
        const uint self = uint(::geteuid());
        QSet<quint16> own;
        for (quint16 port : asked) {
            if (owners.HeldOnlyBy(port, self))
                own.insert(port);
        }
        const QList<quint16> ports = owners.PortsHeldByOthersThan(self);
        QSet<quint16> foreign(ports.cbegin(), ports.cend());
        QMetaObject::invokeMethod(
            this, [this, foreign = std::move(foreign), own] { LookupDone(foreign, own); },
            Qt::QueuedConnection);
    });
}

void Twins_Process_Caller::LookupDone(const QSet<quint16>& foreignPorts, const QSet<quint16>& ownPorts) {
    m_lookupRunning = false;
    // Ports not in this reading any more are forgotten with the older one.
    m_foreign = foreignPorts;
    m_foreignReadAt = m_lookupStartedAt;
    const QList<QNetworkDatagram> looked = std::move(m_inLookup);
    m_inLookup.clear();
    for (const QNetworkDatagram& datagram : looked) {
        const quint16 senderPort = quint16(datagram.senderPort());
        if (!ownPorts.contains(senderPort)) {
            NoteOtherUsersDatagram(senderPort);
            continue;
        }
        QByteArray bytes = datagram.data();
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        const QString text = QString::fromUtf8(bytes);
        qDebug() << "Twins_Process_Caller: message from port" << senderPort << "taken:" << text;
        m_ready.append(text);
    }
    if (!m_waiting.isEmpty())
        StartLookup();
    EmitReady();
}

void Twins_Process_Caller::EmitReady() {
    m_emitScheduled = false;
    for (int i = 0; i < kBatchDatagrams && !m_ready.isEmpty(); ++i)
        emit signalMessageAvailable(m_ready.takeFirst());
    if (!m_ready.isEmpty() && !m_emitScheduled) {
        m_emitScheduled = true;
        QTimer::singleShot(0, this, &Twins_Process_Caller::EmitReady);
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
