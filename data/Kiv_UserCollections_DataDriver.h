#pragma once

#include "CacheItemState.h"
#include "DataCache.h"
#include "DataDriver.h"
#include "JsonItemRecord.h"
#include "ShowItemDataModel.h"
#include "ReplyBounds.h"
#include "UploadFileTask.h"
#include "VoskMibSingleton.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <string>

namespace Json {
class Value;
}
class CallExecutor;
class QFileSystemWatcher;

// The user's albums ("collections") on the design service: creating, renaming, listing, collecting and
// deleting albums, the models inside them, the upload pre-check and the multipart upload of one file into an
// album, download rights, collected objects and album tags.
//
// Every call is one synchronous exchange on the caller's thread and succeeds exactly when the service
// answers HTTP 200 or 201 with JSON; out-parameters (pointers, null allowed) are written only then, and a
// failure leaves the driver's lists as they were. Every text value of a query or form body goes out
// percent-encoded (tags one by one, with their "," kept), so no title, keyword or tag can add or change a
// field. The driver shows no message boxes; a few calls show a tray tip and failures log a "[Warn]" line.
//
// Data-cache entries (group / key): "ApiGetMyAlbumsHasUncomplateModel" / "Uncomplate" (the count of the
// user's incomplete models, written by that call), "ApiGetCollectionListMoreInAlbum" / "Args" (the filter
// fields the sales-album page stores, sent as they are); both are forgotten at the sign-out.
class Kiv_UserCollections_DataDriver : public QObject,
                                       public DataDriver,
                                       public VoskMibSingleton<Kiv_UserCollections_DataDriver>,
                                       public DataCache {
    Q_OBJECT
public:
    using Args = QMap<QString, QString>;
    using AlbumMap = QMap<int, JsonItemRecord>;   // position in the reply from 1 -> album
    using ItemMap = QMap<int, ShowItemDataModel>; // display position -> model

    // Page size of the general album lists and of a paged call given a size of 0 or below.
    static constexpr int kDefaultPageSize = 100;
    // Category of an upload that names none.
    static constexpr int kDefaultCategory = 597;

    // ---- Albums ----
    // Album kinds ("types"): 1 collection album, 2 sales album, 3 enterprise album.
    bool ApiCreateAlbum(QString title, int types, int* newId);
    bool ApiDeleteAlbum(int albumId);
    // The fields (the pages send "title" and "brief") in key order; *reply receives the service's answer. A
    // reply with "success" false is a refusal.
    bool ApiModifyAlbum(int albumId, QMap<QString, QString> fields, QString* reply);
    // The user's own albums into the album list: userId 0 is the signed-in user; page and tag count only
    // above 0. "types" "3" asks for the enterprise albums, without a user id. The first form sends the
    // my-album arguments as they stand; the second the arguments given, and with out the albums of this very
    // answer, which another caller's list cannot have replaced in between, and with total the number of
    // albums the service has over all pages.
    bool ApiGetAlbumList(int userId, int* pageCount, int page, int pageSize, int tag);
    bool ApiGetAlbumList(const Args& args, int userId, int* pageCount, int page, int pageSize, int tag,
                         AlbumMap* out = nullptr, int* total = nullptr);
    // Every page of the user's own albums of the arguments given (at most kMaxListedPages of them), in the
    // service's order, into the album list and out. False when the first page fails, or when the call it
    // runs in is no longer wanted before a later page (the list stays as it was); a later page that fails
    // ends the list there.
    bool ApiGetAlbumListAllPages(const Args& args, AlbumMap* out = nullptr);
    static constexpr int kMaxListedPages = 50;
    bool ApiGetAlbumInfo(int albumId, Json::Value* info);
    // The general album list (public index, search results, top page), 100 per page, with the collected
    // flags of the albums the user has collected.
    bool ApiGetMoreAlbums(Args args, AlbumMap* out, int* pageCount, int page, int* total);
    bool ApiGetTopIndexAlbums(Args args, AlbumMap* out, int* pageCount, int page);
    bool ApiGetTopAlbums(AlbumMap* out, int* pageCount, int page);
    bool ApiCollectAlbum(int albumId);
    bool ApiUncollectAlbum(int albumId);
    bool ApiGetMyCollectedAlbums(Args args, AlbumMap* out, int* pageCount, int page, int* total);
    // Request code 802: the count of the user's incomplete models into the data cache.
    bool ApiGetMyAlbumsHasUncomplateModel();

    // The request arguments the album pages keep per list ("types", "tag", "sort", "keywords"). An empty
    // value is left out of the query. Safe from any thread.
    void SetSearchAlbumsArg(QString key, QString value);
    void SetIndexAlbumsArg(QString key, QString value);
    void SetMyAlbumListArg(QString key, QString value);
    void SetCollectedAlbumsArg(QString key, QString value);
    Args GetMyAlbumListArgs();
    Args GetSearchAlbumsArgs();
    bool ApiSearchAlbums(AlbumMap* out, int* pageCount, int page, int* total);
    bool ApiGetIndexAlbums(AlbumMap* out, int* pageCount, int page, int* total);
    bool ApiGetCollectedAlbumsArgs(AlbumMap* out, int* pageCount, int page, int* total);

    // Readers of the last list of the user's own albums, in list order.
    void GetAlbumNameList(QList<QPair<int, QString>>* out);
    // [{"id": id, "name": name}, ...]
    Json::Value GetAlbumListJson();
    void GetAlbumList(AlbumMap* out);

    // ---- Models in albums ----
    // One page of an album's content. With withUploads on page 1, the album's queued uploads come first
    // under keys 1..n, the page follows from n + 1 with each model's details. False when the page or the
    // details could not be read; the queued uploads stay in *out.
    bool ApiGetAlbumObjects(int albumId, ItemMap* out, int* pageCount, int page, bool withUploads,
                            int pageSize);
    // The same for the sales-album page, with prices, item JSON and the cached filter fields.
    bool ApiGetCollectionListMoreInAlbum(int albumId, ItemMap* out, int* pageCount, int page,
                                         bool withUploads, int pageSize);
    // The user's models that are in no album, from key 0.
    bool ApiGetModelsNotInAlbum(ItemMap* out, int* pageCount, int page, int pageSize);
    // Replaces every entry by the service's full record of its model, keeping the entry's album entry id,
    // price and JSON; models the service does not return are dropped. *items is empty after a failure.
    bool ApiGetModelDetail(ItemMap* items);
    // The models the service holds for these file MD5s, added to *byMd5 under their "md5".
    bool ApiGetModelDetailListByMd5(QStringList md5s, QMap<QString, ShowItemDataModel>* byMd5);
    // A model object of the design service, every file address with its "media_url" in front.
    static CacheItemState ParseModelItem(const Json::Value& item);
    bool ApiAddModelToAlbum(int albumId, int modelId);
    // With refused, whether the service refused the removal as a right it enforces (401, 403, or a reply
    // with "success" false), as against a request that failed. After a removal the service is asked which
    // objects the user's albums still hold: the model keeps its collected mark while another album holds it.
    bool ApiRemoveModelFromAlbum(int albumPicId, int modelId, bool* refused = nullptr);
    // Deletes one of the user's own models from the service.
    bool ApiDeleteModelOnRemoteServer(int modelId);
    // Which file kinds of the model the user may download: "max" and "skp".
    bool ApiDownloadCheck(int modelId, int cloudIdentityTag, QMap<QString, bool>* rights);
    // Replaces the item cache's collected objects with the service's list.
    bool ApiGetAlbumPicUsers();
    // The service's list alone, as (content type, object id) -> object id, for a caller that decides on
    // which thread the cache takes it; false when the service could not be asked. Any thread.
    bool FetchAlbumPicUsers(QMap<QPair<int, int>, int>* objects) { return GetAlbumPicUsers(objects); }

    // ---- Uploads into albums ----
    // The pre-check of one upload batch (MD5 -> local path). Each file the service refuses ("disabled",
    // "colls", "exists") lands in *rejected under its MD5, named after the group, and gets a refused record
    // in the transfer history.
    bool ApiGetModelsUploadCheckListByMd5(QMap<QString, QString> md5ToPath, int albumId,
                                          QMap<QString, ShowItemDataModel>* rejected);
    // Uploads one file as a multipart form and waits for the answer (the worker's inactivity limit ends a
    // stalled upload). File types: 1 SketchUp, 2 3ds Max, 3 UE4, anything else SketchUp. True when the
    // answer is JSON with "status" 200, 201 or 403. A 3ds Max task with a thumbnail has its staging folder
    // and archive removed afterwards.
    bool ApiUploadFileToAlbum(int albumId, int categoryId, QString name, QString filePath, QString md5,
                              QString thumbPath, int recordId, int fileType);
    // Puts the album's queued uploads into *out under keys 1, 2, ... ("正在上传" for the first, "等待上传"
    // for the others) and returns how many; other keys stay.
    int AddQueuedUploadsOfAlbum(int albumId, ItemMap* out);
    // Appends a task to the upload queue as the account's of the work that queues it (the session of the
    // user's action, AccountSession::OfThisWork). False, and nothing queued, when nobody is signed in (its
    // record ends as failed) or that account has signed out meanwhile (its record ends as stopped).
    bool AppendUploadTask(const UploadFileTask& task);
    // Empties the application's "Scripts/max/mod" folder and keeps it (done at construction).
    void ClearMaxScriptModFolder();

    // ---- Upload flows ----
    // Each flow is its dialog (ChooseFilesForAlbum, ChooseSkpFiles, ChooseZipScene: the GUI thread) followed
    // by what it does with the files chosen (UploadChosenFilesToAlbum, UploadChosenSkpFiles, UploadZipScenes
    // with a path): service calls, so a worker's. UploadFilesToAlbum and UploadSkpFiles do both in turn.
    // A flow is the work of the account whose user started it: the caller takes the session where the user
    // acted and carries it to the worker (AccountSession::Scope, as CallExecutor does). Started while nobody
    // is signed in, a flow is refused with the tip "未登录"; once its account has signed out it records and
    // queues nothing more.
    //
    // Files chosen in the upload dialog go into the album: each is checked (size limit, the service's
    // pre-check), recorded in the transfer history, given a thumbnail and queued; models the service holds
    // elsewhere are added by reference. albumType 3 (enterprise albums) first asks models or textures.
    // The number of files that went to the pre-check; 0 when nothing was chosen or the pre-check failed.
    int UploadFilesToAlbum(int albumId, int albumType);
    // With textures, whether the textures were chosen over models.
    QStringList ChooseFilesForAlbum(int albumType, bool* textures);
    int UploadChosenFilesToAlbum(int albumId, const QStringList& files, bool textures);
    // SketchUp models (other files go as 3ds Max files) into the current album, known models by reference;
    // the number of chosen files.
    int UploadSkpFiles();
    QStringList ChooseSkpFiles();
    int UploadChosenSkpFiles(const QStringList& files);
    // UE4 packages into the current album: the one given, or the one chosen in a dialog when path is empty.
    // A name (the UE4 tools pass the one typed in their form) is the model's name at the service and in the
    // transfer history; without one both take the package's base name.
    int UploadZipScenes(QString path, QString name = QString());
    // Empty when none was chosen.
    QString ChooseZipScene();
    // A 3ds Max export of the model upload window ("model_file", "version", "thumb_file", "model_name",
    // "model_ctg"): staged under the data folder's "Temp_Locals/" unless it lies there already, packed into
    // a ".3vq" archive and queued. The export folder of the plug-in is never changed; a failed packing
    // deletes nothing, queues nothing and ends its record as failed.
    void Convert3rdMaxPluginNoticeToUploadFileTask(QMap<QString, QString>& notice);
    // The 500 ms queue timer: a tick starts the first queued upload on the driver's own worker
    // (CallExecutor), so the GUI thread never waits for it; ticks while it runs start nothing, and the
    // task leaves the queue on this object's thread once it has been sent. The first tick that finds the
    // queue empty stops the timer. Started from another thread, it starts once this object's thread has its
    // turn.
    void StartUploadTimer();
    void StopUploadTimer();
    // The sign-out of the account whose session it was (AccountSession): its queued uploads leave the queue
    // and end in its history as stopped; the one under way, whose wait the session's end stops, records its
    // own end (stopped, or as the service answered it just before). No other account's sends them.
    void StopUploadsOfSession(quint64 serial);
    bool IsUploadTimerRunning() const { return uploadTimerId != 0; }
    // Whether a tick's upload is being sent.
    bool IsQueuedUploadUnderWay() const { return queuedUploadUnderWay; }
    // A picture of the same name (path ends in ".png"): ".jpg", ".jpeg", ".png" or ".bmp", the first that
    // exists replaces path.
    static bool FindThumbnailFile(QString& path);
    // The 3ds Max plug-in's notice file "t_max" in the data folder: one model per line, fields "|"-separated
    // (2: the model file, 3 and later: its further files). Nothing in the program starts the watcher.
    void InitMaxNoticeWatcher();
    void ReadMaxNoticeFile();
    // Stages the line's files below "Temp_Locals/" + the model's base name (further files keep their path
    // less a drive; paths with ".." are refused), packs them and queues the archive without an album.
    void HandleMaxNoticeLine(QString line);

    // ---- Tags ----
    // Replaces the album's tags; no tags send an empty list.
    bool ApiSetAlbumTags(int albumId, QStringList tags);
    bool ApiGetMyTags();
    bool ApiGetHotTags();
    // The user's tags by ascending id; the hot tags in the service's order.
    void GetMyTags(QList<QPair<int, QString>>* out);
    void GetMyTagMap(QMap<int, QString>* out);
    void GetHotTags(QList<QPair<int, QString>>* out);

    // At the sign-out: the account's album list, tags and count of incomplete models, and the list arguments
    // and state choice its pages stored, are forgotten. The service's hot tags stay.
    void ClearAccountData();

signals:
    void signal_file_upload_done(bool done, QString md5, QString answer);
    void signal_look_album(int flag);
    void signal_file_upload_list_changed();

public slots:
    void slot_noticefileChanged(const QString& path);
    void slot_noticefromMaxPlugin(QByteArray bytes);

protected:
    // The upload queue's tick.
    void timerEvent(QTimerEvent* event) override;

private:
    friend class VoskMibSingleton<Kiv_UserCollections_DataDriver>;
    Kiv_UserCollections_DataDriver();

    // signal_look_album reaches the page manager's album page, queued.
    void ConnectAlbumSignals();

    // One exchange of the request pattern: the path as given (doubled slashes kept), the query (GET,
    // DELETE) or form body (POST, PATCH), the design token. True when the status is 200 or 201 and the reply
    // parses within the bound of its kind of call; reply gets the text in any case (empty for one past the
    // bound), root the JSON on success, *httpStatus the status.
    bool CallDesign(ReplyKind kind, int verb, const QString& path, const QString& data, QString& reply,
                    Json::Value& root, bool formatJson = false, int* httpStatus = nullptr);
    // A reply that parsed but says "success": false.
    static bool SaysNoSuccess(const Json::Value& root);
    // The design-service path constant followed by the tail (an id, "/" and an id, a list of ids).
    static QString PathOf(const std::string& constant, const QString& tail = QString());
    static QString PathOf(const std::string& constant, int id);
    // A member of an object (a copy); null when the value is no object or lacks it.
    static Json::Value MemberOf(const Json::Value& object, const char* key);
    // The objects the user's albums hold, as (content type, object id) -> object id; false when the service
    // could not be asked. With held, whether they hold the one object.
    bool GetAlbumPicUsers(QMap<QPair<int, int>, int>* objects);
    bool AlbumPicUsersHold(int contentType, int objectId, bool* held);
    // Log line at level 2: the message followed directly by the reply (when given).
    static void LogFailure(const QString& message, const QString& reply = QString());
    // "?key=value&..." of the non-empty entries in key order, values percent-encoded; "?" alone when none.
    static QString ListQuery(const Args& args);
    // Pages of count entries, size entries per page (0 or below counts as 100).
    static int PageCount(int count, int pageSize);
    // Album list items of the reply's "results" under keys 1, 2, ...
    static AlbumMap ParseAlbumItems(const Json::Value& root);
    // The general and the collected album lists: the page in the arguments, 100 albums a page, the count
    // as the total.
    bool PagedAlbumList(const std::string& path, Args args, int page, int* pageCount, int* total,
                        Json::Value& root);
    Args ArgsCopy(const Args& args);
    void SetArg(Args& args, const QString& key, const QString& value);

    // The content pages: the queued uploads, then the page with the details of its models.
    bool AlbumContentPage(bool withPrices, int albumId, ItemMap* out, int* pageCount, int page,
                          bool withUploads, int pageSize);
    // A model object as the detail call reads it: addresses prefixed only when relative, isFree from the
    // points.
    static CacheItemState ParseDetailItem(const Json::Value& item);
    // Step after a 3ds Max upload: removes the staging folder of the thumbnail and the archive, and keeps
    // (with a "[Warn]" line) anything that is not one of them.
    static void RemoveMaxStaging(const QString& thumbPath, const QString& filePath);
    // The upload flows' shared steps: adding a model the service holds by reference (with its tip), and
    // marking the tasks whose MD5 the service knows.
    void AddKnownModel(const UploadFileTask& task, const QString& title);
    void MarkKnownModels(QList<UploadFileTask>& tasks);
    // Whether the upload flow that runs here may record and queue: its user's session is signed in still.
    // Nobody signed in: refused with a log line naming the flow and the tip "未登录".
    static bool UploadFlowMayGoOn(const QString& flow);

    AlbumMap albumList;
    QMutex albumListMutex;
    QList<UploadFileTask> uploadQueue;
    QMutex uploadQueueMutex;
    QMap<int, QString> myTags;
    QMutex myTagsMutex;
    QMap<int, QPair<int, QString>> hotTags;
    QMutex hotTagsMutex;
    int uploadTimerId = 0;
    bool queuedUploadUnderWay = false; // this object's thread
    CallExecutor* uploadWorker;        // never deleted: see CallExecutor
    QFileSystemWatcher* noticeWatcher = nullptr;
    QString noticeFilePath;
    Args searchAlbumsArgs;
    Args indexAlbumsArgs;
    Args myAlbumListArgs;
    Args collectedAlbumsArgs;
    // The pages set the argument maps on the GUI thread while list workers read them.
    QMutex argsMutex;
};
