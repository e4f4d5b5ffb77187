#pragma once

#include "IF_IntMainPageIndexCollectionsObjects.h"

class IntModelStateButtons;

// One of the user's sales albums (page 714's sub-page 31602): the user's own album, editable, with the
// review-state tabs "全部", "待完善", "待审核", "审核未通过", "已通过" over its models, each with the album's
// count. A tab filters the models ("uncomplate=yes", "audit=0", "audit=2", "audit=1", none for "全部"); the
// choice is kept in the album driver and stays for the next album and the next visit, until the next
// sign-in builds the page again with "全部".
//
// Each reload asks for the album's counts on a worker thread, under the loading mask, beside the reload of
// its models; counts that come back for an album no longer shown are dropped.
class IntMainPageSalesObjects : public IF_IntMainPageIndexCollectionsObjects {
    Q_OBJECT
public:
    explicit IntMainPageSalesObjects(QWidget* host);

    void Reload() override;
    IntModelStateButtons* GetStateButtons() const { return stateButtons; }

public slots:
    void Slot_switch_type(int state);

protected:
    IntPageIndexCollectionsObjects_ViewTable* CreateViewTable() override;

private:
    // The state's filter into the album driver, where every request of the models reads it.
    static void StoreStateArgs(int state);

    IntModelStateButtons* stateButtons = nullptr;
};
