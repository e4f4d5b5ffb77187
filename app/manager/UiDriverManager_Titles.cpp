// Page titles and the data filters of the model pages, by edition.
#include "UiDriverManager.h"
#include "FilterMenuGroup.h"
#include "IF_BrowseView.h"
#include "IF_MainMiddle.h"
#include "IF_MainPageModelBrowse.h"
#include "IF_SelectPagesBar.h"
#include "IF_Ui_FilterBar.h"
#include "IdNameRecord.h"
#include "Login2_DataDriver.h"
#include "ServiceCallOnWorker.h"
#include "UI_DataFilter_Generic.h"
#include "UI_DataFilter_Interior.h"

#include <QHash>
#include <QMutexLocker>

namespace {

struct PageRow {
    int pageId;
    const char* title; // null: the page has no title
    int filterKey;     // 0: the page has no filter
};

// clang-format off
const PageRow kGenericPages[] = {
    {300, "相册", 0},
    {301, "商品模型", 1}, {302, "材质贴图", 2}, {303, "建筑模型", 3}, {304, "规划模型", 4},
    {305, "景观园林", 5}, {306, "展览道具", 6}, {307, "工业游戏", 7}, {308, "室内空间", 8},
    {309, "其他单品", 9}, {310, "节点详图", 10},
    {312, "搜索结果-模型", 11}, {314, "我的模型", 13}, {315, "我的项目", 0}, {316, "我的", 0},
};

const PageRow kInteriorPages[] = {
    {300, "素材推荐", 0},
    {700, "商品模型", 700}, {701, "室内空间", 701}, {702, "硬装造型", 702}, {703, "工艺节点", 703},
    {704, "其他单品", 704}, {705, "材质贴图", 705}, {706, "楼盘户型", 706}, {707, "协同模型", 707},
    {708, "我的上传", 0}, {709, nullptr, 710}, {710, "本地下载", 0}, {711, nullptr, 711},
    {712, "我的收藏", 0}, {713, "我的收藏集", 0}, {714, "我的销售集", 0}, {715, "企业收藏集", 0},
    {716, "搜索结果", 0}, {717, "搜索结果-模型", 708}, {718, "搜索结果-贴图", 709},
};

const int kGenericFilterKeys[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13};

const QPair<int, const char*> kInteriorFilters[] = {
    {700, "商品模型"}, {701, "室内空间"}, {702, "硬装造型"}, {703, "工艺节点"},
    {704, "其他单品"}, {705, "材质贴图"}, {706, "楼盘户型"}, {707, "协同模型"},
    {708, "搜索结果-模型"}, {709, "搜索结果-贴图"}, {710, "我的上传"}, {711, "本地下载"},
};
// clang-format on

// Search results (312), my models (314) and my projects (315) keep the filter menus they have when the
// page is shown again; the catalogue pages rebuild theirs.
bool KeepsFilterMenus(int pageId) {
    return pageId == 312 || pageId == 314 || pageId == 315;
}

} // namespace

void UiDriverManager::BuildPageTitles() {
    const bool generic = Login2_DataDriver::Instance()->GetLoginSource() == 3;
    QMap<int, QString> titles;
    QMap<int, int> filterKeys;
    auto take = [&](const PageRow& row) {
        if (row.title)
            titles.insert(row.pageId, QString::fromUtf8(row.title));
        if (row.filterKey != 0)
            filterKeys.insert(row.pageId, row.filterKey);
    };
    if (generic) {
        for (const PageRow& row : kGenericPages)
            take(row);
    } else {
        for (const PageRow& row : kInteriorPages)
            take(row);
    }
    {
        QMutexLocker lock(&m_titleMutex);
        m_titles = titles;
    }
    {
        QMutexLocker lock(&m_pageFilterMutex);
        m_pageFilterKeys = filterKeys;
    }
    // A filter is made once per key and kept: its pages and counters live on until the after-login refresh.
    // Filters are plain objects without a thread of their own, so one made here serves the GUI thread too.
    QMutexLocker lock(&m_filterMutex);
    if (generic) {
        for (int key : kGenericFilterKeys) {
            if (!m_filters.contains(key))
                m_filters.insert(key, new UI_DataFilter_Generic(key, QString()));
        }
    } else {
        for (const auto& filter : kInteriorFilters) {
            if (!m_filters.contains(filter.first))
                m_filters.insert(filter.first,
                                 new UI_DataFilter_Interior(filter.first, QString::fromUtf8(filter.second)));
        }
    }
}

QString UiDriverManager::GetPageTitle(int pageId) {
    QMutexLocker lock(&m_titleMutex);
    return m_titles.value(pageId);
}

