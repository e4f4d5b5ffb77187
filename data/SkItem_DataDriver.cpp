/*
 * Holds the category, space, colour and style lists in memory and runs the loaders for model
 * pictures, texture pictures and model files. A load from the service, the local store or a fixed
 * text builds a fresh map and hands it to a Set method, which replaces the whole list under that
 * list's own mutex; readers get copies or a single name. The constructor creates the loaders and
 * connects their signals to the picture administrator, the page manager and the transfer history.
 * A loader can be null, so its pointer is tested before use.
 */
#include "SkItem_DataDriver.h"
#include "AccountDataCaches.h"
#include "CategoryChildIndex.h"
#include "IF_UiNotifier.h"
#include "JsonParse.h"
#include "Kiv_Item_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "LoopDownloaderRole.h"
#include "PicAdministratorRole.h"
#include "TransferHistory_DataDriver.h"

#include <QMutexLocker>

#include <json/value.h>

namespace {
// Parent id of the service categories that stand for the fixed top categories.
constexpr int kTopCategoryParent = 597;

// The list and the mutex must be a matching pair, because NameIn and CopyOf lock that same mutex
// to read the list.
template <typename Map> void Replace(Map& list, QMutex& mutex, const Map& map) {
    QMutexLocker lock(&mutex);
    list = map;
}

// What a store query read, or an empty map when it failed.
template <typename Map, typename Read> Map ReadOrEmpty(Read read) {
    // A read that fails part way may have left entries behind; clearing them keeps half a list
    // from being installed.
    Map map;
    if (!read(map))
        map.clear();
    return map;
}

// The name is copied out before the lock is released, as the iterator would not outlive a Replace
// from another thread. An unknown id gives an empty name.
template <typename Map> QString NameIn(const Map& list, QMutex& mutex, int id) {
    QMutexLocker lock(&mutex);
    auto it = list.constFind(id);
    return it == list.constEnd() ? QString() : it.value().GetName();
}
} // namespace

SkItem_DataDriver::SkItem_DataDriver() {
    CreateLoaders();
    // The user's own model classifications are the account's. Only a remote sign-in to the Generic edition
    // loads them again; after any other the last account's would stand.
    AccountDataCaches::Register([this] { SetMyModelCategories(CategoryMap()); });
}

// ---- Loaders ----

void SkItem_DataDriver::CreateLoaders() {
    CreatePicLoaders();
    CreateFileLoader();
}

// The administrator's factory has to be registered before this runs. Otherwise picAdministrator
// stays null and no slot hears of the finished thumbnails, though the loaders still work.
void SkItem_DataDriver::CreatePicLoaders() {
    modelPicLoader = LoopDownloaderRole::Create(LoopDownloaderRole::ModelPictures, 5, 20);
    texturePicLoader = LoopDownloaderRole::Create(LoopDownloaderRole::TexturePictures, 2, 130);
    picAdministrator = PicAdministratorRole::Create();
    if (picAdministrator)
        picAdministrator->Start();
    for (LoopDownloaderRole* loader : {modelPicLoader, texturePicLoader}) {
        // The roles only hand out QObject pointers, so the connection is made by signature text: a
        // renamed signal or slot still compiles and fails only at run time. Being queued, the slot
        // runs from the event loop of the receiver's thread and not inside the loader's emit.
        if (loader && picAdministrator)
            QObject::connect(loader->Notifier(), SIGNAL(Signal_one_pic_download_finished(QString)),
                             picAdministrator->Receiver(), SLOT(Slot_Thumb_Finishedloading(QString)),
                             Qt::QueuedConnection);
    }
}

void SkItem_DataDriver::CreateFileLoader() {
    skpFileLoader = LoopDownloaderRole::Create(LoopDownloaderRole::ModelFiles, 1, 180);
    if (!skpFileLoader)
        return;
    QObject* files = skpFileLoader->Notifier();
    TransferHistory_DataDriver* history = TransferHistory_DataDriver::Instance();
    // The page manager hears of the end first, then the transfer history.
    connect(files, SIGNAL(Signal_one_file_download_finished(int, bool)), this,
            SLOT(slot_SkpFileFinished(int, bool)));
    // Queued to keep the order: when the objects share a thread, the connection above calls its
    // slot directly, while this one waits for the event loop.
    connect(files, SIGNAL(Signal_one_file_download_finished(int, bool)), history,
            SLOT(slot_ModelFile_Finishedloading(int, bool)), Qt::QueuedConnection);
    connect(files, SIGNAL(signal_download_progress_changed(int, qint64, qint64)), history,
            SLOT(slot_DownloadProgressChanged(int, qint64, qint64)));
    // This one runs the other way, from the history to the loader, and carries the id of the
    // download to cancel.
    connect(history, SIGNAL(signal_CancelDownloading(int)), files, SLOT(Slot_CancelDownload(int)));
    // The loader is left stopped here; DownloadSkpFile switches it on when a file is asked for.
    SetFileLoaderRunning(false);
}

