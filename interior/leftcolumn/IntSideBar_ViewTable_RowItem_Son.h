#pragma once

#include "Father_Table_Row.h"

#include <QMap>
#include <QString>

class Father_Table;
class IntSideBar_ViewTable;
class MenuItemDataModel;
class QGridLayout;
class QLabel;

// A level-3 row of the Interior category tree, also the base of the rows of the left column's mine menu.
// Under the pointer, and for good once chosen, it shows a lighter name, an orange marker and a dark
// background.
//
// In the tree the row keeps only its entry's id and asks the list for the entry when clicked. A row of no
// tree (the mine menu's) keeps the entry it is given, which belongs to its menu.
class IntSideBar_ViewTable_RowItem_Son : public Father_Table_Row {
    Q_OBJECT
public:
    // A row of the tree, linked to its list.
    IntSideBar_ViewTable_RowItem_Son(int pageId, IntSideBar_ViewTable* list);
    // A row of no tree: not linked, page id 0, a narrower first column.
    explicit IntSideBar_ViewTable_RowItem_Son(Father_Table* list);

    // The flag is not used: a level-3 entry's children are not shown.
    void SetItemData(int id, MenuItemDataModel* entry, bool withChildren = false);
    // The look under the pointer, and marked chosen.
    void SetSelected();
    // Un-marks the row when the id is its entry's; true then.
    virtual bool ClearSelectedIfId(int id);

    int GetId() const { return entryId; }
    QString GetName() const { return name; }
    bool IsSelected() const { return selected; }
    bool IsLit() const { return lit; }

signals:
    void signal_this_clicked(int pageId, int id, MenuItemDataModel* entry);

public slots:
    virtual void slot_this_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

    // The pointer's look on or off.
    void ShowLit(bool on);

    QGridLayout* layout = nullptr;
    QLabel* marker = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* remarkLabel = nullptr;
    Father_Table* ownerList = nullptr;
    QMap<QString, QString> styles;
    int pageId = 0;
    int entryId = 0;
    QString name;
    bool lit = false;

private:
    void InitThisUI(int firstColumnWidth);

    IntSideBar_ViewTable* treeList = nullptr;
    // Only for a row of no tree.
    MenuItemDataModel* ownEntry = nullptr;
};
