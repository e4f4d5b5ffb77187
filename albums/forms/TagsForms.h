/*
 * Declares an album form host whose overridden hooks reload the chooser, refill the editor from
 * the item cache and tell the editor whether the host was opened on it.
 */
#pragma once

#include "AlbumFormHost.h"

class Tags_CreateForm;
class Tags_GatherForm;

// The tags host: 1 the album chooser, 2 the album tags editor.
class TagsForms : public AlbumFormHost {
    Q_OBJECT
public:
    explicit TagsForms(QWidget* parent);

    Tags_GatherForm* GatherForm() const { return gatherForm; }
    Tags_CreateForm* CreateForm() const { return createForm; }

protected:
    void PrepareFirst() override;
    void PrepareSecond() override;
    void SetOpenedOnSecond(bool onSecond) override;

private:
    Tags_GatherForm* gatherForm = nullptr;
    Tags_CreateForm* createForm = nullptr;
};
