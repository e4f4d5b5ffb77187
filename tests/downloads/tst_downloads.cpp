/*
 * Calls the page manager's download slots directly against a local test service and compares what
 * they cause. The manager reaches its listeners through page numbers, so init registers recording
 * widgets under the numbers of the album pages, the detail popup and the bottom bar; they write
 * down what they are told as short texts. A download is followed by waiting until the bottom bar
 * has both its start and its finish, after which files on disk, loaded marks, tile state and usage
 * codes are compared. Tips to the user are read from the balloons of the fake main window.
 */
#include "Cache_DataDriver.h"
#include "IF_BottomBar.h"
#include "ModelPageTest.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <climits>

using namespace DispatcherTest;

namespace {

// An album page or the public album index: takes the end of a download through its slot of that name.
class RecordingAlbumPage : public QWidget {
    Q_OBJECT
public:
    // Entries read "model:ok" with the flag as 1 or 0, so "10001:1" is a success and "10001:0" a
    // failure.
    QStringList finished;
public slots:
    void slot_item_Finishedloading(int modelId, bool ok) {
        finished << QStringLiteral("%1:%2").arg(modelId).arg(ok);
    }
};

// The detail popup: told the model and the file type.
class RecordingDetailPopup : public QWidget {
    Q_OBJECT
public:
    // Entries read "model:file type". The 1 in "10001:1" is the file type here, not a success flag
    // as on the album pages.
    QStringList finished;
public slots:
    void OnItemFinishedLoading(int modelId, int fileType) {
        finished << QStringLiteral("%1:%2").arg(modelId).arg(fileType);
    }
};

// Stands in for the bottom bar by overriding its virtual methods. Starting and finishing a
// download leave a trace; the other overrides are empty, or return null, because the base class
// needs them.
class RecordingBottomBar : public IF_BottomBar {
public:
    // Starts and finishes share one list, so a comparison checks their order as well as their
    // keys.
    QStringList events;
    void InitThisUI() override {}
    void SetState(int) override {}
    void ClearUserName() override {}
    void SetUserName(QString) override {}
    void StartDownloadSkpFile(int key) override { events << QStringLiteral("start:%1").arg(key); }
    void FinishDownloadSkpFile(int key) override { events << QStringLiteral("finish:%1").arg(key); }
    Ui_RollMessageDisplay* GetRollMessageDisplay() override { return nullptr; }
    void slot_set_counts_txt(int, int) override {}
    void slot_btn_test_clicked() override {}
};

} // namespace

// The page manager's download hub with the real model-file loop downloader: what a start queues, where a
// finished file lands and which page hears of it, refusals, re-downloads, permissions and usage records.
class TestDownloads : public ModelPageTest {
    Q_OBJECT

    RecordingAlbumPage* m_albums = nullptr;
    RecordingAlbumPage* m_publicAlbums = nullptr;
    RecordingAlbumPage* m_albumTop = nullptr;
    RecordingDetailPopup* m_popup = nullptr;
    RecordingBottomBar* m_bottomBar = nullptr;

    // Joins what the recorders heard into one text, leaving out those that heard nothing, for
    // example "albums 10001:1" or "albums 10001:1;popup 10001:1". Comparing the whole text
    // therefore also proves that the other pages stayed silent. The model page and the bottom bar
    // are not part of it.
    QString Received() const {
        QStringList all;
        if (!m_albums->finished.isEmpty())
            all << QStringLiteral("albums ") + m_albums->finished.join(QLatin1Char(','));
        if (!m_publicAlbums->finished.isEmpty())
            all << QStringLiteral("public ") + m_publicAlbums->finished.join(QLatin1Char(','));
        if (!m_albumTop->finished.isEmpty())
            all << QStringLiteral("top ") + m_albumTop->finished.join(QLatin1Char(','));
        if (!m_popup->finished.isEmpty())
            all << QStringLiteral("popup ") + m_popup->finished.join(QLatin1Char(','));
        return all.join(QLatin1Char(';'));
    }

