#pragma once

#include <QString>
#include <QWidget>

class Clickable_QLabel;
class IF_FoldableTagsFilter_ViewTable;
class My_button;
class QGridLayout;
class QLabel;

// The shadowed panel of all tags that "[更多]" opens over its page: a title, "select all" and every tag of
// the bar's source. A tag picked here closes the panel and goes to the bar as if clicked there; "select
// all" sends (0, "") and leaves the panel open. Its tags load on the first opening only.
//
// Variants set the two texts, then build the panel (BuildPanel) and make its table (CreateViewTable).
class IF_FoldableTagsFilter_AllItemsList : public QWidget {
    Q_OBJECT
public:
    explicit IF_FoldableTagsFilter_AllItemsList(QWidget* ownerPage);

    IF_FoldableTagsFilter_ViewTable* GetTable() const { return tagTable; }

signals:
    void signals_clicked_tag_changed(int id, QString name);

public slots:
    void slot_this_closed();
    void Slot_ShowMe(int id, QString name);
    void slot_my_item_clicked(int id, QString name);
    void slot_clear_choose() {}
    void slot_select_all_clicked();

protected:
    virtual void CreateViewTable() = 0;
    void BuildPanel();
    void paintEvent(QPaintEvent* event) override;

    QGridLayout* outerGrid = nullptr;
    QGridLayout* panelGrid = nullptr;
    QWidget* panel = nullptr;
    My_button* closeButton = nullptr;
    QLabel* titleLabel = nullptr;
    Clickable_QLabel* selectAllLink = nullptr;
    IF_FoldableTagsFilter_ViewTable* tagTable = nullptr;
    bool loaded = false;
    QString titleText;
    QString selectAllText;
};
