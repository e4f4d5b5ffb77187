// Model lists on the API service and the Generic edition's page request.
#include "AccountSession.h"
#include "EndpointConstants.h"
#include "Kiv_Item_DataDriver.h"
#include "ModelQueryArgs.h"
#include "ShowItemDataModel.h"
#include "UI_DataFilterArgs.h"

namespace {
// Asks the API service for pages of models and serves the Generic edition's page request. Each Api
// method builds a query string or a request body, sends it with GetApi or PostApi, and hands the
// reply to ParseModelListReply with the caller's items and status. RequestPageGeneric picks
// ApiGetMyModel or ApiGetModelByQuery by the filter's code and wraps the call in the start and
// finish signals.
QString PageTail(int page) {
    return QStringLiteral("pageSize=%1&currentPage=%2").arg(Kiv_Item_DataDriver::kPageSize).arg(page);
}
} // namespace

bool Kiv_Item_DataDriver::ApiGetModelByName(const QString& name, ItemMap& items, StringMap& status,
                                            int page) {
    // The encoded name is joined with +, not passed through a later arg(), which would take an
    // escape such as %20 for a place marker.
    const QString query = QStringLiteral("name=") + PercentEncode(name) + QLatin1Char('&') + PageTail(page);
    return ParseModelListReply(GetApi(QString::fromStdString(OLD_API_GET_MODEL_BY_NAME), query), items,
                               status, QStringLiteral("ApiGetModelByName"));
}

bool Kiv_Item_DataDriver::ApiGetModelByCtgId(int categoryId, ItemMap& items, StringMap& status, int page) {
    // A negative id is sent as 0, so -1 gives "categoryId=0&" followed by the page fields.
    const QString query = QStringLiteral("categoryId=%1&").arg(qMax(0, categoryId)) + PageTail(page);
    return ParseModelListReply(GetApi(QString::fromStdString(OLD_API_GET_MODEL_BY_CATEGORY_ID), query), items,
                               status, QStringLiteral("ApiGetModelByCtgId"));
}

bool Kiv_Item_DataDriver::ApiGetModelByAttrId(int attributeId, ItemMap& items, StringMap& status, int page) {
    const QString query = QStringLiteral("attributeId=%1&").arg(attributeId) + PageTail(page);
    return ParseModelListReply(GetApi(QString::fromStdString(OLD_API_GET_MODEL_BY_ATTRIBUTE_ID), query),
                               items, status, QStringLiteral("ApiGetModelByAttrId"));
}

bool Kiv_Item_DataDriver::ApiGetModelByAttrValue(int categoryId, const QString& attributePath, ItemMap& items,
                                                 StringMap& status, int page) {
    const QString query = QStringLiteral("categoryId=%1&ppath=").arg(categoryId) +
                          PercentEncode(attributePath) + QLatin1Char('&') + PageTail(page);
    return ParseModelListReply(GetApi(QString::fromStdString(OLD_API_GET_MODEL_BY_ATTRIBUTE_VALUE), query),
                               items, status, QStringLiteral("ApiGetModelByAttrValue"));
}

bool Kiv_Item_DataDriver::ApiGetModelByQuery(const ModelQueryArgs& args, ItemMap& items, StringMap& status) {
    // The parser is given the page size of the args, or kPageSize when they hold zero or less.
    return ParseModelListReply(
        GetApi(QString::fromStdString(OLD_API_GET_MODEL_BY_QUERY), BuildApiQuery(args)), items, status,
        QStringLiteral("ApiGetModelByQuery"), args.GetPageSize() > 0 ? args.GetPageSize() : kPageSize);
}

bool Kiv_Item_DataDriver::ApiGetMyModel(int classifyId, ItemMap& items, StringMap& status, int page) {
    // The account of the work's session, in one read: none once it has signed out.
    const AccountSession::Id account = AccountSession::LiveOfThisWork();
    QString body = QStringLiteral("userId=%1&from=2&token=").arg(account.userId) +
                   PercentEncode(account.apiToken) + QLatin1Char('&') + PageTail(page);
    // With a class id of 0 or less the field is left out, so the request names no class.
    if (classifyId > 0)
        body += QStringLiteral("&classifyId=%1").arg(classifyId);
    return ParseModelListReply(PostApi(OLD_API_GET_MY_MODEL, body), items, status,
                               QStringLiteral("ApiGetMyModel"));
}

bool Kiv_Item_DataDriver::RequestPageGeneric(const UI_DataFilterArgs& args, ItemMap& items, StringMap& status,
                                             int page) {
    // No path returns between this signal and the finish signal, so a listener gets both even when
    // the request fails.
    emit signal_api_start_loading(args.GetCode());
    bool result = false;
    // Code 13 lists the account's own models: the filter's category id serves as the class id, and
    // its other fields are not passed on.
    if (args.GetCode() == 13) {
        result = ApiGetMyModel(args.GetCategoryId(), items, status, page);
    } else {
        ModelQueryArgs query;
        // Code 11 searches by keyword without category or attributes; the other codes set those
        // two and no keyword.
        if (args.GetCode() == 11) {
            query.SetKeyword(args.GetKeyword());
        } else {
            query.SetCategoryId(args.GetCategoryId());
            query.SetAttributes(args.GetAttributes());
        }
        query.SetIsFree(args.GetIsFree());
        query.SetCloudType(args.GetModelType());
        query.SetPageSize(kPageSize);
        query.SetPage(page);
        result = ApiGetModelByQuery(query, items, status);
    }
    // Sent after the request, so the status it carries is the one the call has filled in.
    emit signal_api_finish_loading(status, args.GetCode());
    return result;
}
