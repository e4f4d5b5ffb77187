#pragma once

#include "generic/MainMiddleTop.h"

// The title strip of the album top page: the middle area's strip with its right end piece.
class TopPageIndexCollections_Top : public MainMiddleTop {
    Q_OBJECT
public:
    explicit TopPageIndexCollections_Top(QWidget* parent);
};
