#include "IntMainMiddle.h"
#include "IF_WidgetMaker.h"
#include "IntMainMiddleTop.h"
#include "Login_DataDriver.h"
#include "PageRegistry.h"
#include "ShowItemDataModel.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {

// The Interior model browse pages, in the order the host builds them.
const int kBrowsePageIds[8] = {700, 705, 702, 701, 704, 703, 706, 707};

QWidget* Make(const char* className, QWidget* parent, int pageId) {
    return IF_WidgetMaker::Make(QString::fromLatin1(className), parent, pageId);
}

} // namespace

IntMainMiddle::IntMainMiddle(QWidget* parent) : IF_MainMiddle(parent), m_parent(parent) {
    setObjectName(QStringLiteral("IntMainMiddle"));
    IntMainMiddle::InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 3);
}

void IntMainMiddle::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);

    // Each page registers itself while it is built. Only the start page is built now; the hidden ones are
    // made on their first look-up or show, or else one a turn of the event loop right after the sign-in, in
    // this order.
    for (int i = 0; i < 8; ++i)
        MakeLater(&m_browsePages[i], "IntMainPageModelBrowse", kBrowsePageIds[i]);
    MakeLater(&m_searchPage, "IntMainPageSeachResult", 716, {717, 718});
    MakeLater(&m_myUploadPage, "IntMainPageMyUpload", 708, {709});
    MakeLater(&m_myDownloadPage, "IntMainPageMyDown", 710, {711});
    MakeLater(&m_collectedAlbumsPage, "IntMainPageCollectedAlbums", 712);
    MakeLater(&m_myAlbumsPage, "IntMainPageCollections", 713);
    MakeLater(&m_salesPage, "IntMainPageSales", 714);
    m_indexCollectionsPage = Make("IntMainPageIndexCollections", this, 300);
    m_top = new IntMainMiddleTop(this);
    m_collectionsSubForms = Make("MainPageCollectionsSubForms", this, 0);
    MakeLater(&m_uploadToModelLibPage, "MainPageUploadToModelLib", 317);

    m_line = new QWidget(this);
    m_line->setObjectName(QStringLiteral("middleLine"));
    m_line->setFixedWidth(1);
    SetBackgroundColor(m_line, 59, 83, 108, 0);
    m_edge = new QWidget(this);
    m_edge->setObjectName(QStringLiteral("middleEdge"));
    m_edge->setFixedWidth(2);
    SetBackgroundImage(m_edge, QStringLiteral(":images/kiv_interior/main/bg_main_middle_side.png"), 0, false);

    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowStretch(0, 0);
    m_grid->setRowMinimumHeight(0, 30);
    m_grid->setRowStretch(1, 1);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 0);
    m_grid->setColumnMinimumWidth(1, 2);
    m_pageGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_pageGrid);
    m_pageGrid->setColumnStretch(0, 0);
    m_pageGrid->setColumnStretch(1, 1);
    m_pageGrid->setColumnStretch(2, 0);

    setLayout(m_grid);
    m_grid->addWidget(m_top, 0, 0, 1, 2);
    m_grid->addLayout(m_pageGrid, 1, 0);
    m_grid->addWidget(m_edge, 1, 1);
    m_pageGrid->addWidget(m_line, 0, 0);
    m_pageGrid->addWidget(m_indexCollectionsPage, 0, 1);

    m_collectionsSubForms->setGeometry(200, 200, 500, 300);

    // The page set is fixed for this sign-in: an enterprise page only for an enterprise member or owner.
    if (Login_DataDriver::Instance()->IsBizUser())
        MakeLater(&m_bizAlbumsPage, "IntMainPageBizCollections", 715);

    m_collectionsSubForms->hide();
    m_collectionsSubForms->raise();
}

void IntMainMiddle::MakeLater(QWidget** member, const char* className, int pageId, const QList<int>& partIds) {
    UiDriverManager::Instance()->GetPageRegistry()->MakeLater(
        pageId, this, [this, member, className, pageId] { MakePage(member, className, pageId); }, partIds);
}

void IntMainMiddle::MakePage(QWidget** member, const char* className, int pageId) {
    QWidget* page = Make(className, this, pageId);
    *member = page;
    // Stacked in the pages' cell, hidden until the page manager shows it; the forms stay over the pages.
    page->hide();
    m_pageGrid->addWidget(page, 0, 1);
    m_collectionsSubForms->raise();
    if (m_tagsForms)
        m_tagsForms->raise();
}

QList<QWidget*> IntMainMiddle::GetPages() const {
    QList<QWidget*> pages;
    for (QWidget* page : m_browsePages)
        pages << page;
    pages << m_searchPage << m_myUploadPage << m_myDownloadPage << m_collectedAlbumsPage << m_myAlbumsPage
          << m_salesPage << m_indexCollectionsPage << m_uploadToModelLibPage << m_bizAlbumsPage;
    pages.removeAll(nullptr);
    return pages;
}

void IntMainMiddle::SetPageTitle(QString title) {
    m_top->SetTitle(title);
}

void IntMainMiddle::PlaceRightEdge(const QRect&) {}

void IntMainMiddle::Slot_LoadDetailImage(QString, QString) {}

void IntMainMiddle::Slot_LoadDetailImageAndDownload(ShowItemDataModel&) {}

void IntMainMiddle::Slot_ShowCollectionsPopForm(int type) {
    ShowFormHostPage(m_collectionsSubForms, type);
}

void IntMainMiddle::Slot_ShowCollectionsPopForm() {
    Slot_ShowCollectionsPopForm(0);
}

void IntMainMiddle::Slot_ShowTagsForm(int page) {
    ShowTagsFormsPage(m_tagsForms, page);
}

void IntMainMiddle::Slot_ShowTagsForm() {
    Slot_ShowTagsForm(0);
}
