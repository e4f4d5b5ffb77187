#pragma once

#include "MainPageCollectionsBaseForm.h"

class AlbumFormHost;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTextEdit;

// Form 2 of the album form host: the name and introduction of a new album of the kind the data cache holds
// ("createNewAlbum" / "type"), created on OK.
class MainPageCollections_CreateForm : public MainPageCollectionsBaseForm {
    Q_OBJECT
public:
    explicit MainPageCollections_CreateForm(AlbumFormHost* host);

    // Reads the kind from the data cache, sets the labels for it and clears both fields.
    void ResetForKind();
    void SetOpenedAsCreateForm(bool on) { openedAsCreateForm = on; }
    int GetKind() const { return kind; }

    void Submit() override;
    void Cancel() override;

private:
    void InitThisUI();
    // The length hint beside the name field, or the refusal of a blank name in its place.
    void ShowNameHint(bool refused);

    QGridLayout* contentLayout = nullptr;
    QWidget* content = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* lengthHint = nullptr;
    QLabel* briefLabel = nullptr;
    QTextEdit* briefEdit = nullptr;
    AlbumFormHost* host = nullptr;
    bool openedAsCreateForm = false;
    int kind = 1;
};
