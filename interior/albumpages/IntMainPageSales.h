#pragma once

#include "IntMainPageKindAlbums.h"

// Page 714, "我的销售集": the user's sales albums (kind 2) and, opened from them, one sales album with its
// models by review state, uploads going in as sales models. After an album was created it reloads its
// index only when the stored kind reads 2.
class IntMainPageSales : public IntMainPageKindAlbums {
    Q_OBJECT
public:
    explicit IntMainPageSales(QWidget* parent);

public slots:
    void Slot_ReFresh() override;

protected:
    void CreateIndexView() override;
    void CreateObjectsView() override;
};