void SkItem_DataDriver::slot_SkpFileFinished(int key, bool ok) {
    // The page manager's implementation hands the call to the GUI thread itself.
    UiNotify::SkpFileFinishedLoading(key, ok);
}

// Kind 2 goes to the texture loader and any other value to the model loader, so 1 and 7 would
// share a queue. For kind 2 the url is ignored. The loader is woken only when it took the task.
bool SkItem_DataDriver::RequestLoadPicImmediately(int kind, int id, const QString& url, bool front) {
    LoopDownloaderRole* loader = kind == 2 ? texturePicLoader : modelPicLoader;
    if (!loader)
        return false;
    // Textures read their address from the local catalogue.
    const bool added = kind == 2 ? loader->AddTask(id, front) : loader->AddTaskWithUrl(id, url, front);
    if (added)
        loader->WakeUp();
    return added;
}

// Must choose the loader by the same rule as RequestLoadPicImmediately, or a caller would listen
// to one loader while its picture is fetched by the other.
QObject* SkItem_DataDriver::PicLoaderNotifier(int kind) {
    LoopDownloaderRole* loader = kind == 2 ? texturePicLoader : modelPicLoader;
    return loader ? loader->Notifier() : nullptr;
}

void SkItem_DataDriver::ActivatePicLoaders() {
    for (LoopDownloaderRole* loader : {modelPicLoader, texturePicLoader})
        if (loader)
            loader->WakeUp();
}

// Covers the two picture loaders only; queued model files stay.
void SkItem_DataDriver::DropQueuedPictures() {
    for (LoopDownloaderRole* loader : {modelPicLoader, texturePicLoader})
        if (loader)
            loader->DropQueuedPictures();
}

bool SkItem_DataDriver::IsPicLoaderBusy() {
    if (!modelPicLoader || !texturePicLoader)
        return false;
    return modelPicLoader->IsBusy() || texturePicLoader->IsBusy();
}

bool SkItem_DataDriver::DownloadSkpFile(int downloadKey, const QString& url, bool front) {
    if (!skpFileLoader)
        return false;
    // The task is queued before the timer is started and the loader woken, so that it is there
    // when the loader looks. Both happen even if the task was not taken; the result tells only
    // whether it was queued.
    const bool queued = skpFileLoader->AddTaskWithUrl(downloadKey, url, front);
    SetFileLoaderRunning(true);
    skpFileLoader->WakeUp();
    return queued;
}

void SkItem_DataDriver::DownloadSkpFile(int type, int id) {
    Q_UNUSED(type);
    Q_UNUSED(id);
}

void SkItem_DataDriver::ChangeSkpDownloaderSavePath() {
    if (skpFileLoader)
        skpFileLoader->LoadDownloadDir();
}

void SkItem_DataDriver::SetFileLoaderRunning(bool on) {
    if (!skpFileLoader)
        return;
    if (on)
        skpFileLoader->StartTimer();
    else
        skpFileLoader->Stop();
}

bool SkItem_DataDriver::IsFileLoaderBusy() {
    return skpFileLoader && skpFileLoader->IsBusy();
}

// ---- Catalogue loading ----

bool SkItem_DataDriver::LoadCatalogue() {
    LoadModelCategories();
    return LoadMyModelCategory();
}

bool SkItem_DataDriver::LoadModelCategories() {
    CategoryMap categories;
    const bool ok = Kiv_Item_DataDriver::Instance()->ClientApiGetAllCategory(categories);
    // The list is set whatever ok says, with what the call left in categories, and the relations
    // below are derived from that same map.
    SetModelCategories(categories);
    // A child of 597 that bears a top category's name stands for it; a later one of the same name wins.
    RelationMap relations;
    // A category with id 610, menu id 597 and the name "A" gives the relation "A" -> {610}, which
    // GetRelatedCategoryIds later finds by the top category's name.
    for (auto it = categories.constBegin(); it != categories.constEnd(); ++it)
        if (it.value().GetMenuId() == kTopCategoryParent)
            relations.insert(it.value().GetName(), QSet<int>{it.key()});
    SetCategoryRelations(relations);
    return ok;
}

