#pragma once

#include "Father_Table_Row.h"
#include "FilterMenuValue.h"

class IntListMenu_ViewTable;
class QGridLayout;
class QLabel;

// One entry of an Interior menu's popup, 22 px high; a long name is cut to eight width units, its full
// text in the tool tip.
class IntListMenu_ViewTable_RowItem : public Father_Table_Row {
    Q_OBJECT

public:
    IntListMenu_ViewTable_RowItem(int pageId, IntListMenu_ViewTable* table);

    void SetItemData(int valueId, const FilterMenuValue& value, int menuIndex);
    QString GetDisplayName() const { return displayName; }

signals:
    // (page id, menu index, value id, the value's group id, value name)
    void signal_this_clicked(int pageId, int menuIndex, int valueId, int groupId, QString name);
    void signal_after_this_clicked_(QString name);
    // (page id, value id): the fee menu's choice.
    void signal_this_clicked_2(int pageId, int valueId);

public slots:
    void slot_this_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void InitThisUI();

    QGridLayout* grid = nullptr;
    QLabel* nameLabel = nullptr;
    IntListMenu_ViewTable* table = nullptr;
    int menuIndex = 0;
    int pageId = 0;
    int valueId = 0;
    QString displayName;
    FilterMenuValue value;
};
