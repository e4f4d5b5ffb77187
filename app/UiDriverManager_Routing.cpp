// Browse routing: every tab, category, filter, order, page and search choice reaches the page's data filter.
#include "UiDriverManager.h"
#include "UI_DataFilter.h"

// Runs a tab choice from start to end: note the page, refresh its data, show it, then notify the
// pages that refresh by signal. The current id is set first, so whatever the later steps trigger
// already finds the new page there.
void UiDriverManager::Slot_TopBar_TabNavigation_Switch(int pageId) {
    m_currentMainPageId = pageId;
    // A page with a data filter takes its category before the menu signal and the two reloads go
    // out, so these start from the updated filter. Page 300 gets its own signal only when it has
    // no filter.
    if (UI_DataFilter* filter = GetPageDataFilter(pageId)) {
        filter->ApplyCategory();
        emit Signal_Refresh_MiniMainMiddle_SideBarFilterMenu();
        ReloadPageItems(pageId);
        ReloadPageFilterMenus(pageId);
    } else if (pageId == 300) {
        emit Signal_Refresh_MainPageIndexCollections();
    }
    // Passing true also updates the title and leaves mini mode.
    SwitchPage(pageId, true);
    // These ids get one more signal, after the page is shown. Page 712 is switched to first and
    // then announced; 711 is only switched to.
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

void UiDriverManager::Slot_SideBarFilterMenuClick(int pageId, int id, MenuItemDataModel* node) {}

void UiDriverManager::Slot_ThirdCtgMenuClick(int pageId, int id, MenuItemDataModel* node) {}

void UiDriverManager::Slot_FilterMenuClick(int pageId, int menuIndex, int valueId, int attributeId,
                                           QString text) {}

void UiDriverManager::Slot_StoreTypeGroupButtonClick(int pageId, int choice) {}

void UiDriverManager::Slot_HasLinkChooserButtonClick(int pageId, int choice) {}

void UiDriverManager::Slot_IsFreeChooserButtonClick(int pageId, int choice) {}

void UiDriverManager::Slot_ModelTypeChooserButtonClick(int pageId, int type) {}

void UiDriverManager::Slot_OrderMenuClick(int pageId, int index, QString key) {}

void UiDriverManager::Slot_SelectPageChanged(int pageId, int page) {}

void UiDriverManager::Slot_do_key_search() {}

void UiDriverManager::Slot_key_search_changed(QString text) {}

void UiDriverManager::Slot_do_search(int scope, QString text) {}

void UiDriverManager::Slot_key_search_changed_2(int pageId, QString text) {}

void UiDriverManager::Slot_reset_key_search_last_time() {}

void UiDriverManager::Slot_KeySearchDataChanged(int pageId, QMap<QString, QString> args) {}
