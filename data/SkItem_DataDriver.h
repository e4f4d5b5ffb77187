#pragma once

#include "DataDriver.h"
#include "FilterMenuValue.h"
#include "IdNameRecord.h"
#include "VoskMibSingleton.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>

class CategoryChildIndex;
class LoopDownloaderRole;
class MenuItemDataModel;
class PicAdministratorRole;
class ShowItemDataModel;
class UI_DataFilterArgs;

// The Generic edition's model catalogue: eight in-memory catalogue lists, the category trees and filter menus
// built from them, the local search of a page filter, and the three loop downloaders every thumbnail and
// model file goes through. It also carries the fetchers and worker loops that mirror the service's whole
// catalogue into the local tables; nothing in the client starts them.
//
// Sources by concern: SkItem_DataDriver.cpp (lists, catalogue loading, loaders), SkItem_DataDriver_Trees.cpp
// (trees, menus, local search), SkItem_DataDriver_Fetchers.cpp (fetchers and loops).
//
// Each list has its own mutex, held only to replace or copy the list: readers work on a copy, no mutex is
// held while another is taken, across a request or across a local query. The loaders and the picture-cache
// administrator come from the transfer library's registered roles when the driver is constructed; without
// them every loader call returns false.
class SkItem_DataDriver : public QObject, public DataDriver, public VoskMibSingleton<SkItem_DataDriver> {
    Q_OBJECT
public:
    using CategoryMap = QMap<int, FilterMenuValue>; // id -> entry, menu id = parent (0 for a top entry)
    using RecordMap = QMap<int, IdNameRecord>;      // id -> id and name
    using RelationMap = QMap<QString, QSet<int>>;   // top-category name -> service category ids
    using ItemMap = QMap<int, ShowItemDataModel>;

    // ---- Life ----
    // Set at logout: the worker loops end at their next page. Cleared at the next sign-in.
    void StopLoops() { stopLoops = true; }
    void ClearStopFlag() { stopLoops = false; }
    bool IsStopped() const { return stopLoops; }

    // ---- Catalogue loading ----
    bool LoadCatalogue();
    // The service's categories and the relations of the ten top categories; false when the request failed.
    bool LoadModelCategories();
    // The user's own classifications, after the entry -1 "我的所有模型"; false when the request failed.
    bool LoadMyModelCategory();
    // Spaces, colours, styles, model categories and relations from the local tables (offline sign-in).
    void LoadCategoriesFromStore();
    // The seven fixed interior sub-categories; false when the built-in text does not parse.
    bool LoadInteriorCategories();

    // ---- Lists: setters replace a list whole, getters copy it, name getters read one entry ----
    void SetInteriorCategories(const RecordMap& map);
    void SetSpaces(const RecordMap& map);
    void SetColors(const RecordMap& map);
    void SetStyles(const RecordMap& map);
    void SetModelCategories(const CategoryMap& map);
    void SetMyModelCategories(const CategoryMap& map);
    void SetTextureCategories(const CategoryMap& map);
    void SetCategoryRelations(const RelationMap& map);
    void GetInteriorCategories(RecordMap& out);
    void GetSpaces(RecordMap& out);
    void GetColors(RecordMap& out);
    void GetStyles(RecordMap& out);
    void GetModelCategories(CategoryMap& out);
    void GetMyModelCategories(CategoryMap& out);
    void GetTextureCategories(CategoryMap& out);
    void GetCategoryRelations(RelationMap& out);
    QString GetInteriorCategoryName(int id);
    QString GetSpaceName(int id);
    QString GetColorName(int id);
    QString GetStyleName(int id);
    QString GetModelCategoryName(int id);
    QString GetMyModelCategoryName(int id);
    QString GetTextureCategoryName(int id);
    // The service ids that stand for a fixed top category; ids untouched when the top category has no name.
    void GetRelatedCategoryIds(int topCategoryId, QSet<int>& ids);

    // ---- Trees, menus and the local search (page filters) ----
    // A new category tree owned by the caller: 13 gives the user's own classifications, any other top
    // category the service categories related to it. A category that is its own ancestor appears once.
    MenuItemDataModel* FindCategoryNode(int topCategoryId);
    // New one-level menus owned by the caller: kinds 1, 2, 3 and 100.
    MenuItemDataModel* BuildSpaceMenu();
    MenuItemDataModel* BuildColorMenu();
    MenuItemDataModel* BuildStyleMenu();
    MenuItemDataModel* BuildSubCategoryMenu();
    // The page's choices against the local store: code 2 the texture catalogue, any other code the
    // downloaded models. Always true.
    bool SearchLocal(UI_DataFilterArgs& args, ItemMap& results);
    void PrepareChildCategories(UI_DataFilterArgs& args);
    void FillFilterCtgSonList_2(UI_DataFilterArgs& args);

