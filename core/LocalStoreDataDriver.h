#pragma once

#include "FilterMenuValue.h"
#include "IdNameRecord.h"
#include "StringMap.h"
#include "VoskMibSingleton.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <string>

class LocalStore;
class UserSettingStoreModel;
namespace Json {
class Value;
}

// Every table operation of the client on the per-user SQLite store "u".
//
// Rules for every operation in this class (and for anyone adding one):
//  - values reach SQL only as bound parameters ("?"), never spliced into the text;
//  - a LIKE pattern is built with EscapeLike/LikeContains and written as "like ? escape '\'";
//  - an "in (...)" list is built only with IntList/IntListFromText;
//  - a table name comes only from TableNames();
//  - a delete-then-insert runs through ReplaceRows or InTransaction, so a failed insert loses no row.
// Each table area keeps its implementation in its own LocalStoreDataDriver_<Area>.cpp.
class LocalStoreDataDriver : public QObject, public VoskMibSingleton<LocalStoreDataDriver> {
    Q_OBJECT
public:
    // Called when the caches are cleared at logout; the store keeps nothing to clear.
    void ClearCache() {}

    LocalStore* Store() const { return m_store; }

    // ---------------------------------------------------------------------------------------------
    // Shared statement helpers (LocalStoreDataDriver.cpp)
    // ---------------------------------------------------------------------------------------------

    // Runs `body` inside one transaction of the calling thread: committed when it returns true, rolled
    // back when it returns false. Nests inside a caller's transaction as a savepoint.
    bool InTransaction(const std::function<bool()>& body);

    // One transaction: the delete (with its bound values), then one insert per row. Any failure rolls
    // everything back, so the rows that were there stay. Returns whether the whole replacement went in.
    bool ReplaceRows(const QString& deleteSql, const QVariantList& deleteValues, const QString& insertSql,
                     const QList<QVariantList>& rows);

    // Runs one statement with bound values (a prepared statement kept per thread and text).
    bool ExecBound(const QString& sql, const QVariantList& values = {}, int* changed = nullptr);

    // The user's text as a LIKE pattern part: "\", "%" and "_" are escaped with "\", for use with
    // "like ? escape '\'". LikeContains wraps it in "%" for a substring match.
    static QString EscapeLike(const QString& text);
    static QString LikeContains(const QString& text);
    // The text after "like ?" that makes the escapes above count.
    static QString LikeEscapeClause() { return QStringLiteral(" escape '\\'"); }

    // An "in (...)" list made only of integers: "3,5,8" (empty for an empty list). IntListFromText
    // keeps the parts of a comma-separated text that are whole numbers and drops the rest.
    static QString IntList(const QList<int>& ids);
    static QString IntListFromText(const QString& commaSeparated);

    // The fifteen tables of the store, in ascending name order, and whether a name is one of them.
    static QStringList TableNames();
    static bool IsStoreTable(const QString& name);

    // Reading service JSON without exceptions: a missing member or one of another type gives 0 / "".
    // Numbers given as text are converted; JSON texts are UTF-8.
    static int JsonInt(const Json::Value& object, const char* key);
    static double JsonDouble(const Json::Value& object, const char* key);
    static QString JsonText(const Json::Value& object, const char* key);

    // ---------------------------------------------------------------------------------------------
    // Schema and top categories (LocalStoreDataDriver_Schema.cpp)
    // ---------------------------------------------------------------------------------------------

    bool IsTableExist(const QString& name);
    void CreateTables();
    void InitTopCategories();
    // Deletes every row of one of the store's tables; any other name is refused.
    bool ClearTable(const QString& name);

    // ---------------------------------------------------------------------------------------------
    // kv_user_setting, local_login, soft_info (LocalStoreDataDriver_Settings.cpp)
    // ---------------------------------------------------------------------------------------------

    bool SaveUserSettings(const StringMap& values);
    bool LoadUserSettings(StringMap& out);

    // The password is kept only as a salted PBKDF2 digest.
    bool SaveLocalLogin(const QString& email, const QString& password, const QString& nick);
    bool CheckLocalLogin(const QString& email, const QString& password, QString& nick);
    bool GetLocalLoginNick(const QString& email, QString& nick);
    bool GetLocalLoginCount(int& count);

