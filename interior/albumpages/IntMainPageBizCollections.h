#pragma once

#include "IntMainPageKindAlbums.h"

// Page 715, "企业收藏集", built only for an enterprise member or owner: the albums of the user's enterprise
// (kind 3) and, opened from them, one enterprise album with the owner's rights kept to the owner. After an
// album was created it reloads its index only when the stored kind is exactly "3".
class IntMainPageBizCollections : public IntMainPageKindAlbums {
    Q_OBJECT
public:
    explicit IntMainPageBizCollections(QWidget* parent);

public slots:
    void Slot_ReFresh() override;

protected:
    void CreateIndexView() override;
    void CreateObjectsView() override;
};
