#pragma once

// Kept for compatibility: compiled into the client, created by nothing. The page manager ignores its page
// id 318.

#include <QWidget>

class QGridLayout;
class QLabel;
class ShowItemDataModel;

// A content page of an earlier Generic main window (page 318): the picture of one model with placeholder
// texts for its name and description.
class MainPageDownloadModel : public QWidget {
    Q_OBJECT

public:
    // The owner is kept and not read.
    explicit MainPageDownloadModel(QWidget* owner);

    // Shows the item's cached thumbnail and asks the service for the model's file list, whose reply is not
    // shown; name and description keep their placeholders.
    void SetItem(ShowItemDataModel* item);

public slots:
    void slot_refresh_ctg_list();

private:
    void InitThisUI();

    QGridLayout* outerGrid = nullptr;
    QGridLayout* infoGrid = nullptr;
    QLabel* pictureLabel = nullptr;
    QLabel* nameCaption = nullptr;
    QLabel* name = nullptr;
    QLabel* descriptionCaption = nullptr;
    QLabel* description = nullptr;
    QWidget* separator = nullptr;
    QWidget* owner = nullptr;
};
