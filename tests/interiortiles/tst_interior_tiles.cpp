#include "Cache_DataDriver.h"
#include "CacheItemState.h"
#include "Clickable_QLabel.h"
#include "DispatcherTestSupport.h"
#include "IF_WidgetMaker.h"
#include "IF_Ui_BrowseFrame.h"
#include "IntBrowseModeSmall.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "IntBrowseModeSmall_RowItem_PriceShow.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "InteriorServiceTest.h"
#include "ModalBoxAnswerer.h"
#include "My_button.h"
#include "RegisterBrowseMakers.h"
#include "RegisterInteriorMakers.h"
#include "RowStatePath.h"
#include "SolidPng.h"
#include "TestFiles.h"
#include "UI_DataFilter.h"
#include "UiCollectionOpenEditButton_ListMenu.h"
#include "UiCollectionOpenEditButton_RowItem.h"
#include "UserSetting_DataDriver.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloader.h"
#include "UtilityLoopDownloaderRole.h"
#include "WorkerCallsSettled.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"

#include <json/value.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

constexpr int kOtherUser = 2;

QString PriceQuestion(const QString& price) {
    return QStringLiteral("温馨提示:|下载该模型需花费%1积分(不会重复扣除)，是否继续?").arg(price);
}

// A page of the Interior edition as the shell builds it: the Interior browse frame of its id, made by name.
class BrowsePage : public IF_MainPageModelBrowse {
public:
    BrowsePage(QWidget* parent, int pageId) : IF_MainPageModelBrowse(parent, pageId) {
        frame = qobject_cast<IF_Ui_BrowseFrame*>(
            IF_WidgetMaker::MakePart(QStringLiteral("Int_Ui_BrowseFrame"), this, pageId));
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame, 0, 0);
    }
    IF_BrowseView* GetBrowseView() override { return frame->GetBrowseView(); }
    IF_SelectPagesBar* GetPager() override { return frame->GetPager(); }
    IF_Ui_FilterBar* GetFilterBar() override { return frame->GetFilterBar(); }
    IF_Ui_BrowseFrame* frame = nullptr;
};

} // namespace

// The Interior model tile: its look over the model's state, the download it asks the service for, the owner's
// actions on the uploads page, the file it deletes on the downloads page, its collect button and its
// thumbnail; the options list and counters it is built from; and the Interior list that holds it.
class TestInteriorTiles : public InteriorServiceTest {
    Q_OBJECT

    QPointer<QWidget> m_container;
    IntBrowseModeSmall* m_list = nullptr;
    QString m_downloads; // the download folder, inside HOME
    QSet<QByteArray> m_heldThumbs; // thumbnail paths the service does not answer

    QString Address(const QString& path) const { return service.baseUrl() + path; }
    QString ThumbUrl(int id) const { return Address(QStringLiteral("/static/t/%1.png").arg(id)); }
    QString SkpUrl(int id) const { return Address(QStringLiteral("/static/m/%1.skp").arg(id)); }

    // A model of the service, owned by the user, with the record the service lists.
    ShowItemDataModel Item(int id, int price, int owner = kUserId, int complete = -1, int audit = -1) {
        QJsonObject record{{QStringLiteral("name"), QStringLiteral("模型%1").arg(id)},
                           {QStringLiteral("thumb200"), ThumbUrl(id)},
                           {QStringLiteral("skp_model"), SkpUrl(id)},
                           {QStringLiteral("bonus_points"), price}};
        InteriorServiceRole::SetReviewState(record, complete, audit);
        interior.AddModel({id, owner, price, QString(), record});
        ShowItemDataModel item;
        item.SetId(id);
        item.SetType(1);
        item.SetName(QStringLiteral("模型%1").arg(id));
        item.SetThumbUrl(ThumbUrl(id));
        item.SetSkpFile(SkpUrl(id));
        item.SetPrice(price);
        Json::Value json(Json::objectValue);
        if (complete >= 0)
            json["is_complate"] = complete != 0;
        if (audit >= 0)
            json["audit_status"] = audit;
        item.SetJson(json);
        return item;
    }

    IntBrowseModeSmall_RowItem* Tile(int pageId, const ShowItemDataModel& item) {
        auto* tile = new IntBrowseModeSmall_RowItem(m_list->GetViewTable(), pageId, true);
        tile->setParent(m_container);
        tile->move(0, 300);
        tile->SetItemData(0, item);
        tile->show();
        return tile;
    }

    template <typename T = QWidget> static T* Child(QWidget* parent, const char* name) {
        T* child = parent->findChild<T*>(QString::fromLatin1(name));
        Q_ASSERT(child);
        return child;
    }

    static void Click(QWidget* widget, QPoint at = QPoint(5, 5)) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }
    // The action button: "下载", or "删除" on page 711.
    // Clicks the tile's download action and waits for what its points check answers.
    static void ClickAction(IntBrowseModeSmall_RowItem* tile) {
        Click(Child(tile, "actionButton")->findChild<QWidget*>(QStringLiteral("counterCaption")));
        QVERIFY(WorkerCallsSettled());
    }
    static void Hover(QWidget* widget) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(widget, &enter);
    }

    // The pictures the shared downloader asked the service for, in order: "t<model>" for thumbnails,
    // "c<n>" for covers.
    QStringList PictureRequests() const {
        QStringList asked;
        for (const TestService::Request& r : service.requests()) {
            const QString path = QString::fromUtf8(r.path);
            if (path.startsWith(QLatin1String("/static/t/")) || path.startsWith(QLatin1String("/static/c/")))
                asked << path.mid(8, 1) + QFileInfo(path).baseName();
        }
        return asked;
    }

    // Requests for the list of the user's own models (page 709).
    int MyModelListRequests() const {
        int n = 0;
        for (const TestService::Request& r : service.requests())
            n += r.path.contains("page/mine");
        return n;
    }

    // Page 709 in a stack beside another widget, so that switching the stack takes the page out of view.
    struct StackedPage {
        QStackedWidget* stack;
        BrowsePage* page;
        QWidget* other;
        IF_BrowseModeSmall_ViewTable* table;
    };
    StackedPage MakeStackedPage() {
        auto* stack = new QStackedWidget(m_container);
        stack->setGeometry(0, 0, 800, 600);
        auto* page = new BrowsePage(stack, 709);
        auto* other = new QWidget(stack);
        stack->addWidget(page);
        stack->addWidget(other);
        stack->show();
        return {stack, page, other, dynamic_cast<IntBrowseModeSmall*>(page->GetBrowseView())->GetViewTable()};
    }

    int RequestsTo(const QString& path) const { return int(service.requestsTo(path.toUtf8()).size()); }
    int PayChecks(int id) const { return RequestsTo(QStringLiteral("/design/pay/api/check/model/%1").arg(id)); }
    int Purchases(int id) const { return RequestsTo(QStringLiteral("/design/pay/api/buy/model/%1").arg(id)); }
    int FileRequests(int id) const { return RequestsTo(QStringLiteral("/static/m/%1.skp").arg(id)); }

    // As a finished download marks its model.
    void MarkDownloaded(int id) {
        CacheItemState state;
        state.SetId(id);
        Cache_DataDriver::Instance()->PutItem(state);
        Cache_DataDriver::Instance()->SetItemLoaded(id, 1);
        QVERIFY(Cache_DataDriver::Instance()->IsSkpLoaded(id));
    }

