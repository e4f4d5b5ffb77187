#pragma once

#include "DataCache.h"
#include "DataDriver.h"
#include "FilterMenuGroup.h"
#include "FilterMenuValue.h"
#include "ReplyBounds.h"
#include "StringMap.h"
#include "VoskMibSingleton.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <string>

namespace Json {
class Value;
}
class CacheItemState;
class MenuItemDataModel;
class ModelQueryArgs;
class ShowItemDataModel;
class UI_DataFilterArgs;

// The model-library driver: every model list a browse page shows, the category trees and attributes of the
// model library, single models, the unread-notice poll and the checks and purchases before a download.
//
// Every call is one synchronous exchange on the caller's thread; page requests may run on list worker
// threads. Every text value of a query or form body goes out percent-encoded, so no keyword, sort key,
// attribute text or token can add or change a field; numbers and the order of the fields are the
// service's.
//
// Data-cache entries (group / key): "Kiv_Item_DataDriver" / "Api_PV_GetAllCategory" (JSON: the "category"
// array of the last category-tree reply), "ClientApiGetUnreadMessage" / "MsgNum" and "RemainPoints" (texts,
// never below 0), "ClientApiGetModelMine" / "Args" (text the my-uploads page stores: extra query fields).
class Kiv_Item_DataDriver : public QObject,
                            public DataDriver,
                            public VoskMibSingleton<Kiv_Item_DataDriver>,
                            public DataCache {
    Q_OBJECT
public:
    using ItemMap = QMap<int, ShowItemDataModel>;
    using CategoryMap = QMap<int, FilterMenuValue>;  // id -> name and parent (menu) id
    using AttributeMap = QMap<int, FilterMenuGroup>; // attribute id -> attribute with its values

    // Items per page of every model list.
    static constexpr int kPageSize = 140;

    // ---- Model lists on the API service ----
    // Each fills `items` by list position and `status` as the page manager reads it; true on success.
    bool ApiGetModelByName(const QString& name, ItemMap& items, StringMap& status, int page);
    // A negative category is sent as 0.
    bool ApiGetModelByCtgId(int categoryId, ItemMap& items, StringMap& status, int page);
    bool ApiGetModelByAttrId(int attributeId, ItemMap& items, StringMap& status, int page);
    bool ApiGetModelByAttrValue(int categoryId, const QString& attributePath, ItemMap& items,
                                StringMap& status, int page);
    bool ApiGetModelByQuery(const ModelQueryArgs& args, ItemMap& items, StringMap& status);
    // The signed-in user's own models; a classification above 0 narrows them.
    bool ApiGetMyModel(int classifyId, ItemMap& items, StringMap& status, int page);
    // The query of ApiGetModelByQuery: only the fields that are given, "&"-joined, no leading "&".
    static QString BuildApiQuery(const ModelQueryArgs& args);

    // The Generic edition's page request for a data filter: one start and one finish signal around it.
    bool RequestPageGeneric(const UI_DataFilterArgs& args, ItemMap& items, StringMap& status, int page);

    // At logout: lets go of the category tree (it goes once no filter or row holds it any more) and forgets
    // the account's points, unread count and my-uploads state choice.
    void Clear();

    // ---- Model pages, categories and payments on the design service ----
    static QString BuildDesignQuery(const ModelQueryArgs& args);
    static QString BuildInnerSearchQuery(const ModelQueryArgs& args);
    bool ClientApiGetModelByQuery(const ModelQueryArgs& args, ItemMap& items, StringMap& status);
    // Team (co-work) models.
    bool ClientApiGetInnerModelByQuery(const ModelQueryArgs& args, ItemMap& items, StringMap& status);
    // The user's uploads: the page, the fee filter and the cached "Args" only.
    bool ClientApiGetModelMine(const ModelQueryArgs& args, ItemMap& items, StringMap& status);
    // The Interior edition's page request for a data filter: one start and one finish signal around it.
    bool RequestPageInterior(const UI_DataFilterArgs& args, ItemMap& items, StringMap& status, int page);

    // Loads models by id into the item cache. Ids of 0 or below are left out; with none left nothing is
    // asked and the result is false.
    bool ClientApiGetModelById(const QList<int>& ids);
    bool LoadItem(int modelId);
    // The counts of the user's uploads per state: the whole reply.
    bool ClientApiGetMyModelsStates(Json::Value& out);
    // Stores the unread-notice count and the remaining points in the data cache.
    bool ClientApiGetUnreadMessage();
    // Whether a model may be downloaded (flag 0 refused, 1 go, 2 costs points, 3 not enough points) and the
    // purchase (flag 1 or 2 go), after which the points are asked for again at the dispatcher's next tick
    // (code 101). On failure both out-values keep what the caller put in.
    bool ClientApiDownloadModelCheckPay(int modelId, int& flag, QString& detail);
    bool ClientApiDownloadModelBuyPay(int modelId, int& flag, QString& detail);
    // Adds the design service's categories to the map and stores the map in the local store.
    bool ClientApiGetAllCategory(CategoryMap& categories);
    // The team-model branch "协同模型". Under a parent it is appended at level 1; without one it is built
    // detached and released before the call returns.
    bool ClientApiGetCategoryTree(MenuItemDataModel* parent);

    // ---- Categories, attributes and model calls on the API service ----
    // Flat maps of the nested category lists; menu ids carry the hierarchy.
    bool ApiGetAllCategory(CategoryMap& categories, int id);
    bool ApiGetMyModelClassify(CategoryMap& categories);
    // A category's attributes, from the item cache when it holds them; a non-empty answer is cached.
    bool ApiGetAllAttribute(AttributeMap& attributes, int categoryId);
    // Sent for the service's records; the reply is not read and the result is false.
    bool ApiGetUserById(int userId);
    bool ApiGetSubUsers(int userId);
    // The download permission, signed with the model id, the user and the client word in the pattern of
    // the settings. The message receives the service's "errMsg" also on success.
    bool ApiModelDownload(int modelId, QString& message, QString& amount);
    bool ApiAddBuyCount(int modelId);
    // Builds the category tree the Interior pages and the plug-in bridge search (with the team-model branch
    // for a co-work sign-in) and caches the reply's "category" array. The new tree replaces the earlier one,
    // which goes once no filter or row holds it any more.
    bool Api_PV_GetAllCategory(int categoryId);
    // A model's full JSON ("data", an object); false for anything else, and nothing is asked for an id
    // below 1.
    bool ApiGetPvModelById(int modelId, Json::Value& out);
    // The top-level entry of the category tree with that name, or null. The pointer shares the ownership of
    // the whole tree: whoever keeps nodes of it (a filter, rows of a menu) keeps this pointer as long, and
    // the tree outlives a replacement until the last such holder lets go.
    std::shared_ptr<MenuItemDataModel> FindCategoryNode(const QString& name);
    // Whether the id is a category below the top level of the tree.
    bool ContainsItem(int categoryId);
    // A random second-level category; 0 while fewer than two are known.
    int GetRecommendCategory();
    // The second-level categories it draws from, grouped by top-level category (a copy).
    QList<int> GetSecondLevelCategories();

    // ---- Model uploads to the model library ----
    // Sends one local file to the API service's file store as a multipart form and returns the store's
    // answer (UTF-8 JSON). "" when the file cannot be read, the exchange fails, or the store sends nothing
    // for longer than the idle limit.
    QString ApiUploadFileToKiv(const QString& path);
    // form: the model's fields; paths: "model_file", "thumb_file" and "modelImgs" (picture paths joined by
    // "|", "del" for a removed picture, empty for an unchanged one). Uploads the files, adds what the
    // service needs to form (it stays there) and creates the model; true when the service confirms it.
    // Nothing is created when the model file does not upload.
    bool ApiSaveModel(QMap<QString, QString>& form, QMap<QString, QString>& paths);
    // As ApiSaveModel for an existing model, without a model file. currentPictures: the model's present
    // picture objects. A present picture is marked deleted only when its replacement uploaded or its part
    // is "del".
    bool ApiUpdateModel(QMap<QString, QString>& form, QMap<QString, QString>& paths,
                        const Json::Value& currentPictures);
    // How long a file upload may go without any byte moving before it counts as failed: 130000 ms unless
    // set here; 0 or less restores that.
    static void SetFileUploadIdleLimitMs(int ms);
    static int FileUploadIdleLimitMs();

    // ---- Service replies and the status map ----
    // The reply is the service's JSON text as UTF-8 bytes. Each item lands in the item cache and, as a shown
    // item, under its array position in `items` (other positions stay untouched); only the first maxItems,
    // the page size the request asked for, are kept, and a longer list is logged once. `status` receives
    // "code", "totalItem" and "errMsg" as the page manager reads them. True exactly when the service reported
    // success. API-service envelope: "success", "code", "totalItem", "data", "errMsg".
    static bool ParseModelListReply(const std::string& reply, QMap<int, ShowItemDataModel>& items,
                                    StringMap& status, const QString& apiName, int maxItems = kPageSize);
    static bool ParseModelListReply(const QString& reply, QMap<int, ShowItemDataModel>& items,
                                    StringMap& status, const QString& apiName, int maxItems = kPageSize);
    // Design-service envelope: "status" (200 is success), "count", "results", "errMsg".
    static bool ParseDesignPagedReply(const std::string& reply, QMap<int, ShowItemDataModel>& items,
                                      StringMap& status, const QString& apiName, int maxItems = kPageSize);
    static bool ParseDesignPagedReply(const QString& reply, QMap<int, ShowItemDataModel>& items,
                                      StringMap& status, const QString& apiName, int maxItems = kPageSize);
    // One item of each service into a record (missing keys read as 0, 0.0, false or an empty text).
    static void ParseModelItem(const Json::Value& item, CacheItemState& record);
    static void ParseDesignModelItem(const Json::Value& item, CacheItemState& record);

    // Registers StringMap and connects the two loading signals, queued, to the page manager's
    // Slot_api_start_loading(int) and Slot_api_finish_loading(StringMap,int).
    void ConnectLoadingSignals(QObject* pageManager);

signals:
    // Around a model list's page request, with the code of the filter asking (UI_DataFilterArgs::GetCode),
    // which names the list's page to the page manager.
    void signal_api_start_loading(int listCode);
    void signal_api_finish_loading(StringMap status, int listCode);

private:
    friend class VoskMibSingleton<Kiv_Item_DataDriver>;
    Kiv_Item_DataDriver();

    // A reply that parses as a JSON object within the bound of its kind of call.
    static bool ParseObject(ReplyKind kind, const char* call, const QString& reply, Json::Value& root);
    // A category list or tree reply, read into at most the bound of its kind of call; a wider one is read in
    // part, its deepest levels left out first, with one log line naming the operation.
    static bool ParseCategoryReply(const QString& reply, Json::Value& root, const char* operation);
    // The Generic edition's flat category list, whose entries name their "parent": a wider one than the
    // bound of its kind is read by the levels the parents make, shallow first, with one log line saying what
    // was kept and what left out.
    static bool ParseFlatCategoryList(const QString& reply, Json::Value& root);
    // The array member of an object; an empty array when it is missing or not an array.
    static const Json::Value& ArrayMember(const Json::Value& object, const char* key);
    // The warning line "<operation> error <kind>:".
    static void LogFailure(const char* operation, int kind);
    // A design-service GET with the signed-in user's design token; the HTTP status is written to status.
    QString GetDesignWithToken(const QString& path, const QString& query, int* status);
    QString PostApi(const std::string& path, const QString& body);
    // One model page of the design service, read into items and the status map; pageSize is what the query
    // asked for (0: it asked for none, the service's own, at most kPageSize).
    bool DesignPage(const std::string& path, const QString& query, ItemMap& items, StringMap& status,
                    const QString& logName, int pageSize);
    bool ReadPay(const std::string& path, int modelId, int& flag, QString& detail, const char* operation);
    bool ReadCategoryList(const QString& reply, CategoryMap& categories, const char* operation);
    void AppendSecondLevel(const CategoryMap& categories);

    // The Interior category tree, its sub-category ids and the second-level list are built on the login
    // worker thread and read on the GUI thread and by the plug-in bridge: this guards them, held only while
    // building or reading, never across a request. The tree is shared with the holders of its nodes.
    QMutex m_treeMutex;
    QList<int> m_secondLevelCategories;
    std::shared_ptr<MenuItemDataModel> m_categoryRoot;
    QSet<int> m_subCategoryIds;
};
