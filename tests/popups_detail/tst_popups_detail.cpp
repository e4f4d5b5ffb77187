#include "Cache_DataDriver.h"
#include "DialogOverHeldCall.h"
#include "DispatcherTestSupport.h"
#include "DragExec.h"
#include "IntPopupDetailAndDownload.h"
#include "IntPopupDetailAndDownload_PictureView.h"
#include "IntPopupDetailAndDownload_RecommendModel_Item.h"
#include "IntUiDownloadItem.h"
#include "Launcher.h"
#include "Login2_DataDriver.h"
#include "MarkupCheck.h"
#include "ModelPageTest.h"
#include "MyHttpPicQlabel.h"
#include "PictureJobs.h"
#include "My_button_Style_B.h"
#include "TextHelpers.h"
#include "UrlRecordingLauncher.h"
#include "WorkerCallsSettled.h"

#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

using namespace DispatcherTest;

namespace {

// Counts the drags instead of running them.
class CountingDrag : public DragExec {
public:
    int runs = 0;
    Qt::DropAction Exec(QDrag*, Qt::DropActions, Qt::DropAction) override {
        ++runs;
        return Qt::CopyAction;
    }
};

} // namespace

class TestPopupDetail : public ModelPageTest {
    Q_OBJECT

    UrlRecordingLauncher m_launcher;
    CountingDrag m_drag;
    QWidget* m_host = nullptr;
    IntPopupDetailAndDownload* m_popup = nullptr;

    template <typename T> T* Child(const char* name) const {
        T* child = m_popup->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qWarning("no child %s", name);
        return child;
    }
    QString Text(const char* name) const { return Child<QLabel>(name)->text(); }
    IntPopupDetailAndDownload_PictureView* View() const {
        return Child<IntPopupDetailAndDownload_PictureView>("pictureView");
    }

    // The static host's address of a path under the service.
    QString At(const QString& path) const { return service.baseUrl() + path; }

    QJsonArray PicturesOf(int id, int count) const {
        QJsonArray pictures;
        for (int n = 0; n < count; ++n)
            pictures.append(QJsonObject{{"urlPrefix", service.baseUrl()},
                                        {"thumb", ModelPageService::PicturePath(id, n, false)},
                                        {"image", ModelPageService::PicturePath(id, n, true)}});
        return pictures;
    }

    QJsonArray SimilarModels(int firstId, int count) const {
        QJsonArray models;
        for (int i = 0; i < count; ++i)
            models.append(QJsonObject{{"id", firstId + i},
                                      {"name", QStringLiteral("相似%1").arg(i)},
                                      {"thumb", m_models.ThumbUrl(firstId + i)}});
        return models;
    }

    // Shows the model as a click on its row does, and waits for its record.
    void Show(int id) {
        ShowItemDataModel item;
        item.SetId(id);
        m_popup->ShowItem(item);
        QVERIFY(WorkerCallsSettled());
    }

    // Requests of the design service's model lookup, which every load of a model makes in the Generic
    // edition: one per LoadModel.
    int Loads(int id) const {
        return service.requestsTo(QByteArray("/design//model/api/list/") + QByteArray::number(id)).size();
    }

    // The picture's requests at the static host, once the view asked for it.
    QList<TestService::Request> PictureRequests(const QString& path) const {
        return service.requestsTo(path.toUtf8());
    }

