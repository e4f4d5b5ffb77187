#pragma once

#include "IF_MainPageCollections.h"

class IF_MainPageCollectionsObjects;
class MainPageCollectionsIndex;
class MainPageCollectionsNoAlbum;
class QGridLayout;

// Page 316, the user's own albums: the album index (31601), one album's models (31602) and the models in
// no album or downloaded here (31603, 31604), one shown at a time in one place.
class MainPageCollections : public IF_MainPageCollections {
    Q_OBJECT
public:
    explicit MainPageCollections(QWidget* parent);

    void ShowIndexPage() override;
    int GetCurrentSubPage() const { return currentSubPage; }
    MainPageCollectionsIndex* IndexPage() const { return indexPage; }
    IF_MainPageCollectionsObjects* ContentPage() const { return contentPage; }
    MainPageCollectionsNoAlbum* NoAlbumPage() const { return noAlbumPage; }

public slots:
    void SwitchPage(int subPage) override;
    void Slot_LoadIndexPage();
    // The album to show: hands its JSON to the content page and shows that.
    void Slot_LoadListPage(QString albumJson);
    void slot_item_Finishedloading(int modelId, bool ok) override;

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    MainPageCollectionsIndex* indexPage = nullptr;
    IF_MainPageCollectionsObjects* contentPage = nullptr;
    MainPageCollectionsNoAlbum* noAlbumPage = nullptr;
    QWidget* owner = nullptr;
    int currentSubPage = 31602;
};
