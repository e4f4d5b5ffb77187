/*
 * Runs MyHttpUploader against a local HTTP service and checks both sides of an upload: the request
 * the service received and the answer, status and end signals the caller gets. The service and the
 * upload folder are set up once in initTestCase and shared by the tests, while each test creates
 * its own worker. A typical test sets a canned reply, starts the upload, blocks in waitForQuit and
 * then compares the recorded request and events. Starting only returns whether the upload was
 * accepted; the result arrives through signals, so nothing about it may be checked before the wait
 * has ended.
 */
#include "MyHttpUploader.h"
#include "EndpointConstants.h"
#include "PathGlobals.h"
#include "TestService.h"
#include "TransferTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QTimer>

namespace {

QByteArray gbk(const QString& text) {
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

// Written by length, so zero bytes in the data reach the disk. The file is closed when the
// function returns, before an upload opens it.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

// Records the end signals of an upload in the order they come.
struct EndRecorder {
    // Entries read "quit", "all:id:error" and "one:id:ok". The two flags have opposite senses:
    // success for task 12 gives all:12:0 and one:12:1.
    QStringList events;
    // The lambdas keep a pointer to this recorder, so it must stay at its address while the worker
    // can still emit. Attach it before the upload starts, or early signals are missing from the
    // list.
    void attach(MyHttpUploader& worker) {
        QObject::connect(&worker, &iHttpUploadS::signal_loop_quit,
                         [this] { events << QStringLiteral("quit"); });
        QObject::connect(&worker, &MyHttpUploader::LoadAllFinished, [this](int id, bool error) {
            events << QStringLiteral("all:%1:%2").arg(id).arg(error);
        });
        QObject::connect(&worker, &MyHttpUploader::Signal_one_thing_load_finished,
                         [this](int id, bool ok) { events << QStringLiteral("one:%1:%2").arg(id).arg(ok); });
    }
};

// The callers' pattern: wait in a local event loop for signal_loop_quit (with a guard for the test).
bool waitForQuit(MyHttpUploader& worker, qint64* elapsedMs = nullptr) {
    QEventLoop loop;
    // Connected only after the upload was started. This works as long as the worker emits the
    // signal from the event loop; one emitted inside the upload call itself would be missed and
    // the wait would run into the guard.
    QObject::connect(&worker, &iHttpUploadS::signal_loop_quit, &loop, &QEventLoop::quit);
    bool quit = true;
    QTimer guard;
    guard.setSingleShot(true);
    // Both ways out leave the same loop, so the flag tells them apart: it stays true unless the
    // guard fires first.
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
        quit = false;
        loop.quit();
    });
    guard.start(StateWaitMs());
    QElapsedTimer clock;
    clock.start();
    loop.exec();
    if (elapsedMs)
        *elapsedMs = clock.elapsed();
    return quit;
}

} // namespace

class TestUpload : public TransferServiceTest {
    Q_OBJECT
private:
    QString dir;

    // Gives the path /design/upload/, which must match the one the tests pass to setReply.
    QUrl uploadUrl() const {
        return QUrl(service.roleBase(QStringLiteral("design")) + QStringLiteral("upload/"));
    }

private slots:
    // The order matters: the folder lies below the home directory, and uploadUrl needs the running
    // service. A failed check here makes Qt Test skip all the test functions.
    void initTestCase() {
        QVERIFY(home.isValid());
        home.Enter();
        QVERIFY(service.start());
        UseServiceHosts();
        dir = home.path() + QStringLiteral("/up/");
        QVERIFY(QDir().mkpath(dir));
    }

    void init() { ForgetLastTest(); }