    void Drag(QWidget* on) {
        const QPoint from(100, 100);
        const QPoint to = from + QPoint(40, 40);
        QMouseEvent press(QEvent::MouseButtonPress, from, on->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &press);
        QMouseEvent move(QEvent::MouseMove, to, on->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(on, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, on->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(on, &release);
    }

private slots:
    void initTestCase() {
        SetUpClient();
        m_models.Install();
        Launcher::Install(&m_launcher);
        DragExec::Install(&m_drag);
        m_host = new QWidget;
        m_host->resize(800, 680);
        auto* layout = new QGridLayout(m_host);
        m_popup = new IntPopupDetailAndDownload(m_host);
        layout->addWidget(m_popup, 0, 0, Qt::AlignCenter);
        m_host->show();
        QCOMPARE(Manager()->GetPageMember(398), m_popup);
        // The container lays the popup out at its size hint: the blocks fit the popup's fixed size.
        QCOMPARE(m_popup->sizeHint().expandedTo(m_popup->minimumSize()), QSize(782, 651));
    }

    void cleanupTestCase() {
        delete m_host;
        Launcher::Install(nullptr);
        DragExec::Install(nullptr);
    }

    void init() {
        Drain();
        m_models.Reset();
        service.clearRequests();
        m_launcher.urls.clear();
        m_drag.runs = 0;
        m_popup->show();
    }

    // A full record: the first four of five pictures in the strip, the first large one in the view with the
    // configured Referer, the first five of six similar models once their pictures came, the checked
    // versions, the cached item's whole price; a click on a small picture shows its large one, a click on a
    // similar model loads that model.
    void showsTheWholeRecord() {
        const int id = ModelPageService::kFirstId + 2; // 12.9 points in the item cache
        m_models.SetRecordMembers(
            id, QJsonObject{{"imageContent", PicturesOf(id, 5)},
                            {"recommendList", SimilarModels(ModelPageService::kFirstId + 100, 6)},
                            {"versions", QJsonArray{QJsonObject{{"name", "SU2015"}, {"isCheck", true}},
                                                    QJsonObject{{"name", "SU8.0"}, {"isCheck", false}},
                                                    QJsonObject{{"name", "SU2016"}, {"isCheck", true}}}},
                            {"content", QString()},
                            {"userName", QStringLiteral("13812345678")}});
        QSignalSpy opened(Manager(), &UiDriverManager::signal_api_start_loading);
        QSignalSpy closed(Manager(), &UiDriverManager::signal_api_close_loading);
        Show(id);
        QVERIFY(m_popup->isVisible());
        QCOMPARE(m_popup->GetCurrentId(), id);
        QTRY_COMPARE(closed.size(), opened.size());

        QCOMPARE(Text("titleLabel"), QStringLiteral("模型%1").arg(id));
        QCOMPARE(Text("uploaderLabel"), QStringLiteral("138****5678"));
        QCOMPARE(Text("priceValue"), QStringLiteral("12 积分"));
        QCOMPARE(Text("versionsValue"), QStringLiteral("SU2015,SU2016"));
        QCOMPARE(Text("contentText"), QStringLiteral("暂无内容"));
        QCOMPARE(Text("measureValue"), QStringLiteral("1200*600*750"));
        QCOMPARE(Text("remarkText"), QStringLiteral("现代,客厅"));

        for (int n = 0; n < 4; ++n)
            QTRY_VERIFY(!Child<QWidget>(qPrintable(QStringLiteral("morePic%1").arg(n)))->isHidden());
        QVERIFY(PictureRequests(ModelPageService::PicturePath(id, 4, false)).isEmpty());

        for (int n = 0; n < 5; ++n)
            QTRY_VERIFY(!Child<QWidget>(qPrintable(QStringLiteral("recommendItem%1").arg(n)))->isHidden());
        QVERIFY(m_popup->findChildren<IntPopupDetailAndDownload_RecommendModel_Item*>().size() == 5);
        QVERIFY(PictureRequests(ModelPageService::ThumbPath(ModelPageService::kFirstId + 105)).isEmpty());

        const QString first = ModelPageService::PicturePath(id, 0, true);
        QTRY_COMPARE(PictureRequests(first).size(), 1);
        QCOMPARE(PictureRequests(first).first().header("referer"),
                 QString::fromStdString(URL_STATIC_ALT).toUtf8());
        QTRY_VERIFY(Child<QWidget>("waitingLabel")->isHidden());
        QTRY_VERIFY(!View()->pixmap().isNull());
        // A picture that fits is shown at its own size, centred.
        QCOMPARE(View()->pixmap().size(), QSize(200, 200));
        QCOMPARE(View()->alignment(), Qt::AlignCenter);

        QTest::mouseClick(Child<QWidget>("morePic2"), Qt::LeftButton);
        QCOMPARE(m_popup->GetLastPicture(), At(ModelPageService::PicturePath(id, 2, true)));
        QTRY_COMPARE(PictureRequests(ModelPageService::PicturePath(id, 2, true)).size(), 1);

        QTest::mouseClick(Child<QWidget>("recommendItem1")->findChild<QWidget*>("recommendPicture"),
                          Qt::LeftButton);
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(m_popup->GetCurrentId(), ModelPageService::kFirstId + 101);
        QCOMPARE(Text("titleLabel"), QStringLiteral("模型%1").arg(ModelPageService::kFirstId + 101));
    }

    void modelDataValues_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QJsonObject>("members");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("versions");
        QTest::addColumn<QString>("content");
        const int first = ModelPageService::kFirstId;
        QTest::newRow("free, no version checked")
            << first + 3
            << QJsonObject{{"versions", QJsonArray{QJsonObject{{"name", "SU2015"}, {"isCheck", false}}}},
                           {"content", QStringLiteral("一张桌子")}}
            << QStringLiteral("免费") << QString() << QStringLiteral("一张桌子");
        // The record's own price does not count: the cached item's whole points do.
        QTest::newRow("record price ignored")
            << first + 4 << QJsonObject{{"price", 99.5}, {"versions", QJsonValue()}}
            << QStringLiteral("5 积分") << QString() << QStringLiteral("模型%1的简介").arg(first + 4);
    }
    void modelDataValues() {
        QFETCH(int, id);
        QFETCH(QJsonObject, members);
        QFETCH(QString, price);
        QFETCH(QString, versions);
        QFETCH(QString, content);
        m_models.SetRecordMembers(id, members);
        Show(id);
        QCOMPARE(Text("priceValue"), price);
        QCOMPARE(Text("versionsValue"), versions);
        QCOMPARE(Text("contentText"), content);
    }

    // Every text of the record shows as it is, in the labels and in their tool tips: markup from the service
    // renders as text.
    void serviceTextShowsAsItIs() {
        using MarkupCheck::Hostile;
        const int id = ModelPageService::kFirstId + 9;
        QJsonArray similar = SimilarModels(ModelPageService::kFirstId + 200, 2);
        for (int i = 0; i < similar.size(); ++i) {
            QJsonObject model = similar[i].toObject();
            model["name"] = Hostile(QStringLiteral("S%1").arg(i));
            similar[i] = model;
        }
        m_models.SetRecordMembers(
            id, QJsonObject{{"name", Hostile()},
                            {"userName", Hostile(QStringLiteral("BIGUSER"))},
                            {"content", Hostile(QStringLiteral("BIGTEXT"))},
                            {"label", Hostile(QStringLiteral("BIGTAG"))},
                            {"measure", Hostile(QStringLiteral("BIG1"))},
                            {"skpSize", Hostile(QStringLiteral("BIG2"))},
                            {"createdDate", Hostile(QStringLiteral("BIG3"))},
                            {"versions", QJsonArray{QJsonObject{{"name", Hostile(QStringLiteral("BIG4"))},
                                                                {"isCheck", true}}}},
                            {"recommendList", similar}});
        Show(id);
        QCOMPARE(Text("titleLabel"), Hostile());
        QCOMPARE(MarkupCheck::ShownAsMarkup(m_popup), QStringList());
        QVERIFY(MarkupCheck::LabelsShowing(m_popup) >= 8);
    }

    // Tags run on one line as far as the block's 250 pixels allow, and wrap only beyond.
    void tagsWrapOnlyPastTheirWidth_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<int>("lines");
        QTest::newRow("a few tags") << ModelPageService::kFirstId + 7 << QStringLiteral("北欧风格,实木餐桌,客厅") << 1;
        QTest::newRow("many tags") << ModelPageService::kFirstId + 8
                                   << QStringLiteral("北欧风格,实木餐桌,客厅,卧室,餐厅,书房,阳台,现代简约,布艺沙发")
                                   << 2;
    }
    void tagsWrapOnlyPastTheirWidth() {
        QFETCH(int, id);
        QFETCH(QString, tags);
        QFETCH(int, lines);
        m_models.SetRecordMembers(id, QJsonObject{{"label", tags}});
        Show(id);
        QCoreApplication::processEvents();
        auto* text = Child<QLabel>("remarkText");
        QCOMPARE(text->text(), ElideToWidth(tags, 50));
        const int lineHeight = text->fontMetrics().lineSpacing();
        QCOMPARE(text->heightForWidth(text->width()) / lineHeight, lines);
        QVERIFY(text->width() <= 250);
        QVERIFY(text->isVisible() && m_popup->rect().contains(text->mapTo(m_popup, text->rect().bottomRight())));
    }

