#pragma once

#include "rows/BrowseModeSmall_RowItem.h"

#include <QString>

#include <functional>

class MyButtonAlphaBack;
class My_button;
class PageCollectionsObjects_ViewTable;
class QGridLayout;
class QLabel;
class QMenu;

// A tile of the album content page, one of three kinds by its key and item: the upload tile (key 0) with its
// upload menu and the thumbnail help; a queued upload (id -1) with its state strip, which turns into the
// album entry when its upload ends well; an album entry, whose collect button removes it from the album.
class PageCollectionsObjects_RowItem : public BrowseModeSmall_RowItem {
    Q_OBJECT
public:
    PageCollectionsObjects_RowItem(PageCollectionsObjects_ViewTable* table, bool picRequested);

    void SetItemData(int key, ShowItemDataModel item) override;
    QString GetUploadKey() const { return uploadKey; }
    // The upload menu, null before the first click on the upload tile.
    QMenu* GetUploadMenu() const { return uploadMenu; }

signals:
    void signal_remove_collection(int albumEntryId, int modelId);

public slots:
    void slot_btn_add_to_collections_clicked() override;
    void slot_mbtn_file_upload_clicked();
    void slot_file_upload_done(bool done, QString key, QString reply);
    void slot_upload_skp();
    void slot_upload_max();
    void slot_upload_inner_max();
    void slot_upload_ue4();
    void slot_open_tool_for_upload_ue4();
    void slot_open_tool_for_upload_ue4_mat();

private:
    void MakeUploadTile();
    void MakeStatusStrip();
    void ShowStatus(const QString& text, const QString& icon);
    void BuildUploadMenu();
    // Queues the files chosen in a dialog on a worker (queue() returns how many went); then the list shows
    // them from its current page.
    void QueueChosenFiles(std::function<int()> queue);

    PageCollectionsObjects_ViewTable* table = nullptr;
    QGridLayout* statusLayout = nullptr;
    QWidget* statusStrip = nullptr;
    QWidget* statusIcon = nullptr;
    QLabel* statusText = nullptr;
    QMenu* uploadMenu = nullptr;
    QString uploadKey;
    int mapKey = 0;
};
