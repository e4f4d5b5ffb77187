#include "LoopbackUdpOwner.h"
#include "NamedMutex.h"
#include "Twins_Process_Caller.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>
#include <poll.h>
#include <unistd.h>

namespace {

// One address as /proc/net/udp(6) prints it: each 32-bit word as the number it is in memory.
QByteArray procHex(const QByteArray& bytes) {
    QByteArray out;
    for (int i = 0; i + 4 <= bytes.size(); i += 4) {
        quint32 word = 0;
        std::memcpy(&word, bytes.constData() + i, 4);
        out += QByteArray::number(word, 16).toUpper().rightJustified(8, '0');
    }
    return out;
}

QByteArray procLine(const QByteArray& addressBytes, quint16 port, uint uid) {
    return "  12: " + procHex(addressBytes) + ':' +
           QByteArray::number(port, 16).toUpper().rightJustified(4, '0') + ' ' +
           QByteArray(addressBytes.size() * 2, '0') + ":0000 07 00000000:00000000 00:00000000 00000000 " +
           QByteArray::number(uid).rightJustified(5, ' ') + "        0 123456 2 0000000000000000 0\n";
}

const QByteArray kHeader = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   "
                           "uid  timeout inode ref pointer drops\n";

QByteArray v4(int a, int b, int c, int d) {
    const char bytes[4] = {char(a), char(b), char(c), char(d)};
    return QByteArray(bytes, 4);
}
QByteArray v6(const char* text) {
    const Q_IPV6ADDR a = QHostAddress(QString::fromLatin1(text)).toIPv6Address();
    return QByteArray(reinterpret_cast<const char*>(a.c), 16);
}

} // namespace

// The channel between two clients over loopback UDP, with real sockets. The test holds 8833, as another
// program would, so the listener under test takes 8838; every text is also sent to 8833, where the test
// reads it.
class TestChannel : public QObject {
    Q_OBJECT

private:
    QUdpSocket m_holder; // stands on 8833
    QUdpSocket* m_listener = nullptr;

    struct Helper {
        QProcess process;
        QByteArray out;
    };

    // Starts twins_sender, as this user or (prefix non-empty) through setpriv as another one.
    void startSender(Helper& h, const QStringList& args, const QStringList& prefix = {}) {
        QObject::connect(&h.process, &QProcess::readyReadStandardOutput, this,
                         [&h] { h.out += h.process.readAllStandardOutput(); });
        if (prefix.isEmpty())
            h.process.start(QStringLiteral(TWINS_SENDER_BIN), args);
        else
            h.process.start(prefix.first(),
                            prefix.mid(1) + QStringList{QStringLiteral(TWINS_SENDER_BIN)} + args);
        QVERIFY2(h.process.waitForStarted(StateWaitMs()), qPrintable(h.process.errorString()));
    }