    // Drops the first two '|' fields of a balloon and keeps the rest, so "a|b|text" gives "text".
    // Later bars in the text survive, because the section runs to the end.
    QStringList Tips() const {
        QStringList tips;
        for (const QString& balloon : m_mainWindow->balloons)
            tips << balloon.section(QLatin1Char('|'), 2);
        return tips;
    }

private slots:
    void initTestCase() { SetUpClient(); }

    // Builds a new page and new recorders for each test and each data row, so nothing heard in one
    // row can show up in the next.
    void init() {
        NewPage();
        Drain();
        // Cleared after Drain, so that a balloon raised while the page was being set up is not
        // taken for a tip of the test.
        m_mainWindow->balloons.clear();
        m_albums = new RecordingAlbumPage;
        // The container becomes the Qt parent and deletes the recorder along with itself, which is
        // why the raw pointers are never deleted here. The same holds for the other recorders.
        m_albums->setParent(m_container);
        // The registered number decides which recorder a finish reaches; it has to agree with the
        // asking pages in the rows of finishReachesExactlyTheAskingPage.
        Manager()->RegisterPage(m_albums, 316);
        m_publicAlbums = new RecordingAlbumPage;
        m_publicAlbums->setParent(m_container);
        Manager()->RegisterPage(m_publicAlbums, 300);
        m_albumTop = new RecordingAlbumPage;
        m_albumTop->setParent(m_container);
        Manager()->RegisterPage(m_albumTop, 90001);
        m_popup = new RecordingDetailPopup;
        m_popup->setParent(m_container);
        // The popup is registered as 398, while the download that should reach it is started with
        // 318. The manager has to translate between the two.
        Manager()->RegisterPage(m_popup, 398);
        m_bottomBar = new RecordingBottomBar;
        m_bottomBar->setParent(m_container);
        Manager()->RegisterPage(m_bottomBar, 2);
    }

    void cleanup() { DropPage(); }

    // ---- Keys ----

    void keysJoinModelAndFileType_data() {
        QTest::addColumn<int>("modelId");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<qint64>("key");
        QTest::newRow("(5,1)") << 5 << 1 << qint64(501);
        QTest::newRow("(5,12)") << 5 << 12 << qint64(512);
        QTest::newRow("(1234,2)") << 1234 << 2 << qint64(123402);
        // 21474835 * 100 + 2 = 2147483502, which is still below INT_MAX (2147483647).
        QTest::newRow("largest fitting id") << 21474835 << 2 << qint64(2147483502);
        // 21474837 * 100 + 1 = 2147483701, which is above INT_MAX. The key is computed in 64 bits,
        // so the true value comes out instead of a wrapped one.
        QTest::newRow("id too large for a key") << 21474837 << 1 << qint64(2147483701);
    }
    void keysJoinModelAndFileType() {
        QFETCH(int, modelId);
        QFETCH(int, fileType);
        QFETCH(qint64, key);
        QCOMPARE(UiDriverManager::MakeDownloadKey(modelId, fileType), key);
        // Splitting takes an int, so the way back is tested just for keys that fit. 512 splits
        // into 512 / 100 = 5 and 512 % 100 = 12.
        if (key <= INT_MAX)
            QCOMPARE(UiDriverManager::SplitDownloadKey(int(key)), qMakePair(modelId, fileType));
    }

    // ---- Start and finish ----

