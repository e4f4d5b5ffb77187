/*
 * Lays out a page's filter row, with four attribute menus on the left and the model type, fee and
 * local choices on the right. The choosers and the toggle report to UiDriverManager.
 * ShowFilterMenus receives the page's groups and decides which attribute menus are visible, and
 * Slot_Set_FilterMenu puts an applied value on a menu's title. InitThisUI creates all four menus
 * up front, so the later methods can look them up by index 1 to 4.
 */
#include "Ui_FilterBar.h"
#include "Cache_DataDriver.h"
#include "MyUiDropChooser.h"
#include "ShopItemFilterMenu.h"

#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_GroupButton_Type_B.h"

#include <QGridLayout>
#include <QLabel>

namespace {

QLabel* SeparatorLine(QWidget* parent, const QString& name) {
    auto* line = new QLabel(parent);
    line->setObjectName(name);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("border:1px solid rgb(204,204,204);"));
    // An explicit hide() outlasts the parent's show(), so a line stays invisible until show() is
    // called on the line itself.
    line->hide();
    return line;
}

} // namespace

Ui_FilterBar::Ui_FilterBar(QWidget* frame, int pageId) : browseFrame(frame), pageId(pageId) {
    InitThisUI();
}

void Ui_FilterBar::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);
    setFixedHeight(49);

    mainGrid = new QGridLayout;
    ZeroGridLayoutSpacing(mainGrid);
    // The 48 px row and the 1 px bottom line fill the bar's 49 px. While the line is hidden, row 0
    // takes the spare pixel and keeps the choosers at the bottom.
    mainGrid->setRowStretch(0, 1);
    for (int row = 1; row <= 3; ++row)
        mainGrid->setRowStretch(row, 0);
    choosersGrid = new QGridLayout;
    ZeroGridLayoutSpacing(choosersGrid);
    // Column 10 is the only one that stretches: it pushes columns 11 to 15 to the right edge, away
    // from the attribute menus.
    for (int column = 0; column <= 16; ++column)
        choosersGrid->setColumnStretch(column, column == 10 ? 1 : 0);
    choosersGrid->setColumnMinimumWidth(0, 10);
    for (int column : {1, 3, 5, 7})
        choosersGrid->setColumnMinimumWidth(column, 100);
    for (int column : {2, 4, 6})
        choosersGrid->setColumnMinimumWidth(column, 10);
    choosersGrid->setColumnMinimumWidth(8, 20);

    rowWidget = new QWidget(this);
    rowWidget->setObjectName(QStringLiteral("choosersRow"));
    rowWidget->setFixedHeight(48);
    lineTop = SeparatorLine(this, QStringLiteral("lineTop"));
    lineBottom = SeparatorLine(this, QStringLiteral("lineBottom"));
    localToggle = new Ui_GroupButton_Type_B(this, pageId);
    localToggle->setObjectName(QStringLiteral("localToggle"));

    modelTypeChooser = new MyUiDropChooser(this, pageId, QStringLiteral("模型类型"),
                                           {{0, {-1, QStringLiteral("所有")}},
                                            {1, {1, QStringLiteral(".skp")}},
                                            {2, {2, QStringLiteral(".max")}}});
    modelTypeChooser->setObjectName(QStringLiteral("modelTypeChooser"));
    // The key orders the list and the first of the pair is what gets sent, and the two differ
    // here: "免费" stands at position 2 but sends 0, while "收费" sends 1. "所有" sends -1, which shows
    // the title again.
    feeChooser = new MyUiDropChooser(this, pageId, QStringLiteral("费用类型"),
                                     {{0, {-1, QStringLiteral("所有")}},
                                      {1, {1, QStringLiteral("收费")}},
                                      {2, {0, QStringLiteral("免费")}}});
    feeChooser->setObjectName(QStringLiteral("feeChooser"));

    setLayout(mainGrid);
    mainGrid->addWidget(rowWidget, 2, 0);
    mainGrid->addWidget(lineBottom, 3, 0);
    rowWidget->setLayout(choosersGrid);

    for (int i = 1; i <= 4; ++i) {
        auto* menu = new ShopItemFilterMenu(pageId, this, i);
        menu->setObjectName(QStringLiteral("filterMenu%1").arg(i));
        // Menus 1 to 4 land in columns 1, 3, 5 and 7, with the gaps between them. As the grid is
        // already installed on rowWidget, adding a menu makes rowWidget its Qt parent in place of
        // the bar.
        choosersGrid->addWidget(menu, 0, 2 * i - 1);
        menu->hide();
        menus.insert(i, menu);
    }

    if (pageId == 302) {
        // Material pictures have no file type, fee or local copy to choose; the model-type chooser would
        // otherwise sit unplaced over the bar's corner.
        modelTypeChooser->hide();
        feeChooser->hide();
        localToggle->hide();
    } else {
        choosersGrid->addWidget(modelTypeChooser, 0, 11);
        choosersGrid->addWidget(feeChooser, 0, 13);
        choosersGrid->addWidget(localToggle, 0, 15);
    }
    // The chooser keeps its cell, but a hidden widget takes no room in a Qt layout, so its
    // neighbours close up.
    if (pageId == 314)
        feeChooser->hide();

    UiDriverManager* manager = UiDriverManager::Instance();
    connect(localToggle, &Ui_GroupButton_Type_B::signal_btn_clicked, manager,
            &UiDriverManager::Slot_StoreTypeGroupButtonClick);
    connect(modelTypeChooser, &MyUiDropChooser::signal_choose_new, manager,
            &UiDriverManager::Slot_ModelTypeChooserButtonClick);
    connect(feeChooser, &MyUiDropChooser::signal_choose_new, manager,
            &UiDriverManager::Slot_IsFreeChooserButtonClick);
    // The model type also comes back from the manager, so this label follows choices made on other
    // pages. The fee chooser has no such connection here and follows its own popup.
    connect(manager, &UiDriverManager::signal_ModelTypeChooserButtonClick, modelTypeChooser,
            &MyUiDropChooser::slot_change_title_name_show);
    // A page made after the sign-in told the pages the stored model type shows it all the same.
    modelTypeChooser->slot_change_title_name_show(Cache_DataDriver::Instance()->GetModelTypeChoice());
    localToggle->SetState(2);
}

