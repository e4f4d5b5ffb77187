#include "MainUI_Container_Ver_Generic.h"
#include "BottomBar.h"
#include "IF_WidgetMaker.h"
#include "MainMiddle.h"
#include "PageRegistry.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UiLoadingMask.h"
#include "mini/MiniMain.h"

#include <QGridLayout>

namespace {

QGridLayout* NewZeroGrid() {
    auto* grid = new QGridLayout();
    ZeroGridLayoutSpacing(grid);
    return grid;
}

} // namespace

MainUI_Container_Ver_Generic::MainUI_Container_Ver_Generic(QWidget* mainWindow)
    : MainUI_Container(mainWindow) {
    setObjectName(QStringLiteral("MainUI_Container_Ver_Generic"));
    BuildEdition();
}

void MainUI_Container_Ver_Generic::InitUi() {}

void MainUI_Container_Ver_Generic::ApplyWindowRect(const QRect& windowRect) {
    m_mainMiddle->PlaceRightEdge(windowRect);
    // A column still waiting for its turn takes its place from the layout when it is made.
    if (m_miniMain)
        m_miniMain->ApplyWindowRect(windowRect);
}

void MainUI_Container_Ver_Generic::BuildEdition() {
    m_grid = NewZeroGrid();
    m_columnsGrid = NewZeroGrid();
    m_leftGrid = NewZeroGrid();
    m_unusedGrid.reset(NewZeroGrid());
    m_middleCell = NewZeroGrid();
    m_bottomCell = NewZeroGrid();

    m_columnsGrid->setColumnStretch(0, 1);
    m_columnsGrid->setColumnStretch(1, 0);
    m_columnsGrid->setColumnStretch(2, 0);
    m_columnsGrid->setColumnMinimumWidth(2, 280);
    m_leftGrid->setRowStretch(0, 0);
    m_leftGrid->setRowStretch(1, 1);
    m_leftGrid->setRowStretch(2, 0);
    m_leftGrid->setRowMinimumHeight(2, 30);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 0);
    m_grid->setRowStretch(0, 1);
    m_grid->setRowStretch(1, 0);
    m_grid->setRowMinimumHeight(1, 30);

    m_bottomBar = new BottomBar(this);
    // The popup layer starts hidden, so the first paint does without it: it is made on the first turn of the
    // pages left to make, ahead of them, or at once when a popup or the layer is asked for before.
    UiDriverManager::Instance()->GetPageRegistry()->MakeLater(99998, this, [this] { MakeFrontLevel(); });
    m_mainMiddle = new MainMiddle(this);
    // The mini column (6, its top 601, middle 602 and bottom 603) is first painted at the window's show, some
    // turns after this build: it is made on the sign-in's next turn, or at once when anything looks it up
    // before. Made here, with its style polish, it was a fifth to a quarter of the sign-in's build.
    UiDriverManager::Instance()->GetPageRegistry()->MakeLater(6, this, [this] { MakeMiniColumn(); },
                                                              {601, 602, 603});
    m_loadingMask = new UiLoadingMask(this);

    setLayout(m_grid);
    m_grid->addLayout(m_columnsGrid, 0, 1, 2, 1);
    // No cell holds the mask: the page manager lays it over what waits, a page or the whole container.
    m_columnsGrid->addLayout(m_leftGrid, 0, 0);
    m_leftGrid->addLayout(m_middleCell, 1, 0);
    m_leftGrid->addLayout(m_bottomCell, 2, 0);
    m_middleCell->addWidget(m_mainMiddle, 0, 0);
    m_bottomCell->addWidget(m_bottomBar, 0, 0);

    m_loadingMask->raise();

    // The top page lies hidden until the user asks for it; made with the rest it was a sixth to a fifth of
    // the sign-in's build.
    UiDriverManager::Instance()->GetPageRegistry()->MakeLater(90001, this, [this] { MakeTopPage(); });
}

void MainUI_Container_Ver_Generic::MakeMiniColumn() {
    if (m_miniMain)
        return;
    m_miniMain = new MiniMain(this);
    m_columnsGrid->addWidget(m_miniMain, 0, 2);
    StackUnderFirst(m_miniMain, {m_topPage, m_frontLevel, m_loadingMask});
}

void MainUI_Container_Ver_Generic::MakeTopPage() {
    if (m_topPage)
        return;
    // Over the pages and the mini column, under the popups and the mask.
    m_topPage = MakeLayer(QStringLiteral("TopPageIndexCollections"), 90001, m_grid, {m_frontLevel, m_loadingMask});
}

MiniMain* MainUI_Container_Ver_Generic::GetMiniMain() const {
    return Made(6, m_miniMain);
}

QWidget* MainUI_Container_Ver_Generic::GetTopPage() const {
    return Made(90001, m_topPage);
}

void MainUI_Container_Ver_Generic::MakeFrontLevel() {
    if (m_frontLevel)
        return;
    // Over the top page, under the mask.
    m_frontLevel = MakeFrontLevelLayer(QStringLiteral("FrontLevelWidgetsContainer"), m_grid, m_loadingMask);
}

QWidget* MainUI_Container_Ver_Generic::GetFrontLevelContainer() const {
    return Made(99998, m_frontLevel);
}
