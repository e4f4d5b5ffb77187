#include "IntMainMiddle.h"
#include "IF_WidgetMaker.h"
#include "IntMainMiddleTop.h"
#include "Login_DataDriver.h"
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

IntMainMiddle::IntMainMiddle(QWidget* parent) : IF_MainMiddle(nullptr), m_parent(parent) {
    setObjectName(QStringLiteral("IntMainMiddle"));
    IntMainMiddle::InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 3);
}

void IntMainMiddle::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);

    // Each page registers itself while it is built.
    for (int i = 0; i < 8; ++i)
        m_browsePages[i] = Make("IntMainPageModelBrowse", this, kBrowsePageIds[i]);
    m_searchPage = Make("IntMainPageSeachResult", this, 716);
    m_myUploadPage = Make("IntMainPageMyUpload", this, 708);
    m_myDownloadPage = Make("IntMainPageMyDown", this, 710);
    m_collectedAlbumsPage = Make("IntMainPageCollectedAlbums", this, 712);
    m_myAlbumsPage = Make("IntMainPageCollections", this, 713);
    m_salesPage = Make("IntMainPageSales", this, 714);
    m_indexCollectionsPage = Make("IntMainPageIndexCollections", this, 300);
    m_top = new IntMainMiddleTop(this);
    m_collectionsSubForms = Make("MainPageCollectionsSubForms", this, 0);
    m_uploadToModelLibPage = Make("MainPageUploadToModelLib", this, 317);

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
    for (QWidget* page : GetPages())
        m_pageGrid->addWidget(page, 0, 1);

    m_collectionsSubForms->setGeometry(200, 200, 500, 300);

    // The page set is fixed for this sign-in: an enterprise page only for an enterprise member or owner.
    if (Login_DataDriver::Instance()->IsBizUser()) {
        m_bizAlbumsPage = Make("IntMainPageBizCollections", this, 715);
        m_pageGrid->addWidget(m_bizAlbumsPage, 0, 1);
        m_bizAlbumsPage->hide();
    }

    for (QWidget* page : GetPages()) {
        if (page != m_indexCollectionsPage)
            page->hide();
    }
    m_collectionsSubForms->hide();
    m_collectionsSubForms->raise();
}

QList<QWidget*> IntMainMiddle::GetPages() const {
    QList<QWidget*> pages;
    for (QWidget* page : m_browsePages)
        pages << page;
    pages << m_searchPage << m_myUploadPage << m_myDownloadPage << m_collectedAlbumsPage << m_myAlbumsPage
          << m_salesPage << m_indexCollectionsPage << m_uploadToModelLibPage;
    if (m_bizAlbumsPage)
        pages << m_bizAlbumsPage;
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
