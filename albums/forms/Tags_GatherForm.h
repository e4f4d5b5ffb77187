#pragma once

#include "MainPageCollections_GatherForm.h"

// Form 1 of the tags host: the album chooser of the album form host with its own texts ("更改标签：",
// "新建标签"). It collects the model the item cache holds, as that chooser does; every opener of the tags
// host asks for form 2, so it shows only when a caller asks for form 1.
class Tags_GatherForm : public MainPageCollections_GatherForm {
    Q_OBJECT
public:
    explicit Tags_GatherForm(AlbumFormHost* host);
};
