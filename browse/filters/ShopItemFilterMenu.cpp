/*
 * Shows one attribute group as a titled button with a popup list of its values. SetGroup stores
 * the group and hands its id to the popup, and ReloadList then refreshes the list, so the group
 * has to be set before the reload. A chosen value reaches the title through slot_click_after; the
 * menu keeps no copy of it besides the label's text.
 */
#include "ShopItemFilterMenu.h"
#include "FilterListMenu.h"

#include "BrowseResources.h"
#include "FilterMenuLayouts.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QString kTitleStyle = QStringLiteral("color:rgb(51,51,51);font:14px;");
const QString kChosenStyle = QStringLiteral("color:rgb(0,98,157);font:14px;");
} // namespace

ShopItemFilterMenu::ShopItemFilterMenu(int pageId, QWidget* bar, int menuIndex)
    : IF_ShopItemFilterMenu(pageId, bar, menuIndex) {
    // Called from a constructor, the virtual call runs this class's version, even if a subclass
    // overrides it.
    InitThisUI();
}

void ShopItemFilterMenu::InitThisUI() {
    InitBrowseResources();
    setFixedSize(106, 20);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv/main/bg_item_filter.png"), 0, false);

    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("menuTitle"));
    // Names are data: plain text shows markup characters as they are instead of letting the label
    // interpret them.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setStyleSheet(kTitleStyle);

    popup = new FilterListMenu(pageId, this, menuIndex);
    popup->setObjectName(QStringLiteral("menuPopup"));

    grid = LayTitledButton(this, titleLabel, 10);

    connect(this, &IF_ShopItemFilterMenu::clicked, this, &ShopItemFilterMenu::slot_clicked_btn_drop_down);
    ResetTitle();
}

FilterListMenu* ShopItemFilterMenu::ListMenu() const {
    // The cast is unchecked and relies on InitThisUI having stored a FilterListMenu in popup.
    return static_cast<FilterListMenu*>(popup);
}

// Changes the label alone; the group, the popup's list and the page's filter stay as they are.
void ShopItemFilterMenu::ResetTitle() {
    titleLabel->setStyleSheet(kTitleStyle);
    titleLabel->setText(groupName);
}

void ShopItemFilterMenu::SetGroup(QPair<int, QString> group) {
    groupId = group.first;
    groupName = group.second;
    // Has to follow the new groupName, which it reads. A choice shown for the previous group
    // disappears from the title here.
    ResetTitle();
    ListMenu()->SetGroupId(groupId);
}

void ShopItemFilterMenu::ReloadList() {
    ListMenu()->Reload();
}

void ShopItemFilterMenu::slot_refresh_list() {
    ReloadList();
}

void ShopItemFilterMenu::slot_click_after(QString valueName) {
    if (valueName.isEmpty()) {
        titleLabel->setStyleSheet(kTitleStyle);
        titleLabel->setText(groupName);
    } else {
        titleLabel->setStyleSheet(kChosenStyle);
        titleLabel->setText(valueName);
    }
    popup->hide();
}

void ShopItemFilterMenu::slot_clicked_btn_drop_down() {
    const QPoint at = mapToGlobal(QPoint(0, 0));
    // The popup's fixed size wins over the width asked for here. The menu nearest the window's edge would
    // hang its popup off the window: the popup starts at the window's edge instead.
    popup->setGeometry(PopupLeftInsideWindow(this, at.x() - 25), at.y() + 25, 250, 400);
    popup->show();
}

void ShopItemFilterMenu::enterEvent(QEnterEvent* event) {
    Q_UNUSED(event);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv/main/bg_item_filter_hover.png"), 0, false);
}

void ShopItemFilterMenu::leaveEvent(QEvent* event) {
    Q_UNUSED(event);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv/main/bg_item_filter.png"), 0, false);
}
