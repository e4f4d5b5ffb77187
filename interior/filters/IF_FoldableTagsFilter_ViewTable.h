#pragma once

#include "Father_Table_Flow_FastReload.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

class IF_FoldableTagsFilter_RowItem;

// The tag links of a tag bar or of its all-tags panel. A load fills the tag list on a worker (FillTagList,
// the variant's source) and rebuilds the links on the GUI thread; each link's click goes to the owner's
// slot_my_item_clicked(int,QString).
//
// The bar's tables fold: tags stay in order while their widths add up to less than the width limit, at
// 12 px a GBK byte pair plus 20 px a tag; from the first that reaches it on, they are left out and
// signals_need_expand_display(true) asks for "[更多]". It is never sent with false.
class IF_FoldableTagsFilter_ViewTable : public Father_Table_Flow_FastReload {
    Q_OBJECT
public:
    using Tag = QPair<int, QString>;

    IF_FoldableTagsFilter_ViewTable(QWidget* owner, int kind);

    void SetWidthLimit(int limit) { widthLimit = limit; }
    int GetWidthLimit() const { return widthLimit; }
    // A copy of the tags of the last load.
    QList<Tag> GetTagList();

    // The pixels a tag takes in the fold rule.
    static int TagWidth(const QString& name);

signals:
    // Never sent by the tag tables.
    void signals_no_result(bool none);
    void signals_need_expand_display(bool show);

public slots:
    // Offers the selection to the links in order until one takes it; 0 does nothing.
    void slot_view_table_item_clicked(int id);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;
    // On the worker: the tags to show, in order.
    virtual void FillTagList() = 0;
    virtual IF_FoldableTagsFilter_RowItem* CreateRowItem() = 0;

    // Helpers of FillTagList: the source cut by the fold rule (with the signal), or the whole source.
    void TakeFolded(const QList<Tag>& source);
    void TakeAll(const QList<Tag>& source);

    QWidget* owner = nullptr;
    QList<Tag> tagList;
    QMutex listMutex;
    int widthLimit = 0;
    int kind = 0;
};
