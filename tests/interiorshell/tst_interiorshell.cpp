#include "AlbumServiceRole.h"
#include "IF_AlbumFormHost.h"
#include "IF_BottomBar.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IF_WidgetMaker.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "IntMainMiddle.h"
#include "IntMainMiddleTop.h"
#include "InteriorRoadTest.h"
#include "Login_DataDriver.h"
#include "MainUI_Container_Ver_Interior.h"
#include "My_button.h"
#include "UiLoadingMask.h"
#include "generic/MainUI_Container_Ver_Generic.h"

#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Every id the Interior edition registers for an ordinary user, and the content pages among them.
const QList<int> kInteriorPages = {300, 317, 700, 701, 702, 703, 704, 705,
                                   706, 707, 708, 710, 712, 713, 714, 716};
const QList<int> kInteriorParts = {2, 3, 6, 90001, 99998, 99999};
// The class each content page is built as (715 only for an enterprise member or owner); a page left to a
// placeholder or built as another page's class shows the wrong thing under its id.
const QMap<int, QByteArray> kInteriorPageClasses = {
    {300, "IntMainPageIndexCollections"}, {317, "MainPageUploadToModelLib"}, {700, "IntMainPageModelBrowse"},
    {701, "IntMainPageModelBrowse"},      {702, "IntMainPageModelBrowse"},   {703, "IntMainPageModelBrowse"},
    {704, "IntMainPageModelBrowse"},      {705, "IntMainPageModelBrowse"},   {706, "IntMainPageModelBrowse"},
    {707, "IntMainPageModelBrowse"},      {708, "IntMainPageMyUpload"},      {710, "IntMainPageMyDown"},
    {712, "IntMainPageCollectedAlbums"},  {713, "IntMainPageCollections"},   {714, "IntMainPageSales"},
    {715, "IntMainPageBizCollections"},   {716, "IntMainPageSeachResult"}};
// The Generic edition's content pages.
const QList<int> kGenericPages = {300, 301, 302, 303, 304, 305, 306, 307,
                                  308, 309, 310, 312, 314, 315, 316, 317};

bool Inside(const QWidget* widget, const QWidget* ancestor) {
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

// An album form host of the album library that records the sub-pages it is asked for.
class RecordingFormHost : public IF_AlbumFormHost {
public:
    using IF_AlbumFormHost::IF_AlbumFormHost;
    QList<int> pages;
    void ShowSubPage(int page) override { pages << page; }
};

} // namespace

class TestInteriorShell : public InteriorRoadTest {
    Q_OBJECT

    std::unique_ptr<AlbumServiceRole> m_albums;

    MainUI_Container_Ver_Interior* Container() {
        return qobject_cast<MainUI_Container_Ver_Interior*>(m_window->GetContainer());
    }
    IntMainMiddleTop* Strip() { return Container()->GetMainMiddle()->GetTopStrip(); }

    // Signs in to the Interior edition unless it is shown already.
    void EnsureInterior() {
        if (Container())
            return;
        UseDesignSignIn(false, false);
        SignIn(2);
    }

private slots:
    void initTestCase() { SetUpWindow(); }
    void cleanupTestCase() { TearDownWindow(); }

