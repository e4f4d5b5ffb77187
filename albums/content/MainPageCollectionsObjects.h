#pragma once

#include "IF_MainPageCollectionsObjects.h"

#include <QMap>
#include <QString>

class LoadFailedNotice;
class MyButtonAlphaBack;
class MyQLineEdit_Switchable;
class PageCollectionsObjects_ViewTable;
class QGridLayout;
class QLabel;
class SelectPagesBar;
class Tags_Show_List;
class UI_Qrcode_Avatar;
class Ui_LongTxtEditer;

// One of the user's own albums (sub-page 31602 of the my-albums page): an editable head (title, brief, the
// creator's name leading back to the album list, the QR code, the tags) over the album's tiles, with the
// upload tile and the queued uploads in front on page 1.
class MainPageCollectionsObjects : public IF_MainPageCollectionsObjects {
    Q_OBJECT
public:
    // host: the my-albums page; its Slot_LoadIndexPage() is the way back.
    explicit MainPageCollectionsObjects(QWidget* host);

    void SetAlbumData(QString albumJson) override;
    void Reload() override;
    // Sends the fields for the album shown off the GUI thread and shows the title and brief the service
    // answers; a new title also has the mini column's list asked again, once the service has it.
    void ModifyAlbum(QMap<QString, QString> fields);
    int GetAlbumId() const { return albumId; }
    QString GetTagsText() const { return tagsText; }
    PageCollectionsObjects_ViewTable* GetList() const { return list; }

public slots:
    void slot_item_clicked(int modelId, QString fileUrl);
    void slot_item_Finishedloading(int modelId, bool ok) override;
    void slot_no_result(bool none);
    void slot_load_failed(bool failed);
    void slot_remove_collection(int albumEntryId, int modelId);
    void slot_ql_project_name_changed(QString text);
    void slot_ql_project_introduce_changed(QString text);
    void Slot_SelectBarNeedChange(int page, int pages);
    void slot_ql_tags_clicked();
    void slot_ql_tags_reset(QString tags);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* mainLayout = nullptr;
    QGridLayout* headLayout = nullptr;
    QWidget* titleHolder = nullptr;
    MyQLineEdit_Switchable* titleEditor = nullptr;
    QLabel* separatorLabel = nullptr;
    MyButtonAlphaBack* backButton = nullptr;
    QWidget* line = nullptr;
    Ui_LongTxtEditer* briefEditor = nullptr;
    UI_Qrcode_Avatar* qrCode = nullptr;
    QLabel* qrCaption = nullptr;
    PageCollectionsObjects_ViewTable* list = nullptr;
    QLabel* noResultPicture = nullptr;
    LoadFailedNotice* loadFailedNotice = nullptr;
    SelectPagesBar* pageBar = nullptr;
    Tags_Show_List* tagsStrip = nullptr;
    QWidget* host = nullptr;
    int albumId = 0;
    QString tagsText;
};