    // ---- Loaders ----
    // Queues one thumbnail: kind 2 a texture (the address comes from the local catalogue), any other kind a
    // model with the given address; wakes the loader when the task was added.
    bool RequestLoadPicImmediately(int kind, int id, const QString& url, bool front);
    // The object that announces each thumbnail of that kind's loader as it is stored, with
    // Signal_one_pic_download_finished(QString path); null while the loader does not exist.
    QObject* PicLoaderNotifier(int kind);
    void ActivatePicLoaders();
    // Drops the thumbnails still queued (a sign-out); the downloads under way end as usual.
    void DropQueuedPictures();
    bool IsPicLoaderBusy();
    // Queues one model file under its download key and starts the file loader; true when the key was queued.
    bool DownloadSkpFile(int downloadKey, const QString& url, bool front);
    // The short form does nothing.
    void DownloadSkpFile(int type, int id);
    // The file loader takes the current download folder.
    void ChangeSkpDownloaderSavePath();
    void SetFileLoaderRunning(bool on);
    bool IsFileLoaderBusy();

    // ---- Local-store pass-throughs ----
    bool QueryLocalItemText(int id, QString& text);
    int GetModelCount();
    int GetTextureCount();
    bool SetModelSkpLoaded(int id, bool value);

    // ---- Catalogue fetchers (design service) and worker loops; nothing in the client calls them ----
    bool ApiGetRoomTypeList();
    bool ApiGetColorList();
    bool ApiGetStyleList();
    bool ApiGetSkinList();
    bool ApiGetCategoryRelations();
    // Pages of at most 2000 rows above an id; count is the number of rows the page held.
    bool ApiGetModelListFrom(int lastId, int& count);
    bool ApiGetMapListFrom(int lastId, int& count);
    // Changed rows since lastTime above mid; mid rises to the largest id of the page.
    bool ApiGetModelUpdatesFrom(const QString& lastTime, int& mid, int& count);
    bool ApiGetMapUpdatesFrom(const QString& lastTime, int& mid, int& count);
    void LoopDownloadModelList();
    void LoopDownloadMapList();
    void LoopUpdateModelList();
    void LoopUpdateMapList();

private slots:
    void slot_SkpFileFinished(int key, bool ok);

private:
    friend class VoskMibSingleton<SkItem_DataDriver>;
    SkItem_DataDriver();

    void CreateLoaders();
    void CreatePicLoaders();
    void CreateFileLoader();

    // Copies the list under its mutex; every reader works on such a copy.
    CategoryMap CopyOf(const CategoryMap& list, QMutex& mutex);
    RecordMap CopyOf(const RecordMap& list, QMutex& mutex);
    // The index of a list, taken under the list's mutex; an empty one before the list was first set.
    static std::shared_ptr<const CategoryChildIndex>
    IndexOf(const std::shared_ptr<const CategoryChildIndex>& index, QMutex& mutex);
    // Replaces a category list and the index of its children, made before the mutex is taken.
    static void ReplaceIndexed(CategoryMap& list, std::shared_ptr<const CategoryChildIndex>& index,
                               QMutex& mutex, const CategoryMap& map);
    MenuItemDataModel* BuildMenu(int kind, const QString& rootName, const RecordMap& entries);
    bool FetchDictionary(const char* path, int kind, bool withParent);
    bool FetchCatalogPage(const std::string& path, const QString& query, bool textures, bool update, int& mid,
                          int& count);
    void LoopDownload(bool textures);
    void LoopUpdate(bool textures);

    RecordMap interiorCategories;
    QMutex interiorCategoriesMutex;
    RecordMap spaces;
    QMutex spacesMutex;
    RecordMap colors;
    QMutex colorsMutex;
    RecordMap styles;
    QMutex stylesMutex;
    CategoryMap modelCategories;
    // The children of each model category, made with the list (one pass) and replaced with it, so that a tree
    // is built in time that grows with the tree and not with the whole list.
    std::shared_ptr<const CategoryChildIndex> modelCategoryIndex;
    QMutex modelCategoriesMutex;
    CategoryMap myModelCategories;
    std::shared_ptr<const CategoryChildIndex> myModelCategoryIndex;
    QMutex myModelCategoriesMutex;
    CategoryMap textureCategories;
    QMutex textureCategoriesMutex;
    RelationMap categoryRelations;
    QMutex categoryRelationsMutex;
    std::atomic<bool> stopLoops{false}; // written by the thread that signs in or out, read by the loops
    int lastModelId = 0;
    int lastTextureId = 0;
    LoopDownloaderRole* modelPicLoader = nullptr;
    LoopDownloaderRole* texturePicLoader = nullptr;
    LoopDownloaderRole* skpFileLoader = nullptr;
    PicAdministratorRole* picAdministrator = nullptr;
};
