/*
 * Tests the ground the rest stands on: singletons made once under racing threads, processes found
 * by name, and a local HTTP service that answers and records requests. The singleton tests count
 * constructor runs in global counters that are never reset, so each test has singleton classes of
 * its own and expects exact totals from their first use in the process. The other two tests work
 * against a real child process and a real network request.
 */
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

#include <utility>

#include <stdexcept>

namespace {
QAtomicInt g_constructed;
class SlowSingleton : public VoskMibSingleton<SlowSingleton> {
public:
    SlowSingleton() {
        // Counted before the sleep, so a second construction started during it would show in the
        // total.
        g_constructed.fetchAndAddOrdered(1);
        QThread::msleep(50); // widen the race window
    }
};

QAtomicInt g_innerConstructed;
QAtomicInt g_outerConstructed;
class InnerSingleton : public VoskMibSingleton<InnerSingleton> {
public:
    InnerSingleton() { g_innerConstructed.fetchAndAddOrdered(1); }
};
// Its constructor reaches another class's accessor, as the driver manager creates the drivers in turn.
class OuterSingleton : public VoskMibSingleton<OuterSingleton> {
public:
    // The inner instance is fetched before the body runs, that is, while this class's own
    // construction is still under way. An accessor that held one non-recursive lock for all
    // classes would hang here.
    OuterSingleton() : inner(InnerSingleton::Instance()) {
        g_outerConstructed.fetchAndAddOrdered(1);
        QThread::msleep(20);
    }
    InnerSingleton* inner;
};

QAtomicInt g_throwingAttempts;
class ThrowingSingleton : public VoskMibSingleton<ThrowingSingleton> {
public:
    ThrowingSingleton() {
        // The fetch returns the count before the addition: 0 on the first attempt, which throws,
        // and 1 on the second, which succeeds.
        if (g_throwingAttempts.fetchAndAddOrdered(1) == 0)
            throw std::runtime_error("first attempt fails");
    }
};
// Both threads ask for the instance at the same moment; returns what each got.
template <typename T>
std::pair<T*, T*> InstanceFromTwoThreads() {
    T* a = nullptr;
    T* b = nullptr;
    QThread* t1 = QThread::create([&] { a = T::Instance(); });
    QThread* t2 = QThread::create([&] { b = T::Instance(); });
    t1->start();
    t2->start();
    // Both waits must come before the results are read and the threads deleted: the lambdas write
    // to the locals a and b by reference, and a QThread must not be destroyed while it runs.
    t1->wait();
    t2->wait();
    delete t1;
    delete t2;
    return {a, b};
}
} // namespace

class TestFoundation : public QObject {
    Q_OBJECT
private slots:
    void singletonRacingThreads() {
        const auto [a, b] = InstanceFromTwoThreads<SlowSingleton>();
        // Checked apart from the comparison, since two null pointers would compare equal.
        QVERIFY(a != nullptr);
        QCOMPARE(a, b);
        QCOMPARE(SlowSingleton::Instance(), a);
        QCOMPARE(g_constructed.loadRelaxed(), 1);
    }

    void constructorReachingOtherSingletons() {
        const auto [a, b] = InstanceFromTwoThreads<OuterSingleton>();
        QVERIFY(a != nullptr);
        QCOMPARE(a, b);
        QCOMPARE(a->inner, InnerSingleton::Instance());
        QCOMPARE(g_outerConstructed.loadRelaxed(), 1);
        // Still 1 after the outer constructor and the direct call above have both asked for the
        // inner instance.
        QCOMPARE(g_innerConstructed.loadRelaxed(), 1);
    }

