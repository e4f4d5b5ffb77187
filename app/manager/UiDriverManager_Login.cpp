// Login completion, edition set-up and logout.
#include "UiDriverManager.h"
#include "AllDataDriverManager.h"
#include "AppSetting.h"
#include "Cache_DataDriver.h"
#include "CallExecutor.h"
#include "HotNews_DataDriver.h"
#include "IF_BottomBar.h"
#include "IF_MainWindow.h"
#include "IF_MiniMainMiddle.h"
#include "IF_MiniMainTop.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Kiv_UserProject_DataDriver.h"
#include "LogWriter.h"
#include "PageRegistry.h"
#include "Login2_DataDriver.h"
#include "login/LoginScreen.h"
#include "Login_DataDriver.h"
#include "SkItem_DataDriver.h"
#include "StringConvert.h"
#include "TransferHistory_DataDriver.h"
#include "UI_DataFilter.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloaderRole.h"
#include "WidgetTime.h"
#include "ZB_Stting.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QTimer>

#include <memory>

namespace {

LoginScreen* AsLoginScreen(QWidget* window) {
    return qobject_cast<LoginScreen*>(window);
}

void DebugLog(const QString& text) {
    LogWriter::Instance()->Write(text, 0);
}

// The turns of the dispatcher before the first look for pushed messages after a sign-in: 7200, unless
// KIV_PUSH_FIRST_POLL_TURNS names another count (the demo has its message arrive a few seconds after).
int PushFirstPollTurns() {
    bool ok = false;
    const int turns = qEnvironmentVariableIntValue("KIV_PUSH_FIRST_POLL_TURNS", &ok);
    return ok && turns >= 0 ? turns : 7200;
}

// Runs the call on a later turn of the event loop, from the loop's timer pass. A call queued with no delay is
// a posted event, and the loop delivers the events posted during one batch in the next batch, right after,
// before its timers: a zero-delay turn ran in one stretch with whatever its turn before had posted (the new
// edition's polish request, the login window's message).
void AfterLoginTurn(QObject* context, std::function<void()> call) {
    QTimer::singleShot(1, Qt::PreciseTimer, context, std::move(call));
}

const char* const kNoticeTimeKey = "LastTime_PopupNoticeOfChangeVersion";
const char* const kNoticeNeverKey = "isNever_PopupNoticeOfChangeVersion";
const char* const kNoticeTimeFormat = "yyyy-MM-dd hh:mm:ss";

// The version-change notice shows at most once in three days, and never once the user declined it for good.
// A missing or unreadable time counts as long past.
bool VersionNoticeDue() {
    AppSetting* settings = AppSetting::Instance();
    QString never;
    settings->GetTmpValue(QString::fromLatin1(kNoticeNeverKey), never);
    if (!never.isEmpty())
        return false;
    QString last;
    settings->GetTmpValue(QString::fromLatin1(kNoticeTimeKey), last);
    const QDateTime shown = QDateTime::fromString(last, QString::fromLatin1(kNoticeTimeFormat));
    return !shown.isValid() || shown.addDays(3) < WidgetTime::Now();
}

} // namespace

void UiDriverManager::showAutoLogin() {
    const bool existed = !m_loginWindow.isNull();
    if (!existed)
        new LoginScreen(); // registers itself as page 4
    LoginScreen* login = AsLoginScreen(m_loginWindow);
    if (!login)
        return;

    std::string account;
    std::string password;
    bool remembered = false;
    bool awaited = false;
    if (ZB_Stting* config = GetPathRecord()) {
        // An answer of the secret store that came since the configuration was loaded is taken now.
        config->TakeAwaitedPassword();
        account = config->GetLastEmail();
        password = config->GetLastPassword();
        remembered = config->IsAutoLogin();
        awaited = remembered && config->IsPasswordAwaited();
    }

    // Started with the session: no window until the user asks for one. Otherwise a window that was already
    // there and hidden stays hidden.
    IF_MainWindow* window = MainWindow();
    if (window && window->IsAutoStart())
        login->hide();
    else if (!existed || !login->isHidden())
        login->show();

    // The remembered password is still on its way from the secret store: the window shows the account, and
    // the store's answer signs in (RememberedPasswordAnswered).
    m_autoLoginAwaitsPassword = awaited && !account.empty();
    if (m_autoLoginAwaitsPassword) {
        login->SetUserAndPassword(account, std::string());
        return;
    }
    if (account.empty() || password.empty()) {
        if (existed)
            login->m_Login(1);
        return;
    }
    // Only a user who chose to be remembered signs in by itself: started with the session, called by the
    // SketchUp plug-in ("/external" in "LastExternalAgrs") or on "remember" alone. A password is kept only
    // while "remember" is on, so every such start finds it.
    if (remembered) {
        login->SetUserAndPassword(account, password);
        login->m_Login(1);
    } else {
        login->SetUserAndPassword(account, std::string());
    }
}

