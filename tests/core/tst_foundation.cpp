#include "LogWriter.h"
#include "PathGlobals.h"
#include "ProcessTable.h"
#include "TestService.h"
#include "VoskMibSingleton.h"

#include <QAtomicInt>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {
QAtomicInt g_constructed;
class SlowSingleton : public VoskMibSingleton<SlowSingleton> {
public:
    SlowSingleton() {
        g_constructed.fetchAndAddOrdered(1);
        QThread::msleep(50); // widen the race window
    }
};
} // namespace

class TestFoundation : public QObject {
    Q_OBJECT
private slots:
    void singletonRacingThreads() {
        SlowSingleton* a = nullptr;
        SlowSingleton* b = nullptr;
        QThread* t1 = QThread::create([&] { a = SlowSingleton::Instance(); });
        QThread* t2 = QThread::create([&] { b = SlowSingleton::Instance(); });
        t1->start();
        t2->start();
        t1->wait();
        t2->wait();
        delete t1;
        delete t2;
        QVERIFY(a != nullptr);
        QCOMPARE(a, b);
        QCOMPARE(SlowSingleton::Instance(), a);
        QCOMPARE(g_constructed.loadRelaxed(), 1);
    }

    void processTableFindsRenamedChild() {
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("KIV_ProcTest_Long_Name"));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), exe));
        QProcess child;
        child.start(exe, {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        QTRY_COMPARE(ProcessTable::Count(QStringLiteral("KIV_ProcTest_Long_Name.exe")), 1);
        QCOMPARE(ProcessTable::Count(QStringLiteral("KIV_ProcTest_Long")), 0);
        const QList<qint64> pids = ProcessTable::Find(QStringLiteral("KIV_ProcTest_Long_Name"));
        QCOMPARE(pids.size(), 1);
        QCOMPARE(pids.first(), child.processId());
        QVERIFY(ProcessTable::Terminate(pids.first()));
        QVERIFY(child.waitForFinished(5000));
        QTRY_COMPARE(ProcessTable::Count(QStringLiteral("KIV_ProcTest_Long_Name")), 0);
    }

    void testServiceAnswersAndRecords() {
        TestService service;
        QVERIFY(service.start());
        service.setReply("/design/ping", TestService::Reply::json("{\"ok\":1}", 201), "POST");
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(service.baseUrl() + "/design/ping?x=1"));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = nam.post(req, QByteArray("a=1%2B2"));
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        QCOMPARE(reply->readAll(), QByteArray("{\"ok\":1}"));
        reply->deleteLater();
        const TestService::Request got = service.lastRequest();
        QCOMPARE(got.method, QByteArray("POST"));
        QCOMPARE(got.path, QByteArray("/design/ping"));
        QCOMPARE(got.query, QByteArray("x=1"));
        QCOMPARE(got.body, QByteArray("a=1%2B2"));
        QCOMPARE(got.formFields().value("a"), QStringLiteral("1+2"));
    }
};

QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
