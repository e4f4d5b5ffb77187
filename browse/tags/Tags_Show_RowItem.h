#pragma once

#include "Father_Table_Flow_FastReload_Row.h"

#include <QString>

class MyButtonAlphaBack;
class QGridLayout;
class Tags_Show_ViewTable;

// One tag of the Generic tag strip: a small framed button as wide as its text.
class Tags_Show_RowItem : public Father_Table_Flow_FastReload_Row {
    Q_OBJECT
public:
    explicit Tags_Show_RowItem(Tags_Show_ViewTable* table);

    // Width 15 a character plus 10.
    void SetData(int index, const QString& text);
    // Back to the normal look when the index is this row's; true then.
    bool UnmarkTag(int index);
    MyButtonAlphaBack* GetButton() const { return tagButton; }

signals:
    void signal_this_clicked(int index);

public slots:
    void slot_this_clicked();
    void slot_mbtn_album_name_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    QGridLayout* layout = nullptr;
    MyButtonAlphaBack* tagButton = nullptr;
    Tags_Show_ViewTable* ownerTable = nullptr;
    int tagIndex = 0;
};