    // The body byte for byte with a fixed boundary: text parts in key order, then file parts, header lines in
    // GBK (a Chinese file name too), values in UTF-8, one closing delimiter.
    void multipartBodyByteForByte() {
        service.setReply("/design/upload/", TestService::Reply::json(R"({"status":1,"id":42})"));
        const QString model = dir + QStringLiteral("模型.skp");
        const QString thumb = dir + QStringLiteral("t.jpg");
        // The explicit length is needed because the data holds a zero byte, where a plain C string
        // would end after "SKP". The 17 bytes are the 16 written characters plus the literal's
        // closing zero. The line break and dashes inside imitate a delimiter, which must pass
        // through unchanged.
        const QByteArray modelBytes("SKP\0\r\n--binary\r\n", 17);
        const QByteArray thumbBytes("\xff\xd8jpeg");
        writeFile(model, modelBytes);
        writeFile(thumb, thumbBytes);

        MyHttpUploader worker;
        worker.SetTask(12, QString());
        // The three numbers are joined as text into the boundary's tail, 112233. The list holds
        // exactly three, so a fourth draw would fail in takeFirst, and it must outlive the upload
        // because the lambda refers to it.
        QList<quint32> numbers{11, 22, 33};
        worker.SetRandomSource([&numbers] { return numbers.takeFirst(); });
        EndRecorder ends;
        ends.attach(worker);
        // QMap sorts by key, so "category" is expected before "name" and "skp_model" before
        // "thumb", whatever the order written here.
        QMap<QString, QString> text{{QStringLiteral("name"), QStringLiteral("椅子")},
                                    {QStringLiteral("category"), QStringLiteral("5")}};
        QMap<QString, QString> files{{QStringLiteral("thumb"), thumb}, {QStringLiteral("skp_model"), model}};
        QVERIFY(worker.UploadMultipart(uploadUrl(), text, files, QStringLiteral("tok123")));
        QVERIFY(waitForQuit(worker));

        const QByteArray b = "---------------------------112233";
        QByteArray expected = "--" + b + "\r\n";
        expected +=
            "Content-Disposition: form-data; name=\"category\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n5";
        // The line break ahead of a delimiter belongs to the delimiter, not to the value. That is
        // why the first delimiter has none and the value "5" ends without one of its own.
        expected += "\r\n--" + b + "\r\n";
        expected +=
            "Content-Disposition: form-data; name=\"name\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
            QStringLiteral("椅子").toUtf8();
        expected += "\r\n--" + b + "\r\n";
        expected += "Content-Disposition: form-data; name=\"skp_model\"; filename=\"" + gbk(model) +
                    "\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + modelBytes;
        expected += "\r\n--" + b + "\r\n";
        // An ASCII path has the same bytes in UTF-8 and GBK, so this agrees with the GBK header
        // lines.
        expected += "Content-Disposition: form-data; name=\"thumb\"; filename=\"" + thumb.toUtf8() +
                    "\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + thumbBytes;
        expected += "\r\n--" + b + "--\r\n";

        const TestService::Request req = service.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.body, expected);
        QCOMPARE(req.header("content-type"), "multipart/form-data; boundary=" + b);
        // Counts bytes, not characters: the Chinese name and value take several bytes per
        // character.
        QCOMPARE(req.header("content-length"), QByteArray::number(expected.size()));
        QCOMPARE(req.header("authorization"), QByteArray("Token  tok123"));
        QCOMPARE(req.header("referer"), (service.baseUrl() + QStringLiteral("/static_alt")).toUtf8());

