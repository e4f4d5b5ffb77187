#include "IF_ShopItemFilterMenu.h"

#include "ClickGuard.h"

#include <QMouseEvent>

IF_ShopItemFilterMenu::IF_ShopItemFilterMenu(int pageId, QWidget* bar, int menuIndex)
    : QWidget(bar), bar(bar), menuIndex(menuIndex), pageId(pageId) {}

void IF_ShopItemFilterMenu::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    pressed = true;
}

void IF_ShopItemFilterMenu::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (!pressed)
        return;
    pressed = false;
    EmitClickSignalsGuarded([this] { emit clicked(); });
}
