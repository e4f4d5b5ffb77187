#include "GenericRoadTest.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IntPopupDetailAndDownload.h"
#include "IntUiDownloadItem.h"
#include "ModalBoxAnswerer.h"
#include "My_button.h"
#include "RawStoreDb.h"
#include "RegisterBrowseMakers.h"
#include "RegisterPopupMakers.h"
#include "ShowItemDataModel.h"
#include "WebEngineUse.h"
#include "WorkerCallsSettled.h"
#include "generic/MainUI_Container_Ver_Generic.h"
#include "mini/MiniMain.h"
#include "mini/MiniMainMenu.h"
#include "mini/MiniMainMiddle.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>

// From the login window through a model page's tile to the detail popup, and the popup's download of a model
// that costs points, in the Generic window with the real container, page manager, dispatcher and loaders.
class TestPopupDetailRoad : public GenericRoadTest {
    Q_OBJECT

    QList<QByteArray> m_held; // model files held by a test, let go after it whatever its end

private slots:
    void initTestCase() {
        RegisterBrowseMakers();
        RegisterPopupMakers();
        SetUpWindow();
    }

    void cleanupTestCase() { TearDownWindow(); }
    // A held file left by a test that failed would keep the one model-file worker busy for the next ones.
    void cleanup() {
        for (const QByteArray& held : std::as_const(m_held))
            service.release(held);
        m_held.clear();
        service.releaseHeld();
    }

