#pragma once

#include "FilterMenuGroup.h"
#include "IdNameRecord.h"
#include "ShowItemDataModel.h"
#include "StringMap.h"
#include "UI_DataFilterArgs.h"

#include <QMap>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

class MenuItemDataModel;

// The data filter of one model page: what the user has chosen there, the page arithmetic (140 items a page),
// the cache of page 1 and the category bookkeeping. The subclasses decide where the category tree comes from
// and which service request fetches a page; the local path is the catalogue driver's search for both.
//
// No mutex is held across a request or a local search. A total request fetches into its own map and swaps it
// in; when a newer total request of the same filter has started meanwhile (a second click while the first one
// waits), the older one drops what it fetched and returns the newer total, so the latest choice wins. A page
// fill copies page 1 under the lock and fetches other pages without it.
class UI_DataFilter {
public:
    using ItemMap = QMap<int, ShowItemDataModel>;
    static constexpr int kPageSize = 140;

    explicit UI_DataFilter(int code);
    virtual ~UI_DataFilter();
    UI_DataFilter(const UI_DataFilter&) = delete;
    UI_DataFilter& operator=(const UI_DataFilter&) = delete;

    // The root of the filter's category tree (a new tree, or a node of the item driver's tree); the pointer
    // keeps the whole tree it belongs to.
    virtual std::shared_ptr<MenuItemDataModel> FindCategoryNode() = 0;
    // One page of the service's items for the choices; true on success.
    virtual bool RequestPage(const UI_DataFilterArgs& args, ItemMap& out, StringMap& status, int page) = 0;

    // Logout: categories, choices (attribute values included), menus, counters and the page-1 items are
    // forgotten; code and text stay. The filter lets go of its category tree, which goes once no row holds
    // it any more.
    void Init();
    // After login: a new root category, which becomes the current one. The earlier tree is let go as at
    // Init.
    void Refresh();
    // A given tree becomes the filter's, its root the current category, as Refresh does with the tree the
    // filter finds; the earlier tree is let go.
    void AdoptCategoryTree(std::shared_ptr<MenuItemDataModel> root);

    // ---- Paging ----
    // One total request in three steps, so that the wait can run on a worker: BeginTotal takes the choices as
    // they stand and numbers the request (the filter's thread), FetchTotal asks the service or the local
    // store with that copy alone (any thread), FinishTotal keeps the outcome unless a newer request, or an
    // Init, has started since (the filter's thread). RequestTotal runs the three in a row.
    struct TotalQuery {
        int request = 0;
        UI_DataFilterArgs args;
    };
    struct TotalOutcome {
        ItemMap items;
        int total = 0;
        bool failed = false;
    };
    TotalQuery BeginTotal();
    TotalOutcome FetchTotal(const TotalQuery& query);
    // True when the outcome became the filter's page 1 and page count; false when it came too late.
    bool FinishTotal(const TotalQuery& query, TotalOutcome outcome);
    // True from BeginTotal until the newest request's outcome is kept (or an Init drops it).
    bool TotalUnderWay();
    // Whether the newest total request, still under way, asks for the choices as they stand now: a new one
    // would ask the same again. (A request that a newer one overtook before it started is never sent.)
    bool SameTotalUnderWay();
    // Whether the newest kept total request failed: its total of 0 is then not a count.
    bool LastTotalFailed();
    int RequestTotal();
    // The items of the current page; firstIndex gets the index of the page's first item where the page is cut
    // out of a longer local result. False when the service request behind the page failed (page 1: the last
    // total request), so an empty page is not taken for a page without items.
    bool FillPage(ItemMap& out, int& firstIndex);
    int GetPageCount();
    int GetCurrentPage();
    void SetCurrentPage(int page);
    // The root and current category: valid while the filter keeps its tree, that is until the next Refresh
    // or Init. Whoever keeps nodes longer (rows of a menu) holds GetCategoryTree() as long.
    MenuItemDataModel* GetRootCategory();
    MenuItemDataModel* GetCurrentCategory();
    std::shared_ptr<MenuItemDataModel> GetCategoryTree();

