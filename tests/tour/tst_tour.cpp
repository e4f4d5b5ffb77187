#include "AllDataDriverManager.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "Launcher.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "MyQLineEdit_B.h"
#include "NoSecrets.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "RegisterInteriorMakers.h"
#include "RegisterPopupMakers.h"
#include "RegisterUploadMakers.h"
#include "SampleData.h"
#include "ServiceTest.h"
#include "ShowItemDataModel.h"
#include "UiDriverManager.h"
#include "UrlRecordingLauncher.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "start/ClientWindows.h"

#include <QApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QtTest>

// A tour of the whole client: the real windows, as `main` builds them, against the sample service. Each
// edition is signed in to through the login window's source chooser, and every page id, side window and
// popup key of that edition is opened the way the client opens it. Any widget the client asks for that no
// library makes ("[Warn] no maker for <class>") fails the tour, as does a page, window or popup of another
// class than its edition's.
namespace {

QMutex g_fallbacksMutex;
QStringList g_fallbacks;
QtMessageHandler g_previousHandler = nullptr;

void CatchFallbacks(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("no maker for"))) {
        QMutexLocker lock(&g_fallbacksMutex);
        g_fallbacks << text;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

// The fallbacks since the last call: each fails the one row in which it happened.
QString TakeFallbacks() {
    QMutexLocker lock(&g_fallbacksMutex);
    const QString text = g_fallbacks.join(QLatin1Char('\n'));
    g_fallbacks.clear();
    return text;
}

// The sign-ins of the tour, in the order they run: each edition, then back from the Interior edition to the
// Generic one, whose windows must not be the Interior's left behind.
struct Edition {
    const char* name;
    int source;  // 3 Generic (first row), 2 Interior (second), 4 Interior co-work (third)
    bool member; // the sample's enterprise member instead of its owner
};
const Edition kEditions[] = {
    {"generic", 3, false}, {"interior", 2, true},       {"cowork", 4, false},
    {"owner", 2, false},   {"generic again", 3, false},
};

// How a target is reached:
//  page    the page manager's tab navigation to the id, as a menu button does
//  inner   a page inside another page (host id given): the host is opened and the inner page shows in it
//  search  the search box's search with a scope (2 models, 3 textures), which shows a result page
//  part    a window part built with the edition (no way of opening of its own): made and of its class
//  top     the album top page over the middle area
//  side    a side window through its show slot
//  history the transfer-history window through the status bar
//  popup   a popup form by key through the page manager
//  detail  the model detail popup, as a click on a model tile opens it
enum Kind { Page, Inner, Search, Part, Top, Side, History, Popup, Detail };

struct Target {
    Kind kind;
    int id; // page id; the host page for Inner, the scope for Search
    const char* className;
    const char* key = ""; // popup key, or the inner page id as text
};

const QList<Target> kGenericTargets = {
    {Part, 4, "LoginScreen"},
    {Part, 2, "BottomBar"},
    {Part, 3, "MainMiddle"},
    {Part, 6, "MiniMain"},
    {Part, 601, "MiniMainTop"},
    {Part, 602, "MiniMainMiddle"},
    {Part, 603, "MiniMainBottom"},
    {Part, 99998, "FrontLevelWidgetsContainer"},
    {Part, 99999, "UiLoadingMask"},
    {Page, 300, "MainPageIndexCollections"},
    {Page, 301, "MainPageModelBrowse"},
    {Page, 302, "MainPageModelBrowse"},
    {Page, 303, "MainPageModelBrowse"},
    {Page, 304, "MainPageModelBrowse"},
    {Page, 305, "MainPageModelBrowse"},
    {Page, 306, "MainPageModelBrowse"},
    {Page, 307, "MainPageModelBrowse"},
    {Page, 308, "MainPageModelBrowse"},
    {Page, 309, "MainPageModelBrowse"},
    {Page, 310, "MainPageModelBrowse"},
    {Page, 312, "MainPageModelBrowseSearch"},
    {Page, 314, "MainPageModelBrowse"},
    {Page, 315, "MainPageTasks"},
    {Page, 316, "MainPageCollections"},
    {Page, 317, "MainPageUploadToModelLib"},
    {Top, 90001, "TopPageIndexCollections"},
    {Side, 5, "PushMwssageWidget"},
    {Side, 7, "HotNewsWindow"},
    {Side, 9, "WindowUserSetting"},
    {Side, 10, "WindowUserNewsBox"},
    {Side, 11, "WindowUploadModel"},
    {Side, 12, "WindowUE4UploadTool"},
    {Side, 13, "WindowUE4UploadMatTool"},
    {History, 0, "TransferHistoryWidget"},
    {Detail, 398, "IntPopupDetailAndDownload", "PopupDetailAndDownload"},
    {Popup, 0, "PopupNoticeOfChangeVersion", "PopupNoticeOfChangeVersion"},
    {Popup, 0, "PopupTraderCenter", "PopupGenericTraderCenter"},
};

// Both sample accounts belong to the enterprise (one owns it), so the enterprise albums page (715) is built.
QList<Target> InteriorTargets() {
    QList<Target> targets = {
        {Part, 4, "LoginScreen"},         {Part, 2, "IntBottomBar"},
        {Part, 3, "IntMainMiddle"},       {Part, 6, "IntMiniMain"},
        {Part, 601, "IntMiniMainTop"},    {Part, 602, "IntMiniMainMiddle"},
        {Part, 603, "IntMiniMainBottom"}, {Part, 99998, "IntFrontLevelWidgetsContainer"},
        {Part, 99999, "UiLoadingMask"},   {Page, 300, "IntMainPageIndexCollections"},
    };
    for (int id = 700; id <= 707; ++id)
        targets << Target{Page, id, "IntMainPageModelBrowse"};
    targets << Target{Page, 708, "IntMainPageMyUpload"} << Target{Inner, 708, "IntMainPageModelBrowse", "709"}
            << Target{Page, 710, "IntMainPageMyDown"} << Target{Inner, 710, "IntMainPageModelBrowse", "711"}
            << Target{Page, 712, "IntMainPageCollectedAlbums"} << Target{Page, 713, "IntMainPageCollections"}
            << Target{Page, 714, "IntMainPageSales"} << Target{Page, 715, "IntMainPageBizCollections"}
            << Target{Page, 716, "IntMainPageSeachResult"}
            << Target{Search, 2, "IntMainPageModelBrowse", "717"}
            << Target{Search, 3, "IntMainPageModelBrowse", "718"}
            << Target{Page, 317, "MainPageUploadToModelLib"} << Target{Top, 90001, "TopPageIndexCollections"}
            << Target{Side, 5, "PushMwssageWidget"} << Target{Side, 7, "IntHotNewsWindow"}
            << Target{Side, 9, "WindowUserSetting"} << Target{Side, 10, "WindowUserNewsBox"}
            << Target{Side, 11, "WindowUploadModel"} << Target{Side, 12, "WindowUE4UploadTool"}
            << Target{Side, 13, "WindowUE4UploadMatTool"} << Target{History, 0, "TransferHistoryWidget"}
            << Target{Detail, 398, "IntPopupDetailAndDownload", "PopupDetailAndDownload"}
            << Target{Popup, 0, "IntPopupModelUploadEditor", "PopupModelUploadEditor"}
            << Target{Popup, 0, "IntPopupModelUpdateEditor", "PopupModelUpdateEditor"}
            << Target{Popup, 0, "IntPopupGroupModelsUpload", "PopupGroupModelsUpload"}
            << Target{Popup, 0, "IntPopupCompleteModels", "PopupCompleteModels"}
            << Target{Popup, 0, "IntPopupUserNoticeMsg", "PopupUserNoticeMsg"}
            << Target{Popup, 0, "IntPopupTraderCenter", "PopupTraderCenter"}
            << Target{Popup, 0, "IntPopupUploadBackReport", "PopupUploadBackReport"}
            << Target{Popup, 0, "IntPopupCommonWebUi", "PopupCommonWebUi"};
    return targets;
}

// The keys each edition's popup container knows, in its (ascending) order.
const QStringList kGenericKeys = {"PopupDetailAndDownload", "PopupGenericTraderCenter",
                                  "PopupNoticeOfChangeVersion"};
const QStringList kInteriorKeys = {
    "PopupCommonWebUi",       "PopupCompleteModels",    "PopupDetailAndDownload",
    "PopupGroupModelsUpload", "PopupModelUpdateEditor", "PopupModelUploadEditor",
    "PopupTraderCenter",      "PopupUploadBackReport",  "PopupUserNoticeMsg"};

bool IsClass(const QWidget* widget, const char* className) {
    return widget && QLatin1String(widget->metaObject()->className()) == QLatin1String(className);
}

QString Describe(const QWidget* widget) {
    return widget ? QString::fromLatin1(widget->metaObject()->className()) : QStringLiteral("nothing");
}

} // namespace