void UiDriverManager::RememberedPasswordAnswered() {
    if (!m_autoLoginAwaitsPassword)
        return;
    ZB_Stting* config = GetPathRecord();
    // A password set meanwhile (a sign-in by hand, "remember" switched off) ends the wait: the answer is for
    // the start, and the user went on without it.
    if (!config || !config->IsPasswordAwaited()) {
        m_autoLoginAwaitsPassword = false;
        return;
    }
    if (!config->TakeAwaitedPassword())
        return;
    m_autoLoginAwaitsPassword = false;
    LoginScreen* login = AsLoginScreen(m_loginWindow);
    if (!login || Login_DataDriver::Instance()->IsLoggingIn() || IsTeamworkUser() ||
        !login->HoldsOnlyAccount(config->GetLastEmail()))
        return;
    showAutoLogin();
}

void UiDriverManager::StoreLastLogin(std::string account, std::string password) {
    // The live configuration and the secret store belong to the GUI thread; the login thread's answers
    // are queued behind this, so the account is stored before the window shows the user.
    OnGuiThread([this, account, password] {
        ZB_Stting* config = GetPathRecord();
        if (!config)
            return;
        config->SetLastEmail(account);
        // Without "remember" nothing of the password is kept, and a password kept before is forgotten.
        config->SetLastPassword(config->IsAutoLogin() ? password : std::string());
        config->SaveUserConfig();
    });
}

void UiDriverManager::AfterLoginLoadGoods() {
    BuildPageTitles();
    m_remoteLogin = Login_DataDriver::Instance()->IsOnline();
    m_loginSource = Login2_DataDriver::Instance()->GetLoginSource();
    if (!m_remoteLogin) {
        DebugLog(QStringLiteral("是本地登录"));
        SkItem_DataDriver::Instance()->LoadCategoriesFromStore();
        return;
    }
    DebugLog(QStringLiteral("是远程登录"));
    if (m_loginSource == 3)
        SkItem_DataDriver::Instance()->LoadCatalogue();
    else
        Kiv_Item_DataDriver::Instance()->Api_PV_GetAllCategory(0);
    DebugLog(QStringLiteral("下载商品属性结束"));
    // The catalogue just loaded stays; only the update loops may run again.
    AllDataDriverManager::Instance()->ResumeSkItemLoops();
    DebugLog(QStringLiteral("下载商品数据结束"));
    // The loaders' timers belong to the GUI thread.
    OnGuiThread([this] { Slot_Request_PicLoader_Actived(); });
    Kiv_UserCollections_DataDriver::Instance()->ApiGetHotTags();
}

void UiDriverManager::LetGoEditionBeforeSignIn() {
    // The cut of the old container is whole on this turn, as at a sign-in that finds it still there: nothing
    // of the old edition hears the news of the next one. Until the next turn builds the new edition, the page
    // manager knows no page.
    if (IF_MainWindow* window = MainWindow())
        window->RetireEdition();
}

void UiDriverManager::slot_call_login_after_succ() {
    AfterLoginInit();
}