private slots:
    void initTestCase() {
        QVERIFY(SetUpInterior());
        RegisterBrowseMakers();
        RegisterInteriorMakers();
        m_downloads = QDir::home().filePath(QStringLiteral("store/dl"));
        QVERIFY(QDir().mkpath(m_downloads));
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(m_downloads + QLatin1Char('/'));
        service.setPrefixHandler("/static/t/", [this](const TestService::Request& r) {
            TestService::Reply reply = TestService::Reply::raw(SolidPng(Qt::darkCyan, 200), "image/png");
            reply.never = m_heldThumbs.contains(r.path);
            return reply;
        });
        service.setPrefixHandler("/static/c/", [](const TestService::Request&) {
            return TestService::Reply::raw(SolidPng(Qt::darkYellow, 200), "image/png");
        });
        service.setPrefixHandler("/static/m/", [](const TestService::Request& r) {
            TestService::Reply reply = TestService::Reply::raw("model " + r.path, "application/octet-stream");
            // One model downloads slowly, so that a second click finds it running.
            if (r.path.endsWith("/30700.skp"))
                reply.delayMs = 3000;
            return reply;
        });
    }

    void init() {
        ResetInterior(100);
        m_heldThumbs.clear();
        m_container = new QWidget;
        m_container->resize(600, 600);
        m_list = new IntBrowseModeSmall(m_container, 701);
        m_list->setGeometry(0, 0, 600, 280);
        m_container->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_container, StateWaitMs()));
        mainWindow->balloons.clear();
        DispatcherTest::Drain();
        service.clearRequests();
    }

    void cleanup() {
        service.releaseHeld();
        Manager()->ClearPages();
        delete m_container.data();
        DispatcherTest::Drain();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- The download ----

    // The points check decides whether the file is asked for: refused, too few points (offering the trade
    // centre) and a failed check stop with their message; a price is asked for (an empty number when the
    // tile knows no price) and bought on Yes, never on Cancel.
    void downloadAsksThePointsCheckFirst_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("price");      // the service's price
        QTest::addColumn<int>("shownPrice"); // the tile's
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("checkStatus"); // HTTP status of the check
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("purchases");
        QTest::addColumn<bool>("downloads");
        QTest::addColumn<QString>("form"); // front-level form opened, "key|argument"

        const QString tooFew = QStringLiteral("错误提示:|您的积分不足，下载该模型需要50积分。");
        QTest::newRow("1 free") << 30001 << 0 << 0 << 100 << QString() << 200 << QStringList()
                                << QStringList() << 0 << true << QString();
        QTest::newRow("2 Yes buys, then downloads")
            << 30002 << 15 << 15 << 100 << QString() << 200 << QStringList{QStringLiteral("Yes")}
            << QStringList{PriceQuestion(QStringLiteral("15"))} << 1 << true << QString();
        QTest::newRow("2 Cancel buys nothing")
            << 30003 << 15 << 15 << 100 << QString() << 200 << QStringList{QStringLiteral("Cancel")}
            << QStringList{PriceQuestion(QStringLiteral("15"))} << 0 << false << QString();
        QTest::newRow("2 without a price on the tile")
            << 30004 << 15 << 0 << 100 << QString() << 200 << QStringList{QStringLiteral("Cancel")}
            << QStringList{PriceQuestion(QString())} << 0 << false << QString();
        QTest::newRow("3 goes to the trade centre")
            << 30005 << 50 << 50 << 10 << QString() << 200 << QStringList{QStringLiteral("去充值中心")}
            << QStringList{tooFew} << 0 << false << QStringLiteral("PopupTraderCenter|pay/buy/points");
        QTest::newRow("3 understood") << 30006 << 50 << 50 << 10 << QString() << 200
                                      << QStringList{QStringLiteral("知道了")} << QStringList{tooFew} << 0
                                      << false << QString();
        QTest::newRow("0 shows the refusal")
            << 30007 << 0 << 0 << 100 << QStringLiteral("该模型已下架") << 200 << QStringList()
            << QStringList{QStringLiteral("错误提示:|该模型已下架")} << 0 << false << QString();
        QTest::newRow("failed check") << 30008 << 0 << 0 << 100 << QString() << 500 << QStringList()
                                      << QStringList{QStringLiteral("错误提示:|下载信息获取失败，请重试。")}
                                      << 0 << false << QString();
    }
    void downloadAsksThePointsCheckFirst() {
        QFETCH(int, id);
        QFETCH(int, price);
        QFETCH(int, shownPrice);
        QFETCH(int, points);
        QFETCH(QString, refusal);
        QFETCH(int, checkStatus);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, boxes);
        QFETCH(int, purchases);
        QFETCH(bool, downloads);
        QFETCH(QString, form);
        ResetInterior(points);
        ShowItemDataModel item = Item(id, price, kOtherUser);
        if (!refusal.isEmpty())
            interior.AddModel({id, kOtherUser, price, refusal, QJsonObject()});
        item.SetPrice(shownPrice);
        const QByteArray checkPath = QStringLiteral("/design/pay/api/check/model/%1").arg(id).toUtf8();
        if (checkStatus != 200)
            service.setReply(checkPath, TestService::Reply::json("{}", checkStatus));
        IntBrowseModeSmall_RowItem* tile = Tile(701, item);
        QSignalSpy forms(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);

        ModalBoxAnswerer answerer(answers);
        ClickAction(tile);

        QCOMPARE(answerer.boxes, boxes);
        QCOMPARE(PayChecks(id), 1);
        QCOMPARE(Purchases(id), purchases);
        QCOMPARE(Manager()->IsModelFileLoading(id, 1), downloads);
        if (downloads)
            QTRY_COMPARE(FileRequests(id), 1);
        else
            QCOMPARE(FileRequests(id), 0);
        QStringList opened;
        for (const QList<QVariant>& call : forms)
            opened << call.at(0).toString() + QLatin1Char('|') + call.at(1).toString();
        QCOMPARE(opened, form.isEmpty() ? QStringList() : QStringList{form});
    }

    // Stops before the service: a downloaded model says so, a running download ignores the click, and a
    // file that is no model shows the data fault.
    void downloadStopsBeforeTheCheck() {
        ShowItemDataModel loaded = Item(30601, 0);
        MarkDownloaded(30601);
        {
            ModalBoxAnswerer answerer({QStringLiteral("Ok")});
            ClickAction(Tile(701, loaded));
            QCOMPARE(answerer.boxes, QStringList{QStringLiteral("温馨提示:|该模型已下载")});
        }
        QCOMPARE(PayChecks(30601), 0);

        // The slow model's file is still on its way at the second click.
        IntBrowseModeSmall_RowItem* running = Tile(701, Item(30700, 0));
        {
            ModalBoxAnswerer answerer;
            ClickAction(running);
            QVERIFY(Manager()->IsModelFileLoading(30700, 1));
            ClickAction(running);
            QCOMPARE(answerer.boxes, QStringList());
        }
        QCOMPARE(PayChecks(30700), 1);

        ShowItemDataModel broken = Item(30602, 0);
        broken.SetSkpFile(Address(QStringLiteral("/static/m/30602.zip")));
        {
            ModalBoxAnswerer answerer({QStringLiteral("Ok")});
            ClickAction(Tile(701, broken));
            QCOMPARE(answerer.boxes,
                     QStringList{QStringLiteral(
                         "温馨提示:|该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！")});
        }
        QCOMPARE(PayChecks(30602), 0);
    }

    // ---- The pages of the user's own models ----

    // The mask over "is_complate" and "audit_status" on 709 and 714, with the "编辑" link on both whatever
    // the mask; other pages show neither.
    void ownModelsShowTheirReviewState_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("complete"); // -1: not sent
        QTest::addColumn<int>("audit");    // -1: not sent
        QTest::addColumn<QString>("mask"); // empty: none
        QTest::newRow("709 complete, passed") << 709 << 1 << 1 << QString();
        QTest::newRow("709 neither member") << 709 << -1 << -1 << QString();
        QTest::newRow("709 incomplete, passed") << 709 << 0 << 1 << QStringLiteral("请完善模型信息");
        QTest::newRow("709 incomplete, refused") << 709 << 0 << 2 << QStringLiteral("请完善模型信息");
        QTest::newRow("709 waiting") << 709 << 1 << 0 << QStringLiteral("待审核");
        QTest::newRow("709 refused") << 709 << 1 << 2 << QStringLiteral("审核未通过");
        QTest::newRow("709 only the audit, refused") << 709 << -1 << 2 << QStringLiteral("审核未通过");
        QTest::newRow("714 incomplete") << 714 << 0 << 0 << QStringLiteral("请完善模型信息");
        QTest::newRow("714 waiting") << 714 << -1 << 0 << QStringLiteral("待审核");
        QTest::newRow("714 passed") << 714 << 1 << 1 << QString();
        QTest::newRow("701 is no page of one's own") << 701 << 0 << 0 << QString();
    }
    void ownModelsShowTheirReviewState() {
        QFETCH(int, page);
        QFETCH(int, complete);
        QFETCH(int, audit);
        QFETCH(QString, mask);
        IntBrowseModeSmall_RowItem* tile = Tile(page, Item(31001, 0, kUserId, complete, audit));
        // A tile that never shows the mask may have none.
        auto* maskLabel = tile->findChild<QLabel*>(QStringLiteral("maskLabel"));
        const bool masked = maskLabel && maskLabel->isVisible();
        QCOMPARE(masked, !mask.isEmpty());
        if (!mask.isEmpty())
            QCOMPARE(maskLabel->text(), mask);
        const bool ownPage = page == 709 || page == 714;
        auto* edit = tile->findChild<Clickable_QLabel*>(QStringLiteral("editLink"));
        QCOMPARE(edit != nullptr, ownPage);
        if (!ownPage)
            return;
        QVERIFY(edit->isVisible());
        // The mask and the link both complete the model.
        QSignalSpy forms(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);
        Click(edit);
        if (masked)
            Click(maskLabel, QPoint(90, 120));
        QCOMPARE(forms.size(), masked ? 2 : 1);
        for (const QList<QVariant>& call : forms)
            QCOMPARE(call, (QList<QVariant>{QStringLiteral("PopupCompleteModels"), QStringLiteral("31001")}));
    }

    // The hover opener of the owner's options is on the uploads page only.
    void ownerOptionsOnTheUploadsPageOnly_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("opener");
        QTest::newRow("709") << 709 << true;
        QTest::newRow("714") << 714 << false;
        QTest::newRow("701") << 701 << false;
    }
    void ownerOptionsOnTheUploadsPageOnly() {
        QFETCH(int, page);
        QFETCH(bool, opener);
        IntBrowseModeSmall_RowItem* tile = Tile(page, Item(31101, 0));
        Hover(tile);
        auto* button = tile->findChild<My_button*>(QStringLiteral("openEditButton"));
        QCOMPARE(button != nullptr, opener);
        if (!opener)
            return;
        QVERIFY(button->isVisible());
        QCOMPARE(button->geometry(), QRect(13, 8, 19, 19));
        Click(button);
        auto* list = tile->findChild<UiCollectionOpenEditButton_ListMenu*>();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->geometry(), QRect(13, 25, 113, 83));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(tile, &leave);
        QVERIFY(button->isHidden());
        QVERIFY(list->isHidden());

        // "编辑" opens the model's editor.
        QSignalSpy forms(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);
        Hover(tile);
        Click(button);
        Click(Child(list, "option1"));
        QCOMPARE(forms.size(), 1);
        QCOMPARE(forms.first(),
                 (QList<QVariant>{QStringLiteral("PopupModelUpdateEditor"), QStringLiteral("31101")}));
    }

    // "删除" deletes the model at the service and shows the uploads page again; the service's refusal of
    // another user's model is told, and the page is not refreshed as if it were gone.
    void ownerDeleteFollowsTheService_data() {
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("own model") << int(kUserId) << true;
        QTest::newRow("another user's model") << kOtherUser << false;
    }
    void ownerDeleteFollowsTheService() {
        QFETCH(int, owner);
        QFETCH(bool, deleted);
        IntBrowseModeSmall_RowItem* tile = Tile(709, Item(31201, 0, owner));
        QPointer<IntBrowseModeSmall_RowItem> kept(tile);
        QSignalSpy refreshed(Manager(), &UiDriverManager::Signal_Refresh_MainPage);
        Hover(tile);
        Click(Child(tile, "openEditButton"));
        Click(Child(tile, "option2"));
        QTRY_COMPARE(RequestsTo(QStringLiteral("/design//model/api/31201")), 1);
        QCOMPARE(service.requestsTo("/design//model/api/31201").first().method, QByteArray("DELETE"));
        if (deleted) {
            QTRY_COMPARE(refreshed.size(), 1);
            QCOMPARE(refreshed.first().first().toInt(), 708);
            QVERIFY(!interior.HasModel(31201));
            QCOMPARE(mainWindow->balloons, QStringList{QStringLiteral("2|Vuzuduzi_温馨提示:|删除成功!")});
        } else {
            QTRY_COMPARE(mainWindow->balloons.size(), 1);
            QVERIFY(mainWindow->balloons.first().endsWith(QStringLiteral("模型删除失败，请稍后重试。")));
            QCOMPARE(refreshed.size(), 0);
            QVERIFY(interior.HasModel(31201));
            QVERIFY(kept);
        }
    }

    // ---- The downloads page ----

    // On 711 the action button reads "删除" and removes the downloaded file: the mark goes and the list loads
    // again, also when the file was already gone. A file that cannot be removed keeps the mark and is told.
    void downloadsPageDeletesTheFile_data() {
        QTest::addColumn<QString>("onDisk"); // "file", "none" or "folder" (cannot be removed as a file)
        QTest::addColumn<bool>("removed");
        QTest::newRow("the downloaded file") << "file" << true;
        QTest::newRow("already gone") << "none" << true;
        QTest::newRow("cannot be removed") << "folder" << false;
    }
    void downloadsPageDeletesTheFile() {
        QFETCH(QString, onDisk);
        QFETCH(bool, removed);
        ShowItemDataModel item = Item(31301, 0);
        const QString path = Manager()->GetItemLocalPath(item.GetSkpFile());
        QVERIFY(path.startsWith(m_downloads));
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (onDisk == QLatin1String("file"))
            QVERIFY(WriteFile(path, "model"));
        else if (onDisk == QLatin1String("folder"))
            QVERIFY(WriteFile(path + QStringLiteral("/inside.txt"), "x"));
        MarkDownloaded(31301);
        IntBrowseModeSmall_RowItem* tile = Tile(711, item);
        QCOMPARE(Child<QLabel>(Child(tile, "actionButton"), "counterCaption")->text(), QStringLiteral("删除"));
        QSignalSpy reloads(tile, &IntBrowseModeSmall_RowItem::signal_remove_load);

        ClickAction(tile);

        QCOMPARE(Cache_DataDriver::Instance()->IsSkpLoaded(31301), !removed);
        QCOMPARE(reloads.size(), removed ? 1 : 0);
        if (removed) {
            QCOMPARE(reloads.first().first().toInt(), 31301);
            QVERIFY(!QFileInfo::exists(path));
            QCOMPARE(mainWindow->balloons, QStringList());
        } else {
            QVERIFY(QFileInfo(path).isDir());
            QTRY_COMPARE(mainWindow->balloons.size(), 1);
            QVERIFY(mainWindow->balloons.first().endsWith(
                QStringLiteral("模型文件删除失败，请关闭正在使用它的程序后重试。")));
        }
        QDir(path).removeRecursively();
    }

    // An address that leads out of the download folder names no local file: the delete touches nothing
    // outside the folder, wherever the address points.
    void downloadsPageNeverDeletesOutsideItsFolder() {
        ShowItemDataModel item = Item(31302, 0);
        item.SetSkpFile(Address(QStringLiteral("/static/m/../../../../victim.skp")));
        QCOMPARE(Manager()->GetItemLocalPath(item.GetSkpFile()), QString());
        const QStringList victims{QDir::home().filePath(QStringLiteral("victim.skp")),
                                  QDir::home().filePath(QStringLiteral("store/victim.skp"))};
        for (const QString& victim : victims)
            QVERIFY(WriteFile(victim, "not the client's"));
        MarkDownloaded(31302);
        ClickAction(Tile(711, item));
        for (const QString& victim : victims)
            QVERIFY2(QFileInfo::exists(victim), qPrintable(victim));
    }

    void otherPagesDownload() {
        IntBrowseModeSmall_RowItem* tile = Tile(709, Item(31401, 0));
        QCOMPARE(Child<QLabel>(Child(tile, "actionButton"), "counterCaption")->text(), QStringLiteral("下载"));
    }

    // ---- Collecting ----

    // Two tiles wait for their collect at once: each success toggles its own tile only, and a tile stops
    // listening once its own success came.
    void eachTileTakesItsOwnCollectSuccess() {
        IntBrowseModeSmall_RowItem* first = Tile(701, Item(31501, 0));
        IntBrowseModeSmall_RowItem* second = Tile(701, Item(31502, 0));
        auto* firstButton = Child<IntPageCollectionsIndex_NumberDisplay>(first, "collectButton");
        auto* secondButton = Child<IntPageCollectionsIndex_NumberDisplay>(second, "collectButton");
        QSignalSpy asked(first, &BrowseModeSmall_RowItemBase::signal_btn_add_to_collections_clicked);
        Click(firstButton->findChild<QWidget*>(QStringLiteral("counterCaption")));
        Click(secondButton->findChild<QWidget*>(QStringLiteral("counterCaption")));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toInt(), 31501);

        emit Manager()->signal_collect_a_object(31501);
        QVERIFY(firstButton->IsChecked());
        QVERIFY(!secondButton->IsChecked());
        emit Manager()->signal_collect_a_object(31502);
        QVERIFY(firstButton->IsChecked());
        QVERIFY(secondButton->IsChecked());
        // Both stopped listening: a later success of the same models changes nothing.
        emit Manager()->signal_collect_a_object(31501);
        emit Manager()->signal_collect_a_object(31502);
        QVERIFY(firstButton->IsChecked());
        QVERIFY(secondButton->IsChecked());
    }

    void collectedModelStartsChecked() {
        Cache_DataDriver::Instance()->AddCollectedObject(11, 31601);
        IntBrowseModeSmall_RowItem* tile = Tile(701, Item(31601, 0));
        QVERIFY(tile->IsCollected());
        QCOMPARE(Child<IntPageCollectionsIndex_NumberDisplay>(tile, "collectButton")->GetIconState(), 1);
        QCOMPARE(Child<IntPageCollectionsIndex_NumberDisplay>(Tile(701, Item(31602, 0)), "collectButton")
                     ->GetIconState(),
                 2);
    }

    // ---- The card ----

    // The price strip shows whole points beside the sign and hides for a free model; a long name is cut to
    // 22 columns with the whole name as the tool tip.
    void cardShowsPriceAndName_data() {
        QTest::addColumn<int>("price");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("free") << 0 << QStringLiteral("沙发") << QStringLiteral("沙发");
        QTest::newRow("15 points, long name")
            << 15 << QStringLiteral("北欧风格客厅组合沙发茶几十二件") << QStringLiteral("北欧风格客厅组合沙发茶...");
    }
    void cardShowsPriceAndName() {
        QFETCH(int, price);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        ShowItemDataModel item = Item(31701, price);
        item.SetName(name);
        IntBrowseModeSmall_RowItem* tile = Tile(701, item);
        // A free model's tile may have no strip at all.
        auto* strip = tile->findChild<IntBrowseModeSmall_RowItem_PriceShow*>(QStringLiteral("priceStrip"));
        QCOMPARE(strip && strip->isVisible(), price > 0);
        if (price > 0)
            QCOMPARE(strip->GetPriceText(), QStringLiteral("15"));
        auto* label = Child<QLabel>(tile, "nameLabel");
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), shown);
        QCOMPARE(label->toolTip(), name);
    }

    // A click anywhere on the card asks for the model's detail popup.
    void cardClickOpensTheDetail() {
        IntBrowseModeSmall_RowItem* tile = Tile(701, Item(31801, 0));
        QList<int> opened;
        connect(tile, &BrowseModeSmall_RowItemBase::signal_item_clicked, this,
                [&opened](ShowItemDataModel item) { opened << item.GetId(); });
        Click(Child(tile, "thumbLabel"), QPoint(90, 90));
        Click(Child(tile, "nameLabel"), QPoint(5, 5));
        QCOMPARE(opened, (QList<int>{31801, 31801}));
    }

    // ---- Thumbnails ----

    // A thumbnail already in "Images/" is shown without asking the service; a missing one is queued and
    // shown when the downloader names its own file (and not another's).
    void thumbnailComesFromTheImagesFolderOrTheDownloader() {
        ShowItemDataModel cached = Item(31901, 0);
        const QString cachedPath = Manager()->GetPicLocalPath(cached.GetThumbUrl());
        QVERIFY(cachedPath.startsWith(QDir::home().path()));
        QVERIFY(WriteFile(cachedPath, SolidPng(Qt::red, 200)));
        IntBrowseModeSmall_RowItem* tile = Tile(701, cached);
        QTRY_VERIFY(!Child<QLabel>(tile, "thumbLabel")->pixmap().isNull());
        QCOMPARE(Child<QLabel>(tile, "thumbLabel")->pixmap().size(), QSize(181, 181));
        QCOMPARE(RequestsTo(QStringLiteral("/static/t/31901.png")), 0);

        // Served by the service: queued at the shared downloader and shown once there.
        IntBrowseModeSmall_RowItem* fetched = Tile(701, Item(31902, 0));
        QTRY_COMPARE(RequestsTo(QStringLiteral("/static/t/31902.png")), 1);
        QTRY_VERIFY(!Child<QLabel>(fetched, "thumbLabel")->pixmap().isNull());
        QVERIFY(QFileInfo::exists(fetched->GetThumbPath()));

        // Held back: only the announcement of its own file shows it.
        m_heldThumbs.insert("/static/t/31903.png");
        IntBrowseModeSmall_RowItem* waiting = Tile(701, Item(31903, 0));
        QTRY_COMPARE(RequestsTo(QStringLiteral("/static/t/31903.png")), 1);
        QVERIFY(WriteFile(waiting->GetThumbPath(), SolidPng(Qt::blue, 200)));
        QObject* notifier = UtilityDownloadManager::Instance()->GetLoopDownloader()->Notifier();
        QMetaObject::invokeMethod(notifier, "Signal_one_pic_download_finished", Q_ARG(QString, cachedPath));
        QTest::qWait(200);
        QVERIFY(Child<QLabel>(waiting, "thumbLabel")->pixmap().isNull());
        QMetaObject::invokeMethod(notifier, "Signal_one_pic_download_finished",
                                  Q_ARG(QString, waiting->GetThumbPath()));
        QTRY_VERIFY(!Child<QLabel>(waiting, "thumbLabel")->pixmap().isNull());
    }

    // An address that leads out of the picture folder shows no picture, asks for nothing and writes nothing;
    // a model without addresses shows the default picture.
    void thumbnailAddressOutsideTheFolderIsRefused() {
        ShowItemDataModel evil = Item(32001, 0);
        evil.SetThumbUrl(Address(QStringLiteral("/static/t/../../../../../evil.png")));
        IntBrowseModeSmall_RowItem* tile = Tile(701, evil);
        QCOMPARE(tile->GetThumbPath(), QString());
        QTest::qWait(300);
        QVERIFY(Child<QLabel>(tile, "thumbLabel")->pixmap().isNull());
        for (const TestService::Request& r : service.requests())
            QVERIFY2(!r.path.contains("evil"), r.path.constData());
        QDirIterator files(QDir::home().path(), {QStringLiteral("evil.png")}, QDir::Files,
                           QDirIterator::Subdirectories);
        QVERIFY(!files.hasNext());

        ShowItemDataModel bare = Item(32002, 0);
        bare.SetThumbUrl(QString());
        bare.SetBigThumbUrl(QString());
        QVERIFY(!Child<QLabel>(Tile(701, bare), "thumbLabel")->pixmap().isNull());
    }

    // ---- The options list and the counter ----

    // A click on "删除" hides the list and sends 2 once; rows come in id order whatever order the entries
    // were filled in; the pointer lights a row up.
    void optionsList() {
        UiCollectionOpenEditButton_ListMenu::Entries entries;
        entries.insert(2, {QStringLiteral(":images/kiv_interior/main/item/btn_delete.png"), QStringLiteral("删除")});
        entries.insert(1, {QStringLiteral(":images/kiv_interior/main/item/btn_edit.png"), QStringLiteral("编辑")});
        auto* list = new UiCollectionOpenEditButton_ListMenu(m_container, entries);
        list->show();
        const QList<UiCollectionOpenEditButton_RowItem*> rows = list->findChildren<UiCollectionOpenEditButton_RowItem*>();
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows.at(0)->y() < rows.at(1)->y());
        QCOMPARE(rows.at(0)->GetText(), QStringLiteral("编辑"));
        QCOMPARE(rows.at(1)->GetText(), QStringLiteral("删除"));

        UiCollectionOpenEditButton_RowItem* remove = rows.at(1);
        Hover(remove);
        QCOMPARE(remove->GetIconState(), 2);
        QVERIFY(remove->findChild<QLabel*>(QStringLiteral("optionText"))->styleSheet().contains(
            QStringLiteral("rgb(255,255,255)")));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(remove, &leave);
        QCOMPARE(remove->GetIconState(), 1);
        QVERIFY(remove->findChild<QLabel*>(QStringLiteral("optionText"))->styleSheet().contains(
            QStringLiteral("rgb(174,178,183)")));

        QSignalSpy chosen(list, &UiCollectionOpenEditButton_ListMenu::signal_btn_clicked);
        Click(remove, QPoint(8, 15)); // on the icon
        QVERIFY(list->isHidden());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toInt(), 2);
    }

    // Toggling flips the icon and moves the number, never below 0.
    void counterToggles() {
        IntPageCollectionsIndex_NumberDisplay counter(m_container, QStringLiteral(":/images/kiv_interior/main/ic_collect.png"),
                                                      QStringLiteral("收藏"));
        QCOMPARE(counter.GetIconState(), 2);
        counter.SetNumber(3);
        counter.Toggle();
        QVERIFY(counter.IsChecked());
        QCOMPARE(counter.GetIconState(), 1);
        QCOMPARE(counter.GetNumber(), 4);
        counter.Toggle();
        QCOMPARE(counter.GetIconState(), 2);
        QCOMPARE(counter.GetNumber(), 3);

        counter.SetChecked(true);
        counter.SetNumber(0);
        counter.Toggle();
        QVERIFY(!counter.IsChecked());
        QCOMPARE(counter.GetNumber(), 0);
    }

    // ---- The list ----

    // The Interior frame gets the Interior list by name; a page of the user's uploads shows as Interior
    // tiles of that page with their review masks, asks for no thumbnails of its own, and a deleted download
    // loads the page again.
    void interiorListOnItsPage() {
        for (int i = 0; i < 3; ++i)
            Item(32100 + i, 0, kUserId, i == 1 ? 0 : 1, 1);
        auto* page = new BrowsePage(m_container, 709);
        page->setGeometry(0, 0, 800, 600);
        page->show();
        auto* list = dynamic_cast<IntBrowseModeSmall*>(page->GetBrowseView());
        QVERIFY(list);
        QVERIFY(page->GetPager());
        Manager()->ReloadPageItems(709);
        IF_BrowseModeSmall_ViewTable* table = list->GetViewTable();
        QTRY_COMPARE(table->GetRowCount(), 3);
        QList<IntBrowseModeSmall_RowItem*> tiles;
        for (QWidget* row : table->Rows())
            tiles << qobject_cast<IntBrowseModeSmall_RowItem*>(row);
        QVERIFY(!tiles.contains(nullptr));
        QCOMPARE(tiles.at(1)->GetItem().GetId(), 32101);
        QCOMPARE(tiles.at(1)->GetPageId(), 709);
        // A tile built into the shown list appears at the event loop's next turn.
        QTRY_VERIFY(tiles.at(1)->isVisible());
        QVERIFY(Child(tiles.at(1), "maskLabel")->isVisible());
        QVERIFY(!Child(tiles.at(0), "maskLabel")->isVisible());
        // The tiles fetch their own thumbnails through the shared downloader, one request each.
        QTRY_COMPARE(RequestsTo(QStringLiteral("/static/t/32100.png")), 1);

        QPointer<IntBrowseModeSmall_RowItem> before(tiles.at(0));
        emit tiles.at(0)->signal_remove_load(32100);
        QTRY_VERIFY(!before);
        QTRY_COMPARE(table->GetRowCount(), 3);
    }

    // The shared downloader carries the covers of pages no longer shown (the start page queues hundreds,
    // one picture per tick): the tiles of the page in view go before them, in key order, and so do tiles
    // that a scroll to the bottom brings; a page hidden meanwhile and shown again still gets its pictures.
    void picturesOfTheShownPageComeFirst() {
        auto* downloader = dynamic_cast<UtilityLoopDownloader*>(UtilityDownloadManager::Instance()->GetLoopDownloader());
        QVERIFY(downloader);
        QList<int> ids;
        for (int i = 0; i < 25; ++i) {
            ids << 32300 + i;
            Item(ids.last(), 0);
        }
        // This test's pictures only: earlier tests may have left pictures queued.
        const auto ours = [this] {
            QStringList mine;
            for (const QString& asked : PictureRequests())
                if (asked.startsWith(QLatin1String("t323")) || asked.startsWith(QLatin1Char('c')))
                    mine << asked;
            return mine;
        };
        // The ticks held, so that the order in the queue is the order of the requests.
        downloader->Stop();
        QStringList covers;
        for (int n = 1; n <= 6; ++n) {
            downloader->AddTaskWithUrl(900000 + n, Address(QStringLiteral("/static/c/%1.png").arg(n)), false);
            covers << QStringLiteral("c%1").arg(n);
        }
        auto* page = new BrowsePage(m_container, 709);
        page->setGeometry(0, 0, 800, 600);
        page->show();
        IF_BrowseModeSmall_ViewTable* table = dynamic_cast<IntBrowseModeSmall*>(page->GetBrowseView())->GetViewTable();
        Manager()->ReloadPageItems(709);
        QTRY_COMPARE(table->GetRowCount(), 20);
        QTRY_VERIFY(!table->IsBuildingSlices());
        QStringList first20;
        for (int id : ids.mid(0, 20))
            first20 << QStringLiteral("t%1").arg(id);
        QSignalSpy finished(downloader, &ModelPicLoopDownloader::Signal_one_thing_download_finished);
        // Every picture asked for has come back: nothing of ours is under way.
        const auto allBack = [&] {
            QSet<int> back;
            for (const QList<QVariant>& call : finished)
                back.insert(call.at(0).toInt());
            for (const QString& asked : ours())
                if (!back.contains(asked.startsWith(QLatin1Char('t')) ? asked.mid(1).toInt() : 900000 + asked.mid(1).toInt()))
                    return false;
            return true;
        };
        // The queue handed out one picture at a time, each once its request has reached the service: workers
        // run side by side, and on a loaded machine a later request could overtake an earlier one. A turn
        // that started no download (nothing queued, or no worker free) leaves every worker idle.
        const auto handOutUntil = [&](const std::function<bool()>& done) {
            for (int turn = 0; turn < 200 && !done(); ++turn) {
                const qsizetype before = PictureRequests().size();
                downloader->DealDataOnce();
                (void)QTest::qWaitFor(
                    [&] { return PictureRequests().size() > before || !downloader->IsBusy(); },
                    StateWaitMs());
            }
        };
        handOutUntil([&] { return ours().size() >= 20; });
        QTRY_VERIFY(allBack());
        const QStringList asked = ours();
        QCOMPARE(asked.mid(0, 20), first20);
        // Whatever went out after them: the first covers, in their order.
        const QStringList coversBefore = asked.mid(20);
        QCOMPARE(coversBefore, covers.mid(0, coversBefore.size()));

        // Five more tiles scroll in: theirs go before the covers still waiting.
        emit table->signal_collide_bottom();
        QTRY_COMPARE(table->GetRowCount(), 25);
        QTRY_VERIFY(!table->IsBuildingSlices());
        QStringList next5;
        for (int id : ids.mid(20))
            next5 << QStringLiteral("t%1").arg(id);
        // Hidden and shown again before the downloader gets to them.
        page->hide();
        page->show();
        const QStringList expected = asked + next5 + covers.mid(coversBefore.size());
        handOutUntil([&] { return ours().size() >= expected.size(); });
        QCOMPARE(ours(), expected);
        downloader->StartTimer();
        for (QWidget* row : table->Rows())
            QTRY_VERIFY(!Child<QLabel>(row, "thumbLabel")->pixmap().isNull());
    }
    // Interior tiles are built a few per turn of the event loop: a scroll to the bottom that comes while a
    // batch is still being built adds the next 20 after it, each model once and in key order.
    void scrollWhileTheBatchIsBuiltAddsTheNextTwenty() {
        for (int i = 0; i < 45; ++i)
            Item(32400 + i, 0);
        auto* page = new BrowsePage(m_container, 709);
        page->setGeometry(0, 0, 800, 600);
        page->show();
        IF_BrowseModeSmall_ViewTable* table = dynamic_cast<IntBrowseModeSmall*>(page->GetBrowseView())->GetViewTable();
        ListTableBase::SetSliceBudgetMs(0); // one tile per turn
        Manager()->ReloadPageItems(709);
        QTRY_VERIFY(table->IsBuildingSlices() && table->GetRowCount() > 0);
        emit table->signal_collide_bottom();
        emit table->signal_collide_bottom(); // the bar may report its end more than once meanwhile
        QTRY_COMPARE(table->GetRowCount(), 40);
        QTRY_VERIFY(!table->IsBuildingSlices());
        ListTableBase::SetSliceBudgetMs(-1);
        int expected = 32400;
        for (QWidget* row : table->Rows())
            QCOMPARE(qobject_cast<IntBrowseModeSmall_RowItem*>(row)->GetItem().GetId(), expected++);
        QCOMPARE(table->GetRowLimit(), 60);
    }
    // What an Interior tile shows of its model: name, price strip, review mask and heart.
    static QString TileLook(IntBrowseModeSmall_RowItem* tile) {
        auto* strip = tile->findChild<IntBrowseModeSmall_RowItem_PriceShow*>(QStringLiteral("priceStrip"));
        auto* mask = tile->findChild<QLabel*>(QStringLiteral("maskLabel"));
        return QStringLiteral("%1|%2|%3|%4")
            .arg(Child<QLabel>(tile, "nameLabel")->text(),
                 strip && !strip->isHidden() ? strip->GetPriceText() : QStringLiteral("free"),
                 mask && !mask->isHidden() ? mask->text() : QStringLiteral("no mask"),
                 Child<IntPageCollectionsIndex_NumberDisplay>(tile, "collectButton")->GetIconState() == 1
                     ? QStringLiteral("collected")
                     : QStringLiteral("-"));
    }
    // A page that leaves its window's view keeps its items but lets its tiles (and their pictures) go; shown
    // again it has as many tiles back, from the same items, without asking the service, each showing what the
    // tile before it showed (price, review, heart), and a heart its model got while the page was away. A
    // hidden window keeps its page's tiles.
    void pageOutOfViewLetsItsTilesGo() {
        // Every fifth model costs points, waits for its details or for its review.
        const auto priceOf = [](int i) { return i % 5 == 1 ? 15 : 0; };
        for (int i = 0; i < 25; ++i)
            Item(32500 + i, priceOf(i), kUserId, i % 5 == 2 ? 0 : -1, i % 5 == 3 ? 0 : -1);
        const StackedPage stacked = MakeStackedPage();
        QStackedWidget* stack = stacked.stack;
        BrowsePage* page = stacked.page;
        QWidget* other = stacked.other;
        IF_BrowseModeSmall_ViewTable* table = stacked.table;
        Manager()->ReloadPageItems(709);
        QTRY_COMPARE(table->GetRowCount(), 20);
        QTRY_VERIFY(!table->IsBuildingSlices());
        emit table->signal_collide_bottom();
        QTRY_COMPARE(table->GetRowCount(), 25);
        QTRY_VERIFY(!table->IsBuildingSlices() && table->RunningLoads() == 0);
        const int asked = MyModelListRequests();
        // The model collected in view, and the one collected while the page is away.
        const auto collect = [](int modelId) {
            Cache_DataDriver::Instance()->AddCollectedObject(11, modelId);
            Manager()->Slot_CollectedSucc(modelId);
        };
        const auto looks = [&](QSet<int> collected) {
            QStringList all;
            for (int i = 0; i < 25; ++i)
                all << QStringLiteral("模型%1|%2|%3|%4")
                           .arg(32500 + i)
                           .arg(priceOf(i) > 0 ? QStringLiteral("15") : QStringLiteral("free"),
                                i % 5 == 2   ? QStringLiteral("请完善模型信息")
                                : i % 5 == 3 ? QStringLiteral("待审核")
                                             : QStringLiteral("no mask"),
                                collected.contains(32500 + i) ? QStringLiteral("collected") : QStringLiteral("-"));
            return all.join(QLatin1Char('\n'));
        };

        RowStatePath path;
        path.enterState = [&] {
            auto* tile = qobject_cast<IntBrowseModeSmall_RowItem*>(table->Rows().front());
            // The tile listens for its success once its heart was clicked.
            tile->slot_btn_add_to_collections_clicked();
            collect(32500);
        };
        path.leaveView = [&] {
            stack->setCurrentWidget(other);
            QCOMPARE(table->GetRowCount(), 0);
        };
        path.whileAway = [&] { collect(32504); };
        path.comeBack = [&] {
            stack->setCurrentWidget(page);
            QTRY_COMPARE(table->GetRowCount(), 25);
            QTRY_VERIFY(!table->IsBuildingSlices());
        };
        path.look = [&] {
            QStringList all;
            int expected = 32500;
            for (QWidget* row : table->Rows()) {
                auto* tile = qobject_cast<IntBrowseModeSmall_RowItem*>(row);
                all << (tile->GetItem().GetId() == expected++ ? TileLook(tile) : QStringLiteral("out of order"));
            }
            return all.join(QLatin1Char('\n'));
        };
        RunRowStatePath(path, looks({32500}), looks({32500, 32504}));
        QCOMPARE(MyModelListRequests(), asked);

        m_container->hide();
        QCOMPARE(table->GetRowCount(), 25);
        m_container->show();
        QCOMPARE(table->GetRowCount(), 25);
    }
    // A page that leaves the view while its tiles are still being built, or while its load runs, lets them go
    // once that work has ended (the tiles come all the same, out of view); shown again it builds them from
    // its items, without asking the service.
    void pageLeavingViewMidWorkLetsItsTilesGoAfter_data() {
        QTest::addColumn<QString>("leaving");
        QTest::newRow("batch being built") << "building";
        QTest::newRow("load under way") << "loading";
        QTest::newRow("load ended, its rebuild to come") << "loaded";
    }
    void pageLeavingViewMidWorkLetsItsTilesGoAfter() {
        QFETCH(QString, leaving);
        // The first page of the list comes with the total, on the GUI thread; a load of the table only
        // reaches the service for a later page. A second page, of 25 models, to hold its load at the service.
        const bool secondPage = leaving == "loading";
        const int first = secondPage ? 32600 + 140 : 32600;
        for (int i = 0; i < (secondPage ? 165 : 25); ++i)
            Item(32600 + i, 0);
        const StackedPage stacked = MakeStackedPage();
        QStackedWidget* stack = stacked.stack;
        BrowsePage* page = stacked.page;
        QWidget* other = stacked.other;
        IF_BrowseModeSmall_ViewTable* table = stacked.table;
        ListTableBase::SetSliceBudgetMs(0); // one tile per turn
        Manager()->ReloadPageItems(709);
        if (secondPage) {
            QTRY_VERIFY(table->RunningLoads() == 0 && !table->IsBuildingSlices() &&
                        table->GetRowCount() == 20);
            // The service keeps the second page back until the page has left: its load still runs then.
            service.holdReplies("/design/model/api/page/mine");
            service.holdReplies("/design//model/api/page/mine");
            Manager()->Slot_SelectPageChanged(709, 2);
            QTRY_COMPARE(service.heldCount(), 1);
        }
        // A load's rebuild comes through the event loop: leaving before the loop turns, the page leaves before
        // it, once the load has ended.
        if (leaving == "building")
            QTRY_VERIFY(table->IsBuildingSlices() && table->GetRowCount() > 0);
        QElapsedTimer loadTime;
        loadTime.start();
        while (leaving == "loaded" && table->RunningLoads() > 0 && loadTime.elapsed() < StateWaitMs())
            QThread::msleep(1);
        if (leaving == "building")
            QVERIFY(table->GetRowCount() > 0);
        else
            QCOMPARE(table->GetRowCount(), secondPage ? 20 : 0); // the first page's tiles while the second loads
        QCOMPARE(table->IsBuildingSlices(), leaving == "building");
        if (leaving != "building")
            QCOMPARE(table->RunningLoads(), secondPage ? 1 : 0);
        stack->setCurrentWidget(other);
        if (secondPage) {
            QCOMPARE(table->RunningLoads(), 1);
            service.releaseHeld();
        }
        // The load has ended, and its rebuild has run: the load set the paging limit back to the first batch,
        // and its rebuild raised it past that.
        QTRY_COMPARE(table->RunningLoads(), 0);
        QTRY_COMPARE(table->GetRowLimit(), 40);
        QTRY_VERIFY(!table->IsBuildingSlices());
        QTRY_COMPARE(table->GetRowCount(), 0);
        ListTableBase::SetSliceBudgetMs(-1);
        const int asked = MyModelListRequests();

        stack->setCurrentWidget(page);
        QTRY_COMPARE(table->GetRowCount(), 20);
        QTRY_VERIFY(!table->IsBuildingSlices());
        int expected = first;
        for (QWidget* row : table->Rows())
            QCOMPARE(qobject_cast<IntBrowseModeSmall_RowItem*>(row)->GetItem().GetId(), expected++);
        QCOMPARE(MyModelListRequests(), asked);
    }
};

QTEST_MAIN(TestInteriorTiles)
#include "tst_interior_tiles.moc"
