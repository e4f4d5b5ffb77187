#pragma once

#include "IF_Tags_Show_List.h"

class QLabel;

// The Interior tag strip: the tags as one plain text.
class IntTags_Show_List : public IF_Tags_Show_List {
    Q_OBJECT
public:
    explicit IntTags_Show_List(QWidget* ownerPage);

    void InitThisUI() override;
    void SetTags(QString tags) override;
    void SetTagCaptionClickable(bool clickable) override;

public slots:
    void slot_cbtn_tag_txt_clicked() override;
};