    // An Interior sign-in (2, or 4 for co-work) builds the Interior edition: every Interior page registered
    // and stacked in the page host with only the featured albums page visible, the overlays hidden, and the
    // enterprise albums page only for an enterprise member or owner.
    void signInBuildsTheInteriorEdition_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("bizUser");
        QTest::addColumn<bool>("bizOwner");
        QTest::newRow("Interior") << 2 << false << false;
        QTest::newRow("co-work") << 4 << false << false;
        QTest::newRow("enterprise member") << 2 << true << false;
        QTest::newRow("enterprise owner") << 4 << false << true;
    }
    void signInBuildsTheInteriorEdition() {
        QFETCH(int, source);
        QFETCH(bool, bizUser);
        QFETCH(bool, bizOwner);
        UseDesignSignIn(bizUser, bizOwner);
        SignIn(source);
        QCOMPARE(Login_DataDriver::Instance()->IsBizUser(), bizUser || bizOwner);

        QCOMPARE(m_window->GetEdition(), 2);
        MainUI_Container_Ver_Interior* container = Container();
        QVERIFY(container);
        QCOMPARE(container->parentWidget(), m_window);
        QTRY_VERIFY(m_window->isVisible());
        IntMainMiddle* host = container->GetMainMiddle();
        QCOMPARE(Manager()->GetPageMember(3), host);
        QCOMPARE(Manager()->GetCurrentMainPageId(), 300);

        QList<int> pages = kInteriorPages;
        if (bizUser || bizOwner)
            pages << 715;
        QCOMPARE(Manager()->GetPage(715) != nullptr, bizUser || bizOwner);
        for (int pageId : pages) {
            QWidget* page = Manager()->GetPage(pageId);
            QVERIFY2(page, qPrintable(QString::number(pageId)));
            QCOMPARE(QByteArray(page->metaObject()->className()), kInteriorPageClasses.value(pageId));
            QVERIFY2(host->GetPages().contains(page), qPrintable(QString::number(pageId)));
            QCOMPARE(page->isVisible(), pageId == 300);
        }
        QCOMPARE(host->GetPages().size(), pages.size());
        for (int id : kInteriorParts)
            QVERIFY2(Inside(Manager()->GetPageMember(id), container), qPrintable(QString::number(id)));

        // The visible page fills the area between the 1-pixel line and the 2-pixel edge, under the strip.
        QWidget* start = Manager()->GetPage(300);
        QCOMPARE(start->geometry(), QRect(1, 30, host->width() - 3, host->height() - 30));
        QCOMPARE(Container()->GetMiniMain()->width(), 280);
        // The enterprise page, made by the look-ups above, loads its albums under the mask for a moment.
        QTRY_VERIFY(container->GetLoadingMask()->isHidden());
        QVERIFY(container->GetFrontLevelContainer()->isHidden());
        QVERIFY(container->GetTopPage()->isHidden());
        QVERIFY(host->GetCollectionsSubForms()->isHidden());

        // The sign-in's switch to the start page titled the strip.
        QCOMPARE(Strip()->GetTitle(), QStringLiteral("素材推荐"));
    }

    // The strip reads the start page's title from its build, not "客厅" over the featured albums until the
    // sign-in's switch comes; a switch without a title keeps it, one with a title sets its own.
    void stripTitleWaitsForATitledSwitch() {
        EnsureInterior();
        m_window->SwitchEdition(2);
        QCOMPARE(Strip()->GetTitle(), QStringLiteral("素材推荐"));
        Manager()->SwitchPage(712, false);
        QTRY_VERIFY(Manager()->GetPage(712)->isVisible());
        QCOMPARE(Strip()->GetTitle(), QStringLiteral("素材推荐"));
        Manager()->SwitchPage(712, true);
        QCOMPARE(Strip()->GetTitle(), QStringLiteral("我的收藏"));
        Manager()->EmitUpdatePageTitle(716, QStringLiteral("搜索结果"));
        QCOMPARE(Strip()->GetTitle(), QStringLiteral("搜索结果"));
    }

    // At any width the tray, minimise and size buttons sit flush with the strip's right edge, 33 pixels
    // apart, each with its separator two pixels to its left.
    void stripButtonsStayFlushRight_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("normal window") << 843;
        QTest::newRow("wide") << 1640;
        QTest::newRow("narrow") << 300;
    }
    void stripButtonsStayFlushRight() {
        QFETCH(int, width);
        EnsureInterior();
        IntMainMiddleTop* strip = Strip();
        strip->resize(width, strip->height());
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(strip->GetButton(i)->x(), width - 33 * i - 33);
            QCOMPARE(strip->GetButton(i)->y(), 2);
            QCOMPARE(strip->GetSeparator(i)->geometry(), QRect(width - 33 * i - 35, 1, 2, 27));
        }
    }

    // The logo stays where a short title leaves it, whatever the title: a longer one gives way before the
    // logo instead of pushing it to the right.
    void stripLogoStaysWhereItIs_data() {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal window") << false;
        QTest::newRow("maximised") << true;
    }
    void stripLogoStaysWhereItIs() {
        QFETCH(bool, maximised);
        EnsureInterior();
        m_window->showNormal();
        if (m_window->IsMaximised() != maximised)
            Strip()->GetButton(2)->EmitClicked();
        QTRY_COMPARE(Strip()->width(), (maximised ? 1920 : 1123) - 280);
        IntMainMiddleTop* strip = Strip();
        QWidget* logo = strip->findChild<QWidget*>(QStringLiteral("middleTopLogo"));
        auto* title = strip->findChild<QLabel*>(QStringLiteral("middleTopTitle"));
        const auto logoAt = [strip, logo] {
            QCoreApplication::processEvents();
            return logo->mapTo(strip, QPoint()).x();
        };
        strip->SetTitle(QStringLiteral("客厅"));
        QTRY_VERIFY(title->isVisible());
        const int rest = logoAt();
        const QString keyword = QStringLiteral("北欧风格客厅里的布艺沙发和实木茶几以及落地灯的整体搭配方案 全套");
        for (const QString& text : {QStringLiteral("“北欧”的搜索结果 > 模型"),
                                    QStringLiteral("“%1”的搜索结果 > 模型").arg(keyword),
                                    QStringLiteral("“%1”的搜索结果 > 模型").arg(keyword.repeated(4))}) {
            strip->SetTitle(text);
            QTRY_COMPARE(logoAt(), rest);
            QTRY_VERIFY(title->mapTo(strip, QPoint(title->width(), 0)).x() < rest);
        }
        strip->SetTitle(QStringLiteral("客厅"));
        QTRY_COMPARE(logoAt(), rest);
        if (maximised)
            Strip()->GetButton(2)->EmitClicked();
        QVERIFY(!m_window->IsMaximised());
    }

    // Maximising the main window widens the strip with it; the buttons follow the new edge.
    void maximisingKeepsTheButtonsAtTheEdge() {
        EnsureInterior();
        m_window->show();
        QVERIFY(!m_window->IsMaximised());
        My_button* size = Strip()->GetButton(2);
        size->EmitClicked();
        QVERIFY(m_window->IsMaximised());
        QTRY_COMPARE(Strip()->width(), 1920 - 280);
        QCOMPARE(Strip()->GetButton(0)->x(), Strip()->width() - 33);
        QCOMPARE(Strip()->mapTo(m_window, QPoint(Strip()->width(), 0)).x(), 1920);
        // A double click on the strip goes back.
        QTest::mouseDClick(Strip(), Qt::LeftButton, {}, QPoint(200, 15));
        QVERIFY(!m_window->IsMaximised());
        QTRY_COMPARE(Strip()->width(), 1123 - 280);
        QCOMPARE(Strip()->GetButton(0)->x(), Strip()->width() - 33);
    }

    // The tray button hides the window (the tray brings it back), the minimise button minimises it.
    void trayAndMinimiseButtons() {
        EnsureInterior();
        m_window->showNormal();
        QTRY_VERIFY(m_window->isVisible());
        Strip()->GetButton(1)->EmitClicked();
        QTRY_VERIFY(m_window->isMinimized());
        m_window->showNormal();
        Strip()->GetButton(0)->EmitClicked();
        QVERIFY(m_window->isHidden());
        m_window->showNormal();
    }

    // The album forms are the album library's: the sub-form host is asked for the form, 0 keeps the form
    // shown last; the tags form is made on first use, placed at (200, 200), and reused.
    void albumFormsGoToTheirHosts() {
        QList<RecordingFormHost*> tagForms;
        IF_WidgetMaker::Register(QStringLiteral("TagsForms"), [&tagForms](QWidget* parent, int) {
            auto* host = new RecordingFormHost(parent);
            tagForms << host;
            return host;
        });
        IF_WidgetMaker::Register(QStringLiteral("MainPageCollectionsSubForms"),
                                 [](QWidget* parent, int) { return new RecordingFormHost(parent); });
        EnsureInterior();
        m_window->SwitchEdition(2);
        IntMainMiddle* host = Container()->GetMainMiddle();
        auto* subForms = static_cast<RecordingFormHost*>(host->GetCollectionsSubForms());
        QCOMPARE(subForms->geometry(), QRect(200, 200, 500, 300));
        Manager()->Slot_ShowTheCollectionsPopForm(2);
        host->Slot_ShowCollectionsPopForm();
        QCOMPARE(subForms->pages, (QList<int>{2, 0}));

        QVERIFY(!host->GetTagsForms());
        host->Slot_ShowTagsForm(2);
        host->Slot_ShowTagsForm();
        QCOMPARE(tagForms.size(), 1);
        QCOMPARE(tagForms.first()->pages, (QList<int>{2, 0}));
        QCOMPARE(tagForms.first()->geometry(), QRect(200, 200, 500, 300));
        QCOMPARE(tagForms.first()->parentWidget(), host);

        RegisterAlbumMakers();
        m_window->SwitchEdition(2);
    }

    // The loading mask lies over everything, the popup container just below it.
    void loadingMaskLiesOnTop() {
        EnsureInterior();
        m_window->showNormal();
        MainUI_Container_Ver_Interior* container = Container();
        QWidget* front = container->GetFrontLevelContainer();
        front->show();
        // The start page's own load, under the mask from its ask, has ended: its end would take the mask off
        // again. It asks at its first show, which may come after the mask is seen hidden.
        auto albumsAsked = [this] {
            for (const TestService::Request& request : service.requests())
                if (request.path.endsWith("/album/api/list/more"))
                    return true;
            return false;
        };
        QTRY_VERIFY(albumsAsked() && container->GetLoadingMask()->isHidden());
        Manager()->EmitApiStartLoading();
        QTRY_VERIFY(container->GetLoadingMask()->isVisible());
        const QPoint middle = container->rect().center();
        QVERIFY(Inside(container->childAt(middle), container->GetLoadingMask()));
        // Its message stands on a panel as dark as the pages.
        QWidget* panel = container->GetLoadingMask()->findChild<QWidget*>(QStringLiteral("messagePanel"));
        QVERIFY(panel && panel->isVisible());
        QVERIFY(panel->grab().toImage().pixelColor(panel->width() / 2, 3).lightness() < 80);
        Manager()->EmitApiCloseLoading();
        QTRY_VERIFY(container->GetLoadingMask()->isHidden());
        QVERIFY(Inside(container->childAt(middle), front));
        front->hide();
    }

    // The status bar sits in the last row under the page host, 29 pixels or more, and is registered as
    // page 2. Its notice icon and user-group text are checked once the Interior status bar is built.
    void statusBarUnderThePages() {
        EnsureInterior();
        QWidget* bar = Container()->GetBottomBar();
        QCOMPARE(Manager()->GetPageMember(2), bar);
        IntMainMiddle* host = Container()->GetMainMiddle();
        QCOMPARE(bar->x(), host->x());
        QCOMPARE(bar->y(), host->geometry().bottom() + 1);
        QVERIFY(bar->height() >= 29);
        QVERIFY(!qobject_cast<IF_WidgetMaker_Placeholder*>(bar));
        QVERIFY(qobject_cast<IF_BottomBar*>(bar));
        bool groupShown = false;
        for (QLabel* label : bar->findChildren<QLabel*>())
            groupShown = groupShown || (label->isVisible() && label->text().startsWith(QStringLiteral("用户QQ群：")) &&
                                        label->text().size() > 5);
        QVERIFY(groupShown);
    }

    // The popup layer is left out of the edition's build; a popup asked for before its turn comes makes it
    // then and opens in it, over the top page and, once the mask of the start page's wait (which the popup
    // stands over) is gone, under the resting loading mask.
    void popupBeforeItsLayerIsMadeOpens_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("layerName");
        QTest::addColumn<QString>("key");
        QTest::newRow("Interior") << 2 << "IntFrontLevelWidgetsContainer" << "PopupUserNoticeMsg";
        QTest::newRow("Generic") << 3 << "FrontLevelWidgetsContainer" << "PopupNoticeOfChangeVersion";
    }
    void popupBeforeItsLayerIsMadeOpens() {
        QFETCH(int, edition);
        QFETCH(QString, layerName);
        QFETCH(QString, key);
        EnsureInterior();
        auto restore = qScopeGuard([this] {
            if (QWidget* front = Manager()->GetPageMember(99998))
                QMetaObject::invokeMethod(front, "Slot_CloseFrontLevelWidgetsContainer");
            m_window->SwitchEdition(2);
        });
        m_window->showNormal();
        // No turn of the event loop between the build and the ask.
        m_window->SwitchEdition(edition);
        QWidget* container = m_window->GetContainer();
        QVERIFY(container);
        QVERIFY(!container->findChild<QWidget*>(layerName));

        Manager()->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("1"));
        auto* front = container->findChild<IF_FrontLevelWidgetsContainer*>(layerName);
        QVERIFY(front);
        QCOMPARE(Manager()->GetPageMember(99998), front);
        // The layer hears the ask, and the new container itself shows, on a later turn.
        QTRY_VERIFY(front->GetForm(key) && front->GetForm(key)->isVisible() && front->isVisible());

        const auto* mask = container->findChild<UiLoadingMask*>();
        QVERIFY(mask);
        QTRY_VERIFY(mask->isHidden());
        // Where the mask stands is its waits' to say when one begins (over the layer of a popup's wait, under
        // it for a page's); the layer itself stands over the pages.
        const QObjectList stack = container->children();
        QWidget* top = edition == 2 ? Container()->GetTopPage()
                                    : qobject_cast<MainUI_Container_Ver_Generic*>(container)->GetTopPage();
        QVERIFY(top);
        QVERIFY(stack.indexOf(top) < stack.indexOf(front));
    }

    // A switch to the Generic edition and back leaves no page of the edition before registered: every page
    // the page manager knows lies in the container shown.
    void switchingEditionsLeavesNoOldPage() {
        EnsureInterior();
        QPointer<QWidget> interior = m_window->GetContainer();
        m_window->SwitchEdition(3);
        QTRY_VERIFY(interior.isNull());
        auto* generic = qobject_cast<MainUI_Container_Ver_Generic*>(m_window->GetContainer());
        QVERIFY(generic);
        for (int pageId = 700; pageId <= 718; ++pageId)
            QVERIFY2(!Manager()->GetPage(pageId), qPrintable(QString::number(pageId)));
        for (int pageId : kGenericPages)
            QVERIFY2(Inside(Manager()->GetPage(pageId), generic), qPrintable(QString::number(pageId)));

        QPointer<QWidget> old = generic;
        m_window->SwitchEdition(2);
        QTRY_VERIFY(old.isNull());
        MainUI_Container_Ver_Interior* container = Container();
        QVERIFY(container);
        for (int pageId = 300; pageId <= 718; ++pageId) {
            if (QWidget* page = Manager()->GetPage(pageId))
                QVERIFY2(Inside(page, container), qPrintable(QString::number(pageId)));
        }
        for (int pageId = 301; pageId <= 316; ++pageId)
            QVERIFY2(!Manager()->GetPage(pageId), qPrintable(QString::number(pageId)));
        for (int pageId : kInteriorPages)
            QVERIFY2(Manager()->GetPage(pageId), qPrintable(QString::number(pageId)));
        for (int id : kInteriorParts)
            QVERIFY2(Inside(Manager()->GetPageMember(id), container), qPrintable(QString::number(id)));
    }

    // Last: it routes the album paths to an album service of its own from here on.
    // At a sign-in the start page shows that its albums load, from the moment it is shown until they come:
    // never an empty grid with no mask over it. Then the albums show and the mask goes; a failed list shows
    // the failure with its retry instead, and no mask.
    void startPageShowsLoadingUntilItsAlbumsCome_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("fails");
        QTest::newRow("Interior") << 2 << false;
        QTest::newRow("co-work") << 4 << false;
        QTest::newRow("Interior, list fails") << 2 << true;
    }
    void startPageShowsLoadingUntilItsAlbumsCome() {
        QFETCH(int, source);
        QFETCH(bool, fails);
        static const QByteArray kList = "/design//album/api/list/more";
        if (!m_albums) {
            m_albums = std::make_unique<AlbumServiceRole>(service);
            m_albums->Install();
            m_albums->AddUser(1001, QStringLiteral("demo-design-token"));
            for (int i = 1; i <= 3; ++i)
                m_albums->AddAlbum(77, QStringLiteral("精选%1").arg(i));
        }
        if (fails)
            service.setReply(kList, TestService::Reply::json("{\"detail\":\"busy\"}", 500));
        else
            service.clearRoute(kList);
        service.holdReplies(kList);
        // Whatever fails here, the next case's requests are not held behind this one's.
        const auto release = qScopeGuard([this] { service.releaseHeld(); });
        UseDesignSignIn(false, false);

        auto tiles = [](QWidget* page) {
            return page->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^album_\\d+$"))).size();
        };
        // Every turn of the sign-in until the reply goes (the page host shows the start page some turns before
        // the sign-in's switch to it): the start page shown with no album, no mask and no failure notice is an
        // empty grid that says nothing.
        QStringList bare;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            MainUI_Container_Ver_Interior* container = Container();
            QWidget* start = container ? Manager()->GetPage(300) : nullptr;
            if (!start || !start->isVisible() || tiles(start) > 0)
                return;
            auto* notice = start->findChild<QWidget*>(QStringLiteral("loadFailedNotice"));
            if (!container->GetLoadingMask()->isVisible() && !(notice && notice->isVisible()))
                bare << QStringLiteral("held %1").arg(service.heldCount());
        });
        watch.start();
        SignIn(source);
        // One ask: the switch's ask after the page's own is the same one.
        QTRY_COMPARE(service.heldCount(), 1);
        QVERIFY(Manager()->GetPage(300)->isVisible());
        QVERIFY(Container()->GetLoadingMask()->isVisible());
        watch.stop();
        QCOMPARE(bare, QStringList());

        service.releaseHeld();
        QWidget* start = Manager()->GetPage(300);
        auto* notice = start->findChild<QWidget*>(QStringLiteral("loadFailedNotice"));
        QVERIFY(notice);
        if (fails) {
            QTRY_VERIFY(notice->isVisible());
            QCOMPARE(tiles(start), 0);
        } else {
            QTRY_COMPARE(tiles(start), 3);
            QVERIFY(!notice->isVisible());
        }
        QTRY_VERIFY(Container()->GetLoadingMask()->isHidden());
    }
};

QTEST_MAIN(TestInteriorShell)
#include "tst_interiorshell.moc"
