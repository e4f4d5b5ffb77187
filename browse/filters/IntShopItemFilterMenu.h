#pragma once

#include "IF_ShopItemFilterMenu.h"
#include "MyUiDropChooser.h"

class IntFilterListMenu;

// The Interior attribute menu, 77 x 30: its title stays the group's name; a chosen value goes to the menu's
// chip in the bar's top band, whose delete button undoes the choice. The fee menu is one of these with a
// fixed list of entries instead of an attribute group.
class IntShopItemFilterMenu : public IF_ShopItemFilterMenu {
    Q_OBJECT

public:
    IntShopItemFilterMenu(int pageId, QWidget* bar, int menuIndex);

    void InitThisUI() override;
    void ResetTitle() override;
    void SetGroup(QPair<int, QString> group) override;
    void ReloadList() override;
    // The fee menu's entries: position -> (fee id, text).
    void SetFeeEntries(const MyUiDropChooser::Entries& entries);
    // Makes the popup first when it is still to be made (see MakePopup).
    IntFilterListMenu* ListMenu() const;

signals:
    // (group name, value name) for the chip.
    void sinal_FilterMenuValueChanged(QString groupName, QString valueName);

public slots:
    void slot_click_after(QString valueName) override;
    void slot_clicked_btn_drop_down() override;
    void slot_refresh_list() override;
    // The chip's delete button: the page filter forgets this group's choice.
    void slot_clear_filter();
    // The fee chip's delete button: no fee filter.
    void slot_clear_chooser_is_free();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The popup of an attribute menu is made at its first use (its group's list loaded, or a click): the
    // menus of most pages are never shown, and a bar's five popups were half of its making. The fee menu's
    // popup, with its fixed entries, is made with the menu.
    void MakePopup();

    bool hasGroup = false;
};