    // The file is queued, lands at the local path of its address and is marked loaded; exactly the page
    // that asked hears of it, and the bottom bar shows the download from start to end.
    void finishReachesExactlyTheAskingPage_data() {
        QTest::addColumn<int>("askingPage");
        QTest::addColumn<QString>("received");
        // No recorder is registered for the model page. Its reaction is checked on the tile at the
        // end of the test instead.
        QTest::newRow("model page") << 301 << QString();
        QTest::newRow("my albums") << 316 << QStringLiteral("albums 10001:1");
        // 31603 has no recorder of its own; its finish must arrive at the page registered as 316.
        QTest::newRow("unfiled models") << 31603 << QStringLiteral("albums 10001:1");
        QTest::newRow("public albums") << 300 << QStringLiteral("public 10001:1");
        QTest::newRow("album top page") << 90001 << QStringLiteral("top 10001:1");
        QTest::newRow("detail popup") << 318 << QStringLiteral("popup 10001:1");
        // With 0 the file is still fetched and shown in the bottom bar, but no page is told.
        QTest::newRow("no page") << 0 << QString();
    }
    void finishReachesExactlyTheAskingPage() {
        QFETCH(int, askingPage);
        QFETCH(QString, received);
        const int id = ModelPageService::kFirstId;
        // The rows show the first id to be 10001, which gives the key 10001 * 100 + 1 = 1000101.
        const int key = id * 100 + 1;
        const QString local = Manager()->GetItemLocalPath(m_models.FileUrl(id));
        // The rows share one model. Without removing the file and its loaded mark, a row would
        // find the result of the row before it and prove nothing.
        QFile::remove(local);
        Cache_DataDriver::Instance()->ClearItemLoaded(id, 1);
        LoadPage(1);
        BrowseModeSmall_RowItem* row = RowOf(id);
        QCOMPARE(row->GetItem().GetSkpDownloaded(), 0);

        Manager()->Slot_DownloadSkpFile(askingPage, id, m_models.FileUrl(id), 1);

        // Read straight after the slot returns: the usage record is queued by the start itself and
        // does not wait for the transfer. 301 is a usage code here, although one asking page has
        // the same number.
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>{301});
        QCOMPARE(Arg(301, QStringLiteral("flag")), QStringLiteral("1"));
        // The finish needs a running event loop, which this wait supplies. The checks below rely
        // on both events having arrived.
        QTRY_VERIFY(m_bottomBar->events.size() == 2);
        QCOMPARE(m_bottomBar->events,
                 (QStringList{QStringLiteral("start:%1").arg(key), QStringLiteral("finish:%1").arg(key)}));
        QVERIFY(QFileInfo::exists(local));
        QVERIFY(Cache_DataDriver::Instance()->IsSkpLoaded(id));
        QVERIFY(!Manager()->IsModelFileLoading(id, 1));
        QCOMPARE(Received(), received);
        // The tile turns to downloaded just for the row that asked as 301. For the other rows the
        // file is on disk and marked loaded, yet the tile keeps its 0.
        QCOMPARE(row->GetItem().GetSkpDownloaded(), askingPage == 301 ? 1 : 0);
    }

    // A finish nobody asked for goes to the first model page, which offers it to its tiles.
    void finishOfAnUnknownKeyGoesToTheFirstModelPage() {
        const int id = ModelPageService::kFirstId;
        Cache_DataDriver::Instance()->ClearItemLoaded(id, 1);
        LoadPage(1);
        // Calls the finish slot with no start before it, so the manager knows no asking page for
        // key 1000101.
        Manager()->Slot_SkpFile_Finishedloading(id * 100 + 1, true);
        QCOMPARE(RowOf(id)->GetItem().GetSkpDownloaded(), 1);
        QVERIFY(Received().isEmpty());
    }

    // A file the loop downloader refuses (after its failures) leaves no busy mark, ends the bottom bar's
    // download, turns the tile back and tells the user.
    void refusedQueueEntryIsUndone() {
        LoadPage(2);
        const int id = ModelPageService::kFirstId + 1;
        const int key = id * 100 + 1;
        m_models.SetFileMissing(id);
        BrowseModeSmall_RowItem* row = RowOf(id);
        // Each failed transfer counts against the file, until the loop downloader takes it no more.
        for (int attempt = 0; attempt < 5; ++attempt) {
            // Emptied for each attempt, so that two entries mean this attempt's own start and
            // finish. Waiting for both keeps the next start from meeting a transfer that is still
            // running.
            m_bottomBar->events.clear();
            Manager()->Slot_DownloadSkpFile(301, id, m_models.FileUrl(id), 1);
            QTRY_VERIFY(m_bottomBar->events.size() == 2);
        }
        m_bottomBar->events.clear();
        m_mainWindow->balloons.clear();
        // Puts the tile into its busy state by hand; otherwise the later check that it is not
        // downloading would hold even if the refusal left the tile alone.
        row->ShowDownloadingState();

        Manager()->Slot_DownloadSkpFile(301, id, m_models.FileUrl(id), 1);

        // Compared without waiting: a refusal is undone inside the start call, so start and finish
        // are both there when it returns.
        QCOMPARE(m_bottomBar->events,
                 (QStringList{QStringLiteral("start:%1").arg(key), QStringLiteral("finish:%1").arg(key)}));
        QVERIFY(!Manager()->IsModelFileLoading(id, 1));
        QVERIFY(!row->IsDownloading());
        QCOMPARE(row->GetDownloadToolTip(), QStringLiteral("下载模型文件"));
        QTRY_COMPARE(Tips(), QStringList{QStringLiteral("服务器或网络错误,请重试。")});
        // No finish of that start is left to arrive for a page.
        QTest::qWait(300);
        // Still two entries after the wait, so the refused start did not finish a second time.
        QCOMPARE(m_bottomBar->events.size(), 2);
    }

    // A model whose key would not fit is refused with a tip; nothing is queued or recorded.
    void modelWithoutAKeyIsRefused() {
        // The smallest key of this model, 2147483701 for file type 1, is already above INT_MAX.
        const int id = 21474837;
        Manager()->Slot_DownloadSkpFile(316, id, m_models.FileUrl(id), 1);
        QTRY_COMPARE(Tips(), QStringList{QStringLiteral(
                                 "该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！")});
        // The asking page is told of the failure with a 0, so it is not left waiting for a
        // download that never began.
        QCOMPARE(Received(), QStringLiteral("albums %1:0").arg(id));
        QVERIFY(m_bottomBar->events.isEmpty());
        QVERIFY(Dispatcher()->PendingCodes().isEmpty());
        QVERIFY(!Cache_DataDriver::Instance()->IsDownloadingModel(0));
    }

    // A model file on a host other than the static one is found where the model-file downloader stored it,
    // so the model shows as downloaded and opens.
    void modelFileOnAnotherHostIsFoundWhereItIsStored() {
        const int id = ModelPageService::kFirstId + 7;
        const QByteArray body("model on another host");
        service.setReply("/static/elsewhere/m/7.skp", TestService::Reply::raw(body, "application/octet-stream"));
        QString url = service.baseUrl() + QStringLiteral("/static/elsewhere/m/7.skp");
        // Both names lead to the same test server, but the host in the address is now a different
        // text, which makes it a foreign host to the client.
        url.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
        // The path is asked for before the download and read after it, so the lookup and the
        // downloader must arrive at the same place independently.
        const QString local = Manager()->GetItemLocalPath(url);
        QVERIFY(!local.isEmpty());
        QFile::remove(local);

        Manager()->Slot_DownloadSkpFile(301, id, url, 1);

        QTRY_VERIFY(m_bottomBar->events.size() == 2);
        QCOMPARE(service.requestsTo("/static/elsewhere/m/7.skp").size(), 1);
        QFile file(local);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(local));
        QCOMPARE(file.readAll(), body);
    }

    // ---- Re-download ----

    // The record's own file is fetched again for no page; expired data is only reported.
    void redownloadFetchesTheRecordsFile_data() {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QString>("tip");
        QTest::newRow("SketchUp file") << 1 << false << QStringLiteral("已经重新生成新的下载任务。");
        QTest::newRow("3ds Max file") << 2 << false << QStringLiteral("已经重新生成新的下载任务。");
        QTest::newRow("expired") << 1 << true << QStringLiteral("下载任务数据已过期，无法重新下载。");
    }
    void redownloadFetchesTheRecordsFile() {
        QFETCH(int, fileType);
        QFETCH(bool, expired);
        QFETCH(QString, tip);
        // Gives each row a model of its own, 20001 to 20003. A request count of one or an existing
        // file can then not stem from an earlier row.
        static int nextId = 20001;
        const int id = nextId++;
        if (expired)
            m_models.SetExpired(id);
        const QString url = fileType == 2 ? m_models.MaxUrl(id) : m_models.FileUrl(id);
        const QString path = fileType == 2 ? ModelPageService::MaxPath(id) : ModelPageService::FilePath(id);

        // The key carries the model and the file type but no address, so the manager has to get
        // the record from the service before it can fetch the file.
        Manager()->RedownloadSkpModelFile(id * 100 + fileType);

        QTRY_COMPARE(Tips(), QStringList{tip});
        if (expired) {
            // An expired record ends with the tip; no download is started.
            QVERIFY(m_bottomBar->events.isEmpty());
            return;
        }
        QTRY_VERIFY(m_bottomBar->events.size() == 2);
        QCOMPARE(service.requestsTo(path.toUtf8()).size(), 1);
        QVERIFY(QFileInfo::exists(Manager()->GetItemLocalPath(url)));
        QVERIFY(Received().isEmpty());
    }

    // ---- Permission and usage records ----

    void permissionFollowsTheServiceByFileType_data() {
        // callOk false makes the service answer with status 500; max and skp are the two rights it
        // would otherwise report.
        QTest::addColumn<bool>("callOk");
        QTest::addColumn<bool>("max");
        QTest::addColumn<bool>("skp");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("3ds Max allowed") << true << true << false << 2 << true;
        QTest::newRow("3ds Max denied") << true << false << true << 2 << false;
        QTest::newRow("SketchUp allowed") << true << false << true << 1 << true;
        QTest::newRow("SketchUp denied") << true << true << false << 1 << false;
        // A type that is neither 1 nor 2 is denied even with both rights granted.
        QTest::newRow("other type") << true << true << true << 3 << false;
        // A failed call counts as a denial, although both rights are set in this row.
        QTest::newRow("call fails") << false << true << true << 1 << false;
    }
    void permissionFollowsTheServiceByFileType() {
        QFETCH(bool, callOk);
        QFETCH(bool, max);
        QFETCH(bool, skp);
        QFETCH(int, fileType);
        QFETCH(bool, allowed);
        m_models.SetRights(max, skp);
        if (!callOk)
            service.setPrefixHandler("/design/model/api/dcheck/", [](const TestService::Request&) {
                return TestService::Reply::raw("down", "text/plain", 500);
            });
        // The answer comes from a worker, to the receiver.
        QObject receiver;
        // -1 means not answered yet, which keeps a missing answer apart from a denial. The
        // callback writes here by reference, so the test waits for it before leaving.
        int answer = -1;
        Manager()->CheckModelDownloadPermission(&receiver, 10001, fileType,
                                                [&answer](bool allowed) { answer = allowed ? 1 : 0; });
        QTRY_VERIFY(answer >= 0);
        QCOMPARE(answer == 1, allowed);
        const auto asked = service.requestsTo("/design/model/api/dcheck/10001");
        QCOMPARE(asked.size(), 1);
        // The request has to say who is asking, otherwise the service could not decide about
        // rights.
        QVERIFY(asked.first().query.contains("cloudIdentityTag="));
    }

    void usageRecordsByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("download start") << 1 << 301;
        QTest::newRow("3ds Max file") << 2 << 302;
        // Kind 314 is recorded under the same code as a download start; kind 2 is the one in this
        // table with code 302.
        QTest::newRow("model page") << 314 << 301;
    }
    void usageRecordsByKind() {
        QFETCH(int, kind);
        QFETCH(int, code);
        Manager()->Slot_Upload_Record(kind, 77);
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>{code});
        QCOMPARE(Arg(code, QStringLiteral("id")), QStringLiteral("77"));
        QCOMPARE(Arg(code, QStringLiteral("flag")), QStringLiteral("1"));
    }
};

// Starts a full widget application, which the recording widgets and the tiles need.
QTEST_MAIN(TestDownloads)
#include "tst_downloads.moc"