class TestTour : public ServiceTest {
    Q_OBJECT

    SampleData m_sample;
    UrlRecordingLauncher m_launcher;
    NoSecrets m_secrets;
    MainWindow* m_window = nullptr;
    QString m_signedIn; // the edition of the sign-in now, by name

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    IF_FrontLevelWidgetsContainer* Front() const {
        return qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
    }

    // Signs out when someone is signed in, chooses the edition's row in the login window's source list and
    // signs in with the sample's owner or member account.
    void SignIn(const Edition& edition) {
        auto* login = qobject_cast<LoginScreen*>(Manager()->GetPageMember(4));
        QVERIFY(login);
        const int before = Manager()->GetLoginCount();
        if (before > 0) {
            Manager()->DoLogout(0);
            QTRY_VERIFY(login->isVisible());
        }
        QWidget* chooser = login->findChild<QWidget*>(QStringLiteral("sourceChooser"));
        QVERIFY(chooser);
        QTest::mouseClick(chooser, Qt::LeftButton);
        QWidget* list = login->findChild<QWidget*>(QStringLiteral("sourceList"));
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QWidget* row = list->findChild<QWidget*>(QStringLiteral("source%1").arg(edition.source));
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(Login2_DataDriver::Instance()->GetLoginMode(), edition.source);

        const SampleData::Account& account = edition.member ? m_sample.member() : m_sample.account();
        login->findChild<MyQLineEdit_B*>(QStringLiteral("userEdit"))->setText(account.user);
        login->findChild<MyQLineEdit_B*>(QStringLiteral("passwordEdit"))->setText(account.password);
        login->m_Login(1);
        QTRY_VERIFY(Manager()->GetLoginCount() == before + 1);
        QTRY_VERIFY(Manager()->IsAfterLoginDone());
        QTRY_VERIFY(m_window->isVisible());
        QCOMPARE(m_window->GetEdition(), edition.source == 3 ? 3 : 2);
        // The Generic sign-in's version notice: closed as the user would, so the pages are in view.
        if (IF_FrontLevelWidgetsContainer* front = Front())
            front->Slot_CloseFrontLevelWidgetsContainer();
        m_signedIn = QString::fromLatin1(edition.name);
    }

