#pragma once

#include "IF_Tags_Show_List.h"

class Tags_Show_ViewTable;

// The Generic tag strip: every tag its own small button.
class Tags_Show_List : public IF_Tags_Show_List {
    Q_OBJECT
public:
    explicit Tags_Show_List(QWidget* ownerPage);

    void InitThisUI() override;
    void SetTags(QString tags) override;
    void SetTagCaptionClickable(bool clickable) override;
    Tags_Show_ViewTable* GetTable() const;

public slots:
    void slot_cbtn_tag_txt_clicked() override;
};
