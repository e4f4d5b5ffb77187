#pragma once

#include "rows/BrowseModeSmall_RowItem.h"

class My_button;

// A tile of the user's models in no album: its model can be deleted from the service or collected into an
// album; downloading waits until it is in one.
class PageCollectionsNoAlbum_RowItem : public BrowseModeSmall_RowItem {
    Q_OBJECT
public:
    PageCollectionsNoAlbum_RowItem(IF_BrowseModeSmall_ViewTable* table, bool picRequested);

signals:
    void signal_collected_succ(QWidget* row);

public slots:
    // This tile's model was collected: the tile leaves the list.
    void Slot_collected_succ(int modelId) override;
    void slot_item_clicked() override;
    void slot_btn_delete_server_file_clicked();

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    My_button* deleteServerButton = nullptr;
};