    // A constructor that throws leaves no instance and the class open for a later attempt.
    void throwingConstructorCanBeRetried() {
        bool thrown = false;
        try {
            ThrowingSingleton::Instance();
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        QVERIFY(thrown);
        ThrowingSingleton* p = ThrowingSingleton::Instance();
        QVERIFY(p != nullptr);
        QCOMPARE(ThrowingSingleton::Instance(), p);
        // Two attempts in all: the one that threw and the one that made the instance. The repeated
        // call above added none.
        QCOMPARE(g_throwingAttempts.loadRelaxed(), 2);
    }

    // The copy of sleep gives the child a name no other process should have. On Linux the kernel's
    // short process name holds 15 characters, here "KIV_ProcTest_Lo", so the test's longer names
    // can be told apart only by more than that.
    void processTableFindsRenamedChild() {
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("KIV_ProcTest_Long_Name"));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), exe));
        // Declared after the directory, so it is destroyed first: should a check fail midway, the
        // child is killed before its executable is removed.
        QProcess child;
        child.start(exe, {QStringLiteral("30")});
        QVERIFY(child.waitForStarted(StateWaitMs()));
        QTRY_COMPARE(ProcessTable::Count(QStringLiteral("KIV_ProcTest_Long_Name.exe")), 1);
        // A name that is only the beginning of the real one must not match, though both share
        // their first 15 characters.
        QCOMPARE(ProcessTable::Count(QStringLiteral("KIV_ProcTest_Long")), 0);
        const QList<qint64> pids = ProcessTable::Find(QStringLiteral("KIV_ProcTest_Long_Name"));
        QCOMPARE(pids.size(), 1);
        QCOMPARE(pids.first(), child.processId());
        // One pass answers each name on its own, in the order asked; an empty name finds nothing.
        const QList<QList<qint64>> each = ProcessTable::FindEach(
            {QStringLiteral("KIV_ProcTest_Absent"), QStringLiteral("KIV_ProcTest_Long_Name.exe"), QString(),
             QStringLiteral("kiv_proctest_long_name")});
        QCOMPARE(each.size(), 4);
        QVERIFY(each.at(0).isEmpty());
        QCOMPARE(each.at(1), pids);
        QVERIFY(each.at(2).isEmpty());
        // The lower-case name finds nothing because matching is case-sensitive unless asked
        // otherwise, as the next call does.
        QVERIFY(each.at(3).isEmpty());
        QCOMPARE(ProcessTable::FindEach({QStringLiteral("kiv_proctest_long_name")}, Qt::CaseInsensitive).value(0),
                 pids);
        QVERIFY(ProcessTable::Terminate(pids.first()));
        // Waiting also reaps the child, which would otherwise stay in the process table as a
        // zombie.
        QVERIFY(child.waitForFinished(StateWaitMs()));
        QTRY_COMPARE(ProcessTable::Count(QStringLiteral("KIV_ProcTest_Long_Name")), 0);
    }

    void testServiceAnswersAndRecords() {
        TestService service;
        QVERIFY(service.start());
        // The reply is set for the path without a query, while the request below carries "?x=1".
        // Status 201 instead of the usual 200 shows that this reply is the one that came back.
        service.setReply("/design/ping", TestService::Reply::json("{\"ok\":1}", 201), "POST");
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(service.baseUrl() + "/design/ping?x=1"));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* reply = nam.post(req, QByteArray("a=1%2B2"));
        QEventLoop loop;
        // Connecting after the post loses nothing, as the request proceeds asynchronously once the
        // loop runs.
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
        QCOMPARE(reply->readAll(), QByteArray("{\"ok\":1}"));
        reply->deleteLater();
        const TestService::Request got = service.lastRequest();
        QCOMPARE(got.method, QByteArray("POST"));
        QCOMPARE(got.path, QByteArray("/design/ping"));
        QCOMPARE(got.query, QByteArray("x=1"));
        // The body is recorded as sent, with its escape; only the form fields are decoded, where
        // "1%2B2" becomes "1+2".
        QCOMPARE(got.body, QByteArray("a=1%2B2"));
        QCOMPARE(got.formFields().value("a"), QStringLiteral("1+2"));
    }
};

// Creates the application object that the event loop and the network classes need.
QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