    bool SaveSoftInfo(int id, const Json::Value& document);
    bool GetSoftInfo(int id, Json::Value& document);
    // get true reads the key into value (left alone when absent); get false stores value under the key.
    void SoftInfoValue(int id, const std::string& key, Json::Value* read, const Json::Value* write);
    void SoftInfoIntValue(int id, const std::string& key, int& value, bool get);
    void SoftInfoTextValue(int id, const std::string& key, QString& value, bool get);
    void LastPushMsgId(int& value, bool get);              // row 1
    void LastTimeLoadHotNews(QString& value, bool get);    // row 2
    void ModelFileDownloadDirPath(QString& value, bool get); // row 3
    void LastLoginSourceType(int& value, bool get);        // row 4
    void ThumbFuncOnOffStatus(int& value, bool get);       // row 5
    void ActiveDesktopOnOffStatus(int& value, bool get);   // row 5
    void ModelType(int& value, bool get);                  // row 7
    // Row 0: kind 1 the model catalogue, any other kind the texture catalogue.
    void LastUpdateTime(int kind, QString& value, bool get);

    // The stored form of a local-login password, and its check.
    static QString MakeLoginDigest(const QString& password);
    static bool VerifyLoginDigest(const QString& password, const QString& stored);

    // ---------------------------------------------------------------------------------------------
    // space, color, style, model_category, texture_category, model_category_rel
    // (LocalStoreDataDriver_Dictionaries.cpp)
    // ---------------------------------------------------------------------------------------------

    // Kinds: 1 space, 2 color, 3 style, 4 model_category, 5 texture_category, 6 model_category_rel.
    // Replaces the table of kinds 1 to 5 with the items in one transaction: false, and the old rows kept,
    // when an item cannot go in. Kind 6 only empties its table; other kinds change nothing; both give true.
    bool SaveDictionary(const Json::Value& items, int kind);
    bool InsertSpace(const Json::Value& item);
    bool InsertColor(const Json::Value& item);
    bool InsertStyle(const Json::Value& item);
    bool InsertModelCategory(const Json::Value& item);
    bool InsertTextureCategory(const Json::Value& item);
    bool InsertModelCategoryRel(const Json::Value& relations);
    bool ClearDictionary(int kind);
    static QString DictionaryTable(int kind);

    bool GetSpaces(QMap<int, IdNameRecord>& out);
    bool GetStyles(QMap<int, IdNameRecord>& out);
    bool GetColors(QMap<int, IdNameRecord>& out);
    bool GetModelCategories(QMap<int, FilterMenuValue>& out);
    bool GetTextureCategories(QMap<int, FilterMenuValue>& out);
    bool GetModelCategoryRels(QMap<QString, QSet<int>>& out);
    QString GetTopCategoryName(int id);
    QString GetCategoryIdsByKey(int topId);
    bool GetCategoryIdsLike(int id, QList<int>& out);

    // ---------------------------------------------------------------------------------------------
    // loaded_models (LocalStoreDataDriver_LoadedModels.cpp)
    // ---------------------------------------------------------------------------------------------
    // Replaces the model's row; a record without any downloaded mark only deletes it. A record read back by
    // GetLoadedModels updates the columns it was read from and keeps the others; when the row has gone
    // meanwhile, it writes nothing (and returns false), as it lacks the columns a whole row needs. The class keys in these
    // declarations name the record types, so this section needs no includes of its own.
    bool SaveLoadedModel(const class CacheItemState& item);
    bool DeleteLoadedModel(int id);
    // Adds one record per row (keyed by model id) without clearing `out` first.
    bool GetLoadedModels(QMap<int, class CacheItemState>& out);
    // Downloaded models matching a page's choices, newest first, under the positions 0, 1, 2 ...
    // The keyword is matched literally.
    bool SearchLoadedModels(const class UI_DataFilterArgs& args, QMap<int, class ShowItemDataModel>& out);
    // expand_json's stored form: styled JSON text of the map with a backslash before every double quote.
    static void StringMapToJson(const StringMap& values, QString& out);
    static void JsonToStringMap(StringMap& out, const QString& text);
    // The newest 100 catalogue models whose thumbnail is loaded, as shown items of type 0 by position.
    bool GetRecentLoadedThumbs(QMap<int, class ShowItemDataModel>& out);



    // ---------------------------------------------------------------------------------------------
    // user_news (LocalStoreDataDriver_News.cpp)
    // ---------------------------------------------------------------------------------------------
    bool SaveUserNews(const Json::Value& message);
    // The unread messages by id: "id", "title", "summary", "url", "pic", "time".
    bool GetUserNews(QMap<int, StringMap>& out);
    bool GetUserNewsCount(int& count);
    bool SetUserNewsRead(int id);



