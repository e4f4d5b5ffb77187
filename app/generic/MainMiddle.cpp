#include "MainMiddle.h"
#include "IF_WidgetMaker.h"
#include "MainMiddleTop.h"
#include "MainPageModelBrowse.h"
#include "MainPageModelBrowseSearch.h"
#include "MiniModeSwitcher.h"
#include "ShowItemDataModel.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

MainMiddle::MainMiddle(QWidget* container) : IF_MainMiddle(nullptr), m_container(container) {
    setObjectName(QStringLiteral("MainMiddle"));
    MainMiddle::InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 3);
}

void MainMiddle::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);

    // Each page registers itself while it is built, so this is the order the page manager learns them in.
    for (int i = 0; i < 10; ++i)
        m_categoryPages[i] = new MainPageModelBrowse(301 + i, this);
    m_searchPage = new MainPageModelBrowseSearch(312, this);
    m_myModelsPage = new MainPageModelBrowse(314, this);
    m_tasksPage = IF_WidgetMaker::Make(QStringLiteral("MainPageTasks"), this, 315);
    m_collectionsPage = IF_WidgetMaker::Make(QStringLiteral("MainPageCollections"), this, 316);
    m_indexCollectionsPage = IF_WidgetMaker::Make(QStringLiteral("MainPageIndexCollections"), this, 300);
    m_top = new MainMiddleTop(this);
    m_switcher = new MiniModeSwitcher(this);
    m_collectionsSubForms = IF_WidgetMaker::Make(QStringLiteral("MainPageCollectionsSubForms"), this, 0);
    m_uploadToModelLibPage = IF_WidgetMaker::Make(QStringLiteral("MainPageUploadToModelLib"), this, 317);

    m_separator = new QWidget(this);
    m_separator->setObjectName(QStringLiteral("middleSeparator"));
    m_separator->setFixedWidth(1);
    SetBackgroundColor(m_separator, 153, 153, 153, 0);

    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowStretch(0, 0);
    m_grid->setRowMinimumHeight(0, 30);
    m_grid->setRowStretch(1, 1);
    setLayout(m_grid);
    m_pageGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_pageGrid);
    m_pageGrid->setColumnStretch(0, 0);
    m_pageGrid->setColumnStretch(1, 1);
    m_pageGrid->setColumnStretch(2, 0);
    m_pageGrid->setColumnMinimumWidth(2, 20);
    m_grid->addWidget(m_top, 0, 0);
    m_grid->addLayout(m_pageGrid, 1, 0);
    m_pageGrid->addWidget(m_separator, 0, 0);
    for (QWidget* page : GetPages())
        m_pageGrid->addWidget(page, 0, 1);

    m_switcher->setGeometry(831, 0, 12, 700);
    m_switcher->raise();
    m_collectionsSubForms->setGeometry(200, 200, 500, 300);
    m_collectionsSubForms->raise();

    for (QWidget* page : GetPages()) {
        if (page != m_indexCollectionsPage)
            page->hide();
    }
    m_collectionsSubForms->hide();
}

QList<QWidget*> MainMiddle::GetPages() const {
    QList<QWidget*> pages;
    for (MainPageModelBrowse* page : m_categoryPages)
        pages << page;
    pages << m_searchPage << m_myModelsPage << m_tasksPage << m_collectionsPage << m_indexCollectionsPage
          << m_uploadToModelLibPage;
    return pages;
}

void MainMiddle::SetPageTitle(QString title) {
    m_top->SetTitleText(title);
}

void MainMiddle::PlaceRightEdge(const QRect& windowRect) {
    // The area is 280 pixels narrower than the window: the switcher keeps to its right 12 pixels.
    m_switcher->setGeometry(windowRect.width() - 292, 0, 12, windowRect.height());
}

void MainMiddle::Slot_LoadDetailImage(QString, QString) {}

void MainMiddle::Slot_LoadDetailImageAndDownload(ShowItemDataModel&) {}

void MainMiddle::Slot_ShowCollectionsPopForm(int type) {
    ShowFormHostPage(m_collectionsSubForms, type);
}

void MainMiddle::Slot_ShowCollectionsPopForm() {
    Slot_ShowCollectionsPopForm(0);
}

void MainMiddle::Slot_ShowTagsForm(int page) {
    ShowTagsFormsPage(m_tagsForms, page);
}

void MainMiddle::Slot_ShowTagsForm() {
    Slot_ShowTagsForm(0);
}
