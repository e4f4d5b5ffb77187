// The SketchUp plug-in bridge with real sockets: the test plays the plug-in on 127.0.0.1:13333, the user is
// signed in at the test service, the category tree comes from it, and downloaded models lie in the store.
#include "CacheItemState.h"
#include "DataDriver.h"
#include "JsonParse.h"
#include "Kiv_Item_DataDriver.h"
#include "LogWriter.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "MessageCapture.h"
#include "OnWorker.h"
#include "SK_PluginCaller.h"
#include "ServiceTest.h"
#include "TestFiles.h"
#include "UserSetting_DataDriver.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextCodec>
#include <QUdpSocket>

#include <json/value.h>

#include <algorithm>

#include <unistd.h>

namespace {

constexpr quint16 kPluginPort = 13333;
const QString kCommand = QStringLiteral("getLocalModelList");
constexpr int kUserId = 1001;
const QString kAccount = QStringLiteral("ann");
const QString kNickname = QStringLiteral("安妮");
// Distinct enough that any trace of it, plain or Base64, is found.
const QString kToken = QStringLiteral("tk-9Qv7Zr2Lw-design-session");

// A category tree whose top entries (1, 2) are not model categories and whose lower ones (11, 12, 111) are.
const QByteArray kTree =
    R"({"success":true,"data":{"category":[)"
    R"({"id":1,"name":"家具","modelNum":12,"sub":[)"
    R"({"id":11,"name":"沙发","modelNum":3,"sub":[{"id":111,"name":"布艺沙发","modelNum":1}]},)"
    R"({"id":12,"name":"椅子","modelNum":0}]},)"
    R"({"id":2,"name":"灯具","modelNum":5}]}})";

// One downloaded model of the store and what the plug-in must be told about it.
struct StoredModel {
    int id;
    int category;
    QString name;
    QString skpAddress;
    QString smallThumb;
    QString bigThumb;
};

// The store lists them newest first in this order (see StoreModels), which is not their id order.
const QList<StoredModel> kModels = {
    {41, 11, QStringLiteral("escape"), QStringLiteral("/client/upload/../../../../etc/evil.skp"),
     QStringLiteral("http://img.test/41s.jpg"), QString()},
    {7, 11, QStringLiteral("布艺沙发 A"), QStringLiteral("/client/upload/2020/01/02/sofa.skp"),
     QStringLiteral("http://img.test/7s.jpg"), QStringLiteral("http://img.test/7b.jpg")},
    {20, 12, QStringLiteral("chair"), QStringLiteral("http://static.test/client/upload/2021/chair.skp"),
     QStringLiteral("http://img.test/20s.jpg"), QString()},
    {5, 1, QStringLiteral("top-level category"), QStringLiteral("/client/upload/top.skp"),
     QStringLiteral("http://img.test/5s.jpg"), QString()},
    {3, 111, QStringLiteral("no small thumb"), QStringLiteral("/client/upload/2019/cushion.skp"), QString(),
     QStringLiteral("http://img.test/3b.jpg")},
    {9, 999, QStringLiteral("unknown category"), QStringLiteral("/client/upload/lost.skp"),
     QStringLiteral("http://img.test/9s.jpg"), QString()},
};
const QList<int> kListedIds = {3, 7, 20, 41};

// A Base64 text as the plug-in reads it: the styled JSON text and its parse; false when either step fails.
bool Decode(const QByteArray& base64, QString& styled, Json::Value& document) {
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    styled = QString::fromUtf8(decoded.decoded);
    return ParseJsonUtf8(decoded.decoded.toStdString(), document);
}

QStringList Keys(const Json::Value& object) {
    QStringList keys;
    for (const std::string& key : object.getMemberNames())
        keys << QString::fromStdString(key);
    return keys;
}

QString Text(const Json::Value& value) {
    return QString::fromStdString(value.asString());
}

// The log from a byte offset on.
QString LogText(qint64 from = 0) {
    return QTextCodec::codecForName("GBK")->toUnicode(ReadAll(LogWriter::LogFilePath()).mid(from));
}

} // namespace

class TestSkBridge : public ServiceTest {
    Q_OBJECT
    QUdpSocket m_plugin; // the plug-in's listener
    QString m_downloadFolder;

    SK_PluginCaller* bridge() { return SK_PluginCaller::Instance(); }

    bool ListenAsPlugin() {
        return m_plugin.bind(QHostAddress::LocalHost, kPluginPort, QAbstractSocket::DontShareAddress);
    }