    // ---- Choices ----
    // The node's id is the category asked for; it becomes the current category when it belongs to the
    // filter's own tree (a node of an earlier tree stands for the node of the same id in this one).
    void SetCategory(int index, MenuItemDataModel* node);
    void ApplyCategory();
    void ResetArgs(int local);
    void ApplyKeySearch();
    void SetKeyword(const QString& text) { args.SetKeyword(text); }
    void SetIsFree(int v) { args.SetIsFree(v); }
    void SetHasLink(int v) { args.SetHasLink(v > 1 ? 1 : 0); }
    void SetOrder(int index, const QString& key);
    // Value 0 clears the attribute's choice; the text lists the chosen values in ascending attribute id.
    void SetAttributeValue(int valueId, int attrId);
    // "categorytype" and "isLocal", each read as an unsigned decimal number; other keys are ignored.
    void ApplyArgs(const QMap<QString, QString>& map);
    void SetThirdCategory(MenuItemDataModel* node);
    void SetModelType(int v) { args.SetModelType(v); }

    // ---- Attributes ----
    // The attributes of the chosen category, numbered from 1 in ascending attribute id.
    void LoadAttributeList(QMap<int, IdNameRecord>& out);
    // The same in three steps, so that the request can run on a worker: BeginAttributes takes the chosen
    // category and numbers the request (the filter's thread), FetchAttributes asks for that category's
    // groups (any thread; empty when the request failed), AdoptAttributes makes them the filter's and numbers
    // them as LoadAttributeList does, unless a newer request has started since (the filter's thread; false
    // then, and nothing changes).
    struct AttributeQuery {
        int request = 0;
        int categoryId = 0;
    };
    AttributeQuery BeginAttributes();
    static QMap<int, FilterMenuGroup> FetchAttributes(const AttributeQuery& query);
    bool AdoptAttributes(const AttributeQuery& query, const QMap<int, FilterMenuGroup>& groups,
                         QMap<int, IdNameRecord>& out);
    void GetAttributeNode(FilterMenuGroup& out, int number, int attrId);

    // ---- Category index and menus ----
    void RebuildCache();
    void CopyCategoryIndex(QMap<int, MenuItemDataModel*>& out);
    void ReloadFilterMenus();
    MenuItemDataModel* GetSpaceMenu() const { return spaceMenu; }
    MenuItemDataModel* GetStyleMenu() const { return styleMenu; }
    MenuItemDataModel* GetColorMenu() const { return colorMenu; }
    MenuItemDataModel* GetSubCategoryMenu() const { return subCategoryMenu; }

    // ---- Kept with the class, without callers ----
    bool ItemAt(int index, ShowItemDataModel& out);
    void EnterChildCategory(int index, MenuItemDataModel* node, QString& title, bool& hasParent);
    void GoToParentCategory(QString& title, bool& hasParent, bool& moved);

    int GetCode() const { return code; }
    QString GetText() const { return text; }
    // The choices as they stand (a copy).
    UI_DataFilterArgs GetArgs() const { return args; }

protected:
    int code = 0;
    QString text;
    ItemMap results;
    QMutex resultsMutex;
    QMap<int, MenuItemDataModel*> categoryIndex;
    QMutex categoryIndexMutex;
    std::shared_ptr<MenuItemDataModel> rootCategory;
    MenuItemDataModel* currentCategory = nullptr; // a node of rootCategory's tree, or null
    QMutex categoryMutex;
    UI_DataFilterArgs args;
    MenuItemDataModel* spaceMenu = nullptr;
    MenuItemDataModel* styleMenu = nullptr;
    MenuItemDataModel* colorMenu = nullptr;
    MenuItemDataModel* subCategoryMenu = nullptr;
    QMap<int, FilterMenuGroup> attributeGroups;
    QMap<int, int> attributeValues;
    int pageCount = 0;
    int currentPage = 0;

private:
    static int PagesFor(int total);
    // What a total request asks beyond the choices made on the page: the model type, the recommended category.
    void PrepareTotalArgs();
    // What a page composed itself beyond the choices (the my-uploads state tab): a request that differs
    // there alone is another ask.
    static QString ExtraFields();

    std::atomic<int> totalRequests{0}; // total requests started so far
    int attributeRequests = 0;         // attribute requests started so far
    int finishedRequest = 0;           // the number of the request whose outcome was kept last (under resultsMutex)
    int lastTotal = 0;                 // the total of the newest finished request (under resultsMutex)
    bool lastTotalFailed = false;      // whether that request failed (under resultsMutex)
    UI_DataFilterArgs newestTotalArgs; // what the newest total request asked (under resultsMutex)
    QString newestTotalExtra;          // and its page's own fields (under resultsMutex)
};