UI_DataFilter* UiDriverManager::GetPageDataFilter(int pageId) {
    int key = 0;
    {
        QMutexLocker lock(&m_pageFilterMutex);
        key = m_pageFilterKeys.value(pageId, 0);
    }
    QMutexLocker lock(&m_filterMutex);
    return m_filters.value(key, nullptr);
}

bool UiDriverManager::FillPageRows(int pageId, QMap<int, ShowItemDataModel>& rows, int* firstKey) {
    UI_DataFilter* filter = GetPageDataFilter(pageId);
    if (!filter)
        return true;
    int first = 0;
    const bool loaded = filter->FillPage(rows, first);
    if (firstKey)
        *firstKey = first;
    return loaded;
}

MenuItemDataModel* UiDriverManager::GetPageFilterValue(int pageId) {
    UI_DataFilter* filter = GetPageDataFilter(pageId);
    return filter ? filter->GetRootCategory() : nullptr;
}

std::shared_ptr<MenuItemDataModel> UiDriverManager::GetPageCategoryTree(int pageId) {
    UI_DataFilter* filter = GetPageDataFilter(pageId);
    return filter ? filter->GetCategoryTree() : nullptr;
}

MenuItemDataModel* UiDriverManager::GetPageArgs(int pageId) {
    UI_DataFilter* filter = GetPageDataFilter(pageId);
    return filter ? filter->GetCurrentCategory() : nullptr;
}

void UiDriverManager::SetPageArgs(int pageId, QMap<int, MenuItemDataModel*>* out) {
    UI_DataFilter* filter = GetPageDataFilter(pageId);
    if (filter && out)
        filter->CopyCategoryIndex(*out);
}

void UiDriverManager::FetchPageFilterData(FilterMenuGroup& out, int pageId, int menuIndex, int groupId) {
    UI_DataFilter* filter = GetPageDataFilter(pageId);
    if (filter)
        filter->GetAttributeNode(out, menuIndex, groupId);
    else
        out = FilterMenuGroup();
}

void UiDriverManager::RequestPageFilterList(QObject* receiver, int pageId,
                                          std::function<void(int, const QMap<int, QPair<int, QString>>&)> done) {
    UI_DataFilter* filter = GetPageDataFilter(pageId);
    if (!filter) {
        done(0, {});
        return;
    }
    using Groups = QMap<int, FilterMenuGroup>;
    const UI_DataFilter::AttributeQuery query = filter->BeginAttributes();
    CallExecutor::Pool().Run(
        receiver, [query] { return UI_DataFilter::FetchAttributes(query); },
        [filter, query, done = std::move(done)](const Groups& groups) {
            QMap<int, IdNameRecord> numbered;
            if (!filter->AdoptAttributes(query, groups, numbered))
                return;
            QMap<int, QPair<int, QString>> out;
            for (auto it = numbered.constBegin(); it != numbered.constEnd(); ++it)
                out.insert(it.key(), qMakePair(it.value().GetId(), it.value().GetName()));
            done(int(numbered.size()), out);
        });
}

void UiDriverManager::ReloadPageItems(int pageId, std::function<void(int total)> counted) {
    ReloadTotalInBackground(pageId, QString(), false, std::move(counted));
}

void UiDriverManager::RecountPageItems(int pageId) {
    ReloadTotalInBackground(pageId, QString(), true, {});
}

namespace {

// Asks of a page's total that joined its same ask under way: the title to show and the counts to tell when
// that one's outcome comes. The page manager is one; GUI thread.
struct JoinedTotal {
    QString title; // null: none
    QList<std::function<void(int total)>> counted;
};
QHash<int, JoinedTotal>& JoinedTotals() {
    static QHash<int, JoinedTotal> joined;
    return joined;
}

} // namespace

