#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include "FatherTable_H_FastReload_Row.h"

#include <QString>

class HorizontalBar_ViewTable;
class MenuItemDataModel;
class QGridLayout;
class QLabel;

// One text entry of the horizontal category bar, highlighted under the mouse and while it is the selected
// one; a click reports the page, the category id and the category entry.
class HorizontalBar_ViewTable_RowItem : public FatherTable_H_FastReload_Row {
    Q_OBJECT

public:
    HorizontalBar_ViewTable_RowItem(int pageId, HorizontalBar_ViewTable* owner);

    // The text is "全部" for a level-2 entry and the entry's name otherwise. The third argument is not used.
    void SetItem(int id, MenuItemDataModel* entry, int flag);
    QString GetText() const { return text; }

signals:
    void signal_this_clicked(int pageId, int categoryId, MenuItemDataModel* entry);

public slots:
    void slot_this_clicked();

protected:
    // While selected the row keeps its look; neither emits mouseIn() or mouseOut().
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void InitThisUI();

    QGridLayout* outerGrid = nullptr;
    QGridLayout* innerGrid = nullptr;
    QWidget* box = nullptr;
    QLabel* textLabel = nullptr;
    QWidget* splitPicture = nullptr;
    HorizontalBar_ViewTable* ownerList = nullptr;
    int pageId = 0;
    int categoryId = 0;
    QString text;
    MenuItemDataModel* entry = nullptr;
};
