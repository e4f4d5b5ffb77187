#pragma once

#include "Father_Table_Flow_FastReload.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

// The tag buttons of the hot tag column: "全部标签" first, then the hot tags the album driver fetched after
// sign-in, in the service's order.
class Top_Page_Hot_Tags_ViewTable : public Father_Table_Flow_FastReload {
    Q_OBJECT
public:
    // owner: the Top_Page_Hot_Tags whose slot_my_item_clicked hears the rows.
    explicit Top_Page_Hot_Tags_ViewTable(QWidget* owner);

signals:
    // True while only "全部标签" is listed.
    void signals_no_result(bool none);

public slots:
    // Releases the held button of the tag; 0 does nothing.
    void slot_view_table_item_clicked(int tagId);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    QWidget* owner = nullptr;
    QList<QPair<int, QString>> tags;
    QMutex tagsMutex;
};