    // A top-level window of the class that is shown, or null.
    static QWidget* ShownWindow(const char* className) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (IsClass(w, className) && w->isVisible())
                return w;
        return nullptr;
    }

    // The popup argument each key takes (the key tables' formats).
    QString ArgumentOf(const QString& key) const {
        if (key == QLatin1String("PopupGenericTraderCenter") || key == QLatin1String("PopupTraderCenter"))
            return QStringLiteral("pay/buy/points");
        if (key == QLatin1String("PopupModelUpdateEditor") || key == QLatin1String("PopupCompleteModels"))
            return QString::number(OwnModel());
        if (key == QLatin1String("PopupCommonWebUi"))
            return QStringLiteral("团队管理|user/biz/members/mine");
        return QString();
    }

    int OwnModel() const {
        for (const SampleData::Model& m : m_sample.models())
            if (m.mine)
                return m.id;
        return m_sample.models().first().id;
    }

    // Opens the target and answers what stands there; fails the row when it is not shown.
    QWidget* Open(const Target& target) {
        switch (target.kind) {
        case Part:
            return Manager()->GetPageMember(target.id);
        case Page: {
            Manager()->Slot_TopBar_TabNavigation_Switch(target.id);
            QWidget* page = Manager()->GetPage(target.id);
            return page && page->isVisible() ? page : nullptr;
        }
        case Inner: {
            Manager()->Slot_TopBar_TabNavigation_Switch(target.id);
            QWidget* host = Manager()->GetPage(target.id);
            QWidget* inner = Manager()->GetPage(QString::fromLatin1(target.key).toInt());
            return host && inner && host->isAncestorOf(inner) && inner->isVisible() ? inner : nullptr;
        }
        case Search: {
            Manager()->Slot_do_search(target.id, QStringLiteral("沙发"));
            QWidget* page = Manager()->GetPage(QString::fromLatin1(target.key).toInt());
            return page && QTest::qWaitFor([page] { return page->isVisible(); }, StateWaitMs()) ? page
                                                                                                : nullptr;
        }
        case Top: {
            Manager()->Slot_ShowTopAlbum(true);
            QWidget* top = Manager()->GetPageMember(target.id);
            const bool shown = top && top->isVisible();
            Manager()->Slot_ShowTopAlbum(false);
            return shown ? top : nullptr;
        }
        case Side:
            return OpenSideWindow(target.id);
        case History: {
            Manager()->Slot_transfer_history_page_switch(1, true);
            QWidget* window = ShownWindow(target.className);
            if (window)
                window->hide();
            return window;
        }
        case Detail: {
            ShowItemDataModel item;
            item.SetId(m_sample.models().first().id);
            Manager()->Slot_ShowDetailAndDownload(item);
            IF_FrontLevelWidgetsContainer* front = Front();
            QWidget* form = front ? front->GetDetailForm() : nullptr;
            if (!form ||
                !QTest::qWaitFor([&] { return front->isVisible() && form->isVisible(); }, StateWaitMs()))
                return nullptr;
            front->Slot_CloseFrontLevelWidgetsContainer();
            return Manager()->GetPageMember(398) == form ? form : nullptr;
        }
        case Popup: {
            const QString key = QString::fromLatin1(target.key);
            Manager()->Slot_ShowFormOnFrontLevelByKeyName(key, ArgumentOf(key));
            IF_FrontLevelWidgetsContainer* front = Front();
            if (!front ||
                !QTest::qWaitFor([&] { return front->GetForm(key) && front->isVisible(); }, StateWaitMs()))
                return nullptr;
            QWidget* form = front->GetForm(key);
            const bool shown = form->isVisible();
            front->Slot_CloseFrontLevelWidgetsContainer();
            return shown ? form : nullptr;
        }
        }
        return nullptr;
    }

    // The side window through the slot its button calls; shown, then hidden again (the pushed-message
    // window is shown by its own timer when a message comes, never by the slot).
    QWidget* OpenSideWindow(int id) {
        switch (id) {
        case 5:
            Manager()->Slot_push_message_box_show();
            return Manager()->GetPageMember(5);
        case 7:
            Manager()->Slot_hot_news_box_show_no_delay();
            break;
        case 9:
            Manager()->Slot_user_setting_box_show();
            break;
        case 10:
            Manager()->Slot_user_news_box_show();
            break;
        case 11:
            Manager()->Slot_user_upload_model_show(QString());
            break;
        case 12:
            Manager()->Slot_ue4_upload_tool_show();
            break;
        case 13:
            Manager()->Slot_ue4_upload_mat_tool_show();
            break;
        }
        QWidget* window = Manager()->GetPageMember(id);
        if (!window || !QTest::qWaitFor([window] { return window->isVisible(); }, StateWaitMs()))
            return nullptr;
        window->hide();
        return window;
    }

