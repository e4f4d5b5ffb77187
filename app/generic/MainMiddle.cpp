#include "MainMiddle.h"
#include "IF_WidgetMaker.h"
#include "MainMiddleTop.h"
#include "MainPageModelBrowse.h"
#include "MainPageModelBrowseSearch.h"
#include "MiniModeSwitcher.h"
#include "PageRegistry.h"
#include "ShowItemDataModel.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

// Built inside the container from the start: built alone and then placed in the container's layout, the whole
// area with its start page was moved into it at the place, a quarter of the sign-in's build.
MainMiddle::MainMiddle(QWidget* container) : IF_MainMiddle(container), m_container(container) {
    setObjectName(QStringLiteral("MainMiddle"));
    MainMiddle::InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 3);
}

void MainMiddle::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);
    // First, so that a page made while the area is built (a look-up from the start page) finds its cell.
    m_pageGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_pageGrid);
    m_pageGrid->setColumnStretch(0, 0);
    m_pageGrid->setColumnStretch(1, 1);
    m_pageGrid->setColumnStretch(2, 0);
    m_pageGrid->setColumnMinimumWidth(2, 20);

    // Each page registers itself while it is built. Only the start page is built now; the hidden ones are
    // made on their first look-up or show, or else one a turn of the event loop right after the sign-in, in
    // this order.
    for (int i = 0; i < 10; ++i)
        MakeLater(301 + i, [this, i] { return m_categoryPages[i] = new MainPageModelBrowse(301 + i, this); });
    MakeLater(312, [this] { return m_searchPage = new MainPageModelBrowseSearch(312, this); });
    MakeLater(314, [this] { return m_myModelsPage = new MainPageModelBrowse(314, this); });
    MakeLater(315, [this] {
        return m_tasksPage = IF_WidgetMaker::Make(QStringLiteral("MainPageTasks"), this, 315);
    });
    MakeLater(316, [this] {
        return m_collectionsPage = IF_WidgetMaker::Make(QStringLiteral("MainPageCollections"), this, 316);
    });
    m_indexCollectionsPage = IF_WidgetMaker::Make(QStringLiteral("MainPageIndexCollections"), this, 300);
    m_top = new MainMiddleTop(this);
    m_switcher = new MiniModeSwitcher(this);
    m_collectionsSubForms = IF_WidgetMaker::Make(QStringLiteral("MainPageCollectionsSubForms"), this, 0);
    MakeLater(317, [this] {
        return m_uploadToModelLibPage =
                   IF_WidgetMaker::Make(QStringLiteral("MainPageUploadToModelLib"), this, 317);
    });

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
    m_grid->addWidget(m_top, 0, 0);
    m_grid->addLayout(m_pageGrid, 1, 0);
    m_pageGrid->addWidget(m_separator, 0, 0);
    m_pageGrid->addWidget(m_indexCollectionsPage, 0, 1);

    m_switcher->setGeometry(831, 0, 12, 700);
    m_switcher->raise();
    m_collectionsSubForms->setGeometry(200, 200, 500, 300);
    m_collectionsSubForms->raise();
    m_collectionsSubForms->hide();
}

void MainMiddle::MakeLater(int pageId, std::function<QWidget*()> make) {
    UiDriverManager::Instance()->GetPageRegistry()->MakeLater(pageId, this, [this, make] {
        QWidget* page = make();
        // Stacked in the pages' cell, hidden until the page manager shows it; the switcher and the forms
        // stay over the pages.
        page->hide();
        m_pageGrid->addWidget(page, 0, 1);
        if (m_switcher)
            m_switcher->raise();
        if (m_collectionsSubForms)
            m_collectionsSubForms->raise();
        if (m_tagsForms)
            m_tagsForms->raise();
    });
}

QList<QWidget*> MainMiddle::GetPages() const {
    QList<QWidget*> pages;
    for (MainPageModelBrowse* page : m_categoryPages)
        pages << page;
    pages << m_searchPage << m_myModelsPage << m_tasksPage << m_collectionsPage << m_indexCollectionsPage
          << m_uploadToModelLibPage;
    pages.removeAll(nullptr);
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