void UiDriverManager::ReloadTotalInBackground(int pageId, const QString& newTitle, bool keepPage,
                                              std::function<void(int total)> counted) {
    if (pageId == 0 || !GetBrowseView(pageId)) {
        if (counted)
            counted(0);
        return;
    }
    UI_DataFilter* filter = GetPageDataFilter(pageId);
    if (!filter) {
        ShowPageTotal(pageId, 0);
        if (counted)
            counted(0);
        return;
    }
    // The same ask of the page still under way (clicks while the service hangs): this one is not sent
    // again, its title and count come with that one's outcome.
    if (filter->SameTotalUnderWay()) {
        JoinedTotal& joined = JoinedTotals()[pageId];
        if (!newTitle.isNull())
            joined.title = newTitle;
        if (counted)
            joined.counted.append(std::move(counted));
        return;
    }
    // What joined an ask that is over (or of an account gone) goes; what joined an older ask still under way
    // comes with this newer one's outcome, under this one's title.
    if (!filter->TotalUnderWay())
        JoinedTotals().remove(pageId);
    else if (const auto found = JoinedTotals().find(pageId); found != JoinedTotals().end())
        found->title = QString();
    // The choices are taken now, as the click left them; a later visit, choice or sign-out numbers a newer
    // request and this one's outcome is dropped when it comes. Filters are never deleted.
    const UI_DataFilter::TotalQuery query = filter->BeginTotal();
    const int pageShown = keepPage ? filter->GetCurrentPage() : 1;
    // The page holds the list: once it is let go, the outcome reaches nothing.
    CallExecutor::Pool().Run(
        GetPage(pageId), [filter, query] { return filter->FetchTotal(query); },
        [this, filter, query, pageId, newTitle, pageShown,
         counted = std::move(counted)](UI_DataFilter::TotalOutcome& outcome) {
            const int total = outcome.total;
            if (!filter->FinishTotal(query, std::move(outcome)) || GetPageDataFilter(pageId) != filter)
                return;
            const JoinedTotal joined = JoinedTotals().take(pageId);
            if (pageShown > 1 && pageShown <= filter->GetPageCount())
                filter->SetCurrentPage(pageShown);
            // Another page shown since has its own title up.
            const QString title = joined.title.isNull() ? newTitle : joined.title;
            if (!title.isNull() && m_currentMainPageId == pageId)
                ShowPageTitle(pageId, title);
            ShowPageTotal(pageId, total);
            if (counted)
                counted(total);
            for (const auto& also : joined.counted)
                also(total);
        });
}

void UiDriverManager::ReloadVisitedPage(int pageId, const QString& newTitle) {
    // Both editions' lists are rebuilt when the total comes; a tile clicked meanwhile belongs to the rows
    // before, which the list lets go only after the click's own handlers are done.
    ReloadTotalInBackground(pageId, newTitle, false, {});
}

void UiDriverManager::ShowPageTitle(int pageId, const QString& title) {
    if (IF_MainMiddle* middle = As<IF_MainMiddle>(m_mainMiddle))
        middle->SetPageTitle(title);
    emit Signal_Update_Page_Title(pageId, title);
}

void UiDriverManager::ShowPageTotal(int pageId, int total) {
    IF_BrowseView* view = GetBrowseView(pageId);
    if (!view)
        return;
    UI_DataFilter* filter = GetPageDataFilter(pageId);
    // A failed request knows no count: -1, which the page's header shows as none rather than "0".
    emit Signal_Update_ItemsCountWhenReLoadItemsOnUI(pageId, filter && filter->LastTotalFailed() ? -1 : total);
    view->ReloadAsync();
    if (IF_SelectPagesBar* pager = GetPager(pageId); pager && filter) {
        pager->SetPageCount(filter->GetPageCount());
        pager->SetCurrentPage(filter->GetCurrentPage(), false);
    }
}

void UiDriverManager::RetryPageItems(int pageId) {
    UI_DataFilter* filter = GetPageDataFilter(pageId);
    if (!filter)
        return;
    if (filter->GetCurrentPage() <= 1) {
        ReloadVisitedPage(pageId);
        return;
    }
    if (IF_BrowseView* view = GetBrowseView(pageId))
        view->ReloadAsync();
}

void UiDriverManager::ReloadPageFilterMenus(int pageId) {
    if (KeepsFilterMenus(pageId))
        return;
    // A bar still to be made reloads them when made: a first click on a page does not wait for its bar.
    if (auto* page = qobject_cast<IF_MainPageModelBrowse*>(GetPage(pageId)))
        page->ReloadFilterMenus();
}

void UiDriverManager::ResetFilterBarsOfFilteredPages() {
    const QMap<int, QPointer<QWidget>> pages = PageMapCopy();
    QMap<int, int> filterKeys;
    {
        QMutexLocker lock(&m_pageFilterMutex);
        filterKeys = m_pageFilterKeys;
    }
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it) {
        if (!it.value() || !filterKeys.contains(it.key()))
            continue;
        // A bar still to be made starts with its titles reset.
        auto* page = qobject_cast<IF_MainPageModelBrowse*>(it.value().data());
        if (IF_Ui_FilterBar* bar = page ? page->FilterBarIfMade() : nullptr)
            bar->ResetMenuTitles();
    }
}

void UiDriverManager::RefreshAllFilters() {
    QList<UI_DataFilter*> filters;
    {
        QMutexLocker lock(&m_filterMutex);
        filters = m_filters.values();
    }
    // Filters are never deleted, so they are refreshed without holding the map's lock across a request.
    for (UI_DataFilter* filter : filters)
        filter->Refresh();
}
