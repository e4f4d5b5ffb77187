/*
 * Gives a mine-menu row its own text styles by replacing two entries in the style table it shares
 * with its base class.
 */
#include "IntMiniMainMineMenu_RowItem_1.h"

#include <QLabel>

IntMiniMainMineMenu_RowItem_1::IntMiniMainMineMenu_RowItem_1(QWidget* menu)
    : IntSideBar_ViewTable_RowItem_Son(nullptr) {
    setParent(menu);
    styles.insert(QStringLiteral("qss_menu_text_enter"),
                  QStringLiteral("background-color:transparent;color:rgb(221,222,224);font:bold 13px;"));
    styles.insert(QStringLiteral("qss_menu_text_leave"),
                  QStringLiteral("background-color:transparent;color:rgb(162,168,174);font:bold 13px;"));
    // The base constructor has already run, so the new resting style is applied by hand.
    nameLabel->setStyleSheet(styles.value(QStringLiteral("qss_menu_text_leave")));
}
