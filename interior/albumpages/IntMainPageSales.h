#pragma once

#include "IF_IntMainPageCollections.h"

// Page 714, "我的销售集": the user's sales albums (kind 2) and, opened from them, one sales album with its
// models by review state, editable, uploads going in as sales models. It reloads its index when the user
// navigates to it, and after an album was created only when the stored kind reads 2; a web popup that
// changed an album's models (an upload) reloads the open album when it names this page.
class IntMainPageSales : public IF_IntMainPageCollections {
    Q_OBJECT
public:
    explicit IntMainPageSales(QWidget* parent);

public slots:
    void Slot_ReFresh() override;
    void Slot_ReFresh(int pageId);
    void Slot_ReFresh_ObjectsListPage(int pageId) override;

protected:
    void CreateIndexView() override;
    void CreateObjectsView() override;
};