    // ---------------------------------------------------------------------------------------------
    // my_tasks (LocalStoreDataDriver_Tasks.cpp)
    // ---------------------------------------------------------------------------------------------
    bool MyTasks_SaveUploadingProject(int pid, const QString& title, const QString& localPath);
    bool MyTasks_CancelUploadingProject(const QString& title);
    bool MyTasks_UpdateUploadingProjectStatus(const QString& title, int isFail);
    // True when the query ran; `path` is left alone when the project has no download row.
    bool MyTasks_GetProjectDownLoadLocalPathById(int pid, QString& path);
    bool MyTasks_SaveDownloadedProject(int pid, const QString& title, const QString& localPath);



    // ---------------------------------------------------------------------------------------------
    // my_transfer_history (LocalStoreDataDriver_TransferHistory.cpp)
    // ---------------------------------------------------------------------------------------------
    bool SaveTransferHistoryData(const class TransferHistoryRecord& record);
    // The row of the given user: a transfer that ends after its user signed out is still theirs.
    bool SaveTransferHistoryData(const class TransferHistoryRecord& record, int userId);
    bool DeleteTransferHistoryData(int recordId);
    // The signed-in user's records by record id; maxId is the largest record id over every user's rows.
    bool ReadTransferHistoryData(QMap<int, class TransferHistoryRecord>& out, int& maxId);



    // ---------------------------------------------------------------------------------------------
    // models, textures and the catalogue search (LocalStoreDataDriver_Catalogue.cpp)
    // ---------------------------------------------------------------------------------------------
    // A page of catalogue items from the service, each row written on its own inside one transaction:
    // inserted (update false) or updated. A row that fails is skipped and the others still go in. maxId
    // rises to the largest id of the page, never lower. Always true.
    bool SaveModels(const Json::Value& items, int& maxId, bool update);
    bool SaveTextures(const Json::Value& items, int& maxId, bool update);
    // An insert fails for an id that is stored already.
    bool InsertModel(const Json::Value& item);
    bool InsertTexture(const Json::Value& item);
    // Inserts an id that is not stored; otherwise rewrites the row, clearing the loaded flag of each
    // thumbnail or file whose address changed, so that it is fetched again.
    bool UpdateModel(const Json::Value& item);
    bool UpdateTexture(const Json::Value& item);

    // Reads and marks; each returns whether its statement ran. Out-arguments keep their value when the
    // statement fails or finds no row; the id lists are appended to, largest id first.
    bool GetMaxModelId(int& maxId);
    bool GetModelsWithoutThumb(QMap<int, QString>& thumbs);
    bool GetModelIdsWithoutThumb(std::list<int>& ids, int limit);
    bool GetModelThumb(int id, QString& thumb);
    bool SetModelThumbLoaded(int id);
    bool GetModelCount(int& count);
    bool GetModelGoodUrl(int id, QString& url);
    bool SetModelSkpLoaded(int id, bool value);
    bool GetModelSkpFile(int id, QString& path);
    bool SetModelSkpFileLoaded(int id);
    bool GetMaxTextureId(int& maxId);
    bool GetTextureIdsWithoutThumb(std::list<int>& ids, int limit);
    bool GetTextureThumb(int id, QString& thumb);
    bool SetTextureThumbLoaded(int id);
    bool GetTextureCount(int& count);

    // Replaces every row of model_category with the map: id, name and the menu id as the parent id.
    // Readers see the old table or the new one, never an empty one. Always true.
    bool SaveModelCategoryMap(const QMap<int, FilterMenuValue>& categories);

    // The catalogue rows that match a model page's choices: code 13 the ten newest models below id
    // 10000, code 2 textures, any other code models. Appended to results under the keys 0, 1, 2, ...
    // in query order (largest id first). Keywords match literally.
    void SearchLocalItems(const class UI_DataFilterArgs& args, QMap<int, class ShowItemDataModel>& results);



protected:
    LocalStoreDataDriver();
    void Init();

private:
    friend class VoskMibSingleton<LocalStoreDataDriver>;
    bool IdNameRows(const QString& sql, QMap<int, IdNameRecord>& out);
    bool CategoryRows(const QString& sql, QMap<int, FilterMenuValue>& out);
    bool InsertIdName(const QString& sql, const Json::Value& item);

    LocalStore* m_store = nullptr;
    UserSettingStoreModel* m_settingsModel = nullptr;
    QMap<int, QString> m_topCategories;
    QMutex m_topCategoryLock;
};