    void StoreModels() {
        int minute = 0;
        for (const StoredModel& m : kModels) {
            CacheItemState item;
            item.SetId(m.id);
            item.SetName(m.name);
            item.SetCategoryId(m.category);
            item.SetSkpModel(m.skpAddress);
            item.SetThumb200(m.smallThumb);
            item.SetThumb(m.bigThumb);
            item.SetUserId(kUserId);
            item.SetSkpLoaded(true);
            QVERIFY(LocalStoreDataDriver::Instance()->SaveLoadedModel(item));
            // Each one older than the one before, so the newest-first search lists them as above.
            QVERIFY(LocalStoreDataDriver::Instance()->ExecBound(
                QStringLiteral("update loaded_models set modifiedDate=? where id=?"),
                {QStringLiteral("2024-01-01 10:%1:00").arg(59 - minute++, 2, 10, QLatin1Char('0')), m.id}));
        }
    }

    void LoadCategoryTree() {
        service.setReply("/api/model/getPvModelCategoryTree", TestService::Reply::json(kTree), "POST");
        QVERIFY(OnWorker([&] { return Kiv_Item_DataDriver::Instance()->Api_PV_GetAllCategory(0); }));
    }

    QStringList ResultFiles() { return QDir(SK_PluginCaller::ResultFolder()).entryList(QDir::Files); }

