/*
 * Drives one download item inside a popup window and checks what it shows, asks, sends to the
 * service and leaves on disk. A test first prepares what its case needs (pay answers, files, cache
 * marks), then builds the item through NewItem from Record or DownloadedRecord, acts on it with a
 * click or mouse events, and compares the outcome. The outcome is read from signal spies, the
 * boxes a ModalBoxAnswerer noted, the requests the service got, and the recorded launches and
 * drags. The item cache, the manager and the download folder are shared between rows, so
 * preparation comes before the action and resets run around each row.
 */
#include "Cache_DataDriver.h"
#include "CacheItemState.h"
#include "DownloadItemTest.h"
#include "IntUiDownloadItem.h"
#include "LogTail.h"
#include "ModalBoxAnswerer.h"
#include "MyButtonAlphaBack.h"
#include "My_button.h"
#include "UiDriverManager.h"
#include "WidgetTime.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>

namespace {

// The boxes are compared as whole strings, "|" included. Filled with 5 the question reads
// "需花费5积分"; filled with an empty string it reads "需花费积分", which is what a price of 0 must give.
const QString kPriceQuestion = QStringLiteral("温馨提示:|下载该模型需花费%1积分(不会重复扣除)，是否继续?");
// Expected when the address in the record fails the item's own check, before any pay call is made.
const QString kDamaged =
    QStringLiteral("温馨提示:|该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！");
// Expected as the argument of signal_show_warning, not as a box, so it is compared apart from the
// list of boxes.
const QString kNoMaxRight = QStringLiteral("抱歉,您没有该MAX模型下载权限。");
const QString kNotOnDisk = QStringLiteral("该模型(或贴图)文件还未下载或解压缩，下载解压之后才能拖动操作。");

// Missing parent folders are made first, because opening a QFile does not create them. The QVERIFY
// returns from this helper, not from the test that called it: the failure is recorded and the
// caller goes on.
void WriteFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("model");
}

} // namespace

// Names used below without a declaration here, such as m_popup, m_models, m_root, m_launcher and
// m_drag, come in with DownloadItemTest.h. m_item is the item of the current row: NewItem replaces
// it, so a pointer got from Child belongs to that one item and must not be kept over another
// NewItem.
class TestIntUiDownloadItem : public DownloadItemTest {
    Q_OBJECT

    IntUiDownloadItem* m_item = nullptr;

    // A model of the test service with the files of all three kinds under "/static/m/" (kept under "m/").
    ShowItemDataModel Record(int price) const {
        // The three addresses are filled in whatever kind the test uses, so the item has to pick
        // the right one by its kind. No downloaded flag is set here; tests that need one set it
        // themselves or use DownloadedRecord.
        ShowItemDataModel model;
        model.SetId(kModelId);
        model.SetName(QStringLiteral("椅子"));
        model.SetSkpFile(Address(QStringLiteral("/static/m/chair.skp")));
        model.SetMaxFile(Address(QStringLiteral("/static/m/chair.zip")));
        // A suffix of two parts: the unpacked folder that belongs to this package is "pack", not
        // "pack.tar", and the deletion test depends on that.
        model.SetUe4File(Address(QStringLiteral("/static/m/pack.tar.gz")));
        model.SetPrice(price);
        return model;
    }

