#pragma once

#include "Father_Table_Flow_FastReload_Row.h"

#include <QString>

// One tag of a tag table; a click on it sends the tag.
class IF_FoldableTagsFilter_RowItem : public Father_Table_Flow_FastReload_Row {
    Q_OBJECT
public:
    IF_FoldableTagsFilter_RowItem(Father_Table_Flow_FastReload* table, int) : Father_Table_Flow_FastReload_Row(table) {}

    virtual void InitThisUI() = 0;
    virtual void SetItemData(int id, const QString& name) = 0;
    // Whether the row took the selection of that tag.
    virtual bool SelectIfId(int id) = 0;
    virtual void SetFirstInRow(bool first) = 0;

signals:
    void signal_this_clicked(int id, QString name);

public slots:
    virtual void slot_this_clicked() = 0;
};
