#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

struct AlbumJson;
class LoadFailedNotice;
class MyButtonAlphaBack;
class MyQLineEdit_Switchable;
class PageIndexCollectionsObjects_ViewTable;
class QGridLayout;
class QLabel;
class SelectPagesBar;
class UI_Qrcode_Avatar;
class Ui_LongTxtEditer;

// One public album opened from a grid of public albums: a read-only head (title, the return link to the
// album list, the creator's link to his other albums, the brief with its details popup, the QR code) over the
// album's models as model tiles, paged by the service. Downloads start for the page id the view was made
// with: 300 in the public album index, 90001 in the album top page, whose finish reaches this view through
// its page. A page the service did not give says so, with a retry, in place of the models.
class MainPageIndexCollectionsObjects : public QWidget {
    Q_OBJECT
public:
    // parentPage receives signal_LoadIndexPage; downloadPageId names the page downloads are started for.
    MainPageIndexCollectionsObjects(QWidget* parentPage, int downloadPageId = 300);

    // Back to the first page of the item cache's current album.
    void Reload();
    // Shows the head of the album; JSON that does not parse changes nothing.
    void SetAlbumData(QString albumJson);
    int GetCreatorId() const { return creatorId; }

signals:
    void signal_LoadIndexPage(int creatorId);

public slots:
    void slot_item_clicked(int modelId, QString fileUrl);
    void slot_item_Finishedloading(int modelId, bool ok);
    void slot_no_result(bool none);
    void slot_load_failed(bool failed);
    void Slot_mbtn_return_back_clicked();
    void Slot_mbtn_other_album_clicked();
    void slot_remove_collection(int albumEntryId, int modelId);
    void slot_ql_project_name_changed(QString text);
    void slot_ql_project_introduce_changed(QString text);
    void Slot_SelectBarNeedChange(int page, int pages);

protected:
    void resizeEvent(QResizeEvent* event) override;

    QGridLayout* layout = nullptr;
    QGridLayout* headLayout = nullptr;
    QWidget* titleHost = nullptr;
    MyQLineEdit_Switchable* titleEdit = nullptr;
    QLabel* slashLabel = nullptr;
    MyButtonAlphaBack* returnButton = nullptr;
    MyButtonAlphaBack* creatorButton = nullptr;
    QWidget* separator = nullptr;
    Ui_LongTxtEditer* briefEdit = nullptr;
    UI_Qrcode_Avatar* qrAvatar = nullptr;
    QLabel* qrLabel = nullptr;
    PageIndexCollectionsObjects_ViewTable* table = nullptr;
    QLabel* noResultLabel = nullptr;
    LoadFailedNotice* loadFailedNotice = nullptr;
    SelectPagesBar* pageBar = nullptr;
    QWidget* parentPage = nullptr;
    int creatorId = 0;

private:
    void InitThisUI();
    void ModifyAlbum(QMap<QString, QString> fields);
    void SetTitleBrief(const AlbumJson& album);

    int downloadPageId = 300;
};
