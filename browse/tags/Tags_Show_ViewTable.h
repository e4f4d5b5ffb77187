#pragma once

#include "Father_Table_Flow_FastReload.h"

#include <QStringList>

class IF_Tags_Show_List;

// The tag buttons of the Generic tag strip, in a flow. The buttons only show the tags.
class Tags_Show_ViewTable : public Father_Table_Flow_FastReload {
    Q_OBJECT
public:
    explicit Tags_Show_ViewTable(IF_Tags_Show_List* ownerList);

    // The text split at "," with empty parts kept; an empty text gives no tag at all.
    void SetTags(const QString& text);

signals:
    void signals_no_result(bool empty);

public slots:
    void slot_view_table_item_clicked(int index);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    IF_Tags_Show_List* ownerList = nullptr;
    QStringList tags;
};