    // Without further pictures the view shows "thumb", asked for with the Referer; the strip stays empty.
    void noPicturesShowsTheThumb() {
        const int id = ModelPageService::kFirstId + 6;
        m_models.SetRecordMembers(id, QJsonObject{{"imageContent", QJsonArray()}});
        Show(id);
        QCOMPARE(m_popup->GetLastPicture(), m_models.ThumbUrl(id));
        QTRY_COMPARE(PictureRequests(ModelPageService::ThumbPath(id)).size(), 1);
        QCOMPARE(PictureRequests(ModelPageService::ThumbPath(id)).first().header("referer"),
                 QString::fromStdString(URL_STATIC_ALT).toUtf8());
        for (int n = 0; n < 4; ++n)
            QVERIFY(Child<QWidget>(qPrintable(QStringLiteral("morePic%1").arg(n)))->isHidden());
    }

    // A row's item without its big thumbnail still brings up its model.
    void itemWithoutBigThumbnailLoads() {
        const int id = ModelPageService::kFirstId + 7;
        m_popup->hide();
        ShowItemDataModel item;
        item.SetId(id);
        item.SetName(QStringLiteral("模型%1").arg(id));
        QVERIFY(item.GetBigThumbUrl().isEmpty());
        m_popup->ShowItem(item);
        QVERIFY(m_popup->isVisible());
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(m_popup->GetCurrentId(), id);
        QCOMPARE(Text("titleLabel"), QStringLiteral("模型%1").arg(id));
    }

