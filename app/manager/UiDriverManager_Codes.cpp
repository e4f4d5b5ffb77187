// Request codes: what the pages post to the dispatcher, and the windows its answers refresh.
#include "UiDriverManager.h"
#include "AllDataDriverManager.h"
#include "IF_MiniMainBottom.h"
#include "IF_MiniMainMiddle.h"
#include "IF_MiniMainTop.h"
#include "IF_WindowUserNewsBox.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogWriter.h"
#include "Login_DataDriver.h"
#include "PushMessage_DataDriver.h"
#include "UI_DataFilter.h"

namespace {

// The dispatcher takes arguments as text, so an interval of 30 travels as {"sleep": "30"}.
QMap<QString, QString> SleepArgs(int sleep) {
    return {{QStringLiteral("sleep"), QString::number(sleep)}};
}

void DebugLog(const QString& text) {
    LogWriter::Instance()->Write(text, 0);
}

} // namespace

// Posts a code without touching its stored arguments. It reaches the dispatcher only through the
// connection made in ConnectDataDriverSignals; emitted before that, the request is lost.
void UiDriverManager::slot_ui_refresh_request_to_data_driver(int code, bool front) {
    emit signal_data_driver_need_refresh_from_ui(code, front);
}

void UiDriverManager::slot_ui_refresh_request_to_data_driver_args(int code, QMap<QString, QString> args,
                                                                  bool front) {
    // The arguments must be handed over before the signal goes out: the signal carries only the
    // code and the front flag, so the dispatcher has no other way to get them from here.
    AllDataDriverManager::Instance()->slot_setRequestArgs(code, args);
    emit signal_data_driver_need_refresh_from_ui(code, front);
}

// The interval setters differ only in their code, which is also the code
// slot_ui_need_refresh_from_data_driver handles for that poll. SetGeneralPollInterval(30) sends
// 101 with sleep "30", and an answer 101 later reloads the notice count.
void UiDriverManager::SetGeneralPollInterval(int sleep) {
    slot_ui_refresh_request_to_data_driver_args(101, SleepArgs(sleep), false);
}

void UiDriverManager::SetPushPollInterval(int sleep) {
    slot_ui_refresh_request_to_data_driver_args(300, SleepArgs(sleep), false);
}

void UiDriverManager::SetHotNewsPollInterval(int sleep) {
    slot_ui_refresh_request_to_data_driver_args(500, SleepArgs(sleep), false);
}

void UiDriverManager::SetRollMsgsPollInterval(int sleep) {
    slot_ui_refresh_request_to_data_driver_args(501, SleepArgs(sleep), false);
}

void UiDriverManager::SetOnlineUsersPollInterval(int sleep) {
    slot_ui_refresh_request_to_data_driver_args(801, SleepArgs(sleep), false);
}

// Unlike the interval setters, this and RequestCompletedModelsRefresh send no arguments and set
// the front flag.
void UiDriverManager::RequestMyCategoriesRefresh() {
    slot_ui_refresh_request_to_data_driver(800, true);
}

void UiDriverManager::RequestCompletedModelsRefresh() {
    slot_ui_refresh_request_to_data_driver(802, true);
}

void UiDriverManager::slot_up_log_to_remote(QString text) {
    slot_ui_refresh_request_to_data_driver_args(100, {{QStringLiteral("log"), text}}, false);
}

// Call it once, before the first request. Qt does not merge repeated connections of this kind, so
// a second call would deliver each request and each answer twice.
void UiDriverManager::ConnectDataDriverSignals() {
    AllDataDriverManager* dispatcher = AllDataDriverManager::Instance();
    connect(this, &UiDriverManager::signal_data_driver_need_refresh_from_ui, dispatcher,
            &AllDataDriverManager::slot_data_refresh_request_from_ui);
    connect(dispatcher, &AllDataDriverManager::signal_data_refreshed_answer_to_ui, this,
            &UiDriverManager::slot_ui_need_refresh_from_data_driver);
    // Queued, so slot_relogin_set runs from the manager's event loop after the login driver's emit
    // has returned, not in the middle of it.
    connect(Login_DataDriver::Instance(), &Login_DataDriver::signal_relogin_succ, this,
            &UiDriverManager::slot_relogin_set, Qt::QueuedConnection);
}

