#pragma once

#include "IF_IntMainPageCollections.h"

// Page 715, "企业收藏集", built only for an enterprise member or owner: the albums of the user's enterprise
// (kind 3) and, opened from them, one enterprise album with the owner's rights kept to the owner. It
// reloads its index when the user navigates to it, and after an album was created only when the stored
// kind is exactly "3"; a web popup that changed an album's models reloads the open album when it names this
// page.
class IntMainPageBizCollections : public IF_IntMainPageCollections {
    Q_OBJECT
public:
    explicit IntMainPageBizCollections(QWidget* parent);

public slots:
    void Slot_ReFresh() override;
    void Slot_ReFresh(int pageId);
    void Slot_ReFresh_ObjectsListPage(int pageId) override;

protected:
    void CreateIndexView() override;
    void CreateObjectsView() override;
};
