#include "GenericRoadTest.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IntPopupDetailAndDownload.h"
#include "IntUiDownloadItem.h"
#include "ModalBoxAnswerer.h"
#include "My_button.h"
#include "RawStoreDb.h"
#include "RegisterBrowseMakers.h"
#include "RegisterPopupMakers.h"
#include "WebEngineUse.h"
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

private slots:
    void initTestCase() {
        RegisterBrowseMakers();
        RegisterPopupMakers();
        SetUpWindow();
    }

    void cleanupTestCase() { TearDownWindow(); }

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
        QTRY_COMPARE_WITH_TIMEOUT(page->findChildren<BrowseModeSmall_RowItem*>().size(), 20, 30000);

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
        QCOMPARE(popup->GetCurrentId(), id);
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(),
                 QStringLiteral("模型%1").arg(id));
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("priceValue"))->text(), QStringLiteral("5 积分"));
        auto* picture = popup->findChild<QLabel*>(QStringLiteral("pictureView"));
        QTRY_VERIFY_WITH_TIMEOUT(!picture->pixmap().isNull(), 30000);
        QCOMPARE(m_window->winId(), nativeWindow);

        IntUiDownloadItem* item = popup->GetDownloadItem();
        QVERIFY(item->isVisible());
        m_models.SetFileDelayMs(1500);
        {
            ModalBoxAnswerer answerer({QStringLiteral("Yes")});
            QTest::mouseClick(item->findChild<QWidget*>(QStringLiteral("downloadButton")), Qt::LeftButton);
            QCOMPARE(answerer.boxes,
                     QStringList{QStringLiteral("温馨提示:|下载该模型需花费5积分(不会重复扣除)，是否继续?")});
        }
        QCOMPARE(service.requestsTo("/design/pay/api/buy/model/10002").size(), 1);
        auto* downloading = item->findChild<QLabel*>(QStringLiteral("downloadingLabel"));
        QVERIFY(downloading->isVisible());
        QCOMPARE(downloading->text(), QStringLiteral("正在下载中..."));

        QWidget* mark = item->findChild<QWidget*>(QStringLiteral("downloadedMark"));
        QTRY_VERIFY_WITH_TIMEOUT(mark->isVisible(), 30000);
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
};

QTEST_MAIN(TestPopupDetailRoad)
#include "tst_popups_detail_road.moc"
