#pragma once

#include "Father_Table_Row.h"

#include <QList>
#include <QMutex>
#include <QString>

class IntSideBar_ViewTable;
class MenuItemDataModel;
class My_button_Style_B;
class QGridLayout;
class QLabel;
class QVBoxLayout;

// A foldable row of the Interior category tree (level 1 or 2): a head with the fold arrow, the name and the
// remark, and below it the rows of the entry's children, made by the list when the row is first opened and
// then only shown or hidden by folding.
// Opening a branch chooses it; closing it keeps the choice. The row keeps its entry's id and texts, never the
// entry: a click asks the list for the entry of that id.
class IntSideBar_ViewTable_RowItem : public Father_Table_Row {
    Q_OBJECT
public:
    // Fills the row from the entry; AddChildRow fills the next level below it.
    void SetItemData(int id, MenuItemDataModel* entry, bool withChildren);
    // Makes the row of one child, placed after the rows added before it; returns it.
    QWidget* AddChildRow(MenuItemDataModel* child);

    virtual void ToggleFold() = 0;
    virtual void SetHighlighted(bool on) = 0;

    int GetId() const { return entryId; }
    QString GetName() const { return name; }
    bool IsFolded() const { return folded; }
    bool IsFoldable() const { return foldable; }
    bool IsHighlighted() const { return highlighted; }
    int GetStoredHeight() const { return storedHeight; }
    void SetStoredHeight(int height) { storedHeight = height; }
    // The rows of the next level made so far, in tree order.
    QList<QWidget*> GetChildRows();
    // The rows of the children made, or still to be made a slice at a time.
    int GetChildCount() const { return childCount; }

signals:
    void signal_this_clicked(int pageId, int id, MenuItemDataModel* entry);

public slots:
    void slot_this_clicked();

protected:
    struct Level {
        int number;      // 1 or 2
        int height;      // of the row and its head
        int labelHeight; // of the name
        const char* nameStyle;
    };
    IntSideBar_ViewTable_RowItem(int pageId, IntSideBar_ViewTable* list, const Level& level);

    // Makes the row of one child; it goes into this row's child container.
    virtual QWidget* MakeChildRow(MenuItemDataModel* child) = 0;
    // Has the list make the children's rows, the first time the row opens.
    void MakeChildRowsOnce();

    QGridLayout* layout = nullptr;
    QGridLayout* headLayout = nullptr;
    QVBoxLayout* childLayout = nullptr;
    QWidget* headWidget = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* remarkLabel = nullptr;
    My_button_Style_B* foldButton = nullptr;
    QWidget* childContainer = nullptr;
    QWidget* endFiller = nullptr;
    IntSideBar_ViewTable* ownerList = nullptr;
    int pageId = 0;
    int levelNumber = 1;
    int entryId = 0;
    QString name;
    bool folded = true;
    bool foldable = true;
    bool highlighted = false;
    int childCount = 0;
    bool childRowsAsked = false;
    // The height the level-2 rows last gave this row.
    int storedHeight = 0;
    QList<QWidget*> childRows;
    QMutex childRowsMutex;
};