    // The view is not asked again for the picture it shows.
    void samePictureIsLoadedOnce() {
        const int id = ModelPageService::kFirstId + 8;
        const int next = ModelPageService::kFirstId + 9;
        Show(id);
        const QString picture = ModelPageService::PicturePath(id, 0, true);
        QTRY_COMPARE(PictureRequests(picture).size(), 1);
        QTRY_VERIFY(Child<QWidget>("waitingLabel")->isHidden());
        QSignalSpy started(View(), &IntPopupDetailAndDownload_PictureView::loadStarted);
        Show(id);
        QTest::mouseClick(Child<QWidget>("morePic0"), Qt::LeftButton);
        QCOMPARE(m_popup->GetLastPicture(), At(picture));
        // Another model's picture comes after anything the view might still have asked for.
        Show(next);
        QTRY_COMPARE(PictureRequests(ModelPageService::PicturePath(next, 0, true)).size(), 1);
        QCOMPARE(PictureRequests(picture).size(), 1);
    }

    // A record the service refuses replaces the shown model by the popup's failure: no texts of the model
    // before, no download item, nothing the picture drags, and the look-good link, the buy count and the
    // end of a download act on no model. One tip tells it, naming the popup; the design service is not asked.
    void failedRecordShowsThePopupCouldNotLoad() {
        const int shown = ModelPageService::kFirstId + 10;
        const int failed = ModelPageService::kFirstId + 11;
        m_models.SetRecordMembers(shown, QJsonObject{{"buylink", "https://shop.example.com/m/1"}});
        Show(shown);
        QVERIFY(Child<QWidget>("downloadItem")->isVisible());
        m_models.SetExpired(failed);
        m_mainWindow->balloons.clear();
        QSignalSpy opened(Manager(), &UiDriverManager::signal_api_start_loading);
        QSignalSpy closed(Manager(), &UiDriverManager::signal_api_close_loading);
        m_popup->LoadModel(failed);
        QVERIFY(WorkerCallsSettled());
        QTRY_COMPARE(closed.size(), opened.size());
        QCOMPARE(m_popup->GetCurrentId(), 0);
        QCOMPARE(Text("titleLabel"), QStringLiteral("模型详情加载失败"));
        QCOMPARE(Text("uploaderLabel"), QString());
        QCOMPARE(Text("priceValue"), QStringLiteral("---"));
        QVERIFY(!Child<QWidget>("downloadItem")->isVisible());
        QVERIFY(!Child<QWidget>("lookGoodButton")->isVisible());
        QCOMPARE(Child<My_button_Style_B>("buyButton")->GetState(), 1);
        QCOMPARE(m_popup->GetLastPicture(), QString());
        QCOMPARE(Loads(failed), 0);
        QTRY_COMPARE(m_mainWindow->balloons,
                     QStringList{QStringLiteral("2|Vuzuduzi_温馨提示:|模型详情加载失败，请检查网络后重试。")});

        Drag(Child<QWidget>("pictureFrame"));
        QCOMPARE(m_drag.runs, 0);
        m_popup->Slot_LookGood_clicked();
        QVERIFY(m_launcher.urls.isEmpty());
        const QString buyCountBefore = Arg(303, QStringLiteral("id"));
        m_popup->Slot_buy_url_clicked();
        QCOMPARE(Arg(303, QStringLiteral("id")), buyCountBefore);
        m_popup->OnItemFinishedLoading(failed, 1);
        QCOMPARE(Loads(failed), 0);

        // The next model that can be had shows in full again.
        Show(shown);
        QCOMPARE(m_popup->GetCurrentId(), shown);
        QCOMPARE(Text("titleLabel"), QStringLiteral("模型%1").arg(shown));
        QVERIFY(Child<QWidget>("downloadItem")->isVisible());
        QVERIFY(Child<QWidget>("avatar")->isVisible());
    }

