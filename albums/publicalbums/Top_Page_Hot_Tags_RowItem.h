#pragma once

#include "Father_Table_Flow_FastReload_Row.h"

#include <QString>

class MyButtonAlphaBack;
class QGridLayout;

// One tag of the hot tag column: a button, held highlighted while its tag is the chosen one, over a 6-pixel
// strip that reports the tag without holding the button.
class Top_Page_Hot_Tags_RowItem : public Father_Table_Flow_FastReload_Row {
    Q_OBJECT
public:
    explicit Top_Page_Hot_Tags_RowItem(Father_Table_Flow_FastReload* table);

    // Tag 0 ("全部标签") is wider, in blue, and never held.
    void SetTag(int tagId, const QString& name);
    int GetTagId() const { return tagId; }
    // Releases the held button when the row stands for the tag; true then.
    bool ReleaseIfTag(int tagId);

signals:
    void signal_this_clicked(int tagId);

public slots:
    void slot_this_clicked();
    void slot_mbtn_album_name_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    MyButtonAlphaBack* button = nullptr;
    QWidget* ownerTable = nullptr;
    int tagId = 0;
};
