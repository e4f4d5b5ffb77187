// What each request code does: one row per code, in code order.
#include "AllDataDriverManager.h"
#include "HotNews_DataDriver.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Login_DataDriver.h"
#include "PushMessage_DataDriver.h"
#include "RollMessages_DataDriver.h"
#include "SkPluginProjectRole.h"
#include "SkItem_DataDriver.h"
#include "SkRecord_DataDriver.h"

namespace {

using Args = AllDataDriverManager::Args;
using Countdown = AllDataDriverManager::Countdown;
using Row = AllDataDriverManager::RequestRow;

// An argument the request did not carry reads as an empty string, so each row below that reads one
// also lists it among its needed arguments.
QString Arg(const Args& args, const char* key) {
    return args.value(QLatin1String(key));
}

// The calls capture nothing and fetch their driver only when they run, so building the table
// creates no driver.
QList<Row> Rows() {
    const bool answers = true;
    const bool silent = false;
    const QStringList idAndFlag = {QStringLiteral("id"), QStringLiteral("flag")};
    // clang-format off
    return {
        // {code, countdown, reset to, needed arguments, answers, call, log line before the call}
        {100, Countdown::None, 0, {QStringLiteral("log")}, silent, [](const Args& a) {
             return Login_DataDriver::Instance()->ApiUploadRemoteLog(Arg(a, "log")); }, {}},

        {101, Countdown::Reset, 360, {}, answers, [](const Args&) {
             return Kiv_Item_DataDriver::Instance()->ClientApiGetUnreadMessage(); },
         QStringLiteral("开始处理-查询是否有未读通知")},

        {300, Countdown::Reset, 3600, {}, answers, [](const Args&) {
             return PushMessage_DataDriver::Instance()->ApiGetNewsList(); }, {}},
        {301, Countdown::None, 0, idAndFlag, answers, [](const Args& a) {
             // 301 and 302 take the same two arguments and pass them on as text, id first; only
             // the method called differs.
             return SkRecord_DataDriver::Instance()->PostModelRecord(Arg(a, "id"), Arg(a, "flag")); }, {}},
        {302, Countdown::None, 0, idAndFlag, answers, [](const Args& a) {
             return SkRecord_DataDriver::Instance()->PostMapsRecord(Arg(a, "id"), Arg(a, "flag")); }, {}},

        {303, Countdown::Once, 0, {QStringLiteral("id")}, silent, [](const Args& a) {
             // The id becomes a number here, and toInt gives 0 for text that is not one: "12"
             // passes 12, "12a" passes 0.
             return Kiv_Item_DataDriver::Instance()->ApiAddBuyCount(Arg(a, "id").toInt()); }, {}},

        {500, Countdown::Once, 0, {}, answers, [](const Args&) {
             return HotNews_DataDriver::Instance()->ApiGetClientNavBanners(); }, {}},
        {501, Countdown::Once, 0, {}, answers, [](const Args&) {
             return RollMessages_DataDriver::Instance()->ApiGetAdLinks(); }, {}},

        {800, Countdown::None, 0, {}, answers, [](const Args&) {
             return SkItem_DataDriver::Instance()->LoadMyModelCategory(); }, {}},

        {801, Countdown::Reset, 3600, {}, answers, [](const Args&) {
             return Login_DataDriver::Instance()->ApiGetOnlineUsers(); }, {}},

        {802, Countdown::None, 0, {}, answers, [](const Args&) {
             return Kiv_UserCollections_DataDriver::Instance()->ApiGetMyAlbumsHasUncomplateModel(); }, {}},

        // Without a registered project driver the code is dropped unanswered.
        {900, Countdown::None, 0, {QStringLiteral("main_skp_path")}, answers, [](const Args& a) {
             // Asked for anew at each request, since it may be null. The null test has to stand
             // first: it keeps the method from being called on nothing and makes the result false.
             SkPluginProjectRole* projects = SkPluginProjectRole::Obtain();
             return projects && projects->CreateMyProjectFromSkPlugin(Arg(a, "main_skp_path")); },
         QStringLiteral("开始处理-创建 我的项目")},
    };
    // clang-format on
}

} // namespace

// The table is built once, at the first call, and the language makes other threads wait for that.
// Callers share the one const map, so a reference to it may be kept while the program runs.
const QMap<int, AllDataDriverManager::RequestRow>& AllDataDriverManager::RequestTable() {
    static const QMap<int, RequestRow> table = [] {
        QMap<int, RequestRow> byCode;
        // A later row with the same code would silently replace an earlier one, so a code may
        // stand in one row only.
        for (const RequestRow& row : Rows())
            byCode.insert(row.code, row);
        return byCode;
    }();
    return table;
}
