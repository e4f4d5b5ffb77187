#include "Int_Ui_FilterBar.h"
#include "ElidingLabel.h"
#include "IntShopItemFilterMenu.h"
#include "IntUi_FilterMenuTitle.h"
#include "IntUi_GroupOrders.h"

#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kTextureResultsPage = 718;

QLabel* CountLabel(QWidget* parent, const QString& name, const QString& text, const QString& style) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setText(text);
    label->setStyleSheet(style);
    return label;
}

} // namespace

Int_Ui_FilterBar::Int_Ui_FilterBar(QWidget* frame, int pageId) : browseFrame(frame), pageId(pageId) {
    InitThisUI();
}

void Int_Ui_FilterBar::InitThisUI() {
    setFixedHeight(108);

    mainGrid = new QGridLayout;
    ZeroGridLayoutSpacing(mainGrid);
    mainGrid->setRowStretch(0, 1);
    for (int row = 1; row <= 3; ++row)
        mainGrid->setRowStretch(row, 0);
    mainGrid->setColumnStretch(0, 0);
    mainGrid->setColumnMinimumWidth(0, 10);
    mainGrid->setColumnStretch(1, 1);

    topGrid = new QGridLayout;
    ZeroGridLayoutSpacing(topGrid);
    topGrid->setRowStretch(0, 0);
    topGrid->setRowMinimumHeight(0, 25);
    topGrid->setRowStretch(1, 1);
    topGrid->setRowStretch(2, 0);
    topGrid->setRowMinimumHeight(2, 12);
    for (int column = 0; column <= 16; ++column)
        topGrid->setColumnStretch(column, 0);
    topGrid->setColumnMinimumWidth(1, 10);
    // A gap before the count, so the title's ">" does not run into "共有".
    topGrid->setColumnMinimumWidth(13, 10);
    topGrid->setColumnStretch(17, 1);
    // The count keeps the right margin of the sort icons under it when a long title takes the whole row.
    topGrid->setColumnMinimumWidth(17, 20);

    bottomGrid = new QGridLayout;
    ZeroGridLayoutSpacing(bottomGrid);
    bottomGrid->setRowStretch(0, 1);
    bottomGrid->setRowStretch(1, 0);
    bottomGrid->setRowMinimumHeight(1, 18);
    for (int column = 0; column <= 16; ++column)
        bottomGrid->setColumnStretch(column, column == 10 ? 1 : 0);
    bottomGrid->setColumnMinimumWidth(0, 10);
    for (int column : {12, 14, 16})
        bottomGrid->setColumnMinimumWidth(column, 10);

    topBand = new QWidget(this);
    topBand->setObjectName(QStringLiteral("topBand"));
    topBand->setFixedHeight(60);
    bottomBand = new QWidget(this);
    bottomBand->setObjectName(QStringLiteral("bottomBand"));
    bottomBand->setFixedHeight(48);
    // A long title (a long search text) gives way before the chips and the count that follow it.
    pageTitle = new ElidingLabel(this);
    pageTitle->setObjectName(QStringLiteral("pageTitle"));
    pageTitle->setStyleSheet(QStringLiteral("color: rgb(131,140,145);font: 12px;"));
    line = new QLabel(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("border:1px solid rgb(204,204,204);"));
    line->hide();

    feeMenu = new IntShopItemFilterMenu(pageId, this, 0);
    feeMenu->setObjectName(QStringLiteral("feeMenu"));
    feeMenu->SetGroup(qMakePair(-1, QStringLiteral("费用类型")));
    feeMenu->SetFeeEntries({{1, {1, QStringLiteral("收费")}}, {2, {0, QStringLiteral("免费")}}});

    feeChip = new IntUi_FilterMenuTitle(this);
    feeChip->setObjectName(QStringLiteral("feeChip"));
    feeChip->hide();
    connect(feeMenu, &IntShopItemFilterMenu::sinal_FilterMenuValueChanged, feeChip,
            &IntUi_FilterMenuTitle::Slot_UpdateTitleValue);
    connect(feeChip, &IntUi_FilterMenuTitle::signal_clear_choose, feeMenu,
            &IntShopItemFilterMenu::slot_clear_chooser_is_free);

    orders = new IntUi_GroupOrders(pageId, this);
    orders->setObjectName(QStringLiteral("sortOrders"));
    const QString countStyle = QStringLiteral("color:rgb(131,138,146);font:12px;");
    countPrefix = CountLabel(this, QStringLiteral("countPrefix"), QStringLiteral("共有 "), countStyle);
    // The texture results (page 718) count textures, as the search box's result list does.
    countSuffix = CountLabel(this, QStringLiteral("countSuffix"),
                             pageId == kTextureResultsPage ? QStringLiteral(" 个贴图") : QStringLiteral(" 个模型"),
                             countStyle);
    count = CountLabel(this, QStringLiteral("count"), QStringLiteral("0"),
                       QStringLiteral("color:rgb(191,195,198);font:12px;"));
    // No count is shown until one is known: a page not loaded yet, or whose list failed, has no "共有 0".
    ShowCount(-1);

    setLayout(mainGrid);
    mainGrid->addWidget(topBand, 0, 1);
    mainGrid->addWidget(bottomBand, 2, 1);
    topBand->setLayout(topGrid);
    bottomBand->setLayout(bottomGrid);
    topGrid->addWidget(pageTitle, 1, 2);
    topGrid->addWidget(countPrefix, 1, 14);
    topGrid->addWidget(count, 1, 15);
    topGrid->addWidget(countSuffix, 1, 16);

    for (int i = 1; i <= 4; ++i) {
        auto* menu = new IntShopItemFilterMenu(pageId, this, i);
        menu->setObjectName(QStringLiteral("filterMenu%1").arg(i));
        bottomGrid->addWidget(menu, 0, 2 * i - 1);
        menu->hide();
        menus.insert(i, menu);
        auto* chip = new IntUi_FilterMenuTitle(this);
        chip->setObjectName(QStringLiteral("filterChip%1").arg(i));
        topGrid->addWidget(chip, 1, 2 * i + 2);
        chip->hide();
        chips.insert(i, chip);
        connect(menu, &IntShopItemFilterMenu::sinal_FilterMenuValueChanged, chip,
                &IntUi_FilterMenuTitle::Slot_UpdateTitleValue);
        connect(chip, &IntUi_FilterMenuTitle::signal_clear_choose, menu,
                &IntShopItemFilterMenu::slot_clear_filter);
    }
    bottomGrid->addWidget(feeMenu, 0, 9);
    topGrid->addWidget(feeChip, 1, 12);
    bottomGrid->addWidget(orders, 0, 13);

    if (pageId == 709 || pageId == 711)
        orders->hide();
    if (pageId == 707) {
        feeMenu->hide();
        orders->hide();
    }

    UiDriverManager* manager = UiDriverManager::Instance();
    connect(orders, &IntUi_GroupOrders::signal_sort_key_changed, manager,
            &UiDriverManager::Slot_OrderMenuClick);
    connect(manager, &UiDriverManager::Signal_Update_Page_Title, this,
            &Int_Ui_FilterBar::Slot_UpdatePageTitle);
    connect(manager, &UiDriverManager::Signal_Update_ItemsCountWhenReLoadItemsOnUI, this,
            &Int_Ui_FilterBar::Slot_UpdateItemsCount);
}

