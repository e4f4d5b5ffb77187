#pragma once

#include "CacheItemState.h"
#include "DataCache.h"
#include "FilterMenuGroup.h"
#include "ShowItemDataModel.h"
#include "VoskMibSingleton.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

#include <json/value.h>

// What the client knows about individual models for the whole run: the last record parsed for each id, the
// downloaded marks of this machine (mirroring the loaded_models table), the running model, project and
// component transfers, collected objects, category attributes and a little page context.
// Each container has its own mutex; where two are taken, the item map comes before the downloaded states.
class Cache_DataDriver : public QObject, public VoskMibSingleton<Cache_DataDriver>, public DataCache {
    Q_OBJECT
public:
    using AttributeList = QMap<int, FilterMenuGroup>; // attribute id -> attribute with its values

    int LoadModelType();
    void SetModelType(int type);

    void ReloadStatesFromStore();
    void PutItem(const CacheItemState& item);
    void PutItemState(const CacheItemState& item);
    // File kinds: 1 SketchUp, 2 3ds Max, anything else UE4. A model the item map lacks is marked from the
    // record its running download keeps.
    void SetItemLoaded(int modelId, int fileKind);
    void ClearItemLoaded(int modelId, int fileKind);
    bool IsSkpLoaded(int modelId);
    // Copies of the cached records; false when the id is not cached.
    bool GetItem(int modelId, CacheItemState& out);
    bool GetItemState(int modelId, CacheItemState& out);
    void GetItemGoods(int modelId, QMap<int, QString>& goods);
    // From the item map, else from the record a running download of the file keeps.
    bool GetItemFileProps(int modelId, int fileKind, QMap<QString, QString>& props);
    bool RemoveEditedItem(int modelId);
    void PutItemJson(int modelId, const Json::Value& json);
    bool GetCachedItemJson(int modelId, Json::Value& out);

    // A model for the detail popups and the download code, loaded from the design service when the item map
    // lacks it, with this machine's downloaded marks. Id 0 when the service does not know it either.
    ShowItemDataModel GetShowItem(int modelId);
    // A model's full JSON, asked of the API service once and then kept until RemoveEditedItem. The loaded
    // "skp" address also lands in the model's cached record, when there is one.
    bool GetItemJson(int modelId, Json::Value& out);

    // A download keeps its model's record from its start to its end: the item map may lose the model meanwhile
    // (a new sign-in reloads it from the store), and the file's name, address and loaded mark still follow
    // the record. The model's record is taken from the item map at the start, or from an earlier
    // KeepDownloadItem when the map lacks it.
    void AddDownloadingModel(int downloadKey);
    // The record a download about to start keeps when the item map lacks its model (a retry from the
    // transfer history); RemoveDownloadingModel forgets it.
    void KeepDownloadItem(int downloadKey, const CacheItemState& item);
    void RemoveDownloadingModel(int downloadKey);
    bool IsDownloadingModel(int downloadKey);
    void AddDownloadingProject(int projectId);
    void RemoveDownloadingProject(int projectId);
    bool IsDownloadingProject(int projectId);
    void AddUploadingComponent(int componentId);
    void RemoveUploadingComponent(int componentId);
    bool IsUploadingComponent(int componentId);

    bool GetAttributeList(int categoryId, AttributeList& out);
    void PutAttributeList(int categoryId, const AttributeList& list);

    // Objects held in the user's albums, by (content type, object id); content type 11 is a model.
    void SetCollectedObjects(const QMap<QPair<int, int>, int>& objects);
    void AddCollectedObject(int contentType, int objectId);
    void RemoveCollectedObject(int contentType, int objectId);
    bool IsCollected(int contentType, int objectId);

    int GetModelTypeChoice() const { return m_modelType; }
    void SetTagsTarget(int albumId, const QString& tagText, QObject* sender) {
        m_tagsAlbumId = albumId;
        m_tagsText = tagText;
        m_tagsSender = sender;
    }
    int GetTagsTarget(QString& tagText) const {
        tagText = m_tagsText;
        return m_tagsAlbumId;
    }
    QObject* GetTagsSender() const { return m_tagsSender; }
    void SetAlbumKind(int kind) { m_albumKind = kind; }
    int GetAlbumKind() const { return m_albumKind; }
    void SetGatherModelId(int id) { m_gatherModelId = id; }
    int GetGatherModelId() const { return m_gatherModelId; }
    void SetCurrentAlbumId(int id) { m_currentAlbumId = id; }
    int GetCurrentAlbumId() const { return m_currentAlbumId; }

    // At the sign-out: the objects the account's albums hold and the page context (the album tag filter, the
    // album and model a form was opened for) are forgotten; the models, their downloaded marks and the
    // transfers under way stay. GUI thread.
    void ClearAccountData();

    // A download key is the model id followed by the two-digit file type, read as one integer.
    static int DownloadKey(int modelId, int fileType) { return modelId * 100 + fileType; }

signals:
    void signal_DeleteDownloadingProjectId(int id);
    void signal_DeleteUploadingComponentId(int id);

private:
    friend class VoskMibSingleton<Cache_DataDriver>;
    Cache_DataDriver();

    int m_modelType = -1; // -1 all types

    int m_tagsAlbumId = 0;
    QString m_tagsText;
    QObject* m_tagsSender = nullptr;
    int m_albumKind = 0;
    int m_gatherModelId = 0;
    int m_currentAlbumId = 0;

    QMap<int, CacheItemState> m_items;
    QMutex m_itemsMutex;
    QMap<int, CacheItemState> m_states;
    QMutex m_statesMutex;
    QMap<int, AttributeList> m_attributes;
    QMutex m_attributesMutex;
    QMap<int, int> m_downloadingProjects;
    QMutex m_downloadingProjectsMutex;
    QMap<int, int> m_uploadingComponents;
    QMutex m_uploadingComponentsMutex;
    QMap<QPair<int, int>, int> m_collected;
    QMutex m_collectedMutex;
    QMap<int, int> m_downloadingModels;
    QMap<int, CacheItemState> m_downloadItems; // by download key
    QMutex m_downloadingModelsMutex;
    // The record a running download of the file keeps; false when there is none.
    bool GetDownloadItem(int modelId, int fileKind, CacheItemState& out);
    QMap<int, Json::Value> m_itemJson;
    QMutex m_itemJsonMutex;
};
