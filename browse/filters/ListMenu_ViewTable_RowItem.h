#pragma once

#include "Father_Table_Row.h"
#include "FilterMenuValue.h"

class ListMenu_ViewTable;
class QGridLayout;
class QLabel;
class QVBoxLayout;

// One value in a Generic attribute menu's popup: the name over a thin underline as wide as the name.
class ListMenu_ViewTable_RowItem : public Father_Table_Row {
    Q_OBJECT

public:
    ListMenu_ViewTable_RowItem(int pageId, ListMenu_ViewTable* table);

    // The all-values entry's name ("全部" and five blanks); its click sends "" as the name.
    static QString AllValuesName() { return QStringLiteral("全部     "); }

    void SetItemData(int valueId, const FilterMenuValue& value, int menuIndex);
    QString GetDisplayName() const { return displayName; }

signals:
    // (page id, menu index, value id, the value's group id, value name; "" for all values)
    void signal_this_clicked(int pageId, int menuIndex, int valueId, int groupId, QString name);

public slots:
    void slot_this_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void InitThisUI();

    QGridLayout* grid = nullptr;
    QGridLayout* innerGrid = nullptr;
    QVBoxLayout* box = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* underline = nullptr;
    ListMenu_ViewTable* table = nullptr;
    int menuIndex = 0;
    int pageId = 0;
    int valueId = 0;
    QString displayName;
    FilterMenuValue value;
};
