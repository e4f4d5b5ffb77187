// Model pages on the design service and the Interior edition's page request.
#include "EndpointConstants.h"
#include "Kiv_Item_DataDriver.h"
#include "Login2_DataDriver.h"
#include "ModelQueryArgs.h"
#include "ShowItemDataModel.h"
#include "UI_DataFilterArgs.h"

// Fetches pages of models from the design service and serves the Interior edition's page request.
// The ClientApi methods each turn their args into a query and share DesignPage, which sends it
// with the token and parses the paged reply. RequestPageInterior fills a ModelQueryArgs from the
// filter, chooses the method by the filter's code, and signals the start and finish of loading
// around it.
bool Kiv_Item_DataDriver::DesignPage(const std::string& path, const QString& query, ItemMap& items,
                                     StringMap& status, const QString& logName, int pageSize) {
    int http = 0;
    const QString reply = GetDesignWithToken(QString::fromStdString(path), query, &http);
    // The result comes from parsing the reply text; the HTTP code is not consulted. A page size of
    // zero or less falls back to kPageSize.
    return ParseDesignPagedReply(reply, items, status, logName, pageSize > 0 ? pageSize : kPageSize);
}

bool Kiv_Item_DataDriver::ClientApiGetModelByQuery(const ModelQueryArgs& args, ItemMap& items,
                                                   StringMap& status) {
    // DesignPage adds no separator, so each caller starts its query with the question mark.
    return DesignPage(API_MODEL_PAGE, QLatin1Char('?') + BuildDesignQuery(args), items, status,
                      QStringLiteral("ClientApiGetModelByQuery"), args.GetPageSize());
}

bool Kiv_Item_DataDriver::ClientApiGetInnerModelByQuery(const ModelQueryArgs& args, ItemMap& items,
                                                        StringMap& status) {
    // Logged under the name of the model search, as the service's other searches are.
    return DesignPage(API_MODEL_INNER_PAGE, QLatin1Char('?') + BuildInnerSearchQuery(args), items, status,
                      QStringLiteral("ClientApiGetModelByQuery"), args.GetPageSize());
}

bool Kiv_Item_DataDriver::ClientApiGetModelMine(const ModelQueryArgs& args, ItemMap& items,
                                                StringMap& status) {
    // Pages start at 1 here: a page of 0 or -3 is sent as "page=1".
    QString query = QStringLiteral("?page=%1").arg(qMax(1, args.GetPage()));
    // A negative value means no choice between free and paid, and the field is left out; 0 is
    // sent.
    if (args.GetIsFree() >= 0)
        query += QStringLiteral("&isFree=%1").arg(args.GetIsFree());
    // Fields the my-uploads page composed itself ("audit=1", "uncomplate=yes"), sent as they are.
    const QString extra = GetString(QStringLiteral("ClientApiGetModelMine"), QStringLiteral("Args"));
    // The joining '&' is added here, so the kept text has to start with a field name.
    if (!extra.isEmpty())
        query += QLatin1Char('&') + extra;
    return DesignPage(API_MODEL_PAGE_MINE, query, items, status, QStringLiteral("ClientApiGetModelMine"), 0);
}

bool Kiv_Item_DataDriver::RequestPageInterior(const UI_DataFilterArgs& args, ItemMap& items,
                                              StringMap& status, int page) {
    emit signal_api_start_loading(args.GetCode());
    const int code = args.GetCode();
    bool result = false;
    // Code 13 goes to the API service, not the design service, and takes the category id as the
    // class id.
    if (code == 13) {
        result = ApiGetMyModel(args.GetCategoryId(), items, status, page);
    } else {
        ModelQueryArgs query;
        query.SetIsFree(args.GetIsFree());
        query.SetCloudType(1);
        query.SetSortKey(args.GetOrder());
        query.SetPageSize(kPageSize);
        query.SetPage(page);
        // These codes search by keyword and leave category id and attributes unset; the remaining
        // codes do the reverse.
        if (code == 11 || code == 708 || code == 709 || code == 710) {
            query.SetKeyword(args.GetKeyword());
            // Code 708 gives category type 1 and 709 gives 4, whatever the filter holds; 11 and
            // 710 keep the filter's own type.
            query.SetCategoryType(code == 708 ? 1 : code == 709 ? 4 : args.GetCategoryType());
            if (code == 710) {
                query.SetUserId(Login2_DataDriver::Instance()->GetUserId());
                query.SetMyAll(1);
                result = ClientApiGetModelMine(query, items, status);
            } else {
                result = ClientApiGetModelByQuery(query, items, status);
            }
        } else {
            query.SetCategoryId(args.GetCategoryId());
            query.SetAttributes(args.GetAttributes());
            // Only code 707 asks the inner model page; the other codes that reach here use the
            // general one.
            result = code == 707 ? ClientApiGetInnerModelByQuery(query, items, status)
                                 : ClientApiGetModelByQuery(query, items, status);
        }
    }
    emit signal_api_finish_loading(status, args.GetCode());
    return result;
}
