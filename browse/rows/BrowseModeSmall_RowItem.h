#pragma once

#include "BrowseModeSmall_RowItemBase.h"

class IF_BrowseModeSmall_ViewTable;
class My_QLabel;
class My_button;
class QGridLayout;
class QLabel;

// The Generic model tile, 190 x 220: the thumbnail over a name bar with the web-link button. The download
// flow asks the service whether the user may have the file (refusal, too few points, a price to confirm,
// the purchase) before the tile asks for it; a downloaded tile reveals the file, deletes it or is dragged
// out as a copy named after the model. Its button bar and downloaded badge stay hidden.
class BrowseModeSmall_RowItem : public BrowseModeSmall_RowItemBase {
    Q_OBJECT
public:
    BrowseModeSmall_RowItem(IF_BrowseModeSmall_ViewTable* table, int kind, bool picRequested);
    ~BrowseModeSmall_RowItem() override;

    void ShowThumbnail(QString path) override;
    void InitThisUI() override;
    void ShowDownloadedState() override;
    void ShowDownloadingState() override;
    void ShowNotDownloadedState() override;
    void SetItemData(int key, ShowItemDataModel item) override;
    bool OnItemFinishedLoading(int modelId, bool ok) override;
    void SetDownloadButtonIcon() override;
    void OnAfterDelete() override {}

    static QString RowsStyleSheet();

    // The tool tip of the download button: what a click on it would do now.
    QString GetDownloadToolTip() const;

public slots:
    void slot_this_clicked() override;
    void slot_look_good_clicked() override;
    void slot_delete_skp_clicked() override;
    void slot_btn_look_big_pic_clicked() override;
    void slot_btn_add_to_collections_clicked() override;
    void Slot_collected_succ(int modelId) override;
    void slot_item_clicked() override;
    // The picture loader stored a thumbnail: the tile's own shows at once, without waiting for the poll.
    void Slot_thumb_loaded(QString path);

protected:
    QWidget* DownloadControl() const override;
    void timerEvent(QTimerEvent* event) override;
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void StopThumbPoll();
    // A download the tile did not ask for (another page, or the tile this one replaces) ends without telling
    // it: the tile looks every second until the download is over, then shows how it ended.
    void FollowDownload();
    void StopFollowingDownload();
    // Asks for the thumbnail (unless the list does), then waits for the loader to announce it, with the
    // poll as the fallback for a file that appears without an announcement.
    void WaitForThumbnail();
    void EndThumbWait();
    void ListenForThumbnail(bool on);

    QGridLayout* mainLayout = nullptr;
    QGridLayout* nameBarLayout = nullptr;
    QGridLayout* buttonBarLayout = nullptr;
    My_QLabel* thumbLabel = nullptr;
    QWidget* buttonBar = nullptr;
    My_button* downloadButton = nullptr;
    My_button* webLinkButton = nullptr;
    My_button* deleteButton = nullptr;
    QWidget* nameBar = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* downloadedBadge = nullptr;
    My_button* collectButton = nullptr;
    My_button* bigPictureButton = nullptr;
    int followTimerId = 0;      // the look at a running download the tile did not ask for
    QString thumbDecoding;      // the file a worker decodes for the tile
    bool thumbAsked = false;    // the tile has waited for its thumbnail since its item was set
    QObject* thumbNotifier = nullptr; // the loader heard while the thumbnail is awaited
};
