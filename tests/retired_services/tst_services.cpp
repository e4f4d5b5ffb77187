#include "SK_Caller.h"
#include "TestHome.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

const QByteArray kAnswerLine = "UI.messagebox(\"Hello KIV CLIENT!\")\n";

// The caller's own port when it is free; else, because another program on the machine holds it, a free one.
quint16 PortForTest() {
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, 33383))
        return 33383;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

std::unique_ptr<QTcpSocket> Connect(quint16 port) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    return socket;
}

// Sends the bytes and waits for one answer line.
QByteArray Exchange(QTcpSocket& socket, const QByteArray& bytes) {
    socket.write(bytes);
    QSignalSpy ready(&socket, &QIODevice::readyRead);
    if (!socket.canReadLine() && !ready.wait(StateWaitMs()))
        return QByteArray();
    return socket.readLine();
}

} // namespace

class TestRetiredServices : public QObject {
    Q_OBJECT
    TemporaryHome m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
    }

    // One caller at a time gets one answer line per arrival; the next is refused until the first has gone.
    void callerServesOneCallerAtATime() {
        const quint16 port = PortForTest();
        QVERIFY(port != 0);
        SK_Caller caller;
        caller.SetPort(port);

        // Built, it does not listen yet.
        auto early = Connect(port);
        QSignalSpy refusedEarly(early.get(), &QAbstractSocket::errorOccurred);
        QVERIFY(refusedEarly.wait(StateWaitMs()));
        QCOMPARE(early->error(), QAbstractSocket::ConnectionRefusedError);

        caller.start();
        auto first = Connect(port);
        QVERIFY(first->waitForConnected(StateWaitMs()));
        QCOMPARE(Exchange(*first, "Sketchup.active_model"), kAnswerLine);
        QCOMPARE(Exchange(*first, QByteArray("\xc4\xa3\xd0\xcd", 4)), kAnswerLine); // GBK "模型"
        QVERIFY(!first->canReadLine());

        auto second = Connect(port);
        QSignalSpy refused(second.get(), &QAbstractSocket::errorOccurred);
        QVERIFY(refused.wait(StateWaitMs()));
        QCOMPARE(second->error(), QAbstractSocket::ConnectionRefusedError);

        first->disconnectFromHost();
        std::unique_ptr<QTcpSocket> third;
        const auto connectThird = [&] {
            if (!third) {
                auto socket = Connect(port);
                if (socket->waitForConnected(StateWaitMs()))
                    third = std::move(socket);
            }
            return bool(third);
        };
        QTRY_VERIFY(connectThird());
        QCOMPARE(Exchange(*third, "again"), kAnswerLine);
    }

    // Let go while a caller is connected: the caller is cut off and nothing listens on the port again.
    void callerLetGoWhileConnected() {
        const quint16 port = PortForTest();
        QVERIFY(port != 0);
        auto caller = std::make_unique<SK_Caller>();
        caller->SetPort(port);
        caller->start();
        auto client = Connect(port);
        QVERIFY(client->waitForConnected(30000));
        QCOMPARE(Exchange(*client, "Sketchup.active_model"), kAnswerLine);

        caller.reset();
        QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
        auto late = Connect(port);
        QSignalSpy refused(late.get(), &QAbstractSocket::errorOccurred);
        QVERIFY(refused.wait(StateWaitMs()));
        QCOMPARE(late->error(), QAbstractSocket::ConnectionRefusedError);
    }

    // A caller whose port is taken stays idle and does not try again once the port is free.
    void callerStaysIdleOnTakenPort() {
        auto holder = std::make_unique<QTcpServer>();
        QVERIFY(holder->listen(QHostAddress::LocalHost, 0));
        const quint16 port = holder->serverPort();
        SK_Caller caller;
        caller.SetPort(port);
        caller.start();
        caller.SendCallData(QStringLiteral("nobody is connected"));
        holder.reset();
        QCoreApplication::processEvents();

        auto socket = Connect(port);
        QSignalSpy refused(socket.get(), &QAbstractSocket::errorOccurred);
        QVERIFY(refused.wait(StateWaitMs()));
        QCOMPARE(socket->error(), QAbstractSocket::ConnectionRefusedError);
    }
};

QTEST_GUILESS_MAIN(TestRetiredServices)
#include "tst_services.moc"