private slots:
    void initTestCase() {
        g_previousHandler = qInstallMessageHandler(CatchFallbacks);
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiv-test-bus");
        SecretStore::SetInstance(&m_secrets);
        QVERIFY(EnterHomeAndService());
        m_sample.Install(service);
        Launcher::Install(&m_launcher);
        // As `main` does after its start-up steps.
        RegisterBrowseMakers();
        RegisterAlbumMakers();
        RegisterUploadMakers();
        RegisterPopupMakers();
        RegisterInteriorMakers();
        m_window = CreateClientWindows(false);
        QVERIFY(m_window);
        // A fresh install signs in to the Interior edition unless the chooser says otherwise.
        QCOMPARE(Login2_DataDriver::Instance()->GetLoginMode(), 2);
    }
    void cleanupTestCase() {
        AllDataDriverManager::Instance()->Stop();
        Launcher::Install(nullptr);
        qInstallMessageHandler(g_previousHandler);
    }

    void tour_data() {
        QTest::addColumn<int>("edition"); // index into kEditions
        QTest::addColumn<int>("target");  // index into the edition's targets
        for (int e = 0; e < int(std::size(kEditions)); ++e) {
            const Edition& edition = kEditions[e];
            const QList<Target> targets = edition.source == 3 ? kGenericTargets : InteriorTargets();
            QTest::addRow("%s: container keys", edition.name) << e << -1;
            for (int t = 0; t < targets.size(); ++t) {
                const Target& target = targets.at(t);
                if (*target.key && target.kind != Inner && target.kind != Search)
                    QTest::addRow("%s: %s", edition.name, target.key) << e << t;
                else
                    QTest::addRow("%s: %d %s", edition.name,
                                  *target.key ? QString::fromLatin1(target.key).toInt() : target.id,
                                  target.className)
                        << e << t;
            }
        }
    }
    // Each row signs in to its edition when the row before was another one; the edition's container then
    // knows its keys and every target opens as its edition's class.
    void tour() {
        QFETCH(int, edition);
        QFETCH(int, target);
        const Edition& e = kEditions[edition];
        if (m_signedIn != QLatin1String(e.name)) {
            SignIn(e);
            if (QTest::currentTestFailed())
                return;
        }
        QString fallbacks = TakeFallbacks();
        QVERIFY2(fallbacks.isEmpty(), qPrintable(fallbacks));

        if (target < 0) {
            QVERIFY(Front());
            QCOMPARE(Front()->GetKeys(), e.source == 3 ? kGenericKeys : kInteriorKeys);
            QCOMPARE(Login_DataDriver::Instance()->IsBizOwner(), !e.member);
            return;
        }
        const Target t = (e.source == 3 ? kGenericTargets : InteriorTargets()).at(target);
        QWidget* opened = Open(t);
        fallbacks = TakeFallbacks();
        QVERIFY2(fallbacks.isEmpty(), qPrintable(fallbacks));
        QVERIFY2(opened, "not shown");
        QVERIFY2(IsClass(opened, t.className), qPrintable(Describe(opened)));
    }
};

QTEST_MAIN(TestTour)
#include "tst_tour.moc"