// An answer carries only its code; each case then pulls the new value from the data driver or has
// a window reload itself. Codes without a case, such as 301 for usage records, change nothing
// here.
void UiDriverManager::slot_ui_need_refresh_from_data_driver(int code) {
    // Logged before the readiness test, so an answer that is dropped below still leaves a trace.
    DebugLog(QString::number(code) + QStringLiteral("#UI可以刷新了-来自数据驱动中心的通知"));
    // No container yet, or one being rebuilt: its windows are not there to refresh.
    if (!m_editionReady)
        return;
    switch (code) {
    case 101:
        DebugLog(QStringLiteral("UI可以刷新了-来自数据驱动中心的数据更新了-通用 轮询"));
        Slot_reload_unread_user_notice_count();
        break;
    case 300:
        DebugLog(QStringLiteral("UI可以刷新了-来自数据驱动中心的数据更新了-推送消息"));
        Slot_reload_unread_user_new_count();
        break;
    case 500:
        DebugLog(QStringLiteral("UI可以刷新了-来自数据驱动中心的数据更新了-热点新闻"));
        ShowHotNewsInTurns();
        break;
    case 501:
        DebugLog(QStringLiteral("UI可以刷新了-来自数据驱动中心的数据更新了-滚动消息"));
        Slot_roll_msgs_box_show();
        break;
    case 800:
        DebugLog(QStringLiteral("UI可以刷新了-来自数据驱动中心的数据更新了-我的分类"));
        // Page 314 has a filter only in the Generic edition.
        if (UI_DataFilter* filter = GetPageDataFilter(314))
            filter->Refresh();
        // The middle part may be absent or of another type; the cast then gives null and the
        // refresh is skipped. The other cases that look up a page part rely on the same test.
        if (IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(GetPageMember(602)))
            middle->RefreshSideMenu();
        break;
    case 801:
        DebugLog(QStringLiteral("UI可以刷新了-来自数据驱动中心的数据更新了-在线人数"));
        if (IF_MiniMainBottom* bottom = As<IF_MiniMainBottom>(GetPageMember(603)))
            bottom->SetOnlineCount(Login_DataDriver::Instance()->GetOnlineUserCount());
        break;
    case 802:
        DebugLog(QStringLiteral("UI可以刷新了-来自数据驱动中心的数据更新了-我的完善的模型"));
        emit Signal_IsMySalesHintOn(UncompletedModelsHint());
        break;
    case 900:
        DebugLog(QStringLiteral("UI可以刷新了-来自数据驱动中心的数据更新了-创建 我的项目"));
        if (IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(GetPageMember(602)))
            middle->RefreshTasks(true);
        ShowMessageToTrayIconBubble(1, QStringLiteral("Vuzuduzi:"),
                                    QStringLiteral("项目上传完毕了，请在客户端中刷新查看。"), QString());
        break;
    default:
        break;
    }
}

// Shows the general notice count on the top part, for login sources other than 3. For source 3 it
// passes -1, and the real number comes from Slot_reload_unread_user_new_count.
void UiDriverManager::Slot_reload_unread_user_notice_count() {
    bool ok = false;
    int count = Kiv_Item_DataDriver::Instance()
                    ->GetString(QStringLiteral("ClientApiGetUnreadMessage"), QStringLiteral("MsgNum"))
                    .toInt(&ok);
    // An empty or non-numeric reply fails the conversion and a negative one makes no sense as a
    // count, so "", "abc" and "-4" all end as 0, while "7" stays 7.
    if (!ok || count < 0)
        count = 0;
    IF_MiniMainTop* top = As<IF_MiniMainTop>(GetPageMember(601));
    if (!top)
        return;
    // The Generic top part fetches the count itself; the Interior one is given it.
    top->SetUnreadCount(m_loginSource == 3 ? -1 : count);
}

// Counterpart of the notice count for login source 3: the push messages supply the number, and the
// top part and an open news box receive the same one.
void UiDriverManager::Slot_reload_unread_user_new_count() {
    if (m_loginSource != 3)
        return;
    // Starts at 0 so that both windows get a defined number even if the driver leaves it
    // unchanged.
    int count = 0;
    PushMessage_DataDriver::Instance()->GetUnreadCount(count);
    if (IF_MiniMainTop* top = As<IF_MiniMainTop>(GetPageMember(601)))
        top->SetUnreadCount(count);
    // The news box is a guarded pointer that is null while no box exists; the cast passes that
    // null on and the box is skipped.
    if (auto* box = dynamic_cast<IF_WindowUserNewsBox*>(m_userNewsBox.data()))
        box->SetUnreadCount(count);
}

// Any non-zero number turns the hint on. An empty or non-numeric reply converts to 0 and leaves it
// off.
bool UiDriverManager::UncompletedModelsHint() {
    return Kiv_UserCollections_DataDriver::Instance()
               ->GetString(QStringLiteral("ApiGetMyAlbumsHasUncomplateModel"), QStringLiteral("Uncomplate"))
               .toInt() != 0;
}
