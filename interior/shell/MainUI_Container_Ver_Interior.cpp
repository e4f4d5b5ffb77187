#include "MainUI_Container_Ver_Interior.h"
#include "IF_WidgetMaker.h"
#include "IntMainMiddle.h"
#include "InteriorResources.h"
#include "PageRegistry.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UiLoadingMask.h"

#include <QColor>
#include <QGridLayout>

namespace {

QGridLayout* NewZeroGrid() {
    auto* grid = new QGridLayout();
    ZeroGridLayoutSpacing(grid);
    return grid;
}

} // namespace

MainUI_Container_Ver_Interior::MainUI_Container_Ver_Interior(QWidget* mainWindow) : MainUI_Container(mainWindow) {
    setObjectName(QStringLiteral("MainUI_Container_Ver_Interior"));
    InitInteriorImages();
    InitThisUI();
}

void MainUI_Container_Ver_Interior::InitUi() {}

void MainUI_Container_Ver_Interior::ApplyWindowRect(const QRect&) {}

void MainUI_Container_Ver_Interior::InitThisUI() {
    m_columnGrid = NewZeroGrid();
    m_columnGrid->setColumnStretch(0, 0);
    m_columnGrid->setColumnMinimumWidth(0, 280);
    m_columnGrid->setColumnStretch(1, 0);
    m_columnGrid->setColumnStretch(2, 1);
    m_rowGrid = NewZeroGrid();
    m_rowGrid->setRowStretch(0, 0);
    m_rowGrid->setRowStretch(1, 1);
    m_rowGrid->setRowStretch(2, 0);
    m_rowGrid->setRowMinimumHeight(2, 29);
    m_grid = NewZeroGrid();
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 0);
    m_grid->setRowStretch(0, 1);
    m_grid->setRowStretch(1, 0);
    m_grid->setRowMinimumHeight(1, 29);
    m_middleCell = NewZeroGrid();
    m_bottomCell = NewZeroGrid();

    // Each registers itself: 2, 3, 6, 99999 and 99998.
    m_bottomBar = IF_WidgetMaker::Make(QStringLiteral("IntBottomBar"), this, 2);
    // The popup layer starts hidden, so the first paint does without it: it is made on the first turn of the
    // pages left to make, ahead of them, or at once when a popup or the layer is asked for before.
    UiDriverManager::Instance()->GetPageRegistry()->MakeLater(99998, this, [this] { MakeFrontLevel(); });
    m_mainMiddle = new IntMainMiddle(this);
    // The left column (6, its top 601, middle 602 and bottom 603) is first painted at the window's show, some
    // turns after this build: it is made on the sign-in's next turn, or at once when anything looks it up
    // before. Made here, with its style polish, it was a fifth of the sign-in's build.
    UiDriverManager::Instance()->GetPageRegistry()->MakeLater(6, this, [this] { MakeLeftColumn(); },
                                                              {601, 602, 603});
    m_loadingMask = new UiLoadingMask(this);
    // Its text lies over this edition's dark pages.
    m_loadingMask->SetTextColor(QString::fromLatin1(kInteriorLightText));
    m_loadingMask->SetPanelColor(QColor(42, 52, 64));

    setLayout(m_grid);
    m_grid->addLayout(m_columnGrid, 0, 1, 2, 1);
    // No cell holds the mask: the page manager lays it over what waits, a page or the whole container.
    m_columnGrid->addLayout(m_rowGrid, 0, 2);
    m_rowGrid->addLayout(m_middleCell, 1, 0);
    m_rowGrid->addLayout(m_bottomCell, 2, 0);
    m_middleCell->addWidget(m_mainMiddle, 0, 0);
    m_bottomCell->addWidget(m_bottomBar, 0, 0);

    // The mask over everything.
    m_loadingMask->raise();

    // The top page lies hidden until the user asks for it; made with the rest it was a fifth of the
    // sign-in's build, with its style polish after it.
    UiDriverManager::Instance()->GetPageRegistry()->MakeLater(90001, this, [this] { MakeTopPage(); });
}

void MainUI_Container_Ver_Interior::MakeTopPage() {
    if (m_topPage)
        return;
    // Under the popups and the mask.
    m_topPage = MakeLayer(QStringLiteral("TopPageIndexCollections"), 90001, m_grid, {m_frontLevel, m_loadingMask});
}

void MainUI_Container_Ver_Interior::MakeLeftColumn() {
    if (m_miniMain)
        return;
    m_miniMain = IF_WidgetMaker::Make(QStringLiteral("IntMiniMain"), this, 6);
    m_columnGrid->addWidget(m_miniMain, 0, 0);
    StackUnderFirst(m_miniMain, {m_topPage, m_frontLevel, m_loadingMask});
}

QWidget* MainUI_Container_Ver_Interior::GetMiniMain() const {
    return Made(6, m_miniMain);
}

void MainUI_Container_Ver_Interior::MakeFrontLevel() {
    if (m_frontLevel)
        return;
    // The popups over the pages and the top page, the mask over them.
    m_frontLevel = MakeFrontLevelLayer(QStringLiteral("IntFrontLevelWidgetsContainer"), m_grid, m_loadingMask);
}

QWidget* MainUI_Container_Ver_Interior::GetFrontLevelContainer() const {
    return Made(99998, m_frontLevel);
}

QWidget* MainUI_Container_Ver_Interior::GetTopPage() const {
    return Made(90001, m_topPage);
}
