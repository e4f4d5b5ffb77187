#pragma once

#include "IF_ShopItemFilterMenu.h"

class FilterListMenu;

// The Generic attribute menu: 106 x 20, titled with the group's name, or with the chosen value in blue once
// the page manager has applied a choice.
class ShopItemFilterMenu : public IF_ShopItemFilterMenu {
    Q_OBJECT

public:
    ShopItemFilterMenu(int pageId, QWidget* bar, int menuIndex);

    void InitThisUI() override;
    void ResetTitle() override;
    void SetGroup(QPair<int, QString> group) override;
    void ReloadList() override;
    FilterListMenu* ListMenu() const;

public slots:
    // "" shows the group's name again; either way the popup closes.
    void slot_click_after(QString valueName) override;
    void slot_clicked_btn_drop_down() override;
    void slot_refresh_list() override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
