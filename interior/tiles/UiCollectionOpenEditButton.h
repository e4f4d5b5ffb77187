#pragma once

#include "My_button.h"

class UiCollectionOpenEditButton_ListMenu;

// A picture button that carries the options list of an editable tile ("编辑", "删除") and opens it 18 px below
// its own top-left corner. Kept for completeness; the tiles build their own opener.
class UiCollectionOpenEditButton : public My_button {
    Q_OBJECT
public:
    UiCollectionOpenEditButton(int stateCount, QWidget* parent);

    UiCollectionOpenEditButton_ListMenu* GetList() const { return list; }

signals:
    void signal_choose_new(int id);

public slots:
    void slot_clicked_btn_drop_down();

private:
    UiCollectionOpenEditButton_ListMenu* list = nullptr;
};
