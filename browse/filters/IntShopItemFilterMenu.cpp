#include "IntShopItemFilterMenu.h"
#include "IntFilterListMenu.h"

#include "UiDriverManager.h"
#include "BrowseResources.h"
#include "FilterMenuLayouts.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kTitleStyle = QStringLiteral("color:rgb(168,171,173);font:12px;");
} // namespace

IntShopItemFilterMenu::IntShopItemFilterMenu(int pageId, QWidget* bar, int menuIndex)
    : IF_ShopItemFilterMenu(pageId, bar, menuIndex) {
    InitThisUI();
}

void IntShopItemFilterMenu::InitThisUI() {
    InitBrowseResources();
    setFixedSize(77, 30);
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/main/bg_item_filter.png"), 0, false);

    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("menuTitle"));
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setStyleSheet(kTitleStyle);

    if (menuIndex == 0)
        MakePopup();

    grid = LayTitledButton(this, titleLabel, 8);

    connect(this, &IF_ShopItemFilterMenu::clicked, this, &IntShopItemFilterMenu::slot_clicked_btn_drop_down);
    ResetTitle();
}

void IntShopItemFilterMenu::MakePopup() {
    auto* list = new IntFilterListMenu(pageId, this, menuIndex);
    list->setObjectName(QStringLiteral("menuPopup"));
    popup = list;
    if (hasGroup)
        list->SetGroupId(groupId);
}

IntFilterListMenu* IntShopItemFilterMenu::ListMenu() const {
    if (!popup)
        const_cast<IntShopItemFilterMenu*>(this)->MakePopup();
    return static_cast<IntFilterListMenu*>(popup);
}

void IntShopItemFilterMenu::ResetTitle() {
    titleLabel->setStyleSheet(kTitleStyle);
    titleLabel->setText(groupName);
}

void IntShopItemFilterMenu::SetGroup(QPair<int, QString> group) {
    groupId = group.first;
    groupName = group.second;
    hasGroup = true;
    ResetTitle();
    if (popup)
        ListMenu()->SetGroupId(groupId);
}

void IntShopItemFilterMenu::ReloadList() {
    ListMenu()->Reload();
}

void IntShopItemFilterMenu::slot_refresh_list() {
    ReloadList();
}

void IntShopItemFilterMenu::SetFeeEntries(const MyUiDropChooser::Entries& entries) {
    ListMenu()->SetFeeEntries(entries);
}

void IntShopItemFilterMenu::slot_click_after(QString valueName) {
    if (popup)
        popup->hide();
    emit sinal_FilterMenuValueChanged(groupName, valueName);
}

void IntShopItemFilterMenu::slot_clicked_btn_drop_down() {
    const QPoint at = mapToGlobal(QPoint(0, 0));
    // The popup's fixed size, fitted to its entries, wins over the size asked for here.
    IntFilterListMenu* list = ListMenu();
    list->setGeometry(at.x(), at.y() + 30, 77, 400);
    list->show();
}

void IntShopItemFilterMenu::slot_clear_filter() {
    UiDriverManager::Instance()->Slot_FilterMenuClick(pageId, menuIndex, 0, groupId, groupName);
}

void IntShopItemFilterMenu::slot_clear_chooser_is_free() {
    UiDriverManager::Instance()->Slot_IsFreeChooserButtonClick(pageId, -1);
}

void IntShopItemFilterMenu::enterEvent(QEnterEvent* event) {
    Q_UNUSED(event);
}

void IntShopItemFilterMenu::leaveEvent(QEvent* event) {
    Q_UNUSED(event);
}