    // Asks for the list, waits for the one notice and reads it and the result file it names.
    // False when a check failed on the way.
    bool Ask(Json::Value& notice, Json::Value& result, QString* noticeText = nullptr,
             QByteArray* datagram = nullptr) {
        AskChecked(notice, result, noticeText, datagram);
        return !QTest::currentTestFailed();
    }
    void AskChecked(Json::Value& notice, Json::Value& result, QString* noticeText, QByteArray* datagram) {
        QVERIFY(!m_plugin.hasPendingDatagrams());
        bridge()->DealRequestedData(kCommand);
        QTRY_VERIFY_WITH_TIMEOUT(m_plugin.hasPendingDatagrams(), 20000);
        const QByteArray bytes = m_plugin.receiveDatagram().data();
        QVERIFY(!m_plugin.hasPendingDatagrams());
        QString styled;
        QVERIFY(Decode(bytes, styled, notice));
        QString resultText;
        QVERIFY(Decode(ReadAll(Text(notice["body"]["resultJsonFile"])), resultText, result));
        if (noticeText)
            *noticeText = styled;
        if (datagram)
            *datagram = bytes;
    }

private slots:
    void initTestCase() {
        // Documents must follow the temporary HOME, not a folder named by the caller's environment.
        qunsetenv("XDG_CONFIG_HOME");
        QVERIFY(EnterHomeAndService());
        QVERIFY(SK_PluginCaller::ResultFolder().startsWith(home.path() + QLatin1Char('/')));
        // Left by an earlier run: a result file and a folder.
        QVERIFY(WriteFile(SK_PluginCaller::ResultFolder() + QStringLiteral("1500000000"), "old"));
        QVERIFY(WriteFile(SK_PluginCaller::ResultFolder() + QStringLiteral("old/1500000001"), "old"));

        MessageCapture::Install(); // every debug message of the run, to prove what never reaches one
        DataDriver::SetRequestTimeoutMs(20000);

        service.setReply(
            "/login/",
            TestService::Reply::json(QStringLiteral(R"({"success":true,"data":{"id":%1,"name":"%2"}})")
                                         .arg(kUserId)
                                         .arg(kNickname)
                                         .toUtf8()),
            "POST");
        service.setReply(
            "/design/clogin/",
            TestService::Reply::json(QStringLiteral(R"({"status":1,"token":"%1","nickname":"%2"})")
                                         .arg(kToken, kNickname)
                                         .toUtf8()),
            "POST");
        Login2_DataDriver::Instance()->SetLoginMode(2);
        QVERIFY(
            OnWorker([&] { return Login2_DataDriver::Instance()->DoLogin(kAccount, QStringLiteral("pw")); }));
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(Login2_DataDriver::Instance()->GetNickName(),
                                                         QStringLiteral("pw"));
        }));
        QCOMPARE(Login_DataDriver::Instance()->GetToken(), kToken);

        m_downloadFolder = home.filePath(QStringLiteral("Models"));
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(m_downloadFolder);
        QCOMPARE(QDir::cleanPath(UserSetting_DataDriver::Instance()->GetModelDownloadDir()),
                 m_downloadFolder);

        if (!ListenAsPlugin())
            QSKIP("port 13333 is in use by another program on this machine");
    }

    void cleanupTestCase() { MessageCapture::Uninstall(); }

    void init() {
        ForgetLastTest();
        // A test that failed half-way may have left the port to someone else.
        if (m_plugin.state() != QAbstractSocket::BoundState)
            QVERIFY(ListenAsPlugin());
        StoreModels();
        while (m_plugin.hasPendingDatagrams())
            m_plugin.receiveDatagram();
    }

    // The first request of a run: the results of earlier runs go and the folder stays; those of this run
    // stay. The category tree is not loaded yet, so nothing passes the category test.
    void firstRequestOfTheRun() {
        Json::Value notice;
        Json::Value result;
        QVERIFY(Ask(notice, result));
        QVERIFY(QFileInfo(SK_PluginCaller::ResultFolder()).isDir());
        QVERIFY(!QFileInfo::exists(SK_PluginCaller::ResultFolder() + QStringLiteral("1500000000")));
        QVERIFY(!QFileInfo::exists(SK_PluginCaller::ResultFolder() + QStringLiteral("old")));
        QCOMPARE(ResultFiles(), QStringList{QFileInfo(Text(notice["body"]["resultJsonFile"])).fileName()});

        QVERIFY(result["data"].isMember("category"));
        QVERIFY(result["data"]["category"].isNull());
        QVERIFY(result["data"].isMember("localModel"));
        QVERIFY(result["data"]["localModel"].isNull());

        QVERIFY(WriteFile(SK_PluginCaller::ResultFolder() + QStringLiteral("1600000000"), "this run"));
        QVERIFY(Ask(notice, result));
        QVERIFY(QFileInfo::exists(SK_PluginCaller::ResultFolder() + QStringLiteral("1600000000")));
    }

    // The datagram: Base64 of the UTF-8 styled JSON, "CMD", "body", "type" in this order, the signed-in
    // user, the token in Base64, and the result file just written.
    void notice() {
        LoadCategoryTree();
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        Json::Value notice;
        Json::Value result;
        QString styled;
        QByteArray datagram;
        QVERIFY(Ask(notice, result, &styled, &datagram));
        const qint64 after = QDateTime::currentSecsSinceEpoch();

        QVERIFY(!datagram.contains('\n'));
        QCOMPARE(QByteArray::fromBase64(datagram).toBase64(), datagram);
        QVERIFY(styled.count(QLatin1Char('\n')) > 5); // styled: one member per line
        const qsizetype cmd = styled.indexOf(QStringLiteral("\"CMD\""));
        const qsizetype body = styled.indexOf(QStringLiteral("\"body\""));
        const qsizetype type = styled.indexOf(QStringLiteral("\"type\""));
        QVERIFY(cmd >= 0 && cmd < body && body < type);

        QCOMPARE(Keys(notice), (QStringList{"CMD", "body", "type"}));
        QCOMPARE(Text(notice["CMD"]), kCommand);
        QVERIFY(notice["type"].isInt());
        QCOMPARE(notice["type"].asInt(), 0);
        const Json::Value& b = notice["body"];
        QCOMPARE(Keys(b), (QStringList{"account", "id", "name", "resultJsonFile", "token"}));
        QCOMPARE(Text(b["account"]), kAccount);
        QVERIFY(b["id"].isInt());
        QCOMPARE(b["id"].asInt(), kUserId);
        QCOMPARE(Text(b["name"]), kNickname);
        QCOMPARE(Text(b["token"]), QString::fromLatin1(kToken.toUtf8().toBase64()));

        const QFileInfo file(Text(b["resultJsonFile"]));
        QVERIFY(file.isFile());
        QCOMPARE(file.absolutePath() + QLatin1Char('/'),
                 QDir::cleanPath(SK_PluginCaller::ResultFolder()) + "/");
        bool decimal = false;
        const qint64 seconds = file.fileName().toLongLong(&decimal);
        QVERIFY(decimal);
        QVERIFY2(seconds >= before && seconds <= after, qPrintable(file.fileName()));
    }

    // The result file: Base64 without a line end, "cmd" and "data", the cached tree, models in id order.
    void resultFile() {
        LoadCategoryTree();
        Json::Value notice;
        Json::Value result;
        QVERIFY(Ask(notice, result));
        const QByteArray raw = ReadAll(Text(notice["body"]["resultJsonFile"]));
        QVERIFY(!raw.endsWith('\n'));
        QCOMPARE(Keys(result), (QStringList{"cmd", "data"}));
        QCOMPARE(Text(result["cmd"]), kCommand);
        QCOMPARE(Keys(result["data"]), (QStringList{"category", "localModel"}));
        const Json::Value cached = Kiv_Item_DataDriver::Instance()->GetJson(
            QStringLiteral("Kiv_Item_DataDriver"), QStringLiteral("Api_PV_GetAllCategory"));
        QVERIFY(cached.isArray());
        QVERIFY(result["data"]["category"] == cached);

        const Json::Value& models = result["data"]["localModel"];
        QVERIFY(models.isArray());
        QList<int> ids;
        for (const Json::Value& m : models)
            ids << m["id"].asInt();
        QCOMPARE(ids, kListedIds);
    }

    // One row per stored model: whether the plug-in hears of it, and the path and thumbnail it is told.
    void localModelEntry_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("skpUnderDownloads"); // "" when the path must be empty
        QTest::addColumn<QString>("thumb");
        QTest::newRow("path of the address") << 7 << true << "client/upload/2020/01/02/sofa.skp"
                                             << "http://img.test/7s.jpg";
        QTest::newRow("full address on another host: below its name")
            << 20 << true << "static.test/client/upload/2021/chair.skp"
                                                << "http://img.test/20s.jpg";
        QTest::newRow("no small thumbnail: the big one") << 3 << true << "client/upload/2019/cushion.skp"
                                                         << "http://img.test/3b.jpg";
        QTest::newRow("path leaving the download folder") << 41 << true << ""
                                                          << "http://img.test/41s.jpg";
        QTest::newRow("top-level category") << 5 << false << ""
                                            << "";
        QTest::newRow("category outside the tree") << 9 << false << ""
                                                   << "";
    }
    void localModelEntry() {
        QFETCH(int, id);
        QFETCH(bool, listed);
        QFETCH(QString, skpUnderDownloads);
        QFETCH(QString, thumb);
        LoadCategoryTree();
        Json::Value notice;
        Json::Value result;
        QVERIFY(Ask(notice, result));
        const Json::Value* entry = nullptr;
        for (const Json::Value& m : result["data"]["localModel"])
            if (m["id"].asInt() == id)
                entry = &m;
        QCOMPARE(entry != nullptr, listed);
        if (!listed)
            return;
        QCOMPARE(Keys(*entry), (QStringList{"category", "id", "name", "skp_model", "thumb"}));
        const StoredModel stored = *std::find_if(kModels.cbegin(), kModels.cend(),
                                                 [id](const StoredModel& m) { return m.id == id; });
        QVERIFY((*entry)["id"].isInt());
        QVERIFY((*entry)["category"].isInt());
        QCOMPARE((*entry)["category"].asInt(), stored.category);
        QCOMPARE(Text((*entry)["name"]), stored.name);
        QCOMPARE(Text((*entry)["thumb"]), thumb);
        const QString skp = Text((*entry)["skp_model"]);
        if (skpUnderDownloads.isEmpty()) {
            QCOMPARE(skp, QString());
        } else {
            QCOMPARE(skp, m_downloadFolder + QLatin1Char('/') + skpUnderDownloads);
            QVERIFY(QDir::cleanPath(skp).startsWith(m_downloadFolder + QLatin1Char('/')));
        }
    }

    // Nothing downloaded: "localModel" is null, the tree is still there, and the plug-in is told.
    void noDownloads() {
        LoadCategoryTree();
        for (const StoredModel& m : kModels)
            QVERIFY(LocalStoreDataDriver::Instance()->DeleteLoadedModel(m.id));
        Json::Value notice;
        Json::Value result;
        QVERIFY(Ask(notice, result));
        QVERIFY(result["data"].isMember("localModel"));
        QVERIFY(result["data"]["localModel"].isNull());
        QVERIFY(result["data"]["category"].isArray());
    }

    // Any other command writes no file and sends nothing. The answer to a real request that follows is the
    // only datagram, so nothing was on its way before it.
    void otherCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("other case") << "GetLocalModelList";
        QTest::newRow("lower case") << "getlocalmodellist";
        QTest::newRow("trailing blank") << "getLocalModelList ";
        QTest::newRow("empty") << "";
        QTest::newRow("other command") << "getProjectList";
    }
    void otherCommand() {
        QFETCH(QString, command);
        // Emptied first: a file written within the same second as the last one would keep the listing.
        for (const QString& name : ResultFiles())
            QVERIFY(QFile::remove(SK_PluginCaller::ResultFolder() + name));
        bridge()->DealRequestedData(command);
        QCOMPARE(ResultFiles(), QStringList());
        QVERIFY(!m_plugin.hasPendingDatagrams());

        Json::Value notice;
        Json::Value result;
        QVERIFY(Ask(notice, result));
        QCOMPARE(Text(notice["CMD"]), kCommand);
    }

    // Without a listener of this user alone on 13333 nothing is sent, and the log says so; the result file
    // is still written. With root, the listener can be another user's program.
    void noListenerOfThisUser_data() {
        QTest::addColumn<bool>("otherUser");
        QTest::newRow("nobody listens") << false;
        QTest::newRow("another user listens") << true;
    }
    void noListenerOfThisUser() {
        QFETCH(bool, otherUser);
        if (otherUser && ::geteuid() != 0)
            QSKIP("starting a process as another user needs root");
        if (otherUser && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("setpriv is not installed");

        m_plugin.close();
        QProcess stranger;
        QByteArray strangerOut;
        connect(&stranger, &QProcess::readyReadStandardOutput, this,
                [&] { strangerOut += stranger.readAllStandardOutput(); });
        if (otherUser) {
            stranger.start(QStringLiteral("setpriv"),
                           {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups"), QStringLiteral(LISTENER_BIN),
                            QString::number(kPluginPort)});
            QVERIFY2(stranger.waitForStarted(10000), qPrintable(stranger.errorString()));
            QTRY_VERIFY_WITH_TIMEOUT(
                strangerOut.contains("bound") || stranger.state() == QProcess::NotRunning, 20000);
            QVERIFY2(strangerOut.contains("bound"), "the other user's listener could not bind 13333");
        }

        for (const QString& name : ResultFiles())
            QVERIFY(QFile::remove(SK_PluginCaller::ResultFolder() + name));
        const qint64 logStart = ReadAll(LogWriter::LogFilePath()).size();
        bridge()->DealRequestedData(kCommand);
        const QString log = LogText(logStart);
        QVERIFY2(log.contains(QStringLiteral("[Info]SK_PluginCaller::SendMsgToSU: no listener of this user "
                                             "alone on port 13333, the notice is not sent")),
                 qPrintable(log));
        QCOMPARE(ResultFiles().size(), 1);

        if (otherUser) {
            stranger.closeWriteChannel();
            QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QProcess::NotRunning, 20000);
            QVERIFY2(strangerOut.contains("received 0"), strangerOut.constData());
        }
        QVERIFY(ListenAsPlugin());
    }

    // A result file that cannot be written is still named in the notice.
    void unwritableResultFile() {
        const QString folder = QDir::cleanPath(SK_PluginCaller::ResultFolder());
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(WriteFile(folder, "a file where the folder belongs"));
        QVERIFY(!m_plugin.hasPendingDatagrams());
        bridge()->DealRequestedData(kCommand);
        QTRY_VERIFY_WITH_TIMEOUT(m_plugin.hasPendingDatagrams(), 20000);
        Json::Value notice;
        QString styled;
        QVERIFY(Decode(m_plugin.receiveDatagram().data(), styled, notice));
        const QString named = Text(notice["body"]["resultJsonFile"]);
        QVERIFY(named.startsWith(folder + QLatin1Char('/')));
        QVERIFY(!QFileInfo::exists(named));
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().mkpath(folder));
    }

    // Over the whole run: the token, plain or in Base64, and the datagrams that carry it reached no debug
    // message and no log line. The traces name the port.
    void tokenNeverTraced() {
        LoadCategoryTree();
        Json::Value notice;
        Json::Value result;
        QByteArray datagram;
        QVERIFY(Ask(notice, result, nullptr, &datagram));
        const QString base64Token = QString::fromLatin1(kToken.toUtf8().toBase64());
        const QStringList messages = MessageCapture::Messages();
        QVERIFY(messages.contains(QStringLiteral("UE4_Caller::SendMsgToSU,port= 13333")));
        QVERIFY(
            messages.contains(QStringLiteral("SK_PluginCaller::DealRequestedData:cmd=getLocalModelList")));
        const QString log = LogText();
        QVERIFY(!log.isEmpty());
        const QString datagramStart = QString::fromLatin1(datagram.left(24));
        for (const QString& text : messages + QStringList{log}) {
            QVERIFY2(!text.contains(kToken), qPrintable(text));
            QVERIFY2(!text.contains(base64Token), qPrintable(text));
            QVERIFY2(!text.contains(datagramStart), qPrintable(text));
        }
    }
};

QTEST_GUILESS_MAIN(TestSkBridge)
#include "tst_skbridge.moc"
