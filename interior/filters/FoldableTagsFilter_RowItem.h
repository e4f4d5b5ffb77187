#pragma once

#include "IF_FoldableTagsFilter_RowItem.h"

class Clickable_QLabel;
class QGridLayout;

// A tag link of a tag bar or panel, 13 px high: a thin bar before the name (none before the first of a row),
// the name lighter under the pointer. Tag links have no selected look.
class FoldableTagsFilter_RowItem : public IF_FoldableTagsFilter_RowItem {
    Q_OBJECT
public:
    FoldableTagsFilter_RowItem(Father_Table_Flow_FastReload* table, int flag);

    void InitThisUI() override;
    void SetItemData(int id, const QString& name) override;
    bool SelectIfId(int) override { return false; }
    void SetFirstInRow(bool first) override;

    int GetTagId() const { return tagId; }
    QString GetName() const;

public slots:
    void slot_this_clicked() override {}
    void slot_mbtn_album_name_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    QGridLayout* grid = nullptr;
    Clickable_QLabel* nameLink = nullptr;
    Father_Table_Flow_FastReload* ownerTable = nullptr;
    int tagId = 0;
    QWidget* separator = nullptr;
};
