/*
 * Model records live in two maps under the model id, one for the records as parsed and one for the
 * downloaded marks, and a reload from the local store fills both. Setting or clearing a mark
 * changes the second map and then writes the record to the store. A running download keeps its own
 * copy of the record under a key made of model id and file kind, which stands in when the first
 * map lacks the model. Lookups copy out under the lock, so callers never hold a reference into a
 * map.
 */
#include "Cache_DataDriver.h"
#include "AccountDataCaches.h"
#include "LocalStoreDataDriver.h"

#include <QMutexLocker>

#include <climits>

Cache_DataDriver::Cache_DataDriver() {
    // The hook holds a bare this, so the object has to live as long as the registry may call it.
    AccountDataCaches::Register([this] { ClearAccountData(); });
}

void Cache_DataDriver::ClearAccountData() {
    {
        // Only the collected map needs the lock, and gives it up at once. The fields below have no
        // mutex, which ties this method to the GUI thread.
        QMutexLocker lock(&m_collectedMutex);
        m_collected.clear();
    }
    // The page context of the session: the next one starts on none, as its pages do.
    m_tagsAlbumId = 0;
    m_tagsText.clear();
    m_tagsSender = nullptr;
    m_albumKind = 0;
    m_gatherModelId = 0;
    m_currentAlbumId = 0;
}

// The store call reads with true and writes with false. Zero or less, including the 0 set here
// beforehand, becomes -1: a stored 2 gives 2, a stored 0 gives -1.
int Cache_DataDriver::LoadModelType() {
    int stored = 0;
    LocalStoreDataDriver::Instance()->ModelType(stored, true);
    m_modelType = stored <= 0 ? -1 : stored;
    return m_modelType;
}

void Cache_DataDriver::SetModelType(int type) {
    // The store takes its value by reference, so it gets a copy and the member is set from the
    // argument.
    int value = type;
    LocalStoreDataDriver::Instance()->ModelType(value, false);
    m_modelType = type;
}

// The store is read before any lock is taken, so nobody waits on the database. Both maps are
// replaced whole: a record the store does not return is gone from them afterwards.
void Cache_DataDriver::ReloadStatesFromStore() {
    QMap<int, CacheItemState> states;
    LocalStoreDataDriver::Instance()->GetLoadedModels(states);
    {
        QMutexLocker lock(&m_statesMutex);
        m_states = states;
    }
    QMutexLocker lock(&m_itemsMutex);
    m_items = states;
}

void Cache_DataDriver::PutItem(const CacheItemState& item) {
    QMutexLocker lock(&m_itemsMutex);
    m_items.insert(item.GetId(), item);
}

// Changes memory only; SetItemLoaded and ClearItemLoaded are what write a mark to the store.
void Cache_DataDriver::PutItemState(const CacheItemState& item) {
    QMutexLocker lock(&m_statesMutex);
    m_states.insert(item.GetId(), item);
}

namespace {
// Touches one mark and leaves the other two, so the record must already carry their current values
// before it is saved.
void SetMark(CacheItemState& item, int fileKind, bool on) {
    if (fileKind == 1)
        item.SetSkpLoaded(on);
    else if (fileKind == 2)
        item.SetMaxLoaded(on);
    else
        item.SetUe4Loaded(on);
}
} // namespace

void Cache_DataDriver::SetItemLoaded(int modelId, int fileKind) {
    CacheItemState started;
    // Looked up before the item lock is taken, so the download mutex and the item mutex are never
    // held together here.
    const bool hasStarted = GetDownloadItem(modelId, fileKind, started);
    QMutexLocker itemsLock(&m_itemsMutex);
    auto it = m_items.constFind(modelId);
    const bool listed = it != m_items.constEnd();
    if (!listed && !hasStarted)
        return; // a model never listed has no record to remember
    CacheItemState q = listed ? it.value() : started;
    {
        // This lock must end with its block: PutItemState below takes the same mutex, which is not
        // recursive, and would otherwise wait for itself.
        QMutexLocker statesLock(&m_statesMutex);
        auto st = m_states.constFind(modelId);
        if (st != m_states.constEnd()) {
            // All three marks come from the state map: a record parsed again since the UE4 package was
            // downloaded carries no UE4 mark, and writing it back would drop the package's stored mark.
            q.SetSkpLoaded(st.value().IsSkpLoaded());
            q.SetMaxLoaded(st.value().IsMaxLoaded());
            q.SetUe4Loaded(st.value().IsUe4Loaded());
        }
    }
    // Comes after the marks were copied, or the copy would undo it. With SketchUp already marked
    // and kind 2 finishing, the record saved carries both marks.
    SetMark(q, fileKind, true);
    // A record kept by the download alone may be partial: it marks the file, and the item map stays as the
    // lists filled it.
    if (listed)
        m_items.insert(modelId, q);
    PutItemState(q);
    // The item lock is still held, so two downloads ending together write to the store in the
    // order they changed the maps.
    LocalStoreDataDriver::Instance()->SaveLoadedModel(q);
}

