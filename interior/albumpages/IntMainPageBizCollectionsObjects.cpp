/*
 * Adapts the shared one-album page to enterprise albums: upload kind 3, its own model grid, and an
 * owner check on the introduction.
 */
#include "IntMainPageBizCollectionsObjects.h"
#include "IntMainPageBizCollectionsObjects_ViewTable.h"
#include "Login_DataDriver.h"
#include "UiDriverManager.h"
#include "Ui_LongTxtEditer.h"

IntMainPageBizCollectionsObjects::IntMainPageBizCollectionsObjects(QWidget* host)
    : IF_IntMainPageIndexCollectionsObjects(host) {
    setObjectName(QStringLiteral("IntMainPageBizCollectionsObjects"));
    SetUploadKind(3);
    InitThisUI();
}

void IntMainPageBizCollectionsObjects::SetEditable(bool editable) {
    IF_IntMainPageIndexCollectionsObjects::SetEditable(editable);
    // True means read-only here, hence the negation: with editable true, the owner gives false and
    // may write, while another member gives true. With editable false it is true for everyone.
    introEditor->SetEditMode(!(editable && Login_DataDriver::Instance()->IsBizOwner()));
}

IntPageIndexCollectionsObjects_ViewTable* IntMainPageBizCollectionsObjects::CreateViewTable() {
    viewTable = new IntMainPageBizCollectionsObjects_ViewTable(this);
    return viewTable;
}

void IntMainPageBizCollectionsObjects::ShowRemovalRefused() {
    UiDriverManager::Instance()->ShowTip(QStringLiteral("只有企业主才能取消收藏/删除模型。"));
}