bool SkItem_DataDriver::LoadMyModelCategory() {
    CategoryMap categories;
    const bool ok = Kiv_Item_DataDriver::Instance()->ApiGetMyModelClassify(categories);
    // Inserted after the call, so the entry for all own models exists even when the request
    // failed. It also replaces anything the service sent under -1. The reset registered in the
    // constructor installs an empty map, which lacks this entry until the next load.
    categories.insert(-1, FilterMenuValue(-1, QStringLiteral("我的所有模型"), 0));
    SetMyModelCategories(categories);
    return ok;
}

// Each query stands alone: one that fails empties its own list and the others still load. The
// relations are read as stored, not derived from the children of 597 as in LoadModelCategories.
// The user's own classifications and the texture categories are left as they are.
void SkItem_DataDriver::LoadCategoriesFromStore() {
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    SetSpaces(ReadOrEmpty<RecordMap>([store](RecordMap& m) { return store->GetSpaces(m); }));
    SetColors(ReadOrEmpty<RecordMap>([store](RecordMap& m) { return store->GetColors(m); }));
    SetStyles(ReadOrEmpty<RecordMap>([store](RecordMap& m) { return store->GetStyles(m); }));
    SetModelCategories(
        ReadOrEmpty<CategoryMap>([store](CategoryMap& m) { return store->GetModelCategories(m); }));
    SetCategoryRelations(
        ReadOrEmpty<RelationMap>([store](RelationMap& m) { return store->GetModelCategoryRels(m); }));
}

bool SkItem_DataDriver::LoadInteriorCategories() {
    static const QString kText = QStringLiteral(
        "[{\"id\": 1, \"name\": \"门窗\", \"typeid\": 1}, {\"id\": 2, \"name\": \"固定家具\", \"typeid\": 2},"
        "\t\t\t\t\t{\"id\": 3, \"name\": \"吊顶\", \"typeid\": 3}, {\"id\": 4, \"name\": \"地面\", "
        "\"typeid\": 4},"
        "\t\t\t\t\t{\"id\": 5, \"name\": \"造型墙\", \"typeid\": 5}, {\"id\": 6, \"name\": \"移动家具\", "
        "\"typeid\": 6},\t\t\t\t\t{\"id\": 7, \"name\": \"陈设饰品\", \"typeid\": 7}]");
    Json::Value parsed;
    const bool ok = ParseJsonText(kText, parsed) && parsed.isArray();
    RecordMap map;
    // The first entry becomes key 1 with the record (1, "门窗"); typeid is not read. If the text did
    // not parse to an array, an empty map would be installed and false returned.
    if (ok) {
        for (const Json::Value& item : parsed) {
            const int id = LocalStoreDataDriver::JsonInt(item, "id");
            map.insert(id, IdNameRecord(id, LocalStoreDataDriver::JsonText(item, "name")));
        }
    }
    SetInteriorCategories(map);
    return ok;
}

// ---- Lists ----

void SkItem_DataDriver::SetInteriorCategories(const RecordMap& map) {
    Replace(interiorCategories, interiorCategoriesMutex, map);
}
void SkItem_DataDriver::SetSpaces(const RecordMap& map) {
    Replace(spaces, spacesMutex, map);
}
void SkItem_DataDriver::SetColors(const RecordMap& map) {
    Replace(colors, colorsMutex, map);
}
void SkItem_DataDriver::SetStyles(const RecordMap& map) {
    Replace(styles, stylesMutex, map);
}
// This list and the user's own classifications carry a child index that has to change together
// with the list, so they go through ReplaceIndexed; the other lists use the plain Replace.
void SkItem_DataDriver::SetModelCategories(const CategoryMap& map) {
    ReplaceIndexed(modelCategories, modelCategoryIndex, modelCategoriesMutex, map);
}
void SkItem_DataDriver::SetMyModelCategories(const CategoryMap& map) {
    ReplaceIndexed(myModelCategories, myModelCategoryIndex, myModelCategoriesMutex, map);
}
void SkItem_DataDriver::SetTextureCategories(const CategoryMap& map) {
    Replace(textureCategories, textureCategoriesMutex, map);
}
void SkItem_DataDriver::SetCategoryRelations(const RelationMap& map) {
    Replace(categoryRelations, categoryRelationsMutex, map);
}