        QCOMPARE(worker.GetAnswer(), QByteArray(R"({"status":1,"id":42})"));
        QCOMPARE(worker.GetHttpStatus(), 200);
        // Quitting the loop only asks it to stop; exec returns after the running handler is done.
        // The two signals after "quit" are therefore already recorded if the worker emits them
        // before control returns to the loop.
        QCOMPARE(ends.events, QStringList({QStringLiteral("quit"), QStringLiteral("all:12:0"),
                                           QStringLiteral("one:12:1")}));
        // The id is cleared at the end although the signals still carried 12, so each upload needs
        // its own SetTask.
        QCOMPARE(worker.TaskId(), 0);
        QVERIFY(worker.GetErrorText().isEmpty());
    }

    // Without SetRandomSource the digits differ from run to run, so only the shape is matched: 27
    // dashes, then digits alone.
    void defaultBoundaryShape() {
        service.setReply("/design/upload/", TestService::Reply::json("{}"));
        MyHttpUploader worker;
        QVERIFY(
            worker.UploadMultipart(uploadUrl(), {{QStringLiteral("a"), QStringLiteral("1")}}, {}, QString()));
        QVERIFY(waitForQuit(worker));
        const QByteArray type = service.lastRequest().header("content-type");
        QVERIFY2(QRegularExpression(QStringLiteral("^multipart/form-data; boundary=-{27}[0-9]+$"))
                     .match(QString::fromLatin1(type))
                     .hasMatch(),
                 type.constData());
        // "Token  " with an empty token; the server's header parser drops the trailing blanks.
        QCOMPARE(service.lastRequest().header("authorization"), QByteArray("Token"));
    }

    // Refused before anything is sent: no request, no end signal, the reason in the error text.
    void refusedUploads_data() {
        // An empty url stands for the working service address, so those rows fail because of the
        // file alone.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("file"); // "" = no file field
        QTest::addColumn<QString>("text");
        QTest::newRow("missing file")
            << QString() << QStringLiteral("missing.skp") << QStringLiteral("Error:error file path");
        QTest::newRow("empty file") << QString() << QStringLiteral("empty.skp")
                                    << QStringLiteral("Error:error file path");
        // A directory bears this name, so the path check lets it through and opening it is what
        // fails.
        QTest::newRow("file that cannot open")
            << QString() << QStringLiteral("folder.skp") << QStringLiteral("Error:error file open");
        // The blank in the host and a port above 65535 make the QUrl invalid.
        QTest::newRow("invalid address") << QStringLiteral("http://a b:99999/x") << QString()
                                         << QStringLiteral("Error:URL has specify a invalid name.");
        QTest::newRow("ftp address") << QStringLiteral("ftp://127.0.0.1/x") << QString()
                                     << QStringLiteral("Error:URL must start with 'http:'");
        // With no slash after the port, the path is empty rather than "/".
        QTest::newRow("empty path") << QStringLiteral("http://127.0.0.1:1") << QString()
                                    << QStringLiteral("Error:URL's path is empty.");
    }
    void refusedUploads() {
        QFETCH(QString, url);
        QFETCH(QString, file);
        QFETCH(QString, text);
        writeFile(dir + QStringLiteral("empty.skp"), QByteArray());
        QDir().mkpath(dir + QStringLiteral("folder.skp"));
        MyHttpUploader worker;
        worker.SetTask(3, QString());
        EndRecorder ends;
        ends.attach(worker);
        QMap<QString, QString> files;
        if (!file.isEmpty())
            files.insert(QStringLiteral("skp_model"), dir + file);
        QVERIFY(!worker.UploadMultipart(url.isEmpty() ? uploadUrl() : QUrl(url),
                                        {{QStringLiteral("name"), QStringLiteral("x")}}, files,
                                        QStringLiteral("tok")));
        QCOMPARE(worker.GetErrorText(), text);
        // Gives a wrongly queued signal or request the chance to show up before its absence is
        // checked.
        QCoreApplication::processEvents();
        QCOMPARE(service.requestCount(), 0);
        QVERIFY(ends.events.isEmpty());
    }

    // A server that never answers: the inactivity limit stops the upload and the caller's wait ends with
    // the failure, each end signal once and in order.
    void stalledUploadEndsTheWait() {
        TestService::Reply never;
        never.never = true;
        service.setReply("/design/upload/", never);
        const QString model = dir + QStringLiteral("m.skp");
        writeFile(model, QByteArray(100000, 'm'));
        MyHttpUploader worker;
        worker.SetTask(8, QString());
        worker.SetTimeoutSeconds(1);
        EndRecorder ends;
        ends.attach(worker);
        QVERIFY(worker.UploadMultipart(uploadUrl(), {}, {{QStringLiteral("skp_model"), model}},
                                       QStringLiteral("t")));
        qint64 elapsed = 0;
        QVERIFY(waitForQuit(worker, &elapsed));
        // Slightly below the one-second limit, because the clock starts after the upload did and
        // timers may fire a little early.
        QVERIFY(elapsed >= 900);
        QCOMPARE(ends.events,
                 QStringList({QStringLiteral("quit"), QStringLiteral("all:8:1"), QStringLiteral("one:8:0")}));

        // The worker is free for the next upload.
        service.setReply("/design/upload/", TestService::Reply::json("{\"ok\":1}"));
        worker.SetTask(9, QString());
        QVERIFY(worker.UploadMultipart(uploadUrl(), {{QStringLiteral("a"), QStringLiteral("b")}}, {},
                                       QStringLiteral("t")));
        QVERIFY(waitForQuit(worker));
        // The recorder still holds the three events of the stalled upload, so the second upload's
        // events begin at index 3.
        QCOMPARE(ends.events.mid(3),
                 QStringList({QStringLiteral("quit"), QStringLiteral("all:9:0"), QStringLiteral("one:9:1")}));
        QCOMPARE(worker.GetAnswer(), QByteArray("{\"ok\":1}"));
    }

    // A complete reply with status 500 counts as failed in both end signals, yet its status and
    // body stay readable for the caller.
    void errorStatusIsAFailure() {
        service.setReply("/design/upload/", TestService::Reply::json(R"({"detail":"bad"})", 500));
        MyHttpUploader worker;
        worker.SetTask(4, QString());
        EndRecorder ends;
        ends.attach(worker);
        QVERIFY(worker.UploadMultipart(uploadUrl(), {{QStringLiteral("a"), QStringLiteral("b")}}, {},
                                       QStringLiteral("t")));
        QVERIFY(waitForQuit(worker));
        QCOMPARE(worker.GetHttpStatus(), 500);
        QCOMPARE(worker.GetAnswer(), QByteArray(R"({"detail":"bad"})"));
        QCOMPARE(ends.events,
                 QStringList({QStringLiteral("quit"), QStringLiteral("all:4:1"), QStringLiteral("one:4:0")}));
    }

    void httpsIsAccepted() {
        MyHttpUploader worker;
        const QUrl url(QStringLiteral("https://127.0.0.1:%1/design/upload/").arg(service.port()));
        QVERIFY(worker.UploadMultipart(url, {{QStringLiteral("a"), QStringLiteral("b")}}, {},
                                       QStringLiteral("t")));
        QVERIFY(waitForQuit(worker)); // plain HTTP on the other end: the handshake fails, the wait still ends
    }

    // The file's bytes are the whole body, with no delimiters or part headers. A missing file is
    // refused at once with a different text from the multipart one, and there is no wait for it.
    void plainFileUpload() {
        service.setReply("/design/raw/", TestService::Reply::json("{}"));
        const QString path = dir + QStringLiteral("raw.bin");
        writeFile(path, "raw bytes");
        MyHttpUploader worker;
        QVERIFY(worker.UploadFile(QUrl(service.roleBase(QStringLiteral("design")) + QStringLiteral("raw/")),
                                  path));
        QVERIFY(waitForQuit(worker));
        QCOMPARE(service.lastRequest().body, QByteArray("raw bytes"));
        QCOMPARE(service.lastRequest().header("content-type"), QByteArray("application/octet-stream"));
        QVERIFY(!worker.UploadFile(uploadUrl(), dir + QStringLiteral("none.bin")));
        QCOMPARE(worker.GetErrorText(), QStringLiteral("Error:Cannot open file."));
    }
};

// Creates a QCoreApplication, which supplies the event processing the local loops and timers need,
// without a display.
QTEST_GUILESS_MAIN(TestUpload)
#include "tst_upload.moc"
