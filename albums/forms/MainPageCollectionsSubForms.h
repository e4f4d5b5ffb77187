#pragma once

#include "AlbumFormHost.h"

class MainPageCollections_CreateForm;
class MainPageCollections_GatherForm;

// The album form host: 1 the gather form (put a model into one of my albums), 2 the create form.
class MainPageCollectionsSubForms : public AlbumFormHost {
    Q_OBJECT
public:
    explicit MainPageCollectionsSubForms(QWidget* parent);

    MainPageCollections_GatherForm* GatherForm() const { return gatherForm; }
    MainPageCollections_CreateForm* CreateForm() const { return createForm; }

protected:
    void PrepareFirst() override;
    void PrepareSecond() override;
    void SetOpenedOnSecond(bool onSecond) override;

private:
    MainPageCollections_GatherForm* gatherForm = nullptr;
    MainPageCollections_CreateForm* createForm = nullptr;
};
