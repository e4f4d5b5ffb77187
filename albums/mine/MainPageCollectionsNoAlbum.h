#pragma once

#include "list/IF_BrowseModeSmall.h"

class PageCollectionsNoAlbum_ViewTable;
class QGridLayout;

// Sub-pages 31603 and 31604 of the my-albums page: the user's models that are in no album on the service
// (server mode), or the models downloaded to this computer (local mode), as model tiles with a page bar.
// Downloads its tiles ask for go out for page 31603.
class MainPageCollectionsNoAlbum : public IF_BrowseModeSmall {
    Q_OBJECT
public:
    explicit MainPageCollectionsNoAlbum(QWidget* parent);

    void SetServerMode();
    void SetLocalMode();
    // The list from page 1.
    void Reload();
    // 0 server list, 1 local list.
    int GetMode() const;
    PageCollectionsNoAlbum_ViewTable* Table() const;

public slots:
    void Slot_SelectBarNeedChange(int page, int pageCount);

protected:
    IF_SelectPagesBar* CreatePagesBar() override;
    IF_BrowseModeSmall_ViewTable* CreateViewTable() override;
    void PlacePagesBar() override;

private:
    void InitThisUI();

    QGridLayout* headerLayout = nullptr;
};