// Works on the state map alone; the item map's record keeps its own marks. A model without a state
// is left alone and nothing is written.
void Cache_DataDriver::ClearItemLoaded(int modelId, int fileKind) {
    QMutexLocker lock(&m_statesMutex);
    auto it = m_states.find(modelId);
    if (it == m_states.end())
        return;
    SetMark(it.value(), fileKind, false);
    LocalStoreDataDriver::Instance()->SaveLoadedModel(it.value());
}

bool Cache_DataDriver::IsSkpLoaded(int modelId) {
    QMutexLocker lock(&m_statesMutex);
    auto it = m_states.constFind(modelId);
    return it != m_states.constEnd() && it.value().IsSkpLoaded();
}

// On a miss out keeps what it held, so callers must look at the result first.
bool Cache_DataDriver::GetItem(int modelId, CacheItemState& out) {
    QMutexLocker lock(&m_itemsMutex);
    auto it = m_items.constFind(modelId);
    if (it == m_items.constEnd())
        return false;
    out = it.value();
    return true;
}

bool Cache_DataDriver::GetItemState(int modelId, CacheItemState& out) {
    QMutexLocker lock(&m_statesMutex);
    auto it = m_states.constFind(modelId);
    if (it == m_states.constEnd())
        return false;
    out = it.value();
    return true;
}

void Cache_DataDriver::GetItemGoods(int modelId, QMap<int, QString>& goods) {
    QMutexLocker lock(&m_itemsMutex);
    auto it = m_items.constFind(modelId);
    if (it != m_items.constEnd())
        goods = it.value().GetGoods();
}

bool Cache_DataDriver::GetItemFileProps(int modelId, int fileKind, QMap<QString, QString>& props) {
    CacheItemState item;
    // The download's copy is tried only when the item map has no record. If both fail, props stays
    // untouched.
    if (!GetItem(modelId, item) && !GetDownloadItem(modelId, fileKind, item))
        return false;
    // A model named Chair gives SK_Chair for kind 1 and MAX_Chair for kind 2, each with the
    // address of its own file.
    if (fileKind == 1) {
        props.insert(QStringLiteral("name"), QStringLiteral("SK_") + item.GetName());
        props.insert(QStringLiteral("url"), item.GetSkpModel());
    } else {
        props.insert(QStringLiteral("name"), QStringLiteral("MAX_") + item.GetName());
        props.insert(QStringLiteral("url"), item.GetMaxModel());
    }
    return true;
}

// Drops only the kept JSON, so the next GetItemJson asks the service again; the model's record
// stays. The result tells whether there was any JSON to drop.
bool Cache_DataDriver::RemoveEditedItem(int modelId) {
    QMutexLocker lock(&m_itemJsonMutex);
    return m_itemJson.remove(modelId) > 0;
}

void Cache_DataDriver::PutItemJson(int modelId, const Json::Value& json) {
    QMutexLocker lock(&m_itemJsonMutex);
    m_itemJson.insert(modelId, json);
}

bool Cache_DataDriver::GetCachedItemJson(int modelId, Json::Value& out) {
    QMutexLocker lock(&m_itemJsonMutex);
    auto it = m_itemJson.constFind(modelId);
    if (it == m_itemJson.constEnd())
        return false;
    out = it.value();
    return true;
}

void Cache_DataDriver::AddDownloadingModel(int downloadKey) {
    CacheItemState item;
    // Dividing drops the two file digits: key 123401 is model 1234, file type 1. The lookup is
    // done before the download lock, so the two mutexes do not nest.
    const bool listed = GetItem(downloadKey / 100, item);
    QMutexLocker lock(&m_downloadingModelsMutex);
    m_downloadingModels.insert(downloadKey, downloadKey);
    // For an unlisted model nothing is inserted, which leaves a record from an earlier
    // KeepDownloadItem in place.
    if (listed)
        m_downloadItems.insert(downloadKey, item);
}

