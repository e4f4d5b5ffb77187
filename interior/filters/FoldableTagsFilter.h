#pragma once

#include "IF_FoldableTagsFilter.h"

#include <QString>

class FoldableTagsFilter_BtnMore;
class IF_FoldableTagsFilter_ViewTable;
class QGridLayout;
class QLabel;

// The tag bar: the caption "热门标签:", as many tag links as fit into the width limit and "[更多]" once tags were
// left out. A tag chosen here or in the all-tags panel is sent to the owner page, with its name to the
// chosen-tag title; the current tag chosen again sends nothing.
//
// Variants make the tag table (CreateViewTable) and call InitThisUI from their constructors.
class FoldableTagsFilter : public IF_FoldableTagsFilter {
    Q_OBJECT
public:
    FoldableTagsFilter(int kind, QWidget* ownerPage, int widthLimit);

    void InitThisUI() override;
    void LoadOnce() override;
    void ResetChoice() override;
    int GetCurrentTagId() override { return currentTagId; }

    QString GetCurrentTagName() const { return currentTagName; }
    IF_FoldableTagsFilter_ViewTable* GetTable() const { return tagTable; }
    QString GetCaption() const;

signals:
    void signals_clicked_tag_changed(int id, QString name);
    // (caption, tag name), for the chosen-tag title.
    void sinal_FilterMenuValueChanged(QString caption, QString name);
    // (current tag id, name), for the all-tags panel.
    void sinal_btn_more_clicked(int id, QString name);

public slots:
    void slot_my_item_clicked(int id, QString name);
    void slot_no_result(bool) {}
    void slot_need_expand_display(bool show);
    void slot_clear_choose();
    void slot_btn_more_clicked();

protected:
    virtual void CreateViewTable() = 0;

    QGridLayout* mainGrid = nullptr;
    QLabel* caption = nullptr;
    IF_FoldableTagsFilter_ViewTable* tagTable = nullptr;
    FoldableTagsFilter_BtnMore* moreLink = nullptr;
    QWidget* ownerPage = nullptr;
    bool loaded = false;
    int currentTagId = 0;
    QString currentTagName;
    int kind = 0;
    int widthLimit = 0;
};
