/*
 * Extends the album view with tabs that filter a sales album's models by state. A tab click stores
 * its filter text in the album driver and then calls Reload. Reload requests the album's info for
 * the tab counts and lets the base reload the models. The constructor rearranges the base's grid
 * to fit the tabs, so it depends on that grid's row numbers.
 */
#include "IntMainPageSalesObjects.h"
#include "IntAlbumPageSupport.h"
#include "IntMainPageSalesObjects_ViewTable.h"
#include "IntModelStateButtons.h"
#include "IntSelectPagesBar.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPair>

#include <json/value.h>

namespace {

// The model request's filter of each state tab.
QString StateArgs(int state) {
    // Tab numbers and audit values do not run in the same order: tabs 2, 3 and 4 ask for audit 0,
    // 2 and 1. State 0 and unknown states give an empty text, which means no filter.
    switch (state) {
    case 1:
        return QStringLiteral("uncomplate=yes");
    case 2:
        return QStringLiteral("audit=0");
    case 3:
        return QStringLiteral("audit=2");
    case 4:
        return QStringLiteral("audit=1");
    default:
        return QString();
    }
}

} // namespace

IntMainPageSalesObjects::IntMainPageSalesObjects(QWidget* host) : IF_IntMainPageIndexCollectionsObjects(host) {
    setObjectName(QStringLiteral("IntMainPageSalesObjects"));
    SetUploadKind(2);
    // Must run before the rest of the constructor, which moves viewTable, noResultPicture and
    // pager within mainGrid.
    InitThisUI();

    stateButtons = new IntModelStateButtons(this);
    stateButtons->setObjectName(QStringLiteral("stateButtons"));
    stateButtons->SetCurrentState(0, true);
    // The page is new with each sign-in and shows "全部" chosen: a state kept from the last sign-in would
    // filter the models behind it.
    StoreStateArgs(0);
    auto* thinLine = new QWidget(this);
    thinLine->setObjectName(QStringLiteral("stateTopLine"));
    thinLine->setFixedHeight(1);
    SetBackgroundColorAlpha(thinLine, 39, 54, 70, 200, 0);
    auto* thickLine = new QWidget(this);
    thickLine->setObjectName(QStringLiteral("stateBottomLine"));
    thickLine->setFixedHeight(2);
    SetBackgroundImage(thickLine, QStringLiteral(":images/kiv_interior/main/index/bg_head_center_line.png"), 0, false);

    // The tabs between the album's head and its models: the models and the page bar's room move down.
    mainGrid->removeWidget(viewTable);
    // removeWidget takes a widget out of the layout without deleting it; both are added again in
    // row 6.
    mainGrid->removeWidget(noResultPicture);
    // The stretch moves from row 3 to row 6 along with the models; left on row 3, it would open a
    // gap above the tabs.
    mainGrid->setRowStretch(3, 0);
    mainGrid->setRowMinimumHeight(3, 15);
    mainGrid->setRowMinimumHeight(4, 0);
    mainGrid->setRowMinimumHeight(5, 10);
    mainGrid->addWidget(thinLine, 3, 1, Qt::AlignTop);
    mainGrid->addWidget(stateButtons, 4, 1);
    mainGrid->addWidget(thickLine, 5, 1, Qt::AlignTop);
    mainGrid->setRowStretch(6, 1);
    mainGrid->addWidget(viewTable, 6, 1);
    mainGrid->addWidget(noResultPicture, 6, 1, Qt::AlignCenter);
    mainGrid->setRowMinimumHeight(7, 33);
    pager->raise();

    connect(stateButtons, &IntModelStateButtons::Signal_item_clicked, this, &IntMainPageSalesObjects::Slot_switch_type);
}

IntPageIndexCollectionsObjects_ViewTable* IntMainPageSalesObjects::CreateViewTable() {
    viewTable = new IntMainPageSalesObjects_ViewTable(this);
    return viewTable;
}

void IntMainPageSalesObjects::Reload() {
    // The id is copied now, so the request does not read the view while it runs, and the answer
    // can be matched to the album open when it arrives. If album 7 is asked for and album 9 is
    // opened before the answer, the counts of 7 are dropped.
    const int album = GetAlbumId();
    IntAlbumPageSupport::RunCall(
        this,
        [album] {
            Json::Value info;
            const bool ok = Kiv_UserCollections_DataDriver::Instance()->ApiGetAlbumInfo(album, &info);
            return qMakePair(ok, info);
        },
        [this, album](const QPair<bool, Json::Value>& answer) {
            // A failed request counts nothing: every tab shows 0.
            if (album == GetAlbumId())
                stateButtons->SetCounts(answer.first ? answer.second : Json::Value());
        });
    // The models are a separate request, so a failed or dropped count answer does not keep them
    // from loading.
    IF_IntMainPageIndexCollectionsObjects::Reload();
}

void IntMainPageSalesObjects::Slot_switch_type(int state) {
    // The filter has to be in the driver before the reload; otherwise the models would be asked
    // for with the previous tab's filter.
    StoreStateArgs(state);
    Reload();
}

void IntMainPageSalesObjects::StoreStateArgs(int state) {
    Kiv_UserCollections_DataDriver::Instance()->SetString(QStringLiteral("ApiGetCollectionListMoreInAlbum"),
                                                          QStringLiteral("Args"), StateArgs(state));
}
