#pragma once

#include "IF_Ui_FilterBar.h"

#include <QMap>

class IF_ShopItemFilterMenu;
class MyUiDropChooser;
class QGridLayout;
class QLabel;
class Ui_GroupButton_Type_B;

// The Generic filter bar, 49 px high and white: up to four attribute menus of the page's category, the
// model-type and fee choosers and the local-models toggle. Every choice goes to the page manager.
class Ui_FilterBar : public IF_Ui_FilterBar {
    Q_OBJECT

public:
    Ui_FilterBar(QWidget* browseFrame, int pageId);

    void InitThisUI() override;
    void ResetMenuTitles() override;
    void ReloadFilterMenus() override;
    void ResetSortOrder() override;

public slots:
    void Slot_Set_FilterMenu(int menuIndex, QString valueName) override;
    void Slot_Set_count_txt(int count) override;
    void Slot_Refresh_FilterMenuList(int index) override;

private:
    void ShowFilterMenus(int count, const QMap<int, QPair<int, QString>>& groups) override;

    QGridLayout* mainGrid = nullptr;
    QGridLayout* choosersGrid = nullptr;
    QWidget* rowWidget = nullptr;
    QLabel* lineTop = nullptr;
    QLabel* lineBottom = nullptr;
    QMap<int, IF_ShopItemFilterMenu*> menus; // menu index 1 to 4
    Ui_GroupButton_Type_B* localToggle = nullptr;
    MyUiDropChooser* modelTypeChooser = nullptr;
    MyUiDropChooser* feeChooser = nullptr;
    QWidget* browseFrame = nullptr;
    int pageId = 0;
};
