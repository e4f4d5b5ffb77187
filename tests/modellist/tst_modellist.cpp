#include "Cache_DataDriver.h"
#include "DialogOverHeldCall.h"
#include "MarkupCheck.h"
#include "ModalBoxAnswerer.h"
#include "LoadFailedNotice.h"
#include "ModelPageTest.h"
#include "SkItem_DataDriver.h"
#include "UrlRecordingLauncher.h"
#include "UserSetting_DataDriver.h"
#include "WidgetTime.h"
#include "WorkerCallsSettled.h"

#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QUrl>

using namespace DispatcherTest;

namespace {

int PayChecks(TestService& service, int id) {
    return int(service.requestsTo(QStringLiteral("/design/pay/api/check/model/%1").arg(id).toUtf8()).size());
}

int Purchases(TestService& service, int id) {
    return int(service.requestsTo(QStringLiteral("/design/pay/api/buy/model/%1").arg(id).toUtf8()).size());
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The Generic model list pages through one page of items 20 tiles at a time; each tile runs the points
// check before it asks for its file, and a downloaded tile reveals, deletes or drags out its file.
class TestModelList : public ModelPageTest {
    Q_OBJECT

    UrlRecordingLauncher m_launcher;

    // A tile of its own on the page's table, outside the list's paging.
    BrowseModeSmall_RowItem* LooseRow(const ShowItemDataModel& item) {
        auto* row =
            new BrowseModeSmall_RowItem(qobject_cast<BrowseModeSmall_ViewTable*>(Table()), kPage, true);
        row->setParent(m_container);
        row->SetItemData(0, item);
        return row;
    }

    ShowItemDataModel Item(int id, const QString& skpUrl, int skpLoaded) {
        ShowItemDataModel item;
        item.SetType(1);
        item.SetId(id);
        item.SetName(QStringLiteral("模型%1").arg(id));
        item.SetThumbUrl(m_models.ThumbUrl(id));
        item.SetSkpFile(skpUrl);
        item.SetSkpDownloaded(skpLoaded);
        item.SetServerType(1);
        return item;
    }

    // The model's tile on a page of 20 whose download request reaches nothing: the list would queue the
    // file for real, where a test looks only at the request. Null when the page has no such tile.
    BrowseModeSmall_RowItem* TileAskingNothing(int modelId) {
        LoadPage(20);
        BrowseModeSmall_RowItem* row = RowOf(modelId);
        if (row)
            disconnect(row, &BrowseModeSmall_RowItemBase::signal_this_clicked, nullptr, nullptr);
        return row;
    }

private slots:
    void initTestCase() {
        SetUpClient();
        Launcher::Install(&m_launcher);
    }
    void cleanupTestCase() { Launcher::Install(nullptr); }

    void init() {
        NewPage();
        m_launcher.urls.clear();
        m_mainWindow->balloons.clear();
    }

    void cleanup() {
        WidgetTime::SetManualTicks(false);
        BrowseModeSmall_RowItemBase::SetThumbPollLimit(300);
        BrowseModeSmall_RowItemBase::SetDragRunner({});
        DropPage();
    }

    // ---- Paging ----

    // 20 tiles first, 20 more per scroll to the bottom, never more than the page's items; no items show the
    // no-result picture alone.
    void pagingThroughOnePage_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("rowsAfterEachBottom");
        QTest::addColumn<int>("rowLimit");
        QTest::newRow("15 items") << 15 << QList<int>{15, 15} << 15;
        QTest::newRow("20 items") << 20 << QList<int>{20, 20} << 20;
        QTest::newRow("140 items") << 140 << QList<int>{40, 60, 80, 100, 120, 140, 140} << 140;
    }
    void pagingThroughOnePage() {
        QFETCH(int, count);
        QFETCH(QList<int>, rowsAfterEachBottom);
        QFETCH(int, rowLimit);
        LoadPage(count);
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("noResultLabel"))->isHidden());
        // The tiles of a batch are built over a few turns of the event loop.
        for (int expected : rowsAfterEachBottom) {
            emit Table()->signal_collide_bottom();
            QTRY_COMPARE(Table()->GetRowCount(), expected);
            QTRY_VERIFY(!Table()->IsBuildingSlices());
        }
        QCOMPARE(Table()->GetRowLimit(), rowLimit);
        // Tiles follow their items' keys in order.
        const QList<BrowseModeSmall_RowItem*> rows = Rows();
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i)->GetItem().GetId(), ModelPageService::kFirstId + i);
    }

    void emptyResultShowsOnlyTheNoResultPicture() {
        LoadPage(20);
        LoadPage(0);
        QTRY_COMPARE(Table()->GetRowCount(), 0);
        QVERIFY(Table()->isHidden());
        QVERIFY(!m_page->findChild<QLabel*>(QStringLiteral("noResultLabel"))->pixmap().isNull());
    }

    // A page the service did not give says so with a retry, never as the no-result picture or as the tiles
    // of the choice before; the retry, once the service answers, shows the page. On a later page the retry
    // asks for that page again, not for page 1. A visit of the page, whose total comes on a worker, fails and
    // retries the same way.
    void failedPageSaysSoAndRetries_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("visit");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray refused = R"({"success":false,"code":5,"errMsg":""})";
        QTest::newRow("page 1, refused") << 1 << false << 200 << refused;
        QTest::newRow("page 1, malformed") << 1 << false << 200 << QByteArray(R"({"success":true,"data":[)");
        QTest::newRow("page 1, server error") << 1 << false << 500 << QByteArray("{}");
        QTest::newRow("page 2, refused") << 2 << false << 200 << refused;
        QTest::newRow("visit, refused") << 1 << true << 200 << refused;
        QTest::newRow("visit, server error") << 1 << true << 500 << QByteArray("{}");
    }
    void failedPageSaysSoAndRetries() {
        QFETCH(int, page);
        QFETCH(bool, visit);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        auto* notice = m_page->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"));
        QVERIFY(notice);
        LoadPage(page == 1 ? 20 : 300);
        service.setReply("/api/model/getModelByQuery", TestService::Reply::json(body, status));
        if (visit)
            Manager()->Slot_TopBar_TabNavigation_Switch(kPage);
        else if (page == 1)
            Manager()->ReloadPageItems(kPage);
        else
            Manager()->Slot_SelectPageChanged(kPage, page);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->Text(), QStringLiteral("获取数据失败，请检查网络后重试。"));
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("noResultLabel"))->isVisible());
        QVERIFY(Table()->isHidden());
        QTRY_COMPARE(Table()->GetRowCount(), 0);

        m_models.Install();
        service.clearRequests();
        QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("loadFailedRetry")), Qt::LeftButton);
        const int first = ModelPageService::kFirstId + (page - 1) * 140;
        QTRY_VERIFY(Table()->GetRowCount() == 20 && Rows().first()->GetItem().GetId() == first);
        QVERIFY(!notice->isVisible());
        QVERIFY(Table()->isVisible());
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("noResultLabel"))->isVisible());
        const QList<TestService::Request> asked = service.requestsTo("/api/model/getModelByQuery");
        QCOMPARE(asked.size(), 1);
        QMap<QString, QString> fields = asked.first().formFields();
        fields.insert(asked.first().queryItems());
        QCOMPARE(fields.value(QStringLiteral("currentPage"), QStringLiteral("1")).toInt(), page);
    }

    // A reload deep in the page starts again at its first 20 tiles.
    void reloadAtRow80BringsBackTheFirst20() {
        LoadPage(140);
        for (int i = 0; i < 3; ++i) {
            emit Table()->signal_collide_bottom();
            QTRY_VERIFY(!Table()->IsBuildingSlices());
        }
        QCOMPARE(Table()->GetRowCount(), 80);
        Manager()->ReloadPageItems(kPage);
        QTRY_COMPARE(Table()->GetRowCount(), 20);
        QCOMPARE(Rows().first()->GetItem().GetId(), ModelPageService::kFirstId);
        QCOMPARE(Table()->GetRowLimit(), 40);
    }

    // ---- The download click ----

    // The points check decides: a failed call, a refusal and too few points stop with their message (the
    // last one offering the trade centre); a price is asked for and bought first; only then does the tile
    // turn to downloading and ask for its file.
    void pointsCheckBeforeTheDownload_data() {
        QTest::addColumn<int>("modelId");
        QTest::addColumn<int>("checkStatus");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("buyFlag");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("purchases");
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<QString>("form");

        const QString failed = QStringLiteral("错误提示:|下载信息获取失败，请重试。");
        auto question = [](const QString& price) {
            return QStringLiteral("温馨提示:|下载该模型需花费%1积分(不会重复扣除)，是否继续?").arg(price);
        };
        QTest::newRow("call fails") << 10002 << 500 << 2 << 1 << QStringList() << QStringList{failed} << 0
                                    << false << QString();
        QTest::newRow("refused") << 10002 << 200 << 0 << 1 << QStringList()
                                 << QStringList{QStringLiteral("错误提示:|已下架")} << 0 << false
                                 << QString();
        QTest::newRow("too few points, to the trade centre")
            << 10002 << 200 << 3 << 1 << QStringList{QStringLiteral("去充值中心")}
            << QStringList{QStringLiteral("错误提示:|积分不足")} << 0 << false
            << QStringLiteral("PopupGenericTraderCenter|pay/buy/points");
        QTest::newRow("too few points, understood")
            << 10002 << 200 << 3 << 1 << QStringList{QStringLiteral("知道了")}
            << QStringList{QStringLiteral("错误提示:|积分不足")} << 0 << false << QString();
        QTest::newRow("price cancelled")
            << 10002 << 200 << 2 << 1 << QStringList{QStringLiteral("Cancel")}
            << QStringList{question(QStringLiteral("5"))} << 0 << false << QString();
        QTest::newRow("purchase refused")
            << 10002 << 200 << 2 << 0 << QStringList{QStringLiteral("Yes")}
            << QStringList{question(QStringLiteral("5")), QStringLiteral("错误提示:|购买失败")} << 1 << false
            << QString();
        QTest::newRow("bought") << 10002 << 200 << 2 << 2 << QStringList{QStringLiteral("Yes")}
                                << QStringList{question(QStringLiteral("5"))} << 1 << true << QString();
        QTest::newRow("price 12.9 asks for 12")
            << 10003 << 200 << 2 << 1 << QStringList{QStringLiteral("Cancel")}
            << QStringList{question(QStringLiteral("12"))} << 0 << false << QString();
        QTest::newRow("price 0 leaves the price out")
            << 10001 << 200 << 2 << 1 << QStringList{QStringLiteral("Yes")}
            << QStringList{question(QString())} << 1 << true << QString();
        QTest::newRow("allowed") << 10001 << 200 << 1 << 1 << QStringList() << QStringList() << 0 << true
                                 << QString();
    }
    void pointsCheckBeforeTheDownload() {
        QFETCH(int, modelId);
        QFETCH(int, checkStatus);
        QFETCH(int, flag);
        QFETCH(int, buyFlag);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, boxes);
        QFETCH(int, purchases);
        QFETCH(bool, downloads);
        QFETCH(QString, form);
        ModelPageService::Pay pay;
        pay.checkStatus = checkStatus;
        pay.flag = flag;
        pay.detail = flag == 0 ? QStringLiteral("已下架") : QStringLiteral("积分不足");
        pay.buyFlag = buyFlag;
        pay.buyDetail = QStringLiteral("购买失败");
        m_models.SetPay(modelId, pay);
        BrowseModeSmall_RowItem* row = TileAskingNothing(modelId);
        QVERIFY(row);
        QSignalSpy asked(row, &BrowseModeSmall_RowItemBase::signal_this_clicked);
        QStringList forms;
        connect(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName, this,
                [&forms](QString key, QString argument) { forms << key + QLatin1Char('|') + argument; });
        ModalBoxAnswerer answerer(answers);

        row->slot_this_clicked();
        QVERIFY(WorkerCallsSettled());

        disconnect(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName, this, nullptr);
        QCOMPARE(answerer.boxes, boxes);
        QCOMPARE(PayChecks(service, modelId), 1);
        QCOMPARE(Purchases(service, modelId), purchases);
        QCOMPARE(forms, form.isEmpty() ? QStringList() : QStringList{form});
        QCOMPARE(row->IsDownloading(), downloads);
        QCOMPARE(int(asked.size()), downloads ? 1 : 0);
        if (!downloads)
            return;
        QCOMPARE(asked.at(0).at(0).toInt(), modelId);
        QCOMPARE(asked.at(0).at(1).toString(), m_models.FileUrl(modelId));
        QCOMPARE(row->GetDownloadToolTip(), QStringLiteral("正在下载中..."));
        // A second click while the file is on its way asks nothing.
        row->slot_this_clicked();
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(PayChecks(service, modelId), 1);
        QCOMPARE(int(asked.size()), 1);
    }

    // The points check runs on a worker: with its reply held, the click returns at once, a modal dialog
    // that opens meanwhile and is accepted comes back from exec() while the reply is still held, and a
    // second click asks nothing more; the download starts when the answer comes.
    void heldPointsCheckHoldsNothing() {
        const int modelId = 10001;
        ModelPageService::Pay pay;
        pay.flag = 1;
        m_models.SetPay(modelId, pay);
        BrowseModeSmall_RowItem* row = TileAskingNothing(modelId);
        QVERIFY(row);
        QSignalSpy asked(row, &BrowseModeSmall_RowItemBase::signal_this_clicked);
        service.holdReplies("/design/pay/api/check/model/");
        // No box is meant to show; one that did would be closed and recorded.
        ModalBoxAnswerer answerer;
        QVERIFY(DialogReturnsWhileHeld(
            [&] {
                row->slot_this_clicked();
                row->slot_this_clicked();
            },
            [&] { return service.heldCount() > 0; }));
        QCOMPARE(service.heldCount(), 1);
        QCOMPARE(int(asked.size()), 0);
        QVERIFY(!row->IsDownloading());

        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(answerer.boxes, QStringList());
        QCOMPARE(PayChecks(service, modelId), 1);
        QCOMPARE(int(asked.size()), 1);
        QCOMPARE(asked.at(0).at(0).toInt(), modelId);
        QVERIFY(row->IsDownloading());
        QCOMPARE(row->GetDownloadToolTip(), QStringLiteral("正在下载中..."));
    }

    // A load that ends while a tile's points check is on its way builds the list's tiles again: the click
    // is not lost with its tile. The tile built in its place shows the download; a list that no longer shows
    // the model asks for the file itself.
    void aDownloadClickOutlivesItsTile_data() {
        QTest::addColumn<int>("modelId");
        QTest::addColumn<bool>("listedAgain");
        // Models no other test downloads: these files are fetched for real.
        QTest::newRow("the model listed again") << 10011 << true;
        QTest::newRow("the model listed no more") << 10012 << false;
    }
    void aDownloadClickOutlivesItsTile() {
        QFETCH(int, modelId);
        QFETCH(bool, listedAgain);
        ModelPageService::Pay pay;
        pay.flag = 1;
        m_models.SetPay(modelId, pay);
        LoadPage(20);
        const QPointer<BrowseModeSmall_RowItem> clicked = RowOf(modelId);
        QVERIFY(clicked);
        service.holdReplies("/design/pay/api/check/model/");
        const QByteArray file = QUrl(m_models.FileUrl(modelId)).path().toUtf8();
        ModalBoxAnswerer answerer;
        clicked->slot_this_clicked();
        QTRY_COMPARE(service.heldCount(), 1);

        m_models.SetModelCount(listedAgain ? 20 : 0);
        Manager()->ReloadPageItems(kPage);
        QTRY_VERIFY(!clicked);
        if (listedAgain) {
            // The tile built in its place shows the check under way and takes no second click.
            QTRY_VERIFY(RowOf(modelId));
            const QWidget* preparing = RowOf(modelId)->findChild<QWidget*>(QStringLiteral("downloadPreparing"));
            // (The Generic tile keeps its button bar hidden: the look is on, under it.)
            QVERIFY(preparing && !preparing->isHidden());
            RowOf(modelId)->slot_this_clicked();
            QCoreApplication::processEvents();
        }
        QVERIFY(service.requestsTo(file).isEmpty());

        service.releaseHeld();
        QTRY_COMPARE(service.requestsTo(file).size(), 1);
        QCOMPARE(answerer.boxes, QStringList());
        QCOMPARE(PayChecks(service, modelId), 1);
        QTRY_VERIFY(!Manager()->IsModelFileLoading(modelId, 1));
        // The tile in the clicked one's place followed the download to its end.
        if (listedAgain)
            QTRY_VERIFY(RowOf(modelId) && RowOf(modelId)->GetItem().GetSkpDownloaded());
    }

    // An address that names no model or texture file is reported before the service is asked.
    void brokenFileAddressIsReportedWithoutAsking() {
        LoadPage(1);
        BrowseModeSmall_RowItem* row = LooseRow(Item(10050, QStringLiteral("http://h/a.zip"), 0));
        ModalBoxAnswerer answerer;
        row->slot_this_clicked();
        QCOMPARE(answerer.boxes,
                 QStringList{QStringLiteral(
                     "温馨提示:|该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！")});
        QCOMPARE(PayChecks(service, 10050), 0);
        QVERIFY(!row->IsDownloading());
    }

    // ---- Finished downloads ----

    // The notice of another model changes nothing; the tile's own turns it downloaded or back.
    void finishedNoticeTurnsOnlyItsOwnTile_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("downloaded") << true << QStringLiteral("拖动模型到SketchUp中");
        QTest::newRow("failed") << false << QStringLiteral("下载模型文件");
    }
    void finishedNoticeTurnsOnlyItsOwnTile() {
        QFETCH(bool, ok);
        QFETCH(QString, toolTip);
        LoadPage(1);
        BrowseModeSmall_RowItem* row = RowOf(ModelPageService::kFirstId);
        row->ShowDownloadingState();
        QVERIFY(!row->OnItemFinishedLoading(ModelPageService::kFirstId + 1, true));
        QVERIFY(row->IsDownloading());
        QVERIFY(row->OnItemFinishedLoading(ModelPageService::kFirstId, ok));
        QVERIFY(!row->IsDownloading());
        QCOMPARE(row->GetDownloadToolTip(), toolTip);
        QCOMPARE(row->GetItem().GetSkpDownloaded(), ok ? 1 : 0);
    }

    // ---- A downloaded tile ----

    // A click shows the file in its folder with the dragging hint; a file gone meanwhile turns the tile
    // back to not downloaded.
    void downloadedTileRevealsItsFile_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("file there") << true;
        QTest::newRow("file gone") << false;
    }
    void downloadedTileRevealsItsFile() {
        QFETCH(bool, fileThere);
        LoadPage(1);
        const int id = 10060;
        const QString path = Manager()->GetItemLocalPath(m_models.FileUrl(id));
        QFile::remove(path);
        if (fileThere)
            WriteFile(path, "model");
        BrowseModeSmall_RowItem* row = LooseRow(Item(id, m_models.FileUrl(id), 1));
        QCOMPARE(row->GetDownloadToolTip(), QStringLiteral("拖动模型到SketchUp中"));

        row->slot_this_clicked();

        if (fileThere) {
            QCOMPARE(m_launcher.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(path).absolutePath())});
            QTRY_VERIFY(m_mainWindow->balloons.contains(QStringLiteral(
                "1|Vuzuduzi_温馨提示:|按住鼠标左键并移动，可以直接把模型拖拽进SketchUp使用。")));
            QCOMPARE(row->GetItem().GetSkpDownloaded(), 1);
        } else {
            QVERIFY(m_launcher.urls.isEmpty());
            QCOMPARE(row->GetItem().GetSkpDownloaded(), 0);
            QCOMPARE(row->GetDownloadToolTip(), QStringLiteral("下载模型文件"));
        }
        QVERIFY(!row->IsDownloading());
    }

    // Delete removes the file under the download folder and the downloaded mark; an address that would lead
    // out of the folder removes nothing there, and the tile still forgets the download.
    void deleteRemovesOnlyUnderTheDownloadFolder_data() {
        QTest::addColumn<bool>("outside");
        QTest::newRow("file of the model") << false;
        QTest::newRow("address leading out") << true;
    }
    void deleteRemovesOnlyUnderTheDownloadFolder() {
        QFETCH(bool, outside);
        LoadPage(1);
        const int id = 10061;
        const QString root = QDir::cleanPath(UserSetting_DataDriver::Instance()->GetModelDownloadDir());
        const QString url =
            outside ? service.baseUrl() + QStringLiteral("/static/../../victim.skp") : m_models.FileUrl(id);
        const QString target = outside ? QFileInfo(root).absolutePath() + QStringLiteral("/victim.skp")
                                       : Manager()->GetItemLocalPath(url);
        WriteFile(target, "keep me");
        Cache_DataDriver::Instance()->SetItemLoaded(id, 1);
        BrowseModeSmall_RowItem* row = LooseRow(Item(id, url, 1));

        row->slot_delete_skp_clicked();

        QCOMPARE(QFileInfo::exists(target), outside);
        QVERIFY(!Cache_DataDriver::Instance()->IsSkpLoaded(id));
        QCOMPARE(row->GetItem().GetSkpDownloaded(), 0);
        QCOMPARE(row->GetDownloadToolTip(), QStringLiteral("下载模型文件"));
        QFile::remove(target);
    }

    // Dragging a downloaded tile hands over a copy named after the model and records the use with flag 2;
    // a move shorter than the drag distance starts nothing.
    void dragHandsOverANamedCopyAndRecordsIt_data() {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("dragged");
        QTest::newRow("long move") << 40 << true;
        QTest::newRow("short move") << 1 << false;
    }
    void dragHandsOverANamedCopyAndRecordsIt() {
        QFETCH(int, distance);
        QFETCH(bool, dragged);
        LoadPage(1);
        Drain();
        const int id = 10062;
        const QString path = Manager()->GetItemLocalPath(m_models.FileUrl(id));
        WriteFile(path, "model bytes");
        BrowseModeSmall_RowItem* row = LooseRow(Item(id, m_models.FileUrl(id), 1));
        QList<QUrl> handedOver;
        BrowseModeSmall_RowItemBase::SetDragRunner(
            [&handedOver](QDrag& drag) { handedOver = drag.mimeData()->urls(); });

        const QPointF from(50, 50);
        const QPointF to = from + QPointF(distance, 0);
        QMouseEvent press(QEvent::MouseButtonPress, from, row->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(row, &press);
        const auto moveOnce = [row, &to] {
            QMouseEvent move(QEvent::MouseMove, to, row->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(row, &move);
        };
        // The first move with the button held starts the copy on a worker; the drag comes with the first
        // move that finds it ready.
        moveOnce();
        if (dragged)
            QTRY_VERIFY((moveOnce(), !handedOver.isEmpty()));

        if (!dragged) {
            QVERIFY(handedOver.isEmpty());
            QVERIFY(!Dispatcher()->PendingCodes().contains(301));
            return;
        }
        const QString copy = QFileInfo(path).absolutePath() + QStringLiteral("/模型%1.skp").arg(id);
        QCOMPARE(handedOver, QList<QUrl>{QUrl::fromLocalFile(copy)});
        QFile copied(copy);
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("model bytes"));
        QCOMPARE(Dispatcher()->PendingCodes(), QList<int>{301});
        QCOMPARE(Arg(301, QStringLiteral("id")), QString::number(id));
        QCOMPARE(Arg(301, QStringLiteral("flag")), QStringLiteral("2"));
    }

    // ---- Names and thumbnails ----

    void longNamesAreCut_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("16 characters") << QStringLiteral("一二三四五六七八九十一二三四五六")
                                       << QStringLiteral("一二三四五六七八九十一二三四五六");
        QTest::newRow("17 characters") << QStringLiteral("一二三四五六七八九十一二三四五六七")
                                       << QStringLiteral("一二三四五六七八九十一二三四五...");
    }
    void longNamesAreCut() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        LoadPage(1);
        ShowItemDataModel item = Item(10070, m_models.FileUrl(10070), 0);
        item.SetName(name);
        BrowseModeSmall_RowItem* row = LooseRow(item);
        auto* label = row->findChild<QLabel*>(QStringLiteral("nameLabel"));
        QCOMPARE(label->text(), shown);
        QCOMPARE(label->toolTip(), name);
    }

    // A name that is markup shows as text, on the tile and in its tool tip.
    void markupNamesShowAsText() {
        LoadPage(1);
        ShowItemDataModel item = Item(10071, m_models.FileUrl(10071), 0);
        item.SetName(MarkupCheck::Hostile());
        BrowseModeSmall_RowItem* row = LooseRow(item);
        auto* label = row->findChild<QLabel*>(QStringLiteral("nameLabel"));
        QCOMPARE(label->text(), MarkupCheck::Hostile());
        QCOMPARE(MarkupCheck::ShownAsMarkup(row), QStringList());
        QCOMPARE(QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText(), MarkupCheck::Hostile());
    }

    // A tile shows its thumbnail as soon as the picture loader announces it, without a tick of its poll; the
    // poll still finds a file that appears without an announcement, and gives up after its tick limit.
    void thumbnailAnnouncedPolledOrNever_data() {
        QTest::addColumn<QString>("arrival");
        QTest::newRow("announced by the loader") << QStringLiteral("announced");
        QTest::newRow("file appears unannounced") << QStringLiteral("unannounced");
        QTest::newRow("picture never comes") << QStringLiteral("never");
    }
    void thumbnailAnnouncedPolledOrNever() {
        QFETCH(QString, arrival);
        m_models.SetThumbsServed(arrival == QLatin1String("announced"));
        BrowseModeSmall_RowItemBase::SetThumbPollLimit(2);
        WidgetTime::SetManualTicks(true);
        const QString picture = Manager()->GetPicLocalPath(m_models.ThumbUrl(ModelPageService::kFirstId));
        QFile::remove(picture);
        LoadPage(1);
        BrowseModeSmall_RowItem* row = RowOf(ModelPageService::kFirstId);
        if (arrival == QLatin1String("announced")) {
            QTRY_VERIFY(row->IsThumbShown());
            QCOMPARE(row->GetPollTicks(), 0);
            QVERIFY(!row->IsPolling());
            return;
        }
        QVERIFY(row->IsPolling());
        QVERIFY(!row->IsThumbShown());
        // The loader has tried and failed: nothing will announce the picture.
        QTRY_VERIFY(
            !service.requestsTo(ModelPageService::ThumbPath(ModelPageService::kFirstId).toUtf8()).isEmpty());
        QTRY_VERIFY(!SkItem_DataDriver::Instance()->IsPicLoaderBusy());
        if (arrival == QLatin1String("unannounced")) {
            QImage(200, 160, QImage::Format_RGB32).save(picture, "PNG");
            WidgetTime::Tick(row);
            QTRY_VERIFY(row->IsThumbShown());
            QVERIFY(!row->IsPolling());
            QCOMPARE(row->GetPollTicks(), 0);
            return;
        }
        for (int tick = 0; tick < 3; ++tick)
            WidgetTime::Tick(row);
        QVERIFY(!row->IsPolling());
        QVERIFY(!row->IsThumbShown());
        QCOMPARE(row->GetPollTicks(), 3);
    }

    // The tiles follow their page's data at once: the list's 500 ms tick is not waited for.
    void tilesFollowTheirDataWithoutATick() {
        DropPage();
        WidgetTime::SetManualTicks(true);
        NewPage();
        LoadPage(25);
        QCOMPARE(Table()->GetRowCount(), IF_BrowseModeSmall_ViewTable::kRowStep);
    }
};

QTEST_MAIN(TestModelList)
#include "tst_modellist.moc"
