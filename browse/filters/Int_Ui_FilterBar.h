#pragma once

#include "IF_Ui_FilterBar.h"

#include <QMap>

class IntShopItemFilterMenu;
class IntUi_FilterMenuTitle;
class IntUi_GroupOrders;
class QGridLayout;
class ElidingLabel;
class QLabel;

// The Interior filter bar, 108 px in two bands: on top the page title, a chip per chosen value and
// "共有 N 个模型"; below, up to four attribute menus, the fee menu and the sort orders.
class Int_Ui_FilterBar : public IF_Ui_FilterBar {
    Q_OBJECT

public:
    Int_Ui_FilterBar(QWidget* browseFrame, int pageId);

    void InitThisUI() override;
    void ResetMenuTitles() override;
    void ReloadFilterMenus() override;
    void ResetSortOrder() override;

public slots:
    // Interior menus learn the choice from their own entries: nothing to do.
    void Slot_Set_FilterMenu(int menuIndex, QString valueName) override;
    void Slot_Set_count_txt(int count) override;
    void Slot_Refresh_FilterMenuList(int index) override;
    // Both follow only the bar's own page.
    void Slot_UpdatePageTitle(int pageId, QString title);
    void Slot_UpdateItemsCount(int pageId, int count);

private:
    void ShowFilterMenus(int count, const QMap<int, QPair<int, QString>>& groups) override;
    // "共有 n 个模型"; nothing of it for a count below 0 (not known).
    void ShowCount(int n);

    QGridLayout* mainGrid = nullptr;
    QGridLayout* topGrid = nullptr;
    QGridLayout* bottomGrid = nullptr;
    QWidget* topBand = nullptr;
    QWidget* bottomBand = nullptr;
    ElidingLabel* pageTitle = nullptr;
    QLabel* line = nullptr;
    QMap<int, IntUi_FilterMenuTitle*> chips; // menu index 1 to 4
    QMap<int, IntShopItemFilterMenu*> menus; // menu index 1 to 4
    IntShopItemFilterMenu* feeMenu = nullptr;
    IntUi_FilterMenuTitle* feeChip = nullptr;
    IntUi_GroupOrders* orders = nullptr;
    QLabel* countPrefix = nullptr;
    QLabel* countSuffix = nullptr;
    QLabel* count = nullptr;
    QWidget* browseFrame = nullptr;
    int pageId = 0;
};