    // While the record of a model not seen before is on its way, the popup shows it loading: the turning
    // picture, and neither the build's placeholder texts nor anything of the model shown before. The record
    // come, the model shows in full.
    void recordOnItsWayShowsLoading() {
        const int before = ModelPageService::kFirstId + 8;
        const int asked = ModelPageService::kFirstId + 30;
        Show(before);
        QCOMPARE(m_popup->GetCurrentId(), before);
        const QByteArray lookup = "/api/model/getPvModelById";
        service.holdReplies(lookup);
        QStringList shownWhileWaiting;
        bool waitingShown = false;
        QTimer look;
        look.setInterval(10);
        connect(&look, &QTimer::timeout, this, [&] {
            if (service.heldCount() == 0)
                return;
            look.stop();
            for (QLabel* label : m_popup->findChildren<QLabel*>())
                if (label->isVisibleTo(m_popup) && !label->text().isEmpty())
                    shownWhileWaiting << label->text();
            waitingShown = Child<QWidget>("waitingLabel")->isVisibleTo(m_popup);
            service.releaseHeld();
        });
        look.start();
        Show(asked);
        look.stop();
        QVERIFY(waitingShown);
        for (const QString& placeholder : {QStringLiteral("标题"), QStringLiteral("上传者用户名"),
                                           QStringLiteral("暂无内容"), QStringLiteral("模型%1").arg(before)})
            QVERIFY2(!shownWhileWaiting.contains(placeholder), qPrintable(shownWhileWaiting.join(QLatin1Char('|'))));
        QCOMPARE(m_popup->GetCurrentId(), asked);
        QCOMPARE(Text("titleLabel"), QStringLiteral("模型%1").arg(asked));
        for (const char* block : {"contentBlock", "infoBlock", "remarkBlock"})
            QVERIFY2(Child<QWidget>(block)->isVisible(), block);
    }

    // The record asked for on a worker: with its reply held, showing the popup returns at once and a modal
    // dialog that opens meanwhile and is accepted comes back from exec() while the reply is still held; the
    // model shows when the reply comes, after the loading state. A popup let go before its reply gets
    // nothing of it.
    void heldRecordHoldsNothing() {
        const int asked = ModelPageService::kFirstId + 40;
        const QByteArray lookup = "/api/model/getPvModelById";
        service.holdReplies(lookup);
        QVERIFY(DialogReturnsWhileHeld(
            [&] {
                ShowItemDataModel item;
                item.SetId(asked);
                m_popup->ShowItem(item);
            },
            [&] { return service.heldCount() > 0; }));
        QCOMPARE(service.heldCount(), 1);
        QVERIFY(m_popup->isVisible());
        QVERIFY(Child<QWidget>("waitingLabel")->isVisibleTo(m_popup));
        QCOMPARE(m_popup->GetCurrentId(), 0);
        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(m_popup->GetCurrentId(), asked);
        QCOMPARE(Text("titleLabel"), QStringLiteral("模型%1").arg(asked));

        // A second popup, let go while its record is on its way.
        const int later = ModelPageService::kFirstId + 41;
        service.holdReplies(lookup);
        auto* gone = new IntPopupDetailAndDownload(m_host);
        ShowItemDataModel item;
        item.SetId(later);
        gone->ShowItem(item);
        QTRY_COMPARE(service.heldCount(), 1);
        QSignalSpy maskClosed(Manager(), &UiDriverManager::signal_api_close_loading);
        delete gone;
        Manager()->RegisterPage(m_popup, 398);
        service.releaseHeld();
        // The call itself ends once its reply is in, though no one is left to hear of it.
        QTRY_COMPARE(maskClosed.size(), 1);
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(m_popup->GetCurrentId(), asked);
        QCOMPARE(Text("titleLabel"), QStringLiteral("模型%1").arg(asked));
    }