// Touches the attribute menus' titles only; the model type and fee choosers keep what they show.
void Ui_FilterBar::ResetMenuTitles() {
    for (IF_ShopItemFilterMenu* menu : std::as_const(menus))
        menu->ResetTitle();
}

void Ui_FilterBar::ReloadFilterMenus() {
    AskForFilterMenus(pageId);
}

// Uses the first count menus and hides the rest: a count of 2 fills menus 1 and 2 and hides 3 and
// 4, and a count above 4 still shows four. The groups are keyed from 1; a missing key gives id 0
// and an empty title.
void Ui_FilterBar::ShowFilterMenus(int count, const QMap<int, QPair<int, QString>>& groups) {
    for (int i = 1; i <= 4; ++i) {
        IF_ShopItemFilterMenu* menu = menus.value(i);
        if (count < i) {
            menu->hide();
            continue;
        }
        // The group goes in before the reload, because the list is loaded for the group id set
        // here.
        menu->SetGroup(groups.value(i));
        menu->show();
        menu->ReloadList();
    }
}

// This bar has no sort orders, so there is nothing to reset.
void Ui_FilterBar::ResetSortOrder() {}

void Ui_FilterBar::Slot_Set_FilterMenu(int menuIndex, QString valueName) {
    // An index outside 1 to 4 finds no menu and is ignored. An empty name brings the group's name
    // back.
    if (IF_ShopItemFilterMenu* menu = menus.value(menuIndex))
        menu->slot_click_after(valueName);
}

void Ui_FilterBar::Slot_Set_count_txt(int count) {
    // The bar has no label for a count, so the number is dropped.
    Q_UNUSED(count);
}

void Ui_FilterBar::Slot_Refresh_FilterMenuList(int index) {
    // Does nothing here: this bar reloads its lists from ShowFilterMenus.
    Q_UNUSED(index);
}
