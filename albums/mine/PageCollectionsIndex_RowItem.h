#pragma once

#include "AlbumCoverPictures.h"
#include "Father_Table_Flow_FastReload_Row.h"
#include "JsonItemRecord.h"

#include <QMap>
#include <QString>

class C_TextButton;
class Clickable_QLabel;
class My_button;
class PageCollectionsIndex_ViewTable;
class QGridLayout;
class QLabel;

// One album tile of the album index: its title, one cover or up to four cover previews, its tags line (own
// albums only) and its number of models; the tile of album 0 is the "新建相册" picture. Hovering a real
// album offers its deletion.
class PageCollectionsIndex_RowItem : public Father_Table_Flow_FastReload_Row {
    Q_OBJECT
public:
    PageCollectionsIndex_RowItem(PageCollectionsIndex_ViewTable* table, int unused = 0);

    static QString RowsStyleSheet();

    // Fills the tile; the key is not used.
    void SetItemData(int key, JsonItemRecord album);
    // Shows the cover pictures kept on disk and asks the shared picture downloader for the others.
    void LoadCover(QString covers, QString mediaUrl);
    void SetModelCount(int models, int pictures);
    int GetAlbumId() const { return albumId; }
    QString GetAlbumJson() const { return albumJson; }
    QString GetTagsText() const { return tagsText; }
    int GetCoverCount() const { return coverPictures.Count(); }
    // No cover picture of the tile is still on its way (a benchmark asks for it by name).
    Q_INVOKABLE bool IsCoverShown() const { return !coverPictures.IsWaiting(); }

signals:
    void signal_this_clicked(int albumId, QString albumJson);
    void signal_album_delete(int albumId);

public slots:
    void slot_this_clicked();
    void slot_btn_album_delete_clicked();
    void Slot_head_pic_loaded(QString path);
    void slot_ql_tags_clicked();
    void slot_ql_tags_reset(QString tags);

protected:
    void MouseInLook() override;
    void MouseOutLook() override;

private:
    void InitThisUI();
    void ShowCoverFile(int index, const QString& path);

    QGridLayout* tileLayout = nullptr;
    QGridLayout* stackLayout = nullptr;
    QGridLayout* contentLayout = nullptr;
    QWidget* background = nullptr;
    QWidget* frame = nullptr;
    QWidget* clickArea = nullptr;
    My_button* deleteButton = nullptr;
    QLabel* titleLabel = nullptr;
    Clickable_QLabel* newAlbumPicture = nullptr;
    Clickable_QLabel* content = nullptr;
    QMap<int, QLabel*> previews;
    QLabel* coverLabel = nullptr;
    C_TextButton* tagsButton = nullptr;
    QLabel* spareCountLabel = nullptr;
    QLabel* countLabel = nullptr;
    PageCollectionsIndex_ViewTable* ownerTable = nullptr;
    int albumId = 0;
    QString albumJson;
    AlbumCoverPictures coverPictures;
    int creatorId = -1;
    QString tagsText;
};