    // Shows the popup first and hands over the record last, so state that must be found when the
    // record arrives, such as a running download in the cache, has to be in place before this
    // call. At (10, 10) an item of 260 x 65 ends at 270 x 75, inside the popup of 300 x 100.
    void NewItem(int kind, const ShowItemDataModel& model) {
        m_item = new IntUiDownloadItem(NewPopup(QSize(300, 100)), kind);
        m_item->move(10, 10);
        m_popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_popup, StateWaitMs()));
        // The id is taken from the record itself, so a test that changes the record's id, as the
        // drag row with id 0 does, changes both arguments together.
        m_item->SetItemData(model.GetId(), model);
    }

    // Looks a part up by object name and type together; a wrong name or a wrong type both end in
    // the assertion. Q_ASSERT is dropped in builds without debug checks, where such a mistake
    // would hand a null pointer to the caller instead.
    template <typename T> T* Child(const char* name) const {
        T* child = m_item->findChild<T*>(QString::fromLatin1(name));
        Q_ASSERT(child);
        return child;
    }

    // The pay routes the item called, in order: "check" and "buy".
    QStringList PayCalls() const {
        // Requests to other routes are skipped, so page or picture traffic does not disturb the
        // comparison. The list goes back to the last clearRequests of the service, which is why
        // tests with an earlier click clear it before the one they check.
        QStringList calls;
        for (const TestService::Request& r : service.requests()) {
            if (r.path.contains("/pay/api/check/model/"))
                calls << QStringLiteral("check");
            else if (r.path.contains("/pay/api/buy/model/"))
                calls << QStringLiteral("buy");
        }
        return calls;
    }

    // Uses isHidden, which tells whether the part itself was hidden, and not isVisible, which also
    // depends on its parents. This is not the opposite of NotDownloaded: during a download the
    // download button is still shown and so is the label, so both are false. Tests therefore check
    // the two separately.
    bool Downloaded() const {
        return Child<My_button>("downloadButton")->isHidden() &&
               !Child<My_button>("downloadedMark")->isHidden() &&
               !Child<MyButtonAlphaBack>("openButton")->isHidden() &&
               !Child<MyButtonAlphaBack>("deleteButton")->isHidden();
    }
    bool NotDownloaded() const {
        // The label is part of this condition so that an item stuck in the downloading look does
        // not pass as a plain one that can be downloaded.
        return !Child<My_button>("downloadButton")->isHidden() &&
               Child<My_button>("downloadedMark")->isHidden() &&
               Child<MyButtonAlphaBack>("openButton")->isHidden() &&
               Child<MyButtonAlphaBack>("deleteButton")->isHidden() &&
               Child<QLabel>("downloadingLabel")->isHidden();
    }

    // The item's model marked downloaded in the cache for the kind.
    void MarkInCache(int kind) {
        // Puts a state with the model's id into the cache and then marks the one kind in it, so a
        // test can watch the mark disappear.
        CacheItemState state;
        state.SetId(kModelId);
        Cache_DataDriver::Instance()->PutItemState(state);
        Cache_DataDriver::Instance()->SetItemLoaded(kModelId, kind);
    }
    // False covers two cases, no entry for the model and an entry without the mark. Kind 1 reads
    // the SketchUp mark, 2 the 3ds Max mark, and any other number the UE4 mark, the same split as
    // in DownloadedRecord.
    bool MarkedInCache(int kind) {
        CacheItemState state;
        if (!Cache_DataDriver::Instance()->GetItemState(kModelId, state))
            return false;
        return kind == 1 ? state.IsSkpLoaded() : kind == 2 ? state.IsMaxLoaded() : state.IsUe4Loaded();
    }

    // Sets exactly one of the three flags to true, so an item that read the flag of another kind
    // would show the wrong look. The price is 0.
    ShowItemDataModel DownloadedRecord(int kind) const {
        ShowItemDataModel model = Record(0);
        model.SetSkpDownloaded(kind == 1);
        model.SetMaxDownloaded(kind == 2);
        model.SetUe4Downloaded(kind != 1 && kind != 2);
        return model;
    }

