#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include "Father_Table_Row.h"

class HJ_QLabel;
class MenuItemDataModel;
class QGridLayout;
class QLabel;
class SortBarInnerPage_ViewTable;

// One entry of the sort side bar: its name, an arrow when it has children, a thin line below; blue under
// the mouse.
class SortBarInnerPage_RowItem : public Father_Table_Row {
    Q_OBJECT

public:
    SortBarInnerPage_RowItem(int pageId, SortBarInnerPage_ViewTable* owner);

    void SetItem(int position, MenuItemDataModel* entry);

signals:
    void signal_this_clicked(int pageId, int position, MenuItemDataModel* entry);

public slots:
    void slot_this_clicked();

protected:
    // Neither emits mouseIn() or mouseOut().
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void InitThisUI();

    QGridLayout* outerGrid = nullptr;
    QGridLayout* nameGrid = nullptr;
    QGridLayout* lineGrid = nullptr;
    HJ_QLabel* nameLabel = nullptr;
    QWidget* arrow = nullptr;
    QLabel* bottomLine = nullptr;
    SortBarInnerPage_ViewTable* ownerList = nullptr;
    int pageId = 0;
    int position = 0;
    MenuItemDataModel* entry = nullptr;
};
