#pragma once

#include "Father_Table_Row.h"

class Father_Table;
class MenuItemDataModel;
class QGridLayout;
class QLabel;

// A leaf row of the side-bar category menu (third level), also the base of a my-tags row and the row of the
// mini column's collections menu, which drives it by name (SetItemData with three arguments,
// SetSelectedIfId, ClearSelected). The hover background stays while the row is selected.
class SideBar_ViewTable_RowItem_Son : public Father_Table_Row {
    Q_OBJECT
public:
    // table may be null (a row of no table); indent is the least width of the first column.
    SideBar_ViewTable_RowItem_Son(Father_Table* table, int pageId, int indent = 40,
                                  QWidget* parent = nullptr);

    void SetItemData(int id, MenuItemDataModel* node);
    int GetId() const { return id; }
    MenuItemDataModel* GetNode() const { return node; }
    bool IsSelected() const { return selected; }

    // Shows the background, then marks the row selected.
    void MarkSelected();
    // Clears the mark and the background.
    void Unselect();
    // Unselect when the id is this row's; true then.
    bool UnselectById(int selectedId);

signals:
    void signal_this_clicked(int pageId, int id, MenuItemDataModel* node);

public slots:
    virtual void slot_this_clicked();
    // The calls of a menu that holds the row without a table: the third argument is not used.
    void SetItemData(int id, MenuItemDataModel* node, int);
    // Marks the row selected when the id is its own.
    void SetSelectedIfId(int selectedId);
    void ClearSelected();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

    void ShowBackground(bool on);

    QGridLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* nameLabel = nullptr;
    Father_Table* ownerTable = nullptr;
    int pageId = 0;
    int id = 0;
    MenuItemDataModel* node = nullptr;
};
