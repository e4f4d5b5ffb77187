#pragma once

#include "Father_Table_Row.h"

#include <QList>
#include <QMutex>
#include <QString>

class MenuItemDataModel;
class My_button_Style_B;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class SideBar_ViewTable;

// A first- or second-level row of the side-bar category menu: a head with the fold arrow and the name, and
// below it the rows of the category's children, made by the table when the row is first opened and then
// only hidden or shown by folding.
class SideBar_ViewTable_RowItem : public Father_Table_Row {
    Q_OBJECT
public:
    // Fills the row; with children it folds, and AddChildRow fills the next level below it.
    void SetItemData(int id, MenuItemDataModel* node, bool withChildren);
    // Makes the row of one child, placed after the rows added before it; returns it.
    QWidget* AddChildRow(MenuItemDataModel* child);
    // The rows of the children made, or still to be made a slice at a time.
    int GetChildCount() const { return childCount; }

    virtual void FoldToggle() = 0;
    virtual void SetHighlight(bool on) = 0;

    int GetId() const { return id; }
    bool IsFolded() const { return folded; }
    bool HasChildren() const { return hasChildren; }

signals:
    void signal_this_clicked(int pageId, int id, MenuItemDataModel* node);

public slots:
    void slot_this_clicked();

protected:
    struct Level {
        int number; // 1 or 2
        int height;
        int labelHeight;
        QString foldPicture;
        int indent; // least width of the head's first column
    };
    SideBar_ViewTable_RowItem(SideBar_ViewTable* table, int pageId, const Level& level);

    // Makes the row of one child, placed in this row's child container.
    virtual QWidget* MakeChildRow(MenuItemDataModel* child) = 0;
    // Has the table make the children's rows, the first time the row opens.
    void MakeChildRowsOnce();

    void MouseInLook() override;
    void MouseOutLook() override;

    QGridLayout* layout = nullptr;
    QGridLayout* headLayout = nullptr;
    QVBoxLayout* childLayout = nullptr;
    QWidget* headWidget = nullptr;
    QLabel* nameLabel = nullptr;
    My_button_Style_B* foldButton = nullptr;
    QWidget* childContainer = nullptr;
    QWidget* childFiller = nullptr;
    SideBar_ViewTable* ownerTable = nullptr;
    int pageId = 0;
    int levelNumber = 1;
    int id = 0;
    QString name;
    MenuItemDataModel* node = nullptr;
    bool folded = true;
    bool hasChildren = true;
    int childCount = 0;
    bool childRowsAsked = false;
    int extraHeight = 0;
    QList<QWidget*> childRows;
    QMutex childRowsMutex;
};