void UiDriverManager::AfterLoginInit() {
    // The pages left to make wait until the sign-in's own turns are done, so that they do not add to its
    // stretches of the GUI thread; the last of those turns, or the first that finds its sign-in gone, lets
    // them go on.
    GetPageRegistry()->HoldBackground();
    ++m_loginCount;
    const int login = m_loginCount;
    m_afterLoginTurnsOf = login;
    m_editionReady = false;
    if (IF_MainWindow* window = MainWindow())
        window->SwitchEdition(m_loginSource);
    m_editionReady = true;

    // The start page asks for its albums on this turn: its covers start from that answer, and the picture
    // loop adds one a tick, so every turn before it would count in full against them. The page needs no
    // filter and no model type.
    Slot_TopBar_TabNavigation_Switch(300);
    LoadCollectedObjects(login);
    // What the edition's build leaves for later and the window's first paint needs (the Interior left
    // column) is made on the next turn, unless something looked it up before.
    AfterLoginTurn(this, [this, login] {
        if (AfterLoginCurrent(login))
            GetPageMember(6);
    });
    AfterLoginTurn(this, [this, login] { AfterLoginRest(login); });
}

void UiDriverManager::LoadCollectedObjects(int login) {
    // A request of its own on the GUI thread ran a local event loop of 60 to 150 ms inside the sign-in.
    ++m_collectedRequests;
    auto objects = std::make_shared<QMap<QPair<int, int>, int>>();
    CallExecutor::Pool().Run(
        this,
        [objects] { return Kiv_UserCollections_DataDriver::Instance()->FetchAlbumPicUsers(objects.get()); },
        [this, login, objects](bool ok) {
            --m_collectedRequests;
            // The answer to a sign-in followed by another is not that session's.
            if (ok && m_loginCount == login)
                Cache_DataDriver::Instance()->SetCollectedObjects(*objects);
        });
}

void UiDriverManager::AfterLoginRest(int login) {
    if (!AfterLoginCurrent(login)) {
        GetPageRegistry()->ReleaseBackground();
        return;
    }
    ChangeSkpDownloaderSavePath();
    Cache_DataDriver::Instance()->ReloadStatesFromStore();

    const int modelType = Cache_DataDriver::Instance()->LoadModelType();
    emit signal_ModelTypeChooserButtonClick(modelType);
    RefreshAllFilters();

    if (m_loginCount > 1) {
        if (IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(GetPageMember(602)))
            middle->ShowMainMenu(true);
    }
    AfterLoginTurn(this, [this, login] { AfterLoginLast(login); });
}

void UiDriverManager::AfterLoginLast(int login) {
    GetPageRegistry()->ReleaseBackground();
    if (!AfterLoginCurrent(login))
        return;
    m_afterLoginTurnsOf = 0;

    AllDataDriverManager::Instance()->Start();
    SetGeneralPollInterval(1);
    SetPushPollInterval(PushFirstPollTurns());
    if (HotNews_DataDriver::Instance()->IsShowDue())
        SetHotNewsPollInterval(20);
    SetRollMsgsPollInterval(3);
    SetOnlineUsersPollInterval(8);

    Slot_reload_unread_user_new_count();
    Kiv_UserProject_DataDriver::Instance()->InitCheckRun();
    TransferHistory_DataDriver::Instance()->LoadFromStore();
    ReplayLastExternalArgs();

    if (m_loginSource == 3 && VersionNoticeDue())
        Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupNoticeOfChangeVersion"), QString());
}