void Cache_DataDriver::KeepDownloadItem(int downloadKey, const CacheItemState& item) {
    QMutexLocker lock(&m_downloadingModelsMutex);
    m_downloadItems.insert(downloadKey, item);
}

bool Cache_DataDriver::GetDownloadItem(int modelId, int fileKind, CacheItemState& out) {
    // An id too large for a download key has no download.
    const qint64 key = qint64(modelId) * 100 + fileKind;
    // The sum is made in 64 bits so that this test sees an overflow: id 21474837 with kind 2 gives
    // 2147483702, above INT_MAX. Kinds stay within two digits, as kind 100 of model 12 would read
    // as kind 0 of model 13.
    if (modelId <= 0 || fileKind < 0 || fileKind > 99 || key > INT_MAX)
        return false;
    QMutexLocker lock(&m_downloadingModelsMutex);
    auto it = m_downloadItems.constFind(int(key));
    if (it == m_downloadItems.constEnd())
        return false;
    out = it.value();
    return true;
}

// The kept record goes too, so SetItemLoaded has to run before this for a model the item map
// lacks.
void Cache_DataDriver::RemoveDownloadingModel(int downloadKey) {
    QMutexLocker lock(&m_downloadingModelsMutex);
    m_downloadingModels.remove(downloadKey);
    m_downloadItems.remove(downloadKey);
}

bool Cache_DataDriver::IsDownloadingModel(int downloadKey) {
    QMutexLocker lock(&m_downloadingModelsMutex);
    return m_downloadingModels.contains(downloadKey);
}

void Cache_DataDriver::AddDownloadingProject(int projectId) {
    QMutexLocker lock(&m_downloadingProjectsMutex);
    m_downloadingProjects.insert(projectId, projectId);
}

void Cache_DataDriver::RemoveDownloadingProject(int projectId) {
    {
        QMutexLocker lock(&m_downloadingProjectsMutex);
        m_downloadingProjects.remove(projectId);
    }
    // Emitted after the lock is released, because a directly connected slot may ask
    // IsDownloadingProject, which takes the same mutex. It is sent even when the id was not in the
    // map.
    emit signal_DeleteDownloadingProjectId(projectId);
}

bool Cache_DataDriver::IsDownloadingProject(int projectId) {
    QMutexLocker lock(&m_downloadingProjectsMutex);
    return m_downloadingProjects.contains(projectId);
}

void Cache_DataDriver::AddUploadingComponent(int componentId) {
    QMutexLocker lock(&m_uploadingComponentsMutex);
    m_uploadingComponents.insert(componentId, componentId);
}

void Cache_DataDriver::RemoveUploadingComponent(int componentId) {
    {
        QMutexLocker lock(&m_uploadingComponentsMutex);
        m_uploadingComponents.remove(componentId);
    }
    // Outside the lock for the same reason as with projects: a slot may call IsUploadingComponent.
    emit signal_DeleteUploadingComponentId(componentId);
}

bool Cache_DataDriver::IsUploadingComponent(int componentId) {
    QMutexLocker lock(&m_uploadingComponentsMutex);
    return m_uploadingComponents.contains(componentId);
}

bool Cache_DataDriver::GetAttributeList(int categoryId, AttributeList& out) {
    QMutexLocker lock(&m_attributesMutex);
    auto it = m_attributes.constFind(categoryId);
    if (it == m_attributes.constEnd())
        return false;
    out = it.value();
    return true;
}

void Cache_DataDriver::PutAttributeList(int categoryId, const AttributeList& list) {
    QMutexLocker lock(&m_attributesMutex);
    m_attributes.insert(categoryId, list);
}

// Replaces the whole set, so additions made since the list was fetched are lost unless it contains
// them.
void Cache_DataDriver::SetCollectedObjects(const QMap<QPair<int, int>, int>& objects) {
    QMutexLocker lock(&m_collectedMutex);
    m_collected = objects;
}

void Cache_DataDriver::AddCollectedObject(int contentType, int objectId) {
    QMutexLocker lock(&m_collectedMutex);
    // The content type is part of the key, so objects of two types with the same id stay apart.
    m_collected.insert(qMakePair(contentType, objectId), objectId);
}

void Cache_DataDriver::RemoveCollectedObject(int contentType, int objectId) {
    QMutexLocker lock(&m_collectedMutex);
    m_collected.remove(qMakePair(contentType, objectId));
}

bool Cache_DataDriver::IsCollected(int contentType, int objectId) {
    QMutexLocker lock(&m_collectedMutex);
    return m_collected.contains(qMakePair(contentType, objectId));
}
