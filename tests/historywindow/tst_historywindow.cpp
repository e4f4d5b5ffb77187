#include "Cache_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "LogTail.h"
#include "ModelPageTest.h"
#include "My_button.h"
#include "OnWorker.h"
#include "RegisterUploadMakers.h"
#include "TransferHistoryRecord.h"
#include "TransferHistoryWidget.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistory_LeftRowItem.h"
#include "TransferHistory_RowItem.h"
#include "TransferHistory_ViewTable.h"
#include "UrlRecordingLauncher.h"
#include "CallExecutor.h"
#include "mini/MiniMainBottom.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

#include <optional>

using namespace DispatcherTest;

namespace {

TransferHistory_DataDriver* History() {
    return TransferHistory_DataDriver::Instance();
}

// A record as the store keeps it; restartKey goes into its extra text.
TransferHistoryRecord StoredRecord(int recordId, int transferType, int resultType, const QString& title,
                                   const QString& localPath = QString(), qint64 size = 0, int fileType = 0,
                                   int restartKey = 0) {
    TransferHistoryRecord r;
    r.SetRecordId(recordId);
    r.SetId(restartKey);
    r.SetName(title);
    r.SetLocalPath(localPath);
    r.SetTotalSize64(size);
    r.SetFileType(fileType);
    r.SetTransferType(transferType);
    r.SetResultType(resultType);
    return r;
}

QString TextOf(QWidget* row, const char* name) {
    auto* label = row->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("?");
}

bool Shown(QWidget* row, const char* name) {
    QWidget* child = row->findChild<QWidget*>(QString::fromLatin1(name));
    return child && !child->isHidden();
}

} // namespace

// The transfer-history window as the Generic mini column's bottom part owns it, fed by the real driver and
// local store: its lists by status, counts, live downloads through the page manager's download hub, and the
// row and batch actions.
class TestHistoryWindow : public ModelPageTest {
    Q_OBJECT

    MiniMainBottom* m_bottom = nullptr;
    UrlRecordingLauncher m_launcher;

    TransferHistoryWidget* Window() const {
        return qobject_cast<TransferHistoryWidget*>(m_bottom->GetTransferHistoryWindow());
    }
    TransferHistory_ViewTable* Table() const { return Window()->GetViewTable(); }

    // The rows of every listed record, newest first.
    QList<TransferHistory_RowItem*> Rows() {
        QList<TransferHistory_RowItem*> rows;
        for (int key : Table()->ListedKeys())
            rows << Table()->RowOf(key);
        return rows;
    }
    // The shown list: name, state and size of each record, top to bottom.
    QStringList ShownRows() {
        QStringList shown;
        for (int key : Table()->ShownKeys()) {
            TransferHistory_RowItem* row = Table()->RowOf(key);
            if (!row->isHidden())
                shown << QStringLiteral("%1|%2|%3")
                             .arg(TextOf(row, "nameLabel"), TextOf(row, "stateLabel"),
                                  TextOf(row, "sizeLabel"));
        }
        return shown;
    }
    // Opens the window on a list as its button does, and waits for it on screen.
    void ShowList(int status) {
        Manager()->Slot_transfer_history_page_switch(status, true);
        QVERIFY(QTest::qWaitForWindowExposed(Window(), StateWaitMs()));
    }
    QScrollBar* ScrollBar() const {
        return Table()->findChild<QScrollArea*>()->verticalScrollBar();
    }
    // The rows in the scroll area's view, top to bottom: each row's place in the list (from its position)
    // and the name it shows.
    QList<QPair<int, QString>> RowsInView() {
        QCoreApplication::processEvents();
        const QWidget* viewport = Table()->findChild<QScrollArea*>()->viewport();
        const int top = ScrollBar()->value();
        QList<QPair<int, QString>> view;
        for (TransferHistory_RowItem* row : Table()->RowItems()) {
            const QRect place = row->geometry();
            if (row->isVisible() && place.bottom() >= top && place.top() < top + viewport->height())
                view << qMakePair(place.top() / TransferHistory_ViewTable::kRowHeight, TextOf(row, "nameLabel"));
        }
        std::sort(view.begin(), view.end());
        return view;
    }
    // Whether the rows in view fill it from its top without a gap, to the end of the list or of the view.
    bool FillsTheView(const QList<QPair<int, QString>>& view, int listed) {
        const int height = Table()->findChild<QScrollArea*>()->viewport()->height();
        const int top = ScrollBar()->value();
        const int first = top / TransferHistory_ViewTable::kRowHeight;
        const int end = std::min(listed, (top + height + TransferHistory_ViewTable::kRowHeight - 1) /
                                             TransferHistory_ViewTable::kRowHeight);
        if (view.size() != end - first)
            return false;
        for (int i = 0; i < view.size(); ++i)
            if (view.at(i).first != first + i)
                return false;
        return true;
    }
    // Records are listed under their record id.
    TransferHistory_RowItem* RowOfRecord(int recordId) { return Table()->RowOf(recordId); }
    // The badge of a left entry: its text, or "" while hidden.
    QString Badge(int status) const {
        auto* badge = Window()->GetLeftEntry(status)->findChild<QLabel*>(QStringLiteral("badge"));
        return badge->isHidden() ? QString() : badge->text();
    }
    QStringList Badges() const {
        QStringList all;
        for (int status : {1, 2, 3, 4, 6})
            all << Badge(status);
        return all;
    }
    // The page manager's switch, as every place that adds a record makes it.
    void SwitchTo(int status) { Manager()->Slot_transfer_history_page_switch(status, false); }
    void Store(const QList<TransferHistoryRecord>& records) {
        LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
        QVERIFY(store->InTransaction([&] {
            for (const TransferHistoryRecord& r : records)
                if (!store->SaveTransferHistoryData(r))
                    return false;
            return true;
        }));
        History()->LoadFromStore();
    }
    bool DriverHas(int recordId) {
        QMap<int, TransferHistoryRecord> records;
        History()->GetRecords(records);
        return records.contains(recordId);
    }
    // The newest record of the driver.
    TransferHistoryRecord NewestRecord() {
        QMap<int, TransferHistoryRecord> records;
        History()->GetRecords(records);
        return records.isEmpty() ? TransferHistoryRecord() : records.last();
    }
    QStringList Tips() const {
        QStringList tips;
        for (const QString& balloon : m_mainWindow->balloons)
            tips << balloon.section(QLatin1Char('|'), 2);
        return tips;
    }
    void WaitForDownloadsToEnd(int modelId) { QTRY_VERIFY(!Manager()->IsModelFileLoading(modelId, 1)); }

private slots:
    void initTestCase() {
        SetUpClient();
        RegisterUploadMakers();
        Launcher::Install(&m_launcher);
    }
    void cleanupTestCase() { Launcher::Install(nullptr); }

