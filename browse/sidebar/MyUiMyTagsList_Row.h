#pragma once

#include "SideBar_ViewTable_RowItem_Son.h"

// One tag of the my-tags list: its index in the list is the row's id, and it owns the node of its tag.
class MyUiMyTagsList_Row : public SideBar_ViewTable_RowItem_Son {
    Q_OBJECT
public:
    explicit MyUiMyTagsList_Row(QWidget* parent);
    ~MyUiMyTagsList_Row() override;

    // Takes the node; the node of the tag shown before goes.
    void SetTag(int index, MenuItemDataModel* tagNode);

public slots:
    // Reports (row index, tag id, node).
    void slot_this_clicked() override;
};