void Int_Ui_FilterBar::ResetMenuTitles() {
    for (IntShopItemFilterMenu* menu : std::as_const(menus))
        menu->ResetTitle();
}

void Int_Ui_FilterBar::ReloadFilterMenus() {
    // The co-work models have no attributes to offer.
    if (pageId == 707)
        return;
    AskForFilterMenus(pageId);
}

void Int_Ui_FilterBar::ShowFilterMenus(int n, const QMap<int, QPair<int, QString>>& groups) {
    for (int i = 1; i <= 4; ++i) {
        IntShopItemFilterMenu* menu = menus.value(i);
        if (n < i) {
            menu->hide();
            bottomGrid->setColumnMinimumWidth(2 * i, 0);
            continue;
        }
        menu->SetGroup(groups.value(i));
        menu->show();
        menu->ReloadList();
        bottomGrid->setColumnMinimumWidth(2 * i, 10);
    }
}

void Int_Ui_FilterBar::ResetSortOrder() {
    orders->ResetOrder();
}

void Int_Ui_FilterBar::Slot_Set_FilterMenu(int menuIndex, QString valueName) {
    Q_UNUSED(menuIndex);
    Q_UNUSED(valueName);
}

void Int_Ui_FilterBar::Slot_Set_count_txt(int n) {
    Q_UNUSED(n);
}

void Int_Ui_FilterBar::Slot_Refresh_FilterMenuList(int index) {
    Q_UNUSED(index);
}

void Int_Ui_FilterBar::Slot_UpdatePageTitle(int page, QString title) {
    if (page == pageId)
        pageTitle->SetFullText(QStringLiteral("%1 >").arg(title));
}

void Int_Ui_FilterBar::Slot_UpdateItemsCount(int page, int n) {
    if (page == pageId)
        ShowCount(n);
}

void Int_Ui_FilterBar::ShowCount(int n) {
    if (n >= 0)
        count->setText(QString::number(n));
    for (QLabel* part : {countPrefix, count, countSuffix})
        part->setVisible(n >= 0);
}