    void init() {
        NewPage();
        Drain();
        m_mainWindow->balloons.clear();
        m_launcher.urls.clear();
        QVERIFY(
            LocalStoreDataDriver::Instance()->ExecBound(QStringLiteral("delete from my_transfer_history")));
        History()->LoadFromStore();
        m_bottom = new MiniMainBottom(m_container);
        QVERIFY(Window());
    }

    void cleanup() {
        // A retry may still wait for its model's data on a worker: it lands in this case, never in the next.
        QTRY_COMPARE(CallExecutor::AnswersUnderWay().load(), 0);
        delete m_bottom;
        m_bottom = nullptr;
        DropPage();
    }

    // ---- Lists and counts ----

    // Each status lists its own records with their state texts (a download stored while it ran failed);
    // refused uploads show their file name and why the pre-check refused them. The counts stay on every
    // entry whatever list is shown.
    void eachStatusListsItsRecords_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("downloading") << 1 << QStringList{"沙发.skp|传输失败|"};
        QTest::newRow("downloaded") << 2 << QStringList{"餐桌.skp|传输完成|2.0KB"};
        QTest::newRow("uploading: the other rows hidden") << 3 << QStringList{"方案.zip|传输失败|"};
        QTest::newRow("uploaded") << 4 << QStringList{"我的椅子.skp|传输完成|1.5M"};
        QTest::newRow("refused, newest first")
            << 6
            << QStringList{"未命名.skp|-未知原因-|", "样板间.skp|文件超大小限制|", "吊灯.skp|已经在相册中|",
                           "茶几.skp|已上传过，只需要收藏|", "落地灯.skp|已被别人主张了版权|"};
    }
    void eachStatusListsItsRecords() {
        QFETCH(int, status);
        QFETCH(QStringList, shown);
        Store({StoredRecord(1, 1, 0, QStringLiteral("沙发.skp")),
               StoredRecord(2, 2, 2, QStringLiteral("餐桌.skp"), QString(), 2048),
               StoredRecord(3, 3, 1, QStringLiteral("方案.zip")),
               StoredRecord(4, 4, 2, QStringLiteral("我的椅子.skp"), QString(), 1572864),
               StoredRecord(5, 6, 3, QStringLiteral("/home/u/模型/落地灯.skp"), QStringLiteral("disabled")),
               StoredRecord(6, 6, 3, QStringLiteral("/home/u/模型/茶几.skp"), QStringLiteral("colls")),
               StoredRecord(7, 6, 3, QStringLiteral("C:\\模型\\吊灯.skp"), QStringLiteral("exists")),
               StoredRecord(8, 6, 3, QStringLiteral("/home/u/模型/样板间.skp"), QStringLiteral("toobig")),
               StoredRecord(9, 6, 3, QStringLiteral("/home/u/模型/未命名.skp"), QStringLiteral("other"))});
        SwitchTo(status);
        QCOMPARE(ShownRows(), shown);
        QCOMPARE(Badges(), (QStringList{"1", "1", "1", "1", "5"}));
        QVERIFY(Window()->GetLeftEntry(status)->IsSelected());
        for (int other : {1, 2, 3, 4, 6})
            QCOMPARE(Window()->GetLeftEntry(other)->IsSelected(), other == status);
    }

    void emptyHistoryShowsNoRowsAndNoBadges() {
        SwitchTo(1);
        QVERIFY(Rows().isEmpty());
        QCOMPARE(Badges(), (QStringList{"", "", "", "", ""}));
    }

    // A badge shows the count up to 99 and "99+" from 100 on, its width following its text.
    void badgeShows99PlusFromAHundred_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("badge");
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("99") << 99 << "99";
        QTest::newRow("100") << 100 << "99+";
        QTest::newRow("250") << 250 << "99+";
    }
    void badgeShows99PlusFromAHundred() {
        QFETCH(int, records);
        QFETCH(QString, badge);
        QList<TransferHistoryRecord> stored;
        for (int i = 1; i <= records; ++i)
            stored << StoredRecord(i, 2, 2, QStringLiteral("模型%1.skp").arg(i), QString(), 100);
        Store(stored);
        SwitchTo(2);
        QCOMPARE(Table()->ListedKeys().size(), records);
        QCOMPARE(Badge(2), badge);
        auto* label = Window()->GetLeftEntry(2)->findChild<QLabel*>(QStringLiteral("badge"));
        QCOMPARE(label->width(), 8 * int(badge.size()) + 3);
    }

    // A record added to a long history ends on top, and every record is listed once, newest first.
    void rowsStayNewestFirstAcrossReloads() {
        QList<TransferHistoryRecord> stored;
        for (int i = 1; i <= 200; ++i)
            stored << StoredRecord(i, 2, 2, QStringLiteral("模型%1.skp").arg(i), QString(), 100);
        Store(stored);
        SwitchTo(2);
        Store({StoredRecord(201, 2, 2, QStringLiteral("新的.skp"))});
        SwitchTo(2);

        QList<int> keys;
        for (TransferHistory_RowItem* row : Rows())
            keys << row->GetRecord().GetRecordId();
        QList<int> expected;
        for (int i = 201; i >= 1; --i)
            expected << i;
        QCOMPARE(keys, expected);
        QCOMPARE(Table()->ShownKeys(), expected);
        QCOMPARE(Badge(2), QStringLiteral("99+"));
    }

    // Which buttons a stored record's row offers: restart only for file downloads with a positive restart key
    // (never for uploads or folders), open folder only for finished records, delete for every ended one.
    void buttonsFollowTheRecord_data() {
        QTest::addColumn<int>("transferType");
        QTest::addColumn<int>("resultType");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<int>("restartKey");
        QTest::addColumn<QString>("buttons"); // restart, open, delete
        QTest::newRow("failed download with a key") << 1 << 3 << 0 << 1000201 << "restart,delete";
        QTest::newRow("failed download without a key") << 1 << 3 << 0 << 0 << "delete";
        QTest::newRow("finished download with a key") << 2 << 2 << 0 << 1000201 << "restart,open,delete";
        QTest::newRow("finished download without a key") << 2 << 2 << 0 << 0 << "open,delete";
        QTest::newRow("finished folder download") << 2 << 2 << 1 << 1000201 << "open,delete";
        QTest::newRow("finished upload") << 4 << 2 << 0 << 1000201 << "open,delete";
        QTest::newRow("failed upload") << 3 << 3 << 0 << 1000201 << "delete";
        QTest::newRow("refused upload") << 6 << 3 << 0 << 0 << "delete";
    }
    void buttonsFollowTheRecord() {
        QFETCH(int, transferType);
        QFETCH(int, resultType);
        QFETCH(int, fileType);
        QFETCH(int, restartKey);
        QFETCH(QString, buttons);
        Store({StoredRecord(1, transferType, resultType, QStringLiteral("a.skp"), QStringLiteral("/nowhere"),
                            10, fileType, restartKey)});
        SwitchTo(transferType);
        TransferHistory_RowItem* row = RowOfRecord(1);
        QVERIFY(row);
        QStringList offered;
        if (Shown(row, "btnRestart"))
            offered << QStringLiteral("restart");
        if (Shown(row, "btnOpenDir"))
            offered << QStringLiteral("open");
        if (Shown(row, "btnDelete"))
            offered << QStringLiteral("delete");
        QCOMPARE(offered.join(QLatin1Char(',')), buttons);
    }

    // ---- Live downloads through the page manager's hub ----

    // A download started from a page appears on top of the hidden window's download list; a progress report
    // shows the bar and the total's size, one with no total keeps the bar at 0; the good finish moves the
    // count to "已完成" and takes the row out of the download list.
    void liveDownloadMovesToFinished() {
        const int id = ModelPageService::kFirstId;
        const int key = id * 100 + 1;
        Store({StoredRecord(1, 2, 2, QStringLiteral("旧的.skp"), QString(), 10)});
        SwitchTo(2);
        LoadPage(1);
        QFile::remove(Manager()->GetItemLocalPath(m_models.FileUrl(id)));
        // The file waits until the running download has been looked at.
        service.holdReplies(ModelPageService::FilePath(id).toUtf8());
        auto release = qScopeGuard([this] { service.releaseHeld(); });

        Manager()->Slot_DownloadSkpFile(301, id, m_models.FileUrl(id), 1);

        QVERIFY(Window()->isHidden());
        QCOMPARE(Window()->GetCurrentStatus(), 1);
        TransferHistory_RowItem* row = Rows().first();
        QCOMPARE(row->GetTransferId(), key);
        QVERIFY(!row->isHidden());
        QCOMPARE(TextOf(row, "stateLabel"), QStringLiteral("等待中"));
        QCOMPARE(Badges(), (QStringList{"1", "1", "", "", ""}));

        History()->slot_DownloadProgressChanged(key, 512, 2048);
        auto* bar = row->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->value(), 25);
        QCOMPARE(TextOf(row, "sizeLabel"), QStringLiteral("2.0KB"));
        History()->slot_DownloadProgressChanged(key, 512, 0);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(TextOf(row, "sizeLabel"), QStringLiteral("2.0KB"));

        service.releaseHeld();
        QTRY_VERIFY(row->isHidden());
        QCOMPARE(row->GetTransferType(), 2);
        QCOMPARE(TextOf(row, "stateLabel"), QStringLiteral("传输完成"));
        QCOMPARE(Badges(), (QStringList{"", "2", "", "", ""}));
        SwitchTo(2);
        QVERIFY(!row->isHidden());
        QCOMPARE(NewestRecord().GetTransferType(), 2);
    }

    // A download that ends while the finished list is shown comes into sight there: its row, hidden in that
    // list while it ran, does not stay hidden.
    void downloadEndingUnderTheFinishedListShowsThere() {
        const int key = ModelPageService::kFirstId * 100 + 1;
        History()->AddModelDownloadRecord(key);
        SwitchTo(1);
        TransferHistory_RowItem* row = Rows().first();
        QCOMPARE(row->GetTransferId(), key);
        SwitchTo(2);
        QVERIFY(row->isHidden());

        History()->slot_ModelFile_Finishedloading(key, true);

        QVERIFY(!row->isHidden());
        QCOMPARE(TextOf(row, "stateLabel"), QStringLiteral("传输完成"));
        QCOMPARE(Badges(), (QStringList{"", "1", "", "", ""}));
    }

    // A download whose record is far out of view, with no row of its own, still hears its end: it is listed
    // and counted as finished.
    void downloadEndingOutOfViewListsAsFinished() {
        const int key = ModelPageService::kFirstId * 100 + 1;
        History()->AddModelDownloadRecord(key);
        const int recordId = NewestRecord().GetRecordId();
        // Newer records than the download's, so that it lies below the view.
        for (int i = 0; i < 200; ++i)
            History()->AddUploadRecord(nullptr, QStringLiteral("/home/u/模型%1.skp").arg(i), QStringLiteral("toobig"),
                                       true);
        SwitchTo(6);
        for (TransferHistory_RowItem* row : Table()->RowItems())
            QVERIFY(row->GetRecord().GetRecordId() != recordId);

        History()->slot_ModelFile_Finishedloading(key, true);

        TransferHistory_RowItem* row = RowOfRecord(recordId);
        QVERIFY(row);
        QCOMPARE(row->GetTransferType(), 2);
        QCOMPARE(TextOf(row, "stateLabel"), QStringLiteral("传输完成"));
        QVERIFY(row->isHidden());
        QCOMPARE(Badges(), (QStringList{"", "1", "", "", "99+"}));
        SwitchTo(2);
        QVERIFY(!row->isHidden());
        QCOMPARE(Table()->ShownKeys(), QList<int>{recordId});
    }

    // A download that fails stays in the download list as failed, and offers its restart.
    void failedLiveDownloadOffersRestart() {
        const int id = ModelPageService::kFirstId + 1;
        LoadPage(2);
        m_models.SetFileMissing(id);
        Manager()->Slot_DownloadSkpFile(301, id, m_models.FileUrl(id), 1);
        TransferHistory_RowItem* row = Rows().first();
        QTRY_COMPARE(TextOf(row, "stateLabel"), QStringLiteral("传输失败"));
        QVERIFY(!row->isHidden());
        QCOMPARE(row->GetRestartKey(), qint64(id * 100 + 1));
        QVERIFY(Shown(row, "btnRestart"));
        QVERIFY(!Shown(row, "btnOpenDir"));
        QCOMPARE(Badges(), (QStringList{"1", "", "", "", ""}));
        WaitForDownloadsToEnd(id);
    }

    // A download the file loader refuses (a model whose file failed more often than the loader tries one)
    // ends its new record as failed at once, with its retry, instead of leaving it waiting for good.
    void downloadTheLoaderRefusesEndsAsFailed() {
        const int id = ModelPageService::kFirstId + 9;
        LoadPage(2);
        m_models.SetFileMissing(id);
        const QString refused = QStringLiteral("服务器或网络错误,请重试。");
        for (int attempt = 0; attempt < 10 && !Tips().contains(refused); ++attempt) {
            Manager()->Slot_DownloadSkpFile(301, id, m_models.FileUrl(id), 1);
            WaitForDownloadsToEnd(id);
        }
        QTRY_VERIFY2(Tips().contains(refused), qPrintable(Tips().join(QLatin1Char(';'))));
        TransferHistory_RowItem* row = Rows().first();
        QCOMPARE(row->GetRecord().GetId(), id * 100 + 1);
        QCOMPARE(TextOf(row, "stateLabel"), QStringLiteral("传输失败"));
        QVERIFY(Shown(row, "btnRestart"));
    }

    // ---- Delete and restart ----

    // Deleting a running download cancels it and drops its record from the driver and the store; its end,
    // when it comes, changes no count and does not bring the record back.
    void deletedActiveDownloadStaysDeleted() {
        // A model of its own: its cancelled download ends as failed, which no other test may see.
        const int id = ModelPageService::kFirstId + 2;
        const int key = id * 100 + 1;
        LoadPage(3);
        // The file waits until the record has been deleted.
        service.holdReplies(ModelPageService::FilePath(id).toUtf8());
        auto release = qScopeGuard([this] { service.releaseHeld(); });
        QSignalSpy cancels(History(), &TransferHistory_DataDriver::signal_CancelDownloading);
        Manager()->Slot_DownloadSkpFile(301, id, m_models.FileUrl(id), 1);
        TransferHistory_RowItem* row = Rows().first();
        const int recordId = row->GetRecord().GetRecordId();
        QVERIFY(DriverHas(recordId));

        QMetaObject::invokeMethod(row->findChild<My_button*>(QStringLiteral("btnDelete")), "clicked");

        QCOMPARE(cancels.size(), 1);
        QCOMPARE(cancels.first().first().toInt(), key);
        QVERIFY(row->isHidden());
        QVERIFY(!DriverHas(recordId));
        QCOMPARE(Badges(), (QStringList{"", "", "", "", ""}));
        // The transfer ends late, even as a success: nothing of it reaches the history any more.
        History()->slot_ModelFile_Finishedloading(key, true);
        QCoreApplication::processEvents();
        QVERIFY(!DriverHas(recordId));
        QCOMPARE(row->GetTransferType(), 5);
        QCOMPARE(Badges(), (QStringList{"", "", "", "", ""}));
        History()->LoadFromStore();
        QVERIFY(!DriverHas(recordId));
    }

    // Restarting a finished download deletes its row and record and queues the model's file again as a new
    // record on top of the download list.
    void restartQueuesANewRecordOnTop() {
        const int id = ModelPageService::kFirstId;
        Store({StoredRecord(1, 2, 2, QStringLiteral("模型10001"), QString(), 10, 0, id * 100 + 1)});
        SwitchTo(2);
        LoadPage(1);
        TransferHistory_RowItem* old = RowOfRecord(1);
        QVERIFY(Shown(old, "btnRestart"));
        // The file waits, so that the new record stays in the download list while the test looks.
        service.holdReplies(ModelPageService::FilePath(id).toUtf8());
        // Also where a check fails: no download of this case may end in the next.
        auto release = qScopeGuard([this, id] {
            service.releaseHeld();
            WaitForDownloadsToEnd(id);
        });

        QMetaObject::invokeMethod(old->findChild<My_button*>(QStringLiteral("btnRestart")), "clicked");

        QVERIFY(!DriverHas(1));
        QCOMPARE(old->GetTransferType(), 5);
        // The new record comes once the model's data is at hand, which may be after the click.
        QTRY_COMPARE(Window()->GetCurrentStatus(), 1);
        QCOMPARE(Table()->ListedKeys().size(), 2);
        TransferHistory_RowItem* fresh = Rows().first();
        QVERIFY(fresh != old);
        QCOMPARE(fresh->GetTransferId(), id * 100 + 1);
        QVERIFY(!fresh->isHidden());
        QTRY_VERIFY(Tips().contains(QStringLiteral("已经重新生成新的下载任务。")));
    }

    // A listed model whose data the client does not hold yet is asked for on a worker: the click comes back
    // before the service has answered, with the retried row gone and no new record yet; the answer then
    // brings the one new record on top.
    void retryOfAListedModelWithoutItsDataDoesNotWaitInTheClick() {
        const int id = ModelPageService::kFirstId;
        Store({StoredRecord(1, 1, 3, QStringLiteral("模型10001"), QString(), 0, 0, id * 100 + 1)});
        SwitchTo(1);
        LoadPage(1);
        Cache_DataDriver* cache = Cache_DataDriver::Instance();
        CacheItemState listed;
        QVERIFY(cache->GetItem(id, listed));
        cache->RemoveEditedItem(id);
        Json::Value json;
        QVERIFY(!cache->GetCachedItemJson(id, json));
        TransferHistory_RowItem* old = RowOfRecord(1);

        service.holdReplies("/api/model/getPvModelById");
        // Also where a check fails: no download of this case may end in the next.
        auto release = qScopeGuard([this, id] {
            service.releaseHeld();
            WaitForDownloadsToEnd(id);
        });
        // Once the look-up waits at the service: whether the click had come back by then, and how many
        // records were listed. A timer so that it is seen from within the click too, should the click wait.
        bool clickBack = false;
        std::optional<bool> backWhenAsked;
        qsizetype listedWhenAsked = -1;
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (service.heldCount() == 0)
                return;
            watch.stop();
            backWhenAsked = clickBack;
            listedWhenAsked = Table()->ListedKeys().size();
            service.releaseHeld();
            // The file waits, so that the new record stays in the download list while the test looks.
            service.holdReplies(ModelPageService::FilePath(id).toUtf8());
        });
        watch.start();

        QMetaObject::invokeMethod(old->findChild<My_button*>(QStringLiteral("btnRestart")), "clicked");
        clickBack = true;

        QVERIFY(!DriverHas(1));
        QVERIFY(old->isHidden());
        QTRY_VERIFY(backWhenAsked.has_value());
        QVERIFY2(*backWhenAsked, "the click waited for the model's data");
        QCOMPARE(listedWhenAsked, 1);
        QTRY_COMPARE(Table()->ListedKeys().size(), 2);
        TransferHistory_RowItem* fresh = Rows().first();
        QVERIFY(fresh != old);
        QCOMPARE(fresh->GetTransferId(), id * 100 + 1);
        QVERIFY(!fresh->isHidden());
        QCOMPARE(Table()->ShownKeys(), QList<int>{fresh->GetKey()});
        QTRY_VERIFY(Tips().contains(QStringLiteral("已经重新生成新的下载任务。")));
        QVERIFY(cache->GetCachedItemJson(id, json));
    }

    // A retry under a still pointer hides the retried row, shows the new record's row on top and moves the
    // rows above it down, all under the pointer: from within the click where the model's data is at hand,
    // after it where the data comes from the service. Only the row under the pointer is tinted, and once the
    // pointer goes (off the list, onto another row, below the rows) only a row it is over keeps the tint.
    // Qt sends no leave to a row shown under the pointer from a click's handler, so the events here go
    // through the window as a pointer's would, not to the widgets.
    void retriedRowsAreTintedOnlyUnderThePointer_data() {
        QTest::addColumn<int>("retried");
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("dataAtHand");
        for (bool atHand : {true, false})
            for (int retried : {0, 1, 2})
                for (const char* then : {"leftPanel", "lastRow", "belowRows"})
                    QTest::addRow("row %d, then %s, %s", retried, then, atHand ? "data at hand" : "data asked for")
                        << retried << QString::fromLatin1(then) << atHand;
    }
    void retriedRowsAreTintedOnlyUnderThePointer() {
        QFETCH(int, retried);
        QFETCH(QString, then);
        QFETCH(bool, dataAtHand);
        // Models of their own for each half: the file loader refuses a file after a few failures.
        const int first = ModelPageService::kFirstId + (dataAtHand ? 0 : 3);
        QList<TransferHistoryRecord> failed;
        for (int i = 0; i < 3; ++i) {
            failed << StoredRecord(i + 1, 1, 3, QStringLiteral("模型%1").arg(first + i), QString(), 0, 0,
                                   (first + i) * 100 + 1);
            // The new download fails at once and stays in the download list, where the test looks.
            m_models.SetFileMissing(first + i);
        }
        Store(failed);
        LoadPage(first - ModelPageService::kFirstId + 3);
        const int model = first + 2 - retried;
        Cache_DataDriver* cache = Cache_DataDriver::Instance();
        Json::Value json;
        cache->RemoveEditedItem(model);
        if (dataAtHand)
            QVERIFY(OnWorker([&] { return cache->GetItemJson(model, json); }));
        ShowList(1);
        QTRY_VERIFY(!Table()->IsPlacing());
        QWindow* window = Window()->windowHandle();
        QWidget* content = RowOfRecord(1)->parentWidget();
        // Where the pointer is, in the content of the list.
        QPoint pointer;
        // The cursor's place where the list asks for it, and the move as the window system sends it; done when
        // the widget there has heard the pointer come.
        auto moveTo = [&](QWidget* widget, QPoint at) {
            QCursor::setPos(widget->mapToGlobal(at));
            QTest::mouseMove(window, widget->mapTo(Window(), at));
            pointer = content->mapFromGlobal(widget->mapToGlobal(at));
            QWidget* there = widget->childAt(at) ? widget->childAt(at) : widget;
            QTRY_VERIFY(there->underMouse());
        };
        auto tinted = [&] {
            QStringList names;
            for (TransferHistory_RowItem* row : Table()->RowItems())
                // The tint is the hover picture as the row's background.
                if (row->isVisible() && !row->palette().window().texture().isNull())
                    names << TextOf(row, "nameLabel");
            return names;
        };
        auto underPointer = [&] {
            QStringList names;
            for (TransferHistory_RowItem* row : Table()->RowItems())
                if (row->isVisible() && row->geometry().contains(pointer))
                    names << TextOf(row, "nameLabel");
            return names;
        };
        TransferHistory_RowItem* row = RowOfRecord(3 - retried);
        auto* restart = row->findChild<My_button*>(QStringLiteral("btnRestart"));
        QVERIFY(restart && restart->isVisible());
        moveTo(restart, restart->rect().center());
        QCOMPARE(tinted(), QStringList{TextOf(row, "nameLabel")});

        QTest::mouseClick(window, Qt::LeftButton, {}, restart->mapTo(Window(), restart->rect().center()));

        QTRY_VERIFY(!DriverHas(3 - retried));
        // The retried row gone, the other two below exactly one new record.
        QList<int> others{3, 2, 1};
        others.removeOne(3 - retried);
        QTRY_COMPARE(Table()->ShownKeys().size(), 3);
        QCOMPARE(Table()->ShownKeys().mid(1), others);
        QTRY_VERIFY(!Table()->IsPlacing());
        TransferHistory_RowItem* fresh = Table()->RowOf(Table()->ShownKeys().first());
        QVERIFY(fresh->GetKey() > 3);
        QCOMPARE(fresh->GetTransferId(), model * 100 + 1);
        QVERIFY(fresh->isVisible());
        QCOMPARE(underPointer().size(), 1);
        QCOMPARE(tinted(), underPointer());

        if (then == QLatin1String("leftPanel")) {
            QWidget* panel = Window()->findChild<QWidget*>(QStringLiteral("leftPanel"));
            moveTo(panel, QPoint(20, panel->height() - 20));
        } else if (then == QLatin1String("lastRow")) {
            TransferHistory_RowItem* last = Table()->RowOf(Table()->ShownKeys().last());
            QLabel* size = last->findChild<QLabel*>(QStringLiteral("sizeLabel"));
            moveTo(last, QPoint(size->geometry().center().x(), last->height() / 2));
        } else {
            moveTo(content, QPoint(content->width() / 2, 3 * TransferHistory_ViewTable::kRowHeight + 20));
            QVERIFY(underPointer().isEmpty());
        }
        QTRY_COMPARE(tinted(), underPointer());
        QCOMPARE(fresh->IsSelected(), false);
        // The new download has failed and written its record before the next test clears the store.
        QTRY_COMPARE(TextOf(fresh, "stateLabel"), QStringLiteral("传输失败"));
        for (int i = 0; i < 3; ++i)
            WaitForDownloadsToEnd(first + i);
    }

    // "批量开始" restarts every chosen download of the list, not only the first: the first restart switches
    // the window to the download list, which clears the choose marks of the rows still to go.
    void batchStartRestartsEveryChosenRow() {
        const int first = ModelPageService::kFirstId;
        const int second = first + 1;
        Store({StoredRecord(1, 1, 3, QStringLiteral("模型10001"), QString(), 0, 0, first * 100 + 1),
               StoredRecord(2, 1, 3, QStringLiteral("模型10002"), QString(), 0, 0, second * 100 + 1),
               StoredRecord(3, 1, 3, QStringLiteral("不选"), QString(), 0, 0, second * 100 + 1)});
        SwitchTo(1);
        LoadPage(2);
        for (int recordId : {1, 2})
            QMetaObject::invokeMethod(
                RowOfRecord(recordId)->findChild<QWidget*>(QStringLiteral("chooseCheck")), "clicked");

        Window()->Slot_clicked_mbtn_start();

        QVERIFY(!DriverHas(1));
        QVERIFY(!DriverHas(2));
        QVERIFY(DriverHas(3));
        // Each new record comes once its model's data is at hand, which may be after the click.
        auto queued = [&] {
            QStringList keys;
            QMap<int, TransferHistoryRecord> records;
            History()->GetRecords(records);
            for (const TransferHistoryRecord& r : std::as_const(records))
                if (r.GetRecordId() > 3)
                    keys << QString::number(r.GetId());
            keys.sort();
            return keys;
        };
        QTRY_COMPARE(queued(), (QStringList{QString::number(first * 100 + 1), QString::number(second * 100 + 1)}));
        WaitForDownloadsToEnd(first);
        WaitForDownloadsToEnd(second);
    }

    // A batch delete with nothing chosen deletes nothing and only recounts; choose-all then deletes the
    // shown list's records and leaves the other lists alone, in a long list too, where most chosen records
    // have no row.
    void batchDeleteTakesOnlyChosenRows_data() {
        QTest::addColumn<int>("finished");
        QTest::newRow("two") << 2;
        QTest::newRow("150, most out of view") << 150;
    }
    void batchDeleteTakesOnlyChosenRows() {
        QFETCH(int, finished);
        QList<TransferHistoryRecord> stored;
        for (int i = 1; i <= finished; ++i)
            stored << StoredRecord(i, 2, 2, QStringLiteral("%1.skp").arg(i));
        const int upload = finished + 1;
        stored << StoredRecord(upload, 4, 2, QStringLiteral("c.skp"));
        Store(stored);
        SwitchTo(2);
        QSignalSpy counts(Table(), &TransferHistory_ViewTable::signal_send_record_count);

        Window()->Slot_clicked_mbtn_delete();

        QCOMPARE(counts.size(), 1);
        QCOMPARE(counts.first(), (QList<QVariant>{0, finished, 0, 1, 0}));
        QCOMPARE(ShownRows().size(), finished);
        for (int recordId = 1; recordId <= upload; ++recordId)
            QVERIFY(DriverHas(recordId));

        Window()->Slot_clicked_mbtn_choose_all();
        Window()->Slot_clicked_mbtn_delete();

        QVERIFY(ShownRows().isEmpty());
        for (int recordId = 1; recordId <= finished; ++recordId)
            QVERIFY(!DriverHas(recordId));
        QVERIFY(DriverHas(upload));
        QCOMPARE(Badges(), (QStringList{"", "", "", "1", ""}));
        SwitchTo(4);
        QCOMPARE(ShownRows(), QStringList{"c.skp|传输完成|0B"});
    }

    // ---- Long histories ----

    // A history of 10,000 records scrolls to its last (oldest) record, every place of the list showing its
    // own record, and the window makes rows for about what it shows, not one per record.
    void longHistoryReachesItsLastRecord() {
        QList<TransferHistoryRecord> stored;
        for (int i = 1; i <= 10000; ++i)
            stored << StoredRecord(i, 2, 2, QStringLiteral("模型%1.skp").arg(i), QString(), 100);
        Store(stored);
        ShowList(2);
        QScrollBar* bar = ScrollBar();
        QVERIFY(bar->maximum() > 0);
        for (int value : {0, bar->maximum() / 2, bar->maximum()}) {
            bar->setValue(value);
            QTRY_VERIFY(FillsTheView(RowsInView(), 10000));
            const QList<QPair<int, QString>> view = RowsInView();
            for (const auto& [place, name] : view)
                QCOMPARE(name, QStringLiteral("模型%1.skp").arg(10000 - place));
        }
        QCOMPARE(RowsInView().last().second, QStringLiteral("模型1.skp"));
        QVERIFY2(Table()->RowItems().size() <= 100, qPrintable(QString::number(Table()->RowItems().size())));
    }

    // Switching to a list, from another scrolled to its end, shows that list's newest records from the top
    // of the view down and nothing of the other lists.
    void switchingListsShowsOnlyThatList_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("downloaded") << 2;
        QTest::newRow("uploaded") << 4;
        QTest::newRow("refused") << 6;
    }
    void switchingListsShowsOnlyThatList() {
        QFETCH(int, status);
        // Mostly finished downloads, every tenth refused and every tenth but one an upload.
        const auto typeOf = [](int i) { return i % 10 == 0 ? 6 : i % 10 == 1 ? 4 : 2; };
        QList<TransferHistoryRecord> stored;
        QStringList expected; // the list's names, newest first
        for (int i = 1; i <= 3000; ++i)
            stored << StoredRecord(i, typeOf(i), typeOf(i) == 6 ? 3 : 2, QStringLiteral("记录%1.skp").arg(i),
                                   QStringLiteral("toobig"), 100);
        for (int i = 3000; i >= 1; --i)
            if (typeOf(i) == status)
                expected << QStringLiteral("记录%1.skp").arg(i);
        Store(stored);
        ShowList(status == 2 ? 6 : 2);
        ScrollBar()->setValue(ScrollBar()->maximum());

        Window()->Slot_Menu_changed(status);
        QCoreApplication::processEvents();

        ScrollBar()->setValue(0);
        QTRY_VERIFY(FillsTheView(RowsInView(), int(expected.size())));
        const QList<QPair<int, QString>> view = RowsInView();
        for (const auto& [place, name] : view)
            QCOMPARE(name, expected.at(place));
        for (TransferHistory_RowItem* row : Table()->RowItems())
            if (row->isVisible())
                QCOMPARE(row->GetTransferType(), status);
    }

    // ---- Open folder ----

    // An existing file is shown in its folder and an existing folder opened, both through the launcher;
    // a path that has gone hides the button, logs a warning and tells the user.
    void openFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << "file";
        QTest::newRow("folder") << "folder";
        QTest::newRow("gone") << "gone";
    }
    void openFolder() {
        QFETCH(QString, kind);
        const QString folder = home.filePath(QStringLiteral("downloads/型号 A"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/沙发.skp");
        QFile(file).open(QIODevice::WriteOnly);
        const QString path = kind == QLatin1String("file")     ? file
                             : kind == QLatin1String("folder") ? folder
                                                               : folder + QStringLiteral("/gone.skp");
        Store({StoredRecord(1, 2, 2, QStringLiteral("沙发.skp"), path, 10, kind == QLatin1String("folder"))});
        SwitchTo(2);
        TransferHistory_RowItem* row = RowOfRecord(1);
        const qint64 logStart = LogSize();

        row->slot_clicked_btn_row_open_dir();

        if (kind == QLatin1String("gone")) {
            QVERIFY(m_launcher.urls.isEmpty());
            QVERIFY(!Shown(row, "btnOpenDir"));
            const QString log = LogFrom(logStart);
            QVERIFY2(
                log.contains(
                    QStringLiteral(
                        "[Warn]TransferHistory_RowItem::slot_clicked_btn_row_open_dir():打开目录失败path=") +
                    path),
                qPrintable(log));
            QTRY_VERIFY(Tips().contains(QStringLiteral("打开目录失败,原文件已经不存在;可以重新下载。")));
        } else {
            QCOMPARE(m_launcher.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
            QVERIFY(Shown(row, "btnOpenDir"));
        }
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