void UiDriverManager::ShowLoggedInUser(std::string userName) {
    const QString name = FromLocal8Bit(QByteArray::fromStdString(userName));
    const QString avatar = Login2_DataDriver::Instance()->GetAvatar();
    if (m_miniTop) {
        if (IF_MiniMainTop* top = As<IF_MiniMainTop>(m_miniTop))
            top->SetUserInfo(name, avatar);
    } else {
        // The left column waits for its turn right after the edition's build, and this call comes in the
        // same stretch as that build: made here, it added a fifth to it. The name follows it a turn later.
        const int login = m_loginCount;
        AfterLoginTurn(this, [this, login, name, avatar] {
            if (m_loginCount != login)
                return;
            if (IF_MiniMainTop* top = As<IF_MiniMainTop>(GetPageMember(601)))
                top->SetUserInfo(name, avatar);
        });
    }
    if (IF_BottomBar* bar = As<IF_BottomBar>(m_bottomBar))
        bar->SetUserName(name);
    if (!m_mainWindow)
        return;
    // A sign-in at the start of the session keeps the client in the tray.
    if (m_loginWindow && m_loginWindow->isHidden()) {
        m_showTurnOf = 0;
        m_mainWindow->hide();
        return;
    }
    // The window shows two turns later: the new edition's style polish (20-60 ms) on a turn of its own, then
    // the show with its layout. Called right after the sign-in's build, on the same stretch of the GUI
    // thread, the show added its whole time to it.
    const int login = m_loginCount;
    m_showTurnOf = login;
    AfterLoginTurn(this, [this, login] {
        if (m_showTurnOf != login || !m_mainWindow)
            return;
        // The window itself was polished at its first show; the edition's container is new.
        for (QWidget* child : m_mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->ensurePolished();
        AfterLoginTurn(this, [this, login] {
            if (m_showTurnOf != login)
                return;
            m_showTurnOf = 0;
            if (m_mainWindow)
                m_mainWindow->show();
        });
    });
}

void UiDriverManager::slot_relogin_set(QString userName) {
    if (IF_MiniMainTop* top = As<IF_MiniMainTop>(GetPageMember(601)))
        top->SetUserInfo(userName, QString());
}

void UiDriverManager::slot_logout(int) {
    DoLogout();
}

void UiDriverManager::DoLogout(int) {
    if (IF_MiniMainTop* top = As<IF_MiniMainTop>(GetPageMember(601)))
        top->ResetState();
    QList<UI_DataFilter*> filters;
    {
        QMutexLocker lock(&m_filterMutex);
        filters = m_filters.values();
    }
    // Filters live until the process ends, so they are reset outside the map's lock.
    for (UI_DataFilter* filter : filters)
        filter->Init();
    AllDataDriverManager::Instance()->Stop();
    // The sign-in's turns still to come are for the session that ends here.
    m_afterLoginTurnsOf = 0;
    // The pages of the edition signed out of that are still to be made are never made: they would only
    // stall the login window.
    GetPageRegistry()->StopMaking();
    // The pictures still queued were for the pages of this session: the next sign-in's start page must not
    // wait behind them.
    if (UtilityLoopDownloaderRole* pictures = UtilityDownloadManager::Instance()->GetLoopDownloader())
        pictures->DropQueued();
    SkItem_DataDriver::Instance()->DropQueuedPictures();
    Login_DataDriver::Instance()->Reset();

    // A window about to show counts as shown: the login window takes its place.
    const bool mainHidden = (!m_mainWindow || m_mainWindow->isHidden()) && m_showTurnOf == 0;
    m_showTurnOf = 0;
    if (!m_loginWindow)
        new LoginScreen(); // registers itself as page 4
    if (LoginScreen* login = AsLoginScreen(m_loginWindow))
        login->ForgetPasswordUnlessRemembered();
    if (m_loginWindow) {
        if (mainHidden)
            m_loginWindow->hide();
        else
            m_loginWindow->show();
    }
    if (m_mainWindow)
        m_mainWindow->hide();

    disconnect(this, &UiDriverManager::Signal_Refresh_MainPageIndexCollections, nullptr, nullptr);
    CloseAccountWindows();
}

void UiDriverManager::ShowLoginWindow() {
    if (Login_DataDriver::Instance()->IsLoggingIn())
        return;
    if (!m_loginWindow)
        new LoginScreen(); // registers itself as page 4
    if (m_loginWindow)
        m_loginWindow->showNormal();
    if (m_mainWindow)
        m_mainWindow->hide();
}

bool UiDriverManager::IsTeamworkUser() {
    return Login_DataDriver::Instance()->IsSignedIn() && Login2_DataDriver::Instance()->IsSignedIn();
}

void UiDriverManager::SetMiniSetting(bool on) {
    ZB_Stting* config = GetPathRecord();
    if (!config)
        return;
    config->SetAutoLogin(on);
    // Switching "remember" off forgets a remembered password at once.
    if (!on)
        config->SetLastPassword(std::string());
    config->SaveUserConfig();
}

void UiDriverManager::SetMiniSettingFlag(bool on) {
    ZB_Stting* config = GetPathRecord();
    if (!config)
        return;
    config->SetAutoStart(on);
    config->SaveUserConfig();
}

void UiDriverManager::ShowInteriorLoginTip() {
    if (!m_loginWindow)
        new LoginScreen(); // registers itself as page 4
    if (LoginScreen* login = AsLoginScreen(m_loginWindow))
        login->ChooseLoginSource(2);
    DoLogout(0);
    ShowTip(QStringLiteral("请点击【登录】， 开启【室内版】"));
}
