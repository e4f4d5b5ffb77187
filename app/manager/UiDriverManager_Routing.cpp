// Browse routing: every tab, category, filter, order, page and search choice reaches the page's data filter.
#include "UiDriverManager.h"
#include "Cache_DataDriver.h"
#include "IF_BrowseView.h"
#include "IF_MainPageCollections.h"
#include "IF_MainPageUploadToModelLib.h"
#include "IF_MiniMainMiddle.h"
#include "IF_MiniMainTop.h"
#include "IF_SelectPagesBar.h"
#include "IF_Ui_FilterBar.h"
#include "UI_DataFilter.h"

void UiDriverManager::Slot_TopBar_TabNavigation_Switch(int pageId) {
    m_currentMainPageId = pageId;
    if (UI_DataFilter* filter = GetPageDataFilter(pageId)) {
        filter->ApplyCategory();
        emit Signal_Refresh_MiniMainMiddle_SideBarFilterMenu();
        ReloadVisitedPage(pageId);
        ReloadPageFilterMenus(pageId);
    } else if (pageId == 316) {
        if (auto* page = As<IF_MainPageCollections>(m_myAlbumsPage))
            page->ShowIndexPage();
    } else if (pageId == 300) {
        emit Signal_Refresh_MainPageIndexCollections();
    } else if (pageId == 317) {
        if (auto* page = qobject_cast<IF_MainPageUploadToModelLib*>(GetPage(317)))
            page->slot_refresh_ctg_list();
        Slot_mini_middle_page_switch(301, true);
    }
    SwitchPage(pageId, true);
    switch (pageId) {
    case 708:
    case 710:
    case 712:
    case 713:
    case 714:
    case 715:
        emit Signal_Refresh_MainPage(pageId);
        break;
    default:
        break;
    }
}

void UiDriverManager::Slot_SideBarFilterMenuClick(int pageId, int id, MenuItemDataModel* node) {
    Q_UNUSED(pageId);
    if (!node)
        return;
    // The side bar that follows the current page was built for one page id; the click filters the page
    // the user looks at.
    const int page = m_currentMainPageId;
    UI_DataFilter* filter = GetPageDataFilter(page);
    if (filter)
        filter->SetCategory(id, node);
    if (IF_Ui_FilterBar* bar = GetFilterBar(page))
        bar->ResetSortOrder();
    if (filter)
        filter->SetOrder(0, QString());
    ClearKeySearch();
    // The category's name comes with its list: until then the page names the list it still shows.
    ReloadVisitedPage(page, node->GetName());
    ReloadPageFilterMenus(page);
    LeaveMiniModeIfOn();
}

void UiDriverManager::Slot_ThirdCtgMenuClick(int pageId, int id, MenuItemDataModel* node) {
    if (!node)
        return;
    if (UI_DataFilter* filter = GetPageDataFilter(pageId))
        filter->SetCategory(id, node);
    ClearKeySearch();
    ReloadPageItems(pageId);
}

void UiDriverManager::Slot_FilterMenuClick(int pageId, int menuIndex, int valueId, int attributeId,
                                           QString text) {
    if (attributeId == 0)
        return;
    if (UI_DataFilter* filter = GetPageDataFilter(pageId))
        filter->SetAttributeValue(valueId, attributeId);
    if (IF_Ui_FilterBar* bar = GetFilterBar(pageId))
        bar->Slot_Set_FilterMenu(menuIndex, text);
    ClearKeySearch();
    ReloadPageItems(pageId);
}

void UiDriverManager::Slot_StoreTypeGroupButtonClick(int pageId, int choice) {
    if (UI_DataFilter* filter = GetPageDataFilter(pageId))
        filter->ResetArgs(choice);
    ClearKeySearch();
    ReloadPageItems(pageId);
    ResetFilterBarsOfFilteredPages();
}

void UiDriverManager::Slot_HasLinkChooserButtonClick(int pageId, int choice) {
    if (UI_DataFilter* filter = GetPageDataFilter(pageId))
        filter->SetHasLink(choice);
    ClearKeySearch();
    ReloadPageItems(pageId);
}

void UiDriverManager::Slot_IsFreeChooserButtonClick(int pageId, int choice) {
    // The fee narrows a keyword search rather than replacing it: the keyword stays.
    if (UI_DataFilter* filter = GetPageDataFilter(pageId))
        filter->SetIsFree(choice);
    ReloadPageItems(pageId);
}

void UiDriverManager::Slot_ModelTypeChooserButtonClick(int pageId, int type) {
    // One setting for every page: each filter copies it before its next total request.
    Cache_DataDriver::Instance()->SetModelType(type);
    ReloadPageItems(pageId);
    emit signal_ModelTypeChooserButtonClick(type);
}

void UiDriverManager::Slot_OrderMenuClick(int pageId, int index, QString key) {
    if (index < 0)
        return;
    if (UI_DataFilter* filter = GetPageDataFilter(pageId))
        filter->SetOrder(index, key);
    ReloadPageItems(pageId);
}

void UiDriverManager::Slot_SelectPageChanged(int pageId, int page) {
    if (UI_DataFilter* filter = GetPageDataFilter(pageId))
        filter->SetCurrentPage(page);
    if (IF_SelectPagesBar* pager = GetPager(pageId))
        pager->SetCurrentPage(page, false);
    // The total stands: only the chosen page is fetched.
    if (IF_BrowseView* view = GetBrowseView(pageId))
        view->ReloadAsync();
}

void UiDriverManager::Slot_do_key_search() {
    if (IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(GetPageMember(602)))
        middle->ShowMainMenu(true);
    if (UI_DataFilter* filter = GetPageDataFilter(312))
        filter->ApplyKeySearch();
    // The count is said when the total comes.
    ReloadPageItems(312, [this](int count) { emit signal_show_search_result_count(count, 0); });
    SwitchPage(312, true);
    m_currentMainPageId = 312;
}

void UiDriverManager::Slot_key_search_changed(QString text) {
    Slot_key_search_changed_2(312, text);
}

void UiDriverManager::Slot_do_search(int scope, QString text) {
    if (IF_MiniMainMiddle* middle = As<IF_MiniMainMiddle>(GetPageMember(602)))
        middle->ShowMainMenu(true);
    if (IF_MiniMainTop* top = As<IF_MiniMainTop>(GetPageMember(601)))
        top->SelectAppButton(1);
    SwitchPage(716, true);
    m_currentMainPageId = 716;
    emit Signal_do_search(scope, text);
}

void UiDriverManager::Slot_key_search_changed_2(int pageId, QString text) {
    // Apostrophes never reach a search; the keyword itself travels percent-encoded to the service and
    // bound to the local store's query.
    text.remove(QLatin1Char('\''));
    if (UI_DataFilter* filter = GetPageDataFilter(pageId))
        filter->SetKeyword(text);
}

void UiDriverManager::Slot_reset_key_search_last_time() {
    if (IF_MiniMainTop* top = As<IF_MiniMainTop>(GetPageMember(601)))
        top->ResetSearchTime();
}

void UiDriverManager::Slot_KeySearchDataChanged(int pageId, QMap<QString, QString> args) {
    if (UI_DataFilter* filter = GetPageDataFilter(pageId))
        filter->ApplyArgs(args);
}
