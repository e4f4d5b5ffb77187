#pragma once

#include "MainPageIndexCollectionsObjects.h"

// The public album view inside the album top page: no creator link and no "/", and its downloads are
// started for the top page (90001), whose finish the page hands back to this view.
class TopPageIndexCollectionsObjects : public MainPageIndexCollectionsObjects {
    Q_OBJECT
public:
    explicit TopPageIndexCollectionsObjects(QWidget* parentPage);
};