    void finishSender(Helper& h) {
        h.process.closeWriteChannel();
        QTRY_COMPARE(h.process.state(), QProcess::NotRunning);
        QCOMPARE(h.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(h.process.exitCode(), 0);
    }

    // Waits for the sender's "sent" without running the event loop, so that all it sent waits in the
    // listener's socket before the listener takes any of it.
    void waitUntilSent(Helper& h) {
        while (!h.out.contains("sent") && h.process.waitForReadyRead(StateWaitMs())) {
        }
        QVERIFY(h.out.contains("sent"));
    }

    // Sends datagrams of this user to the listener from own, an open socket, until the last one sent is
    // taken. The listener keeps the order of what it reads, looks up and hands on, so by then everything
    // that came before it has been read and taken or dropped, looked up by the tables as they are now, and
    // what the listener remembers of other users' senders comes from that reading. Another is sent when one
    // is not taken in a while (one that comes while too many wait for a look-up is dropped), each wait twice
    // as long as the one before, so that a slow listener is not outrun. own stays open throughout, so that
    // its datagrams are looked up as this user's.
    bool settleListener(QUdpSocket& own) {
        QString last;
        bool taken = false;
        QObject scope;
        connect(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable, &scope,
                [&](const QString& text) { taken = taken || text == last; });
        const QDeadlineTimer deadline(StateWaitMs());
        for (int sent = 0, waitMs = 1000; !taken && !deadline.hasExpired(); ++sent, waitMs *= 2) {
            last = QStringLiteral("settled %1").arg(sent);
            own.writeDatagram(last.toUtf8(), QHostAddress::LocalHost, Twins_Process_Caller::kSecondPort);
            const int forThisOne = int(qMin<qint64>(waitMs, deadline.remainingTime()));
            (void)QTest::qWaitFor([&] { return taken; }, forThisOne);
        }
        return taken;
    }

    QList<QByteArray> readHolder() {
        QList<QByteArray> got;
        while (m_holder.hasPendingDatagrams())
            got << m_holder.receiveDatagram().data();
        return got;
    }

private slots:
    void initTestCase() {
        if (!m_holder.bind(QHostAddress::LocalHost, Twins_Process_Caller::kFirstPort,
                           QAbstractSocket::DontShareAddress))
            QSKIP("port 8833 is in use by another program on this machine");
        Twins_Process_Caller::Instance()->Listen();
        m_listener = Twins_Process_Caller::Instance()->findChild<QUdpSocket*>();
        QVERIFY(m_listener);
        if (m_listener->state() != QAbstractSocket::BoundState)
            QSKIP("port 8838 is in use by another program on this machine");
        QCOMPARE(m_listener->localAddress(), QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(m_listener->localPort(), Twins_Process_Caller::kSecondPort);
    }

    void init() { readHolder(); }

    // A second start's command line arrives whole, at the listener and on 8833 alike.
    void secondStartForwardsItsArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no arguments") << QStringList() << QStringLiteral("show cmd from twins call|");
        QTest::newRow("plug-in request")
            << QStringList{"/external", "su", "1#getLocalModelList"}
            << QStringLiteral("show cmd from twins call|/external|su|1#getLocalModelList");
        QTest::newRow("external a b")
            << QStringList{"/external", "a", "b"} << QStringLiteral("show cmd from twins call|/external|a|b");
        QTest::newRow("Chinese text") << QStringList{QStringLiteral("模型 文件.skp")}
                                      << QStringLiteral("show cmd from twins call|模型 文件.skp");
    }
    void secondStartForwardsItsArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QSignalSpy spy(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        Helper sender;
        startSender(sender, QStringList{QStringLiteral("send")} + arguments);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), expected);
        finishSender(sender);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(readHolder(), QList<QByteArray>{expected.toUtf8()});
    }

    void showButtonTextArrives() {
        QSignalSpy spy(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        Helper sender;
        startSender(sender, {QStringLiteral("show")});
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("[{\"cmd\":0}]"));
        QCOMPARE(spy.at(0).at(0).toString().size(), 11);
        finishSender(sender);
    }

    // Send holds its socket for about a second, long enough for a listener in the same process too.
    void sendKeepsItsSocketMeanwhile() {
        QSignalSpy spy(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        QElapsedTimer t;
        t.start();
        Twins_Process_Caller::Send(QStringLiteral("in-process"));
        QVERIFY2(t.elapsed() >= 900, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("in-process"));
    }

    // A second start hands its command line over to a client that takes no event for longer than the
    // sender's hold (under load the web engine's start, or the first window's, holds a starting client's GUI
    // thread for seconds): the sender keeps its socket until the text has been read, so that the listener,
    // however late it reads, finds it sent by this user and takes it.
    void handOverOutlastsAListenerHeldUp() {
        QSignalSpy spy(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        const QString text = QStringLiteral("show cmd from twins call|held up");
        Helper sender;
        startSender(sender, {QStringLiteral("to"), QString::number(Twins_Process_Caller::kSecondPort), text});
        // This thread, the listener's, takes no event from before the text waits in its socket until some of
        // the sender's holds have passed.
        pollfd waiting{int(m_listener->socketDescriptor()), POLLIN, 0};
        QCOMPARE(::poll(&waiting, 1, StateWaitMs()), 1);
        QVERIFY2(!sender.process.waitForFinished(3 * Twins_Process_Caller::kSenderHoldMs),
                 "the sender let go of its socket while its text waited unread");
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), text);
        finishSender(sender);
    }

    void datagramsKeepTheirOrder() {
        QSignalSpy spy(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        Helper sender;
        startSender(sender, {QStringLiteral("hold"), QStringLiteral("first"), QStringLiteral("second")});
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("first"));
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("second"));
        finishSender(sender);
    }

    void textEndsAtTheFirstNul() {
        QSignalSpy spy(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        QUdpSocket own; // this user's, open until the end of the test
        own.writeDatagram(QByteArray("abc\0def", 7), QHostAddress::LocalHost,
                          Twins_Process_Caller::kSecondPort);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("abc"));
    }

    // A flood of datagrams: each turn of the event loop takes one bounded batch of them, so the window's
    // other events run between batches; the sending sockets are looked up once per batch, not per datagram;
    // every datagram is taken, in order.
    void floodIsTakenABatchAtATime() {
        constexpr int kFlood = 100;
        // Counted on the look-up's worker, which may still read once after this function has ended.
        const auto tableReads = std::make_shared<std::atomic<int>>(0);
        LoopbackUdpOwner::InstallTableSource([tableReads](bool ipv6) {
            if (!ipv6)
                ++*tableReads;
            QFile table(QString::fromLatin1(ipv6 ? "/proc/net/udp6" : "/proc/net/udp"));
            return table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
        });
        // A failed check must not leave the source to the next function.
        auto removeSource = qScopeGuard([] { LoopbackUdpOwner::InstallTableSource(nullptr); });
        QSignalSpy spy(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        bool otherEventRan = false;
        bool pendingMeanwhile = false;
        // The slot and its timer see this function's locals: they go with this object, however it ends.
        QObject scope;
        connect(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable, &scope, [&] {
            if (spy.count() == 1)
                QTimer::singleShot(0, &scope, [&] {
                    otherEventRan = true;
                    pendingMeanwhile = spy.count() < kFlood;
                });
        });
        Helper flooder;
        startSender(flooder, {QStringLiteral("flood"), QString::number(kFlood), QStringLiteral("f")});
        waitUntilSent(flooder);

        QTRY_COMPARE(spy.count(), kFlood);
        QVERIFY(otherEventRan);
        QVERIFY(pendingMeanwhile);
        for (int i = 0; i < kFlood; ++i)
            QCOMPARE(spy.at(i).at(0).toString(), QStringLiteral("f%1").arg(i));
        QVERIFY2(*tableReads <= kFlood / Twins_Process_Caller::kBatchDatagrams + 2,
                 qPrintable(QString::number(tableReads->load())));
        finishSender(flooder);
    }

    // Another user's flood is dropped and logged once, not once per datagram; this user's datagram sent
    // after it is taken.
    void anotherUsersFloodIsLoggedOnce() {
        if (::geteuid() != 0)
            QSKIP("starting a process as another user needs root");
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("setpriv is not installed");
        static QStringList logged;
        logged.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context,
                                             const QString& text) {
            if (text.contains(QStringLiteral("ignored: not sent by this user")))
                logged << text;
            if (previous)
                previous(type, context, text);
        });
        auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(previous); });
        QSignalSpy spy(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        Helper stranger;
        startSender(stranger, {QStringLiteral("flood"), QStringLiteral("100"), QStringLiteral("x")},
                    {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                     QStringLiteral("--clear-groups")});
        waitUntilSent(stranger);
        QTRY_VERIFY(!m_listener->hasPendingDatagrams());

        Helper own;
        startSender(own, {QStringLiteral("hold"), QStringLiteral("own")});
        QTRY_COMPARE(spy.count(), 1);
        restoreHandler.dismiss();
        qInstallMessageHandler(previous);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("own"));
        QCOMPARE(logged.size(), 1);
        finishSender(own);
        finishSender(stranger);
    }

    // A datagram whose sending socket belongs to another user is read and dropped, while that socket is
    // still open; this user's next datagram is taken.
    void anotherUsersDatagramIsIgnored() {
        if (::geteuid() != 0)
            QSKIP("starting a process as another user needs root");
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("setpriv is not installed");
        QSignalSpy spy(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        Helper stranger;
        startSender(stranger,
                    {QStringLiteral("hold"),
                     QStringLiteral("show cmd from twins call|/external|su|1#getLocalModelList")},
                    {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                     QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")});
        QTRY_VERIFY(stranger.out.contains("sent"));
        QVERIFY(stranger.process.state() == QProcess::Running);
        QTRY_VERIFY(!m_listener->hasPendingDatagrams());
        QCOMPARE(spy.count(), 0);

        Helper own;
        startSender(own, {QStringLiteral("hold"), QStringLiteral("own")});
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("own"));
        QVERIFY(stranger.process.state() == QProcess::Running);
        finishSender(own);
        finishSender(stranger);
        QCOMPARE(spy.count(), 1);
    }

    // Another user holds thousands of sockets, so that every reading of the socket tables is slow, and floods
    // the channel from some of them: the flood is dropped without burying this user's hand-over, which is
    // taken while its sender still holds its socket. The flood comes from this process; the tables the
    // listener reads name its ports as held by another user too. (Runs after the tests that count the log
    // lines of other users' runs: it leaves such a run under way.)
    void handOverGetsThroughAFloodOfAnotherUser() {
        constexpr int kFloodSockets = 16;
        constexpr int kPerSocketAndTurn = 8;
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizers watch every allocation of the reading, which then takes some eight times as long:
        // with as many sockets as below it outlasted the sender's hold, and the test measured the sanitizers
        // instead of the listener. An eighth of them makes the reading as slow as in the plain build.
        constexpr int kHeldSockets = 15000 / 8;
#else
        constexpr int kHeldSockets = 15000;
#endif
        const uint other = uint(::geteuid()) + 1;
        std::vector<std::unique_ptr<QUdpSocket>> flooders;
        QByteArray foreignLines;
        for (int i = 0; i < kFloodSockets; ++i) {
            flooders.push_back(std::make_unique<QUdpSocket>());
            QVERIFY(flooders.back()->bind(QHostAddress::LocalHost, 0));
            foreignLines += procLine(v4(127, 0, 0, 1), flooders.back()->localPort(), other);
        }
        // Below the range senders are given ports from, so that no sender of this user shares one.
        for (int i = 0; i < kHeldSockets; ++i)
            foreignLines += procLine(v4(127, 0, 0, 1), quint16(1024 + i), other);
        // Bound while the flood's sockets are open, so that its port is none of theirs, which the listener
        // remembers as another user's.
        QUdpSocket settler;
        QVERIFY(settler.bind(QHostAddress::LocalHost, 0));
        QTimer flood;
        flood.setInterval(0);
        connect(&flood, &QTimer::timeout, this, [&flooders] {
            for (const auto& socket : flooders)
                for (int i = 0; i < kPerSocketAndTurn; ++i)
                    socket->writeDatagram("show cmd from twins call|flood", QHostAddress::LocalHost,
                                          Twins_Process_Caller::kSecondPort);
        });
        // Counted on the look-up's worker, which may still read once after this function has ended.
        const auto readings = std::make_shared<std::atomic<int>>(0);
        LoopbackUdpOwner::InstallTableSource([foreignLines, readings](bool ipv6) {
            QFile table(QString::fromLatin1(ipv6 ? "/proc/net/udp6" : "/proc/net/udp"));
            QByteArray text = table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
            if (ipv6)
                ++*readings;
            else
                text += foreignLines;
            return text;
        });
        // However the function ends, the next ones find the listener as it was: the flood stops, its sockets
        // close and the tables are the real ones again; then every datagram of the flood still in the socket
        // or waiting for a look-up is dropped before a datagram of this user sent after it is taken.
        auto settle = qScopeGuard([&] {
            flood.stop();
            flooders.clear();
            LoopbackUdpOwner::InstallTableSource(nullptr);
            QVERIFY2(settleListener(settler), "the listener took no datagram of this user after the flood");
        });
        QSignalSpy spy(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        flood.start();
        // The flood is under way and its senders were looked up once at least.
        QTRY_VERIFY(*readings >= 2);
        Twins_Process_Caller::Send(QStringLiteral("hand-over"));
        QTRY_COMPARE(spy.count(), 1);
        flood.stop();
        QTRY_VERIFY(!m_listener->hasPendingDatagrams());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("hand-over"));
    }

    // A start that did not get the lock sends its command line only to a port that the lock's holder listens
    // on. Here this process stands on both ports, as another program would: a holder that lives but does not
    // listen, a lock file that names no holder and a holder that has gone get nothing sent, and the end says
    // which it was (the last two within seconds, not after the whole wait). A holder that listens (this
    // process, which holds the lock of that row) gets the text on the one port it was found on.
    void handOverOnlyToTheHolder_data() {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<int>("end");
        QTest::newRow("the holder listens") << "own" << int(Twins_Process_Caller::HandOverEnd::Sent);
        QTest::newRow("the holder does not listen")
            << "child" << int(Twins_Process_Caller::HandOverEnd::NotListening);
        QTest::newRow("a fresh lock file that names no holder")
            << "garbage" << int(Twins_Process_Caller::HandOverEnd::LockUnreadable);
        QTest::newRow("an empty lock file")
            << "empty" << int(Twins_Process_Caller::HandOverEnd::LockUnreadable);
        QTest::newRow("the holder has gone") << "gone" << int(Twins_Process_Caller::HandOverEnd::HolderGone);
    }
    void handOverOnlyToTheHolder() {
        QFETCH(QString, lock);
        QFETCH(int, end);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        Twins_Process_Caller::SetHandOverWaitMs(3000);
        auto restore = qScopeGuard([savedRuntime] {
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
            Twins_Process_Caller::SetHandOverWaitMs(0);
        });
        const QString name = QStringLiteral("KIV_HandOver_") + lock;
        const QString path = NamedMutex::LockFilePath(name);
        QCOMPARE(QFileInfo(path).absolutePath(), runtime.path());
        Helper holder;
        if (lock == QLatin1String("own")) {
            QVERIFY(NamedMutex::Create(name));
        } else if (lock == QLatin1String("child")) {
            startSender(holder, {QStringLiteral("lock"), name});
            while (!holder.out.contains("locked") && holder.process.waitForReadyRead(StateWaitMs())) {
            }
            QVERIFY(holder.out.contains("locked"));
        } else if (lock == QLatin1String("gone")) {
            QProcess ended;
            ended.start(QStringLiteral(TWINS_SENDER_BIN), {QStringLiteral("none")});
            QVERIFY(ended.waitForStarted(StateWaitMs()));
            const qint64 pid = ended.processId();
            QVERIFY(ended.waitForFinished(StateWaitMs()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::number(pid) + "\ntwins_sender\n" + QSysInfo::machineHostName().toUtf8() +
                       "\n");
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (lock == QLatin1String("garbage"))
                file.write("not a lock\n");
        }
        QSignalSpy taken(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable);
        const QString text = QStringLiteral("show cmd from twins call|handover-") + lock;

        const Twins_Process_Caller::HandOverEnd got = Twins_Process_Caller::HandOver(text, name);
        QCOMPARE(int(got), end);
        if (got == Twins_Process_Caller::HandOverEnd::Sent) {
            QCOMPARE(readHolder(), QList<QByteArray>{text.toUtf8()});
        } else {
            QCOMPARE(readHolder(), QList<QByteArray>());
            QVERIFY(!m_listener->hasPendingDatagrams());
            QCOMPARE(taken.count(), 0);
        }
        if (lock == QLatin1String("child"))
            finishSender(holder);
    }

    // Which sockets receive what is sent to 127.0.0.1 on a port, from the kernel's table.
    void ownersInTable_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<bool>("ipv6");
        QTest::addColumn<QList<uint>>("owners");
        const quint16 p = 8838;
        QTest::newRow("127.0.0.1") << procLine(v4(127, 0, 0, 1), p, 1000) << false << QList<uint>{1000};
        QTest::newRow("wildcard") << procLine(v4(0, 0, 0, 0), p, 0) << false << QList<uint>{0};
        QTest::newRow("other loopback address")
            << procLine(v4(127, 0, 0, 2), p, 1000) << false << QList<uint>{};
        QTest::newRow("other port") << procLine(v4(127, 0, 0, 1), p + 1, 1000) << false << QList<uint>{};
        QTest::newRow("two sockets") << procLine(v4(127, 0, 0, 1), p, 1000) +
                                            procLine(v4(0, 0, 0, 0), p, 1001)
                                     << false << QList<uint>{1000, 1001};
        QTest::newRow("v6 any") << procLine(v6("::"), p, 1002) << true << QList<uint>{1002};
        QTest::newRow("v6 mapped loopback")
            << procLine(v6("::ffff:127.0.0.1"), p, 1003) << true << QList<uint>{1003};
        QTest::newRow("v6 loopback") << procLine(v6("::1"), p, 1004) << true << QList<uint>{};
        QTest::newRow("garbage line") << QByteArray("  1: zz:zz\n") << false << QList<uint>{};
    }
    void ownersInTable() {
        QFETCH(QByteArray, table);
        QFETCH(bool, ipv6);
        QFETCH(QList<uint>, owners);
        QCOMPARE(LoopbackUdpOwner::OwnersInTable(kHeader + table, 8838, ipv6), owners);
    }

    void ownerOfARealSocket() {
        QUdpSocket socket;
        QVERIFY(socket.bind(QHostAddress::LocalHost, 0));
        const quint16 port = socket.localPort();
        QVERIFY(LoopbackUdpOwner::Owners(port).contains(uint(::geteuid())));
        QVERIFY(LoopbackUdpOwner::HeldOnlyByThisUser(port));
        QVERIFY(!LoopbackUdpOwner::HeldOnlyBy(port, uint(::geteuid()) + 1));
        // The process that holds it, and no other one of the same user.
        QVERIFY(LoopbackUdpOwner::HeldByProcess(port, QCoreApplication::applicationPid()));
        QVERIFY(!LoopbackUdpOwner::HeldByProcess(port, qint64(::getppid())));
        socket.close();
        QVERIFY(!LoopbackUdpOwner::HeldOnlyByThisUser(port));
        QVERIFY(!LoopbackUdpOwner::HeldByProcess(port, QCoreApplication::applicationPid()));
    }
};

QTEST_GUILESS_MAIN(TestChannel)
#include "tst_channel.moc"