    // Sign in, open the first model page from the mini column, click a 5-point model's tile: the popup shows
    // it over the window, which keeps its native window (no flash), and no web engine starts for it. Its download asks for the points, buys, downloads, and the popup reloads with the
    // downloaded mark; "打开模型" reveals the file, "关闭" hides the overlay.
    void tileToPopupToDownloadedModel() {
        SignIn();
        QTRY_VERIFY(m_window->isVisible());
        QCOMPARE(m_window->GetEdition(), 3);
        auto* shell = qobject_cast<MainUI_Container_Ver_Generic*>(m_window->GetContainer());
        QVERIFY(shell);
        MiniMainMiddle* middle = shell->GetMiniMain()->GetMiddle();
        middle->ShowMainMenu(true);
        QTest::mouseClick(middle->GetMainMenu()->GetButton(301), Qt::LeftButton);
        auto* page = qobject_cast<IF_MainPageModelBrowse*>(Manager()->GetPage(301));
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        QTRY_COMPARE(page->findChildren<BrowseModeSmall_RowItem*>().size(), 20);

        const int id = ModelPageService::kFirstId + 1; // 5 points
        BrowseModeSmall_RowItem* tile = Tile(id);
        QVERIFY(tile);
        auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
        QVERIFY(front);
        auto* popup = qobject_cast<IntPopupDetailAndDownload*>(Manager()->GetPageMember(398));
        QVERIFY(popup);
        // A Generic sign-in may greet with the version notice; the user closes it first.
        if (!front->isHidden()) {
            auto* notice = front->GetForm(QStringLiteral("PopupNoticeOfChangeVersion"));
            QVERIFY(notice && notice->isVisible());
            QTest::mouseClick(notice->findChild<My_button*>(QStringLiteral("closeButton")), Qt::LeftButton);
        }
        QVERIFY(front->isHidden());
        const WId nativeWindow = m_window->winId();
        const QPoint onThumb = tile->findChild<QWidget*>(QStringLiteral("thumbLabel"))->geometry().center();
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, onThumb);
        QTRY_VERIFY(front->isVisible());
        QVERIFY(popup->isVisible());
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(popup->GetCurrentId(), id);
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(),
                 QStringLiteral("模型%1").arg(id));
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("priceValue"))->text(), QStringLiteral("5 积分"));
        auto* picture = popup->findChild<QLabel*>(QStringLiteral("pictureView"));
        QTRY_VERIFY(!picture->pixmap().isNull());
        QCOMPARE(m_window->winId(), nativeWindow);

        IntUiDownloadItem* item = popup->GetDownloadItem();
        QVERIFY(item->isVisible());
        // The file waits until the running download has been looked at.
        service.holdReplies(ModelPageService::FilePath(id).toUtf8());
        {
            ModalBoxAnswerer answerer({QStringLiteral("Yes")});
            QTest::mouseClick(item->findChild<QWidget*>(QStringLiteral("downloadButton")), Qt::LeftButton);
            QVERIFY(WorkerCallsSettled());
            QCOMPARE(answerer.boxes,
                     QStringList{QStringLiteral("温馨提示:|下载该模型需花费5积分(不会重复扣除)，是否继续?")});
        }
        QCOMPARE(service.requestsTo("/design/pay/api/buy/model/10002").size(), 1);
        auto* downloading = item->findChild<QLabel*>(QStringLiteral("downloadingLabel"));
        QVERIFY(downloading->isVisible());
        QCOMPARE(downloading->text(), QStringLiteral("正在下载中..."));
        service.releaseHeld();

        QWidget* mark = item->findChild<QWidget*>(QStringLiteral("downloadedMark"));
        QTRY_VERIFY(mark->isVisible());
        QVERIFY(!downloading->isVisible());
        QVERIFY(!item->findChild<QWidget*>(QStringLiteral("downloadButton"))->isVisible());
        for (const auto& [name, caption] :
             {std::pair{"openButton", "打开模型"}, {"deleteButton", "删除模型"}}) {
            QWidget* button = item->findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(button->isVisible(), name);
            QStringList texts;
            for (QLabel* label : button->findChildren<QLabel*>())
                texts << label->text();
            QVERIFY2(texts.contains(QString::fromUtf8(caption)), qPrintable(texts.join(QLatin1Char('|'))));
        }

        const QString file = Manager()->GetItemLocalPath(m_models.FileUrl(id));
        QVERIFY(QFileInfo::exists(file));
        {
            RawStoreDb store(QStringLiteral("detailroad"));
            QCOMPARE(store.Ids(QStringLiteral("select id from loaded_models where id=%1").arg(id)),
                     QList<int>{id});
        }

        m_launcher.urls.clear();
        QTest::mouseClick(item->findChild<QWidget*>(QStringLiteral("openButton")), Qt::LeftButton);
        QCOMPARE(m_launcher.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(file).absolutePath())});

        QTest::mouseClick(popup->findChild<QWidget*>(QStringLiteral("closeButton")), Qt::LeftButton);
        QVERIFY(popup->isHidden());
        QVERIFY(front->isHidden());
        QVERIFY(m_window->isVisible());
        QVERIFY(!WebEngineUse::Loaded());
        QCOMPARE(WebEngineUse::Helpers(), 0);
    }

    // The popup opened again while the download of its model runs (asked for from the popup before it was
    // closed, or from a tile): it shows the download under way from the page manager's state, a click on
    // its button asks and starts nothing, and the download's end shows the downloaded mark.
    void reopenedWhileItsDownloadRuns_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("askedFromPopup");
        QTest::newRow("asked for from the popup") << ModelPageService::kFirstId + 3 << true;
        QTest::newRow("asked for from a tile") << ModelPageService::kFirstId + 6 << false;
    }
    void reopenedWhileItsDownloadRuns() {
        QFETCH(int, id);
        QFETCH(bool, askedFromPopup);
        if (Manager()->GetLoginCount() == 0)
            SignIn();
        QTRY_VERIFY(m_window->isVisible());
        auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
        auto* popup = qobject_cast<IntPopupDetailAndDownload*>(Manager()->GetPageMember(398));
        QVERIFY(front && popup);
        const QByteArray path = ModelPageService::FilePath(id).toUtf8();
        TestService::Reply held = TestService::Reply::raw("model " + path, "application/octet-stream");
        held.heldBy = path;
        service.setReply(path, held);
        m_held << path;
        ShowItemDataModel shown;
        shown.SetId(id);
        auto open = [&] {
            Manager()->Slot_ShowDetailAndDownload(shown);
            QTRY_VERIFY(front->isVisible() && popup->isVisible());
            QVERIFY(WorkerCallsSettled());
            QCOMPARE(popup->GetCurrentId(), id);
        };
        IntUiDownloadItem* item = popup->GetDownloadItem();
        auto* button = item->findChild<QWidget*>(QStringLiteral("downloadButton"));
        auto* downloading = item->findChild<QLabel*>(QStringLiteral("downloadingLabel"));
        QWidget* mark = item->findChild<QWidget*>(QStringLiteral("downloadedMark"));

        if (askedFromPopup) {
            open();
            QVERIFY(!downloading->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            // Its checks answered while it was open: a closed popup's late answer starts nothing.
            QTRY_COMPARE(service.heldCount(path), 1);
            QTest::mouseClick(popup->findChild<QWidget*>(QStringLiteral("closeButton")), Qt::LeftButton);
            QVERIFY(front->isHidden());
        } else {
            Manager()->Slot_DownloadSkpFile(0, id, m_models.FileUrl(id), 1);
            QTRY_COMPARE(service.heldCount(path), 1);
        }

        open();
        QVERIFY(downloading->isVisible());
        QVERIFY(item->IsDownloading());
        service.clearRequests();
        {
            ModalBoxAnswerer answerer({QStringLiteral("Yes")});
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(answerer.boxes.isEmpty());
        }
        for (const TestService::Request& r : service.requests())
            QVERIFY2(!r.path.contains("/pay/") && r.path != path, r.path.constData());

        service.release(path);
        QTRY_VERIFY(mark->isVisible());
        QVERIFY(!downloading->isVisible());
        QVERIFY(!item->IsDownloading());
        QVERIFY(QFileInfo::exists(Manager()->GetItemLocalPath(m_models.FileUrl(id))));
        QTest::mouseClick(popup->findChild<QWidget*>(QStringLiteral("closeButton")), Qt::LeftButton);
    }
};

QTEST_MAIN(TestPopupDetailRoad)
#include "tst_popups_detail_road.moc"
