#pragma once

#include "rows/BrowseModeSmall_RowItemBase.h"

#include <QString>

class Clickable_QLabel;
class IntBrowseModeSmall_RowItem_PriceShow;
class IntPageCollectionsIndex_NumberDisplay;
class IntPageCollectionsIndex_NumberDisplay_B;
class My_button;
class QGridLayout;
class QLabel;
class UiCollectionOpenEditButton_ListMenu;
class UtilityLoopDownloaderRole;

// The tile of one model in every Interior model grid, 195 x 250: the thumbnail with the price strip, the
// name, "收藏" and "下载" (on page 711, the browse page of the user's downloads, "删除", which removes the
// downloaded file). A click on the card opens the model's detail popup.
//
// On the pages of the user's own models (709 the uploads, 714 the sales albums) a mask tells why a model is
// not on sale yet (incomplete, waiting for review, refused) and "编辑" completes it; on 709 the hover shows an
// opener of the owner's options, "编辑" and "删除".
//
// The thumbnail lies in the data folder's "Images/" under the address's path; a missing one is fetched by the
// shared picture downloader, whose finished pictures every tile hears. An address that would lead out of the
// folder shows no picture and fetches nothing.
//
// GUI thread. The points check and the purchase of the download are synchronous service calls; the owner's
// delete runs on a worker.
class IntBrowseModeSmall_RowItem : public BrowseModeSmall_RowItemBase {
    Q_OBJECT
public:
    IntBrowseModeSmall_RowItem(Father_Table_Flow* ownerTable, int pageId, bool picRequested);

    static QString RowsStyleSheet();

    void ShowThumbnail(QString) override {}
    void InitThisUI() override;
    void ShowDownloadedState() override {}
    void ShowDownloadingState() override {}
    void ShowNotDownloadedState() override {}
    void SetItemData(int key, ShowItemDataModel item) override;
    bool OnItemFinishedLoading(int, bool) override { return true; }
    void SetDownloadButtonIcon() override {}
    void OnAfterDelete() override {}

    int GetPageId() const { return pageId; }
    // Where the thumbnail is looked for; empty for an address that leads out of the picture folder.
    QString GetThumbPath() const { return thumbPath; }
    bool IsCollected() const { return collected; }

signals:
    void signal_remove_load(int modelId);

public slots:
    void slot_this_clicked() override;
    void slot_look_good_clicked() override {}
    void slot_delete_skp_clicked() override {}
    void slot_btn_look_big_pic_clicked() override {}
    void slot_btn_add_to_collections_clicked() override;
    void slot_btn_down_clicked();
    void Slot_collected_succ(int modelId) override;
    void slot_item_clicked() override {}
    void Slot_head_pic_loaded(QString path);
    void slot_remove_loaded_clicked();
    void slot_btn_pop_list_menu_clicked(int id);
    void slot_btn_additional_opt_clicked();
    void slot_ql_mask_uncomplete_clicked();

protected:
    QWidget* DownloadControl() const override;
    // The collect counter ("收藏"), for tiles that give it another meaning.
    IntPageCollectionsIndex_NumberDisplay* CollectButton() const { return collectButton; }
    void timerEvent(QTimerEvent*) override {}
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    // Built on first use.
    IntBrowseModeSmall_RowItem_PriceShow* PriceStrip();
    Clickable_QLabel* MaskLabel();
    void LoadThumbnail(const QString& url);
    void ShowThumbFile(const QString& path, const QString& caller);
    // The review mask and the "编辑" link of the pages of the user's own models.
    void ShowOwnerState();
    // The owner's delete answered: the uploads page again, or a tip that the model stays.
    static void AfterOwnerDelete(bool deleted);

    QGridLayout* outerGrid = nullptr;
    QGridLayout* hitGrid = nullptr;
    QGridLayout* contentGrid = nullptr;
    QWidget* backing = nullptr;
    QWidget* card = nullptr;
    QWidget* hitArea = nullptr;
    QLabel* nameLabel = nullptr;
    Clickable_QLabel* spareLabel = nullptr;
    Clickable_QLabel* contentLabel = nullptr;
    QLabel* thumbLabel = nullptr;
    IntPageCollectionsIndex_NumberDisplay_B* actionButton = nullptr;
    IntPageCollectionsIndex_NumberDisplay* collectButton = nullptr;
    QWidget* separator = nullptr;
    IntBrowseModeSmall_RowItem_PriceShow* priceStrip = nullptr;
    Clickable_QLabel* maskLabel = nullptr;
    My_button* openEditButton = nullptr;
    UiCollectionOpenEditButton_ListMenu* optionsList = nullptr;
    UtilityLoopDownloaderRole* thumbDownloader = nullptr;
    bool collected = false;
    int pageId = 0;
    QString thumbPath;
};
