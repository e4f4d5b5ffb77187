#pragma once

#include <QString>
#include <QWidget>

class LoadFailedNotice;
class My_Label_Tabs;
class My_button;
class PageCollectionsIndex_ViewTable;
class QGridLayout;
class QLabel;
class SelectPagesBar;

// Sub-page 31601 of the my-albums page: the user's own albums as tiles with a page bar. A tile opens its
// album, the "新建相册" tile the create form; a hovered tile can be deleted.
class MainPageCollectionsIndex : public QWidget {
    Q_OBJECT
public:
    explicit MainPageCollectionsIndex(QWidget* parent);

    // The table from page 1.
    void Reload();
    PageCollectionsIndex_ViewTable* Table() const { return albumTable; }

signals:
    void signal_LoadListPage(QString albumJson);

public slots:
    void slot_my_item_clicked(int albumId, QString albumJson);
    void slot_no_result(bool none);
    void slot_load_failed(bool failed);
    void slot_album_delete(int albumId);
    void Slot_SelectBarNeedChange(int page, int pageCount);
    void Slot_mbtn_goto_toplist_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* mainLayout = nullptr;
    QGridLayout* headerLayout = nullptr;
    QWidget* header = nullptr;
    My_Label_Tabs* tabLabel = nullptr;
    My_button* allAlbumsButton = nullptr;
    PageCollectionsIndex_ViewTable* albumTable = nullptr;
    QLabel* hintLabel = nullptr;
    LoadFailedNotice* loadFailedNotice = nullptr;
    SelectPagesBar* pageBar = nullptr;
    QWidget* owner = nullptr;
};
