#pragma once

#include "MainPageCollectionsBaseForm.h"

class AlbumFormHost;
class C_TextButton_A;
class MainPageCollections_GatherForm_ViewTable;
class QGridLayout;
class QLabel;

// Form 1 of the album form host: the user's collection albums, to put the model the item cache holds for
// collecting into the chosen one. The "新建相册" entry and link switch the host to the create form.
class MainPageCollections_GatherForm : public MainPageCollectionsBaseForm {
    Q_OBJECT
public:
    // The texts that tell this chooser from the tags host's copy of it.
    struct ChooserTexts {
        QString heading;
        int headingWidth = 0;
        QString newEntry;    // entry 0 of the list and the link beside the hint
        QString placeholder; // a row's caption before it is filled
        QString logName;     // the class named in the debug line of a choice
    };

    explicit MainPageCollections_GatherForm(AlbumFormHost* host);

    // The album table reloads on its worker thread and no album is chosen.
    void Reload();
    int GetChosenAlbumId() const { return chosenAlbumId; }
    const ChooserTexts& Texts() const { return texts; }

    void Submit() override;
    void Cancel() override;

public slots:
    void slot_my_item_clicked(int id);
    void slot_goto_create_album_page();
    void slot_no_result(bool none);

protected:
    MainPageCollections_GatherForm(AlbumFormHost* host, const ChooserTexts& texts);

private:
    void InitThisUI();

    QGridLayout* contentLayout = nullptr;
    QGridLayout* hintLayout = nullptr;
    QWidget* content = nullptr;
    MainPageCollections_GatherForm_ViewTable* albumTable = nullptr;
    QLabel* titleLabel = nullptr;
    QWidget* hintRow = nullptr;
    QLabel* hintLabel = nullptr;
    C_TextButton_A* newAlbumLink = nullptr;
    AlbumFormHost* host = nullptr;
    int chosenAlbumId = 0;
    ChooserTexts texts;
};