    // In the Interior edition the item cache's entry of a model it lacks is asked for with the record, on the
    // worker: with that reply held, a modal dialog comes back from exec() while the popup still loads; the
    // model shows when the reply comes.
    void itemTheCacheLacksHoldsNothing() {
        const int asked = ModelPageService::kFirstId + 42;
        CacheItemState unknown;
        QVERIFY(!Cache_DataDriver::Instance()->GetItem(asked, unknown));
        Login2_DataDriver* login = Login2_DataDriver::Instance();
        const int source = login->GetLoginSource();
        login->SetLoginMode(1);
        service.holdReplies("/design//model/api/list/");
        const bool returned = DialogReturnsWhileHeld(
            [&] {
                ShowItemDataModel item;
                item.SetId(asked);
                m_popup->ShowItem(item);
            },
            [&] { return service.heldCount() > 0; });
        const int shownWhileHeld = m_popup->GetCurrentId();
        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());
        login->SetLoginMode(source);
        QVERIFY(returned);
        QCOMPARE(shownWhileHeld, 0);
        QCOMPARE(m_popup->GetCurrentId(), asked);
        QCOMPARE(Text("titleLabel"), QStringLiteral("模型%1").arg(asked));
        QCOMPARE(Loads(asked), 1);
    }

    // The end of a download reloads the model only while the popup shows it.
    void finishedDownloadReloads_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("finished");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("reloads");
        const int first = ModelPageService::kFirstId;
        QTest::newRow("the shown model") << first + 12 << first + 12 << false << 1;
        QTest::newRow("another model") << first + 13 << first + 14 << false << 0;
        QTest::newRow("hidden popup") << first + 15 << first + 15 << true << 0;
    }
    void finishedDownloadReloads() {
        QFETCH(int, shown);
        QFETCH(int, finished);
        QFETCH(bool, hidden);
        QFETCH(int, reloads);
        Show(shown);
        if (hidden)
            m_popup->slot_mbtn_close_clicked();
        auto loads = [&] { return Loads(shown) + (finished != shown ? Loads(finished) : 0); };
        const int before = loads();
        // As the page manager reaches the popup: by name, through page 398.
        QVERIFY(QMetaObject::invokeMethod(Manager()->GetPageMember(398), "OnItemFinishedLoading",
                                          Q_ARG(int, finished), Q_ARG(int, 1)));
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(loads() - before, reloads);
    }

    // The picture drags the model file only when the model has one on disk; the item's hint reaches the
    // user as a tip.
    void pictureDragsTheModelFile_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<bool>("onDisk");
        QTest::addColumn<int>("drags");
        QTest::addColumn<QString>("tip");
        const int first = ModelPageService::kFirstId;
        QTest::newRow("downloaded") << first + 16 << true << true << 1 << QString();
        QTest::newRow("not downloaded")
            << first + 17 << true << false << 0
            << QStringLiteral("该模型(或贴图)文件还未下载或解压缩，下载解压之后才能拖动操作。");
        QTest::newRow("no SketchUp file") << first + 18 << false << false << 0 << QString();
    }
    void pictureDragsTheModelFile() {
        QFETCH(int, id);
        QFETCH(bool, hasFile);
        QFETCH(bool, onDisk);
        QFETCH(int, drags);
        QFETCH(QString, tip);
        if (!hasFile)
            m_models.SetRecordMembers(id, QJsonObject{{"skp", QJsonValue()}});
        if (onDisk) {
            const QString path = Manager()->GetItemLocalPath(m_models.FileUrl(id));
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("model");
            file.close();
            Cache_DataDriver::Instance()->SetItemLoaded(id, 1);
        }
        QSignalSpy tips(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble);
        Show(id);
        QCOMPARE(!m_popup->GetDownloadItem()->isHidden(), hasFile);
        Drag(Child<QWidget>("pictureFrame"));
        QCOMPARE(m_drag.runs, drags);
        QStringList shown;
        for (const QList<QVariant>& t : tips)
            shown << t.at(2).toString();
        QCOMPARE(shown, tip.isEmpty() ? QStringList() : QStringList{tip});
    }

    // The view fetches only pictures of a web address; a local file or another scheme is never read, and a
    // failed fetch ends the waiting animation without a picture.
    void pictureAddresses_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("address"); // "%file" stands for a picture on the local disk
        QTest::addColumn<bool>("fetched");
        QTest::addColumn<bool>("shown");
        const int first = ModelPageService::kFirstId;
        QTest::newRow("http") << first + 23 << QStringLiteral("%static/20240501AB/05/01/t1.png") << true << true;
        QTest::newRow("not found") << first + 24 << QStringLiteral("%static/nowhere/t1.png") << true << false;
        QTest::newRow("local file") << first + 25 << QStringLiteral("file://%file") << false << false;
        QTest::newRow("local path") << first + 26 << QStringLiteral("%file") << false << false;
        QTest::newRow("resource") << first + 27 << QStringLiteral("qrc:/images/kiv/main/icon_drag.png") << false
                                  << false;
        QTest::newRow("ftp") << first + 28 << QStringLiteral("ftp://127.0.0.1/t1.png") << false << false;
    }
    void pictureAddresses() {
        QFETCH(int, id);
        QFETCH(QString, address);
        QFETCH(bool, fetched);
        QFETCH(bool, shown);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("local.png"));
        QImage(40, 40, QImage::Format_RGB32).save(file);
        address.replace(QStringLiteral("%static"), service.baseUrl() + QStringLiteral("/static"));
        address.replace(QStringLiteral("%file"), file);
        m_models.SetRecordMembers(id, QJsonObject{{"imageContent", QJsonArray()}, {"thumb", address}});
        QSignalSpy started(View(), &IntPopupDetailAndDownload_PictureView::loadStarted);
        QSignalSpy finished(View(), &IntPopupDetailAndDownload_PictureView::loadFinished);
        Show(id);
        QCOMPARE(m_popup->GetLastPicture(), address);
        QCOMPARE(started.size(), fetched ? 1 : 0);
        if (fetched) {
            // A load of the test before may have been cut short by this one: its end came first.
            QTRY_VERIFY(Child<QWidget>("waitingLabel")->isHidden());
            QCOMPARE(finished.last().first().toBool(), shown);
            const QList<TestService::Request> asked = PictureRequests(QUrl(address).path());
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first().header("referer"), QString::fromStdString(URL_STATIC_ALT).toUtf8());
        }
        QVERIFY(Child<QWidget>("waitingLabel")->isHidden());
        QCOMPARE(!View()->pixmap().isNull(), shown);
    }

    // Only a web address is handed to the desktop; it also queues the buy count (303) for the shown model.
    void buyLinkOpensOnlyWebAddresses_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        const int first = ModelPageService::kFirstId;
        QTest::newRow("local file") << first + 19 << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("custom scheme") << first + 20 << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("none") << first + 21 << QString() << false;
        QTest::newRow("http") << first + 22 << QStringLiteral("http://shop.example.com/item/7") << true;
    }
    void buyLinkOpensOnlyWebAddresses() {
        QFETCH(int, id);
        QFETCH(QString, link);
        QFETCH(bool, opens);
        m_models.SetRecordMembers(id, QJsonObject{{"buylink", link}});
        Show(id);
        QCOMPARE(Child<My_button_Style_B>("buyButton")->GetState(), opens ? 2 : 1);
        QTest::mouseClick(Child<QWidget>("buyButton"), Qt::LeftButton);
        QCOMPARE(m_launcher.urls, opens ? QList<QUrl>{QUrl(link)} : QList<QUrl>());
        QCOMPARE(Dispatcher()->PendingCodes().contains(303), opens);
        if (opens) {
            QCOMPARE(Arg(303, QStringLiteral("id")), QString::number(id));
            QCOMPARE(Arg(303, QStringLiteral("sleep")), QStringLiteral("3"));
        }
    }
};

QTEST_MAIN(TestPopupDetail)
#include "tst_popups_detail.moc"
