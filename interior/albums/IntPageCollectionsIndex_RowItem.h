#pragma once

#include "AlbumCoverPictures.h"
#include "Father_Table_Flow_FastReload_Row.h"
#include "JsonItemRecord.h"

#include <QMap>
#include <QString>

class Clickable_QLabel;
class IntPageCollectionsIndex_NumberDisplay;
class My_button;
class QGridLayout;
class QLabel;
class UiCollectionOpenEditButton_ListMenu;

// One album of the Interior album grids, 195 x 250: its cover (one picture, or a mosaic of four for four
// pictures or more), its name and its models and collections counters; under the pointer an options button
// opens "编辑" and "删除". Album id 0 is the new-album tile: the "+" picture, no counters, no options.
//
// Covers lie in the data folder's "Images/" under the address's path; missing ones are fetched by the
// shared picture downloader, whose finished pictures every tile hears, and decoded on a worker. A cover
// part beginning with "http:" or "https:" (any letter case) is an address of its own, any other part lies
// below the album's "media_url". An address that would lead out of the picture folder shows and fetches
// nothing.
//
// The tile reports clicks, the delete and collect clicks to its grid's owner page, which talks to the
// service. GUI thread.
class IntPageCollectionsIndex_RowItem : public Father_Table_Flow_FastReload_Row {
    Q_OBJECT
public:
    IntPageCollectionsIndex_RowItem(Father_Table_Flow_FastReload* ownerGrid, int unused = 0);

    void SetCoverPicture(const QString& mediaUrl, const QString& cover);
    void SetCounts(int models, int collections);
    void SetCollected(bool collected);

    int GetAlbumId() const { return albumId; }
    QString GetAlbumJson() const { return albumJson; }
    bool IsCollected() const { return collected; }
    // The pictures the cover uses (1: one large cover; 4 or more: the mosaic).
    int GetCoverCount() const { return covers.Count(); }
    IntPageCollectionsIndex_NumberDisplay* CollectionsCounter() const { return collectionsCounter; }
    // Every cover picture the tile asked for is on screen: none still to arrive, none still decoding.
    Q_INVOKABLE bool IsCoverShown() const { return !covers.IsWaiting() && decodingPictures == 0; }
    bool IsWaitingForCovers() const { return covers.IsWaiting(); }
    // Moves the cover pictures still awaited to the head of the picture queue: the tile is in view.
    void CoversFirst() { covers.ToFront(); }

    // The key of cover picture j of an album, as its pending picture is remembered: 64 bits, since
    // album ids above 21,474,836 overflow an int here.
    static qint64 PictureKey(int albumId, int j) { return qint64(j) + qint64(albumId) * 100 + 1; }

signals:
    void signal_this_clicked(int albumId, QString json, bool collected);
    void signal_album_delete(int albumId);
    void signal_ql_collect_clicked(int albumId, bool collected);

public slots:
    virtual void SetItemData(int key, JsonItemRecord item);
    virtual void slot_ql_collect_clicked();
    // The base only stops listening to the broadcast; featured tiles add their reaction.
    virtual void Slot_Action_Msg_Recv(QString action, QString args);
    void slot_this_clicked();
    // The options button shows or hides the options list.
    void slot_btn_album_delete_clicked();
    // Entry 1 ("编辑") does nothing; any other deletes the album, without a question.
    void slot_btn_album_opt_clicked(int entry);
    void Slot_head_pic_loaded(QString localPath);
    void slot_ql_tags_clicked();
    void slot_ql_tags_reset(QString tags);

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void InitThisUI();
    // The option list, built when first asked for.
    UiCollectionOpenEditButton_ListMenu* OptionsList();
    // Shows a picture file of the cover: on the large cover, or at 90 x 90 on mosaic place n (1 to 4).
    void ShowCoverFile(int n, const QString& path);

    QGridLayout* tileGrid = nullptr;
    QGridLayout* contentGrid = nullptr;
    QGridLayout* panelGrid = nullptr;
    QWidget* outerFrame = nullptr;
    QWidget* frame = nullptr;
    QWidget* content = nullptr;
    My_button* optionsButton = nullptr;
    UiCollectionOpenEditButton_ListMenu* optionsList = nullptr; // none until the options button's first click
    QLabel* nameLabel = nullptr;
    Clickable_QLabel* newAlbumPicture = nullptr;
    Clickable_QLabel* albumPanel = nullptr;
    QMap<int, QLabel*> thumbnails;
    QLabel* coverLabel = nullptr;
    IntPageCollectionsIndex_NumberDisplay* modelsCounter = nullptr;
    IntPageCollectionsIndex_NumberDisplay* collectionsCounter = nullptr;
    QWidget* separator = nullptr;
    Father_Table_Flow_FastReload* ownerGrid = nullptr;
    int albumId = 0;
    QString albumJson;
    AlbumCoverPictures covers;
    int decodingPictures = 0; // cover files being read and scaled on a worker
    QString tagsText;
    bool collected = false;
};
