#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class Clickable_QLabel;
class IntPageIndexCollectionsObjects_ViewTable;
class IntSelectPagesBar;
class IntTags_Show_List;
class MyHttpPicQlabel;
class MyQLineEdit_Switchable;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class Ui_LongTxtEditer;

// One album of the Interior edition (the album hosts' sub-page 31602): a head with the album's title,
// creator, date, tags and introduction, the buttons that fit the viewer (collect it, or edit it and upload
// models into it), and a grid of the album's models with a page bar. The host calls SetEditable once, and
// SetAlbumHead, SetCollected and Reload for each album it opens; the album of every request is the item
// cache's current one.
//
// Collecting, editing and removing models go to the service on a worker thread, under the loading mask;
// the outcome comes back as a tip. A refused title or introduction shows the text it had before.
// Subclasses make the grid (CreateViewTable) and call InitThisUI at the end of their constructors.
class IF_IntMainPageIndexCollectionsObjects : public QWidget {
    Q_OBJECT
public:
    explicit IF_IntMainPageIndexCollectionsObjects(QWidget* parent);

    // The album as the album lists deliver it (JSON text); text that does not parse changes nothing.
    void SetAlbumHead(QString json);
    // "取消收藏" (88 px) for a collected album, else "收藏" (64 px).
    void SetCollected(bool collected);
    // Sends the fields of the current album; on success the head shows the reply's title and introduction,
    // on a refusal the ones it had.
    void ModifyAlbum(QMap<QString, QString> fields);
    void ApplyTitleAndBrief(QString reply);
    // The album kind the upload button uploads as (1 collection, 2 sales, 3 enterprise), set by the host.
    // 0, the start: the kind the album list was last asked for.
    void SetUploadKind(int kind) { uploadKind = kind; }

    IntPageIndexCollectionsObjects_ViewTable* GetViewTable() const { return viewTable; }
    int GetAlbumId() const { return albumId; }
    int GetCreatorId() const { return creatorId; }
    bool IsCollected() const { return collected; }

    virtual void Reload();
    // Title, introduction and tags editable, the upload button shown and the collect button hidden (mine),
    // or the reverse.
    virtual void SetEditable(bool mine);

signals:
    void signal_LoadIndexPage(int creatorId);

public slots:
    void slot_item_clicked(int modelId, QString fileUrl);
    void slot_item_Finishedloading(int modelId, bool ok);
    void slot_no_result(bool none);
    void Slot_mbtn_return_back_clicked();
    void Slot_mbtn_other_album_clicked();
    void Slot_mbtn_collect_clicked();
    void slot_remove_collection(int albumEntryId, int modelId);
    void slot_upload_skp();
    void slot_ql_project_name_changed(QString text);
    void slot_ql_project_introduce_changed(QString text);
    void Slot_SelectBarNeedChange(int page, int pageCount);
    void slot_ql_tags_clicked();
    void slot_ql_tags_reset(QString tags);

protected:
    virtual IntPageIndexCollectionsObjects_ViewTable* CreateViewTable() = 0;
    // Tells the user that the service refused to take a model out of the album (a right it enforces).
    virtual void ShowRemovalRefused();

    void InitThisUI();
    void resizeEvent(QResizeEvent* event) override;

    QGridLayout* mainGrid = nullptr;
    QHBoxLayout* headRow = nullptr;
    QHBoxLayout* creatorRow = nullptr;
    QHBoxLayout* introRow = nullptr;
    MyQLineEdit_Switchable* titleEditor = nullptr;
    Clickable_QLabel* featuredButton = nullptr;
    QLabel* creatorName = nullptr;
    MyHttpPicQlabel* creatorAvatar = nullptr;
    QWidget* clockIcon = nullptr;
    QLabel* dateLabel = nullptr;
    Clickable_QLabel* collectButton = nullptr;
    Clickable_QLabel* backButton = nullptr;
    Clickable_QLabel* uploadButton = nullptr;
    Ui_LongTxtEditer* introEditor = nullptr;
    IntPageIndexCollectionsObjects_ViewTable* viewTable = nullptr;
    QLabel* noResultPicture = nullptr;
    IntSelectPagesBar* pager = nullptr;
    IntTags_Show_List* tagsList = nullptr;
    QWidget* parentWidget = nullptr;
    int creatorId = 0;
    int albumId = 0;
    QString tagsText;
    bool collected = false;

private:
    // The title and introduction the service last confirmed, shown again after a refused change.
    QString shownTitle;
    QString shownBrief;
    int uploadKind = 0;
};
