#pragma once

#include <QWidget>

// A panel over the main middle area that carries two album forms on top of each other: the album form host
// (1 gather a model into an album, 2 create an album) and the tags host (1 album chooser, 2 tags editor).
// The main middle area of either edition makes both through IF_WidgetMaker ("MainPageCollectionsSubForms",
// "TagsForms") and opens them from Slot_ShowCollectionsPopForm and Slot_ShowTagsForm.
class IF_AlbumFormHost : public QWidget {
    Q_OBJECT
public:
    explicit IF_AlbumFormHost(QWidget* parent = nullptr) : QWidget(parent) {}

    // 1 or 2 opens that form, prepared afresh, and shows the panel; 0 or less shows the form shown last
    // (page 1 on a new panel).
    virtual void ShowSubPage(int page) = 0;
};