private slots:
    void initTestCase() { SetUpDownloads(); }
    void cleanupTestCase() { TearDownDownloads(); }
    // QtTest runs init before and cleanup after each data row, also after a row that failed, so
    // files one row wrote do not decide the next.
    void init() { ResetDownloads(); }
    void cleanup() { EmptyDownloadFolder(); }

    // The look follows the record: the download button (billed from a price of 1) until the file is there,
    // then the mark with "打开模型" and "删除模型".
    void lookFollowsTheRecord_data() {
        // The prices 0 and 1 stand on either side of the change of picture. The downloaded row
        // expects the billed picture although its button is hidden: the picture depends on the
        // price of 12 alone, not on the downloaded flag.
        QTest::addColumn<int>("price");
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<QString>("picture");
        const QString plain = QStringLiteral(":images/kiv_interior/detail/btn_item_down.png");
        const QString billed = QStringLiteral(":images/kiv_interior/detail/btn_item_down_billed.png");
        QTest::newRow("free") << 0 << false << plain;
        QTest::newRow("one point") << 1 << false << billed;
        QTest::newRow("downloaded") << 12 << true << billed;
    }
    void lookFollowsTheRecord() {
        QFETCH(int, price);
        QFETCH(bool, downloaded);
        QFETCH(QString, picture);
        ShowItemDataModel model = Record(price);
        model.SetSkpDownloaded(downloaded);
        NewItem(1, model);
        QCOMPARE(m_item->size(), QSize(260, 65));
        QCOMPARE(Downloaded(), downloaded);
        QCOMPARE(NotDownloaded(), !downloaded);
        const QImage strip(picture);
        // A picture missing from the resources fails here by itself rather than as a puzzling size
        // of 0 further down.
        QVERIFY(!strip.isNull());
        auto* button = Child<My_button>("downloadButton");
        // The picture holds two button states side by side and the button shows the left one at
        // rest: a strip of 120 x 30, for instance, must give a button of 60 x 30.
        QCOMPARE(button->size(), QSize(strip.width() / 2, strip.height()));
        // Both sides are brought to one pixel format first, because images with equal pixels in
        // different formats do not compare as equal.
        QCOMPARE(button->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 strip.copy(0, 0, strip.width() / 2, strip.height()).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(Child<MyButtonAlphaBack>("openButton")->size(), QSize(75, 20));
        QCOMPARE(Child<MyButtonAlphaBack>("deleteButton")->size(), QSize(75, 20));
        // For the three icons the test asks just that they load from the resources; how they are
        // drawn is not compared.
        QVERIFY(!QPixmap(QStringLiteral(":images/kiv_interior/detail/ic_item_downloaded.png")).isNull());
        QVERIFY(!QPixmap(QStringLiteral(":images/kiv_interior/detail/ic_item_open.png")).isNull());
        QVERIFY(!QPixmap(QStringLiteral(":images/kiv_interior/detail/ic_item_delete.png")).isNull());
    }

    // A click on the download button of a file not yet on disk: the checks, the boxes, and whether the
    // download was asked for.
    void clickOnDownload_data() {
        // The flag is the answer of the price check: in these rows 1 starts the download, 2 asks
        // whether to pay, 3 reports too few points, 0 refuses and 7 does nothing. The buy columns
        // matter once the question was answered with "Yes": 1 and 2 both start the download, 0
        // refuses it. Each row sets all the columns, so those a row does not reach hold harmless
        // values.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file"); // empty: the record's own
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("loginSource");
        QTest::addColumn<bool>("maxRight");
        QTest::addColumn<int>("checkStatus");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("buyFlag");
        QTest::addColumn<QString>("buyDetail");
        // May be shorter than the list of boxes: a refused purchase shows two boxes, the question
        // and the error, but its row supplies the one answer "Yes".
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("payCalls");
        QTest::addColumn<QString>("frontLevel"); // "key|argument", empty: none
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("started");

        const QStringList none;
        const QStringList check{QStringLiteral("check")};
        const QStringList checkAndBuy{QStringLiteral("check"), QStringLiteral("buy")};
        const QString notEnough = QStringLiteral("积分不足，请先充值");
        const QString notEnoughBox = QStringLiteral("错误提示:|") + notEnough;
        const QString costs = QStringLiteral("该模型需支付积分");

        QTest::newRow("free") << 1 << QString() << 0 << 3 << true << 200 << 1 << QString() << 1 << QString()
                              << none << none << check << QString() << QString() << true;
        // The question comes after the check and before the purchase, so Cancel leaves "check" as
        // the sole call and no points are spent.
        QTest::newRow("costs points, Cancel")
            << 1 << QString() << 5 << 3 << true << 200 << 2 << costs << 1 << QString()
            << QStringList{"Cancel"} << QStringList{kPriceQuestion.arg(5)} << check << QString() << QString()
            << false;
        QTest::newRow("costs points, bought")
            << 1 << QString() << 5 << 3 << true << 200 << 2 << costs << 1 << QString() << QStringList{"Yes"}
            << QStringList{kPriceQuestion.arg(5)} << checkAndBuy << QString() << QString() << true;
        // A price of 0 in the record does not stop the question when the check answers 2: the
        // service decides whether the model costs something. The buy answer 2 counts as success,
        // just as 1 does.
        QTest::newRow("price 0 leaves the number out, bought before")
            << 1 << QString() << 0 << 3 << true << 200 << 2 << costs << 2 << QString() << QStringList{"Yes"}
            << QStringList{kPriceQuestion.arg(QString())} << checkAndBuy << QString() << QString() << true;
        QTest::newRow("purchase refused with its reason")
            << 1 << QString() << 5 << 3 << true << 200 << 2 << costs << 0
            << QStringLiteral("余额变动，购买失败") << QStringList{"Yes"}
            << QStringList{kPriceQuestion.arg(5), QStringLiteral("错误提示:|余额变动，购买失败")}
            << checkAndBuy << QString() << QString() << false;
        // With an empty buy reason the error box falls back on the detail the check gave earlier,
        // so the box does not come up without a text.
        QTest::newRow("purchase refused without a reason")
            << 1 << QString() << 5 << 3 << true << 200 << 2 << costs << 0 << QString() << QStringList{"Yes"}
            << QStringList{kPriceQuestion.arg(5), QStringLiteral("错误提示:|") + costs} << checkAndBuy
            << QString() << QString() << false;
        QTest::newRow("refused") << 1 << QString() << 0 << 3 << true << 200 << 0
                                 << QStringLiteral("该模型已下架") << 1 << QString() << none
                                 << QStringList{QStringLiteral("错误提示:|该模型已下架")} << check
                                 << QString() << QString() << false;
        QTest::newRow("too few points, 知道了")
            << 1 << QString() << 5 << 3 << true << 200 << 3 << notEnough << 1 << QString()
            << QStringList{QStringLiteral("知道了")} << QStringList{notEnoughBox} << check << QString()
            << QString() << false;
        // This row and the next differ in the login source alone: 3 leads to
        // PopupGenericTraderCenter and 2 to PopupTraderCenter, both with the argument
        // "pay/buy/points". Going there does not start the download.
        QTest::newRow("too few points, Generic trade centre")
            << 1 << QString() << 5 << 3 << true << 200 << 3 << notEnough << 1 << QString()
            << QStringList{QStringLiteral("去充值中心")} << QStringList{notEnoughBox} << check
            << QStringLiteral("PopupGenericTraderCenter|pay/buy/points") << QString() << false;
        QTest::newRow("too few points, Interior trade centre")
            << 1 << QString() << 5 << 2 << true << 200 << 3 << notEnough << 1 << QString()
            << QStringList{QStringLiteral("去充值中心")} << QStringList{notEnoughBox} << check
            << QStringLiteral("PopupTraderCenter|pay/buy/points") << QString() << false;
        // The flag is 1, which would start the download, but the status 500 is looked at first.
        // The box shows a text of the item's own, since the detail is empty.
        QTest::newRow("failed check")
            << 1 << QString() << 0 << 3 << true << 500 << 1 << QString() << 1 << QString() << none
            << QStringList{QStringLiteral("错误提示:|下载信息获取失败，请重试。")} << check << QString()
            << QString() << false;
        QTest::newRow("unknown flag")
            << 1 << QString() << 0 << 3 << true << 200 << 7 << QString() << 1 << QString() << none << none
            << check << QString() << QString() << false;
        QTest::newRow("14-character name")
            << 1 << QStringLiteral("http://a/b.skp") << 0 << 3 << true << 200 << 1 << QString() << 1
            << QString() << none << QStringList{kDamaged} << none << QString() << QString() << false;
        QTest::newRow("15-character name")
            << 1 << QStringLiteral("http://a/bc.SKP") << 0 << 3 << true << 200 << 1 << QString() << 1
            << QString() << none << none << check << QString() << QString() << true;
        // The record keeps its .zip address here, which the name check would refuse with a box. No
        // box is expected, so the permission is asked first, and the refusal comes as a warning
        // signal without any pay call.
        QTest::newRow("3ds Max without permission")
            << 2 << QString() << 0 << 3 << false << 200 << 1 << QString() << 1 << QString() << none << none
            << none << QString() << kNoMaxRight << false;
        // The name check knows no 3ds Max archive: it stops as damaged data before any call.
        QTest::newRow("3ds Max archive with permission")
            << 2 << QString() << 0 << 3 << true << 200 << 1 << QString() << 1 << QString() << none
            << QStringList{kDamaged} << none << QString() << QString() << false;
        // Passing here shows that the row above stops because of the .zip suffix and not because
        // of the kind.
        QTest::newRow("3ds Max scene file with permission")
            << 2 << QStringLiteral("http://a/m/chair_01.skm") << 0 << 3 << true << 200 << 1 << QString() << 1
            << QString() << none << none << check << QString() << QString() << true;
    }
    // Runs one row from the prepared service answers to the click and then compares each effect,
    // those that must be absent included: a row that must not start has to show no signal, no
    // label and no downloading state.
    void clickOnDownload() {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(int, price);
        QFETCH(int, loginSource);
        QFETCH(bool, maxRight);
        QFETCH(int, checkStatus);
        QFETCH(int, flag);
        QFETCH(QString, detail);
        QFETCH(int, buyFlag);
        QFETCH(QString, buyDetail);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, payCalls);
        QFETCH(QString, frontLevel);
        QFETCH(QString, warning);
        QFETCH(bool, started);

        ModelPageService::Pay pay;
        pay.checkStatus = checkStatus;
        pay.flag = flag;
        pay.detail = detail;
        pay.buyFlag = buyFlag;
        pay.buyDetail = buyDetail;
        m_models.SetPay(kModelId, pay);
        // The second right stays granted in each row; no row here depends on it being refused.
        m_models.SetRights(maxRight, true);
        Login2_DataDriver::Instance()->SetLoginMode(loginSource);

        ShowItemDataModel model = Record(price);
        // The address goes into both the SketchUp and the 3ds Max field, so one column serves rows
        // of either kind. An empty one leaves the record's own addresses.
        if (!file.isEmpty()) {
            model.SetSkpFile(file);
            model.SetMaxFile(file);
        }
        NewItem(kind, model);
        // The spies are created after NewItem, so signals sent while the item was built and filled
        // are not counted.
        QSignalSpy clicked(m_item, &IntUiDownloadItem::signal_this_clicked);
        QSignalSpy warnings(m_item, &IntUiDownloadItem::signal_show_warning);
        QSignalSpy forms(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);
        QSignalSpy loadingOn(Manager(), &UiDriverManager::signal_api_start_loading);
        QSignalSpy loadingOff(Manager(), &UiDriverManager::signal_api_close_loading);
        // Has to exist before the click, because a modal box holds up the code that opened it
        // until someone answers.
        ModalBoxAnswerer answerer(answers);

        Click(Child<My_button>("downloadButton"));

        QCOMPARE(answerer.boxes, boxes);
        QCOMPARE(PayCalls(), payCalls);
        // Each call to the service runs under the loading mask, which goes again when it returned.
        QCOMPARE(loadingOn.size(), payCalls.size());
        // One start and one end per call: the row with a purchase expects two of each, a row
        // stopped before the check expects none.
        QCOMPARE(loadingOff.size(), payCalls.size());
        QCOMPARE(forms.size(), frontLevel.isEmpty() ? 0 : 1);
        if (!frontLevel.isEmpty())
            QCOMPARE(forms.first().at(0).toString() + QLatin1Char('|') + forms.first().at(1).toString(),
                     frontLevel);
        QCOMPARE(warnings.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QCOMPARE(warnings.first().first().toString(), warning);
        QCOMPARE(clicked.size(), started ? 1 : 0);
        QCOMPARE(m_item->IsDownloading(), started);
        QCOMPARE(Child<QLabel>("downloadingLabel")->isHidden(), !started);
        if (started) {
            // The receiver of the signal gets the model id, the kind and the file name the item
            // itself reports, so these must agree with the item's record.
            QCOMPARE(clicked.first().at(0).toInt(), kModelId);
            QCOMPARE(clicked.first().at(1).toInt(), kind);
            QCOMPARE(clicked.first().at(2).toString(), m_item->GetModelFileName());
            // The download button stays beside "正在下载中...".
            QVERIFY(!Child<My_button>("downloadButton")->isHidden());
        }
    }

    // A second click while the file is on its way asks nothing and starts nothing; the record of the finished
    // download ends the downloading look.
    void clickWhileDownloadingIsIgnored_data() {
        QTest::addColumn<bool>("startedHere");
        QTest::newRow("started by this item") << true;
        QTest::newRow("started elsewhere in the client") << false;
    }
    void clickWhileDownloadingIsIgnored() {
        QFETCH(bool, startedHere);
        ModelPageService::Pay free;
        m_models.SetPay(kModelId, free);
        NewItem(1, Record(0));
        QSignalSpy clicked(m_item, &IntUiDownloadItem::signal_this_clicked);
        ModalBoxAnswerer answerer;
        // The key joins the model id with the kind, so a running download of the model's SketchUp
        // file does not stand for its 3ds Max file.
        const int key = int(UiDriverManager::MakeDownloadKey(kModelId, 1));
        if (startedHere) {
            Click(Child<My_button>("downloadButton"));
            QCOMPARE(clicked.size(), 1);
        } else {
            // The key is added after the item got its record, so the item has not yet shown this
            // download. The click itself must look at the shared list to find it.
            Cache_DataDriver::Instance()->AddDownloadingModel(key);
        }
        // Drops the check that the first click made, so that what PayCalls returns below comes
        // from the second click alone.
        service.clearRequests();

        Click(Child<My_button>("downloadButton"));
        // Taken out before the comparisons, because a failing one returns at once and would leave
        // the key in the shared cache for later rows.
        Cache_DataDriver::Instance()->RemoveDownloadingModel(key);
        // The spy still holds the signal of the first click, so 1 means that the second click
        // added nothing.
        QCOMPARE(clicked.size(), startedHere ? 1 : 0);
        QCOMPARE(PayCalls(), QStringList());
        QVERIFY(answerer.boxes.isEmpty());

        if (startedHere) {
            // The new record alone ends the downloading state; no signal from the manager is sent
            // in this test.
            m_item->SetItemData(kModelId, DownloadedRecord(1));
            QVERIFY(!m_item->IsDownloading());
            QVERIFY(Downloaded());
            QVERIFY(Child<QLabel>("downloadingLabel")->isHidden());
        }
    }

    // A download of the item's file that runs when the item gets its record (asked for before the popup was
    // last closed, or from a tile): the item shows it under way, a click asks and starts nothing, and once
    // the page manager tells that download's end the look follows what the item cache says of the file.
    void downloadUnderWayShowsUntilItEnds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("arrives");
        QTest::newRow("SketchUp file arrives") << 1 << true;
        QTest::newRow("SketchUp file fails") << 1 << false;
        QTest::newRow("3ds Max file arrives") << 2 << true;
        QTest::newRow("UE4 package arrives") << 3 << true;
    }
    void downloadUnderWayShowsUntilItEnds() {
        QFETCH(int, kind);
        QFETCH(bool, arrives);
        ModelPageService::Pay free;
        m_models.SetPay(kModelId, free);
        // A mark left by an earlier row would make the failing download look as if its file had
        // arrived, so each row begins without one for its kind.
        Cache_DataDriver::Instance()->ClearItemLoaded(kModelId, kind);
        const int key = int(UiDriverManager::MakeDownloadKey(kModelId, kind));
        // Must come before NewItem: the item is to discover the running download at the moment it
        // gets its record.
        Cache_DataDriver::Instance()->AddDownloadingModel(key);
        WidgetTime::SetManualTicks(true);
        NewItem(kind, Record(0));
        WidgetTime::SetManualTicks(false);
        auto* downloadingLabel = Child<QLabel>("downloadingLabel");
        QVERIFY(!downloadingLabel->isHidden());
        QVERIFY(m_item->IsDownloading());

        QSignalSpy clicked(m_item, &IntUiDownloadItem::signal_this_clicked);
        ModalBoxAnswerer answerer;
        service.clearRequests();
        Click(Child<My_button>("downloadButton"));
        QCOMPARE(clicked.size(), 0);
        QCOMPARE(PayCalls(), QStringList());
        QVERIFY(answerer.boxes.isEmpty());
        // The end of another file's download changes nothing.
        emit Manager()->signal_model_file_finished(kModelId, kind == 1 ? 2 : 1, true);
        // This signal differs from the awaited one in the model id alone, the one before it in the
        // kind alone. Both say that a file arrived, so an item that compared just one of the two
        // would switch its look here.
        emit Manager()->signal_model_file_finished(kModelId + 1, kind, true);
        QVERIFY(!downloadingLabel->isHidden());
        QVERIFY(m_item->IsDownloading());

        // The page manager marks a file that arrived in the item cache before it counts the download as
        // ended.
        if (arrives) {
            CacheItemState state;
            state.SetId(kModelId);
            state.SetSkpLoaded(kind == 1);
            state.SetMaxLoaded(kind == 2);
            state.SetUe4Loaded(kind == 3);
            Cache_DataDriver::Instance()->PutItemState(state);
        }
        // The key goes before the signal is sent, so an item that looks at the list on receiving
        // it finds the download ended.
        Cache_DataDriver::Instance()->RemoveDownloadingModel(key);
        emit Manager()->signal_model_file_finished(kModelId, kind, arrives);
        QVERIFY(!m_item->IsDownloading());
        // When the download fails the item must return to the plain look with its button; checking
        // that Downloaded is false would not be enough, as it is also false while downloading.
        QCOMPARE(Downloaded(), arrives);
        QCOMPARE(NotDownloaded(), !arrives);
    }

    // "打开模型" on a file that is on disk shows its folder through the desktop, never a command line, and
    // the drag hint in a tray tip. A 3ds Max archive shows the scene found in its unpacked folder.
    void openRevealsTheFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("shownFolder");
        QTest::newRow("SketchUp file")
            << 1 << QStringList{"m/chair.skp"} << QStringLiteral("m");
        // The folder "chair" is found by the archive's base name, and the scene inside it may lie
        // deeper: for m/chair/scene/chair.max the folder shown is m/chair/scene.
        QTest::newRow("3ds Max archive unpacked")
            << 2 << QStringList{"m/chair.zip", "m/chair/scene/chair.max"}
            << QStringLiteral("m/chair/scene");
        // Without an unpacked folder there is no scene to show, so the folder holding the archive
        // itself is opened.
        QTest::newRow("3ds Max archive not unpacked")
            << 2 << QStringList{"m/chair.zip"} << QStringLiteral("m");
    }
    void openRevealsTheFile() {
        QFETCH(int, kind);
        QFETCH(QStringList, files);
        QFETCH(QString, shownFolder);
        for (const QString& file : files)
            WriteFile(QDir(m_root).filePath(file));
        NewItem(kind, DownloadedRecord(kind));
        QSignalSpy tips(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble);
        ModalBoxAnswerer answerer;

        Click(Child<MyButtonAlphaBack>("openButton"));

        // Comparing the whole list also proves that one click opens one folder. The address is
        // that of the folder, not of the file.
        QCOMPARE(m_launcher.urls, QList<QUrl>{QUrl::fromLocalFile(QDir(m_root).filePath(shownFolder))});
        QCOMPARE(tips.size(), 1);
        // The four arguments of the signal are compared together, so a changed order fails too.
        // The outer parentheses keep the macro from taking the commas inside the braces as
        // separators of its own arguments.
        QCOMPARE(tips.first(),
                 (QVariantList{1, QStringLiteral("Vuzuduzi_温馨提示:"),
                               QStringLiteral("按住鼠标左键并移动，可以直接把模型拖拽进3D软件使用。"),
                               QString()}));
        QVERIFY(answerer.boxes.isEmpty());
        QCOMPARE(PayCalls(), QStringList());
        QVERIFY(Downloaded());
    }

    // A downloaded file removed outside the client: the item and the cache forget the mark; what is left
    // beside it (an unpacked folder) stays, and nothing is opened.
    void vanishedFileOnlyLosesItsMark() {
        // The archive m/chair.zip is deliberately not written, while the record and the cache both
        // claim it is there. The file inside m/chair shows whether its unpacked folder was
        // touched.
        WriteFile(QDir(m_root).filePath(QStringLiteral("m/chair/readme.txt")));
        MarkInCache(2);
        NewItem(2, DownloadedRecord(2));
        QSignalSpy tips(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble);
        // Taken before the click, so a matching line from an earlier row is not mistaken for this
        // one.
        const qint64 logStart = LogSize();

        Click(Child<MyButtonAlphaBack>("openButton"));

        QVERIFY(NotDownloaded());
        QVERIFY(!MarkedInCache(2));
        QVERIFY(!m_item->HasFileForType());
        QVERIFY(QFileInfo::exists(QDir(m_root).filePath(QStringLiteral("m/chair/readme.txt"))));
        QVERIFY(m_launcher.urls.isEmpty());
        QCOMPARE(tips.size(), 0);
        // Polled because the line may reach the log later than the click returns. The text names
        // the full path of the missing archive.
        QTRY_VERIFY(LogFrom(logStart).contains(
            QStringLiteral("IntUiDownloadItem::slot_this_clicked():打开目录失败-%1")
                .arg(QDir(m_root).filePath(QStringLiteral("m/chair.zip")))));
    }

    // "删除模型" removes the item's own file and, for a 3ds Max archive or a UE4 package, the folder of the
    // same name beside it; nothing else, whatever the service's address says.
    void deleteRemovesOnlyTheItemsFiles_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");   // appended to the service's base address
        QTest::addColumn<QStringList>("files"); // under HOME
        QTest::addColumn<QStringList>("links"); // "link>target", under HOME
        QTest::addColumn<QStringList>("gone");

        // These files must outlive each row. "chairs.zip" and "chair2" begin like "chair", so a
        // deletion that matched by prefix would take them too.
        const QStringList neighbours{"store/dl/m/chairs.zip", "store/dl/m/chair2/a.max",
                                     "store/dl/m/other.skp", "store/dl/keep.skp", "store/outside.skp"};
        // A SketchUp file is not an archive, so a folder of the same base name is not its unpacked
        // content and stays.
        QTest::newRow("SketchUp file, folder of its name stays")
            << 1 << QStringLiteral("/static/m/chair.skp")
            << neighbours + QStringList{"store/dl/m/chair.skp", "store/dl/m/chair/a.max"}
            << QStringList() << QStringList{"store/dl/m/chair.skp"};
        // The folder is listed besides the file in it, so emptying the folder without removing it
        // would not be enough.
        QTest::newRow("3ds Max archive and its folder")
            << 2 << QStringLiteral("/static/m/chair.zip")
            << neighbours + QStringList{"store/dl/m/chair.zip", "store/dl/m/chair/scene/a.max"}
            << QStringList()
            << QStringList{"store/dl/m/chair.zip", "store/dl/m/chair/scene/a.max",
                           "store/dl/m/chair"};
        // The whole suffix ".tar.gz" is cut off to get the folder "pack". The file "pack.tar",
        // which cutting only ".gz" would name, has to remain.
        QTest::newRow("UE4 package and its folder")
            << 3 << QStringLiteral("/static/m/pack.tar.gz")
            << neighbours + QStringList{"store/dl/m/pack.tar.gz",
                                        "store/dl/m/pack/Content/a.uasset",
                                        "store/dl/m/pack.tar"}
            << QStringList()
            << QStringList{"store/dl/m/pack.tar.gz", "store/dl/m/pack/Content/a.uasset",
                           "store/dl/m/pack"};
        QTest::newRow("address leading out with ..")
            << 2 << QStringLiteral("/static/../../outside.skp")
            << neighbours + QStringList{"store/outside/a.max"} << QStringList() << QStringList();
        QTest::newRow("address without a path")
            << 3 << QString() << neighbours << QStringList() << QStringList();
        QTest::newRow("address of the download folder")
            << 2 << QStringLiteral("/") << neighbours << QStringList() << QStringList();
        // An address that ends in "/" names no file. Nothing may go, and the folder m itself is
        // checked at the end of the test.
        QTest::newRow("address of a folder")
            << 2 << QStringLiteral("/static/m/") << neighbours << QStringList() << QStringList();
        // For ".zip" the base name is empty, so the "folder of the same name" would be m itself.
        // The file goes and the folder must not.
        QTest::newRow("name without a base")
            << 2 << QStringLiteral("/static/m/.zip") << neighbours + QStringList{"store/dl/m/.zip"}
            << QStringList() << QStringList{"store/dl/m/.zip"};
        QTest::newRow("folder linked out of the download folder")
            << 2 << QStringLiteral("/static/l/outside.skp") << neighbours + QStringList{"store/outside/a.max"}
            << QStringList{"store/dl/static/l>store"} << QStringList();
        // Following the link would empty store/outside. The archive goes, while a.max behind the
        // link must still be there.
        QTest::newRow("unpacked folder is a link")
            << 2 << QStringLiteral("/static/m/chair.zip")
            << neighbours + QStringList{"store/dl/m/chair.zip", "store/outside/a.max"}
            << QStringList{"store/dl/m/chair>store/outside"}
            << QStringList{"store/dl/m/chair.zip"};
    }
    void deleteRemovesOnlyTheItemsFiles() {
        QFETCH(int, kind);
        QFETCH(QString, address);
        QFETCH(QStringList, files);
        QFETCH(QStringList, links);
        QFETCH(QStringList, gone);
        const QDir home = QDir::home();
        for (const QString& file : files)
            WriteFile(home.filePath(file));
        // Links are made after the files, so the targets that rows fill with files already exist.
        // The parent folder of the link is created first, since making a link does not create it.
        for (const QString& link : links) {
            const QStringList ends = link.split(QLatin1Char('>'));
            QDir().mkpath(QFileInfo(home.filePath(ends[0])).absolutePath());
            QVERIFY(QFile::link(home.filePath(ends[1]), home.filePath(ends[0])));
        }
        MarkInCache(kind);
        ShowItemDataModel model = DownloadedRecord(kind);
        // One address for all three kinds lets a row choose the kind freely without naming the
        // field it reads.
        model.SetSkpFile(Address(address));
        model.SetMaxFile(Address(address));
        model.SetUe4File(Address(address));
        NewItem(kind, model);
        const qint64 logStart = LogSize();

        Click(Child<MyButtonAlphaBack>("deleteButton"));

        // What should remain is the written files less those listed as gone. Folders in that list,
        // such as "store/dl/m/chair", were never in files, so removing them here changes nothing;
        // they are checked in the second loop.
        QStringList expectedLeft = files;
        for (const QString& path : gone)
            expectedLeft.removeAll(path);
        for (const QString& file : expectedLeft)
            QVERIFY2(QFileInfo::exists(home.filePath(file)), qPrintable(file));
        for (const QString& path : gone)
            QVERIFY2(!QFileInfo::exists(home.filePath(path)), qPrintable(path));
        // The download folder and m must stay even when the address resolves to one of them or the
        // base name is empty.
        QVERIFY(QFileInfo(m_root).isDir());
        QVERIFY(QFileInfo(home.filePath(QStringLiteral("store/dl/m"))).isDir());
        // A file left in place is logged; the mark goes all the same.
        QCOMPARE(LogFrom(logStart).contains(
                     QStringLiteral("IntUiDownloadItem::slot_delete_skp_clicked():删除失败-")),
                 gone.isEmpty());
        QVERIFY(!MarkedInCache(kind));
        QVERIFY(!m_item->HasFileForType());
        QVERIFY(NotDownloaded());
    }

    // The downloaded file leaves by a drag of the item once the mouse moved the platform's drag distance;
    // nothing starts for a shorter move, a file not on disk or a model without id.
    void dragOfTheDownloadedFile_data() {
        // With a drag distance of 10, for example, a press at x = 100 and a move to 110 drags,
        // while a move to 109 does not.
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("onDisk");
        QTest::addColumn<int>("extra"); // beyond the drag distance
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<QString>("warning");
        QTest::newRow("on disk, at the drag distance") << kModelId << true << 0 << true << QString();
        QTest::newRow("on disk, below the drag distance") << kModelId << true << -1 << false << QString();
        QTest::newRow("not on disk") << kModelId << false << 5 << false << kNotOnDisk;
        // The file is there and the move is long enough, so the id alone stops the drag, and it
        // does so without a warning.
        QTest::newRow("model id 0") << 0 << true << 5 << false << QString();
    }
    void dragOfTheDownloadedFile() {
        QFETCH(int, id);
        QFETCH(bool, onDisk);
        QFETCH(int, extra);
        QFETCH(bool, dragged);
        QFETCH(QString, warning);
        const QString path = QDir(m_root).filePath(QStringLiteral("m/chair.skp"));
        if (onDisk)
            WriteFile(path);
        ShowItemDataModel model = DownloadedRecord(1);
        model.SetId(id);
        NewItem(1, model);
        QSignalSpy warnings(m_item, &IntUiDownloadItem::signal_show_warning);

        const QPoint start(100, 30);
        SendMouse(m_item, QEvent::MouseButtonPress, start, Qt::LeftButton);
        // The move is purely horizontal, so its length is exactly the platform's distance plus the
        // extra pixels.
        SendMouse(m_item, QEvent::MouseMove, start + QPoint(QApplication::startDragDistance() + extra, 0),
                  Qt::LeftButton);

        QCOMPARE(m_drag.drags.size(), dragged ? 1 : 0);
        // The drag carries the file itself as a local address, unlike opening, which shows the
        // folder.
        if (dragged)
            QCOMPARE(m_drag.drags.first(), QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(warnings.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QCOMPARE(warnings.first().first().toString(), warning);

        // A move without the button held starts nothing.
        SendMouse(m_item, QEvent::MouseMove, start + QPoint(50, 0), Qt::NoButton);
        // The count stays at what the first move left, although this offset is 50 pixels from the
        // press point.
        QCOMPARE(m_drag.drags.size(), dragged ? 1 : 0);
    }
};

// Makes the QApplication that the widgets of these tests need before any of them is created.
QTEST_MAIN(TestIntUiDownloadItem)
#include "tst_popups_item.moc"