void SkItem_DataDriver::ReplaceIndexed(CategoryMap& list, std::shared_ptr<const CategoryChildIndex>& index,
                                       QMutex& mutex, const CategoryMap& map) {
    // The index is built from the caller's map before the lock is taken, so readers wait only for
    // the copy and the swap.
    std::shared_ptr<const CategoryChildIndex> made = std::make_shared<CategoryChildIndex>(map);
    {
        QMutexLocker lock(&mutex);
        // List and index change under one lock, so whoever takes the mutex finds an index made
        // from the very list beside it.
        list = map;
        index.swap(made);
    }
    // The earlier index goes here, outside the lock, unless a tree builder still holds it.
}

// The copy is made while the lock is held and then belongs to the caller, who can walk or change
// it without the mutex.
SkItem_DataDriver::CategoryMap SkItem_DataDriver::CopyOf(const CategoryMap& list, QMutex& mutex) {
    QMutexLocker lock(&mutex);
    return list;
}

SkItem_DataDriver::RecordMap SkItem_DataDriver::CopyOf(const RecordMap& list, QMutex& mutex) {
    QMutexLocker lock(&mutex);
    return list;
}

void SkItem_DataDriver::GetInteriorCategories(RecordMap& out) {
    out = CopyOf(interiorCategories, interiorCategoriesMutex);
}
void SkItem_DataDriver::GetSpaces(RecordMap& out) {
    out = CopyOf(spaces, spacesMutex);
}
void SkItem_DataDriver::GetColors(RecordMap& out) {
    out = CopyOf(colors, colorsMutex);
}
void SkItem_DataDriver::GetStyles(RecordMap& out) {
    out = CopyOf(styles, stylesMutex);
}
void SkItem_DataDriver::GetModelCategories(CategoryMap& out) {
    out = CopyOf(modelCategories, modelCategoriesMutex);
}
void SkItem_DataDriver::GetMyModelCategories(CategoryMap& out) {
    out = CopyOf(myModelCategories, myModelCategoriesMutex);
}
void SkItem_DataDriver::GetTextureCategories(CategoryMap& out) {
    out = CopyOf(textureCategories, textureCategoriesMutex);
}
// Locks by hand because CopyOf has overloads for the category and record maps but none for the
// relations.
void SkItem_DataDriver::GetCategoryRelations(RelationMap& out) {
    QMutexLocker lock(&categoryRelationsMutex);
    out = categoryRelations;
}

QString SkItem_DataDriver::GetInteriorCategoryName(int id) {
    return NameIn(interiorCategories, interiorCategoriesMutex, id);
}
QString SkItem_DataDriver::GetSpaceName(int id) {
    return NameIn(spaces, spacesMutex, id);
}
QString SkItem_DataDriver::GetColorName(int id) {
    return NameIn(colors, colorsMutex, id);
}
QString SkItem_DataDriver::GetStyleName(int id) {
    return NameIn(styles, stylesMutex, id);
}
QString SkItem_DataDriver::GetModelCategoryName(int id) {
    return NameIn(modelCategories, modelCategoriesMutex, id);
}
QString SkItem_DataDriver::GetMyModelCategoryName(int id) {
    return NameIn(myModelCategories, myModelCategoriesMutex, id);
}
QString SkItem_DataDriver::GetTextureCategoryName(int id) {
    return NameIn(textureCategories, textureCategoriesMutex, id);
}

// A top category without a name leaves ids as the caller passed it; a name without a relation
// empties it. The store is asked before the lock is taken, so readers of the relations do not wait
// for that query.
void SkItem_DataDriver::GetRelatedCategoryIds(int topCategoryId, QSet<int>& ids) {
    const QString name = LocalStoreDataDriver::Instance()->GetTopCategoryName(topCategoryId);
    if (name.isEmpty())
        return;
    QMutexLocker lock(&categoryRelationsMutex);
    ids = categoryRelations.value(name);
}

// ---- Local-store pass-throughs ----

bool SkItem_DataDriver::QueryLocalItemText(int id, QString& text) {
    return LocalStoreDataDriver::Instance()->GetModelGoodUrl(id, text);
}

// A failed query counts as 0, so callers cannot tell it from an empty store. GetTextureCount
// follows the same rule.
int SkItem_DataDriver::GetModelCount() {
    int count = 0;
    return LocalStoreDataDriver::Instance()->GetModelCount(count) ? count : 0;
}

int SkItem_DataDriver::GetTextureCount() {
    int count = 0;
    return LocalStoreDataDriver::Instance()->GetTextureCount(count) ? count : 0;
}

// Writes to the local store only; no list held here changes and none of their mutexes is taken.
bool SkItem_DataDriver::SetModelSkpLoaded(int id, bool value) {
    return LocalStoreDataDriver::Instance()->SetModelSkpLoaded(id, value);
}
