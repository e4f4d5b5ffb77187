/*
 * Shows a page count as numbered cells and asks for page changes by signal. InitThisUI makes the
 * cells once; after that a new count or page goes through Relayout, which only renumbers, shows,
 * hides and marks them. A clicked cell reaches slot_currentPageChanged, which emits the wanted
 * page and leaves m_currentPage alone. InitThisUI must run before SetPageCount, because Relayout
 * uses the gap cells made there.
 */
#include "IF_SelectPagesBar.h"
#include "IF_SelectPagesBar_Item.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

IF_SelectPagesBar::IF_SelectPagesBar(int id, int groupSize, QWidget* parent)
    : QWidget(parent), m_id(id), m_owner(parent), m_cells(new QList<IF_SelectPagesBar_Item*>) {
    // No cells are made here: a virtual call to CreateItem would not reach the subclass while this
    // base is under construction.
    m_pageCount = 0;
    SetGroupSize(groupSize);
}

IF_SelectPagesBar::~IF_SelectPagesBar() {
    // Frees the list only; the cells in it are child widgets of the bar, deleted by QWidget.
    delete m_cells;
}

void IF_SelectPagesBar::SetGroupSize(int n) {
    // An odd size gives the middle group a centre cell for the current page: 2 becomes 3, 4
    // becomes 5.
    m_groupSize = std::max(n, 3);
    if (m_groupSize % 2 == 0)
        ++m_groupSize;
}

void IF_SelectPagesBar::InitThisUI() {
    SetBackgroundColorAlpha(this, 242, 242, 242, 200, 0);

    m_prevCell = CreateItem();
    m_prevCell->SetNumber(1, 1);
    m_prevCell->setObjectName(QStringLiteral("prevCell"));
    m_nextCell = CreateItem();
    m_nextCell->SetNumber(2, 2);
    m_nextCell->setObjectName(QStringLiteral("nextCell"));
    m_gapCellA = CreateItem();
    m_gapCellA->SetNumber(3, 3);
    m_gapCellA->setObjectName(QStringLiteral("gapCellA"));
    m_gapCellB = CreateItem();
    m_gapCellB->SetNumber(3, 3);
    m_gapCellB->setObjectName(QStringLiteral("gapCellB"));

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    // Columns 0 and 8 stay empty and share the spare width, which keeps the cells centred.
    m_grid->setColumnStretch(0, 1);
    for (int c = 1; c <= 7; ++c)
        m_grid->setColumnStretch(c, 0);
    m_grid->setColumnStretch(8, 1);
    m_grid->setColumnMinimumWidth(1, 28);
    m_grid->setColumnMinimumWidth(3, 5);
    m_grid->setColumnMinimumWidth(5, 5);
    m_grid->setColumnMinimumWidth(7, 28);

    m_group1 = new QHBoxLayout();
    m_group2 = new QHBoxLayout();
    m_group3 = new QHBoxLayout();
    for (QHBoxLayout* group : {m_group1, m_group2, m_group3}) {
        group->setContentsMargins(0, 0, 0, 0);
        group->setSpacing(5);
    }

    m_grid->addWidget(m_prevCell, 0, 1);
    m_grid->addLayout(m_group1, 0, 2);
    m_grid->addWidget(m_gapCellA, 0, 3);
    m_grid->addLayout(m_group2, 0, 4);
    m_grid->addWidget(m_gapCellB, 0, 5);
    m_grid->addLayout(m_group3, 0, 6);
    m_grid->addWidget(m_nextCell, 0, 7);

    const int g = m_groupSize;
    // Relayout relies on this order: with g = 3, cells 0-2 are the first group, 3-5 the middle and
    // 6-8 the last.
    for (int i = 0; i < 3 * g; ++i) {
        IF_SelectPagesBar_Item* cell = CreateItem();
        cell->SetNumber(i, 0);
        cell->setProperty("page", QStringLiteral("true"));
        cell->setObjectName(QStringLiteral("pageCell"));
        m_cells->append(cell);
        if (i < g)
            m_group1->addWidget(cell);
        else if (i < 2 * g)
            m_group2->addWidget(cell);
        else
            m_group3->addWidget(cell);
    }
    // Laid out for the count it has, none: until its list's first count comes (a list still loading), the
    // bar shows no page, rather than its cells' numbers from 0.
    Relayout();
}

void IF_SelectPagesBar::SetPageCount(int n) {
    // m_pageCount starts at 0 and count is at least 1, so the first call always lays the bar out,
    // even for an empty list.
    const int count = std::max(n, 1);
    if (count == m_pageCount)
        return;
    m_pageCount = count;
    m_currentPage = 1;
    Relayout();
}

void IF_SelectPagesBar::SetCurrentPage(int page, bool notify) {
    // While the page count is still 0 this gives 0, which equals the initial m_currentPage, so the
    // call does nothing.
    const int clamped = std::min(std::max(page, 1), m_pageCount);
    if (clamped == m_currentPage)
        return;
    m_currentPage = clamped;
    Relayout();
    if (notify)
        emit currentPageChanged(m_id, m_currentPage);
}

void IF_SelectPagesBar::markCurrent(IF_SelectPagesBar_Item* cell, bool current) {
    cell->setProperty("currentPage", current ? QStringLiteral("true") : QStringLiteral("false"));
    cell->ApplyStyle(current);
}

void IF_SelectPagesBar::Relayout() {
    const int g = m_groupSize;
    const int h = g / 2;
    const int c = m_pageCount;
    const int p = m_currentPage;
    QList<IF_SelectPagesBar_Item*>& cells = *m_cells;
    m_gapCellA->hide();
    m_gapCellB->hide();

    // Every page has a cell of its own: with g = 3 and 7 pages, cells 0-6 show 1-7 and the last
    // two are hidden.
    if (c <= 3 * g) {
        for (int i = 0; i < cells.size(); ++i) {
            cells[i]->SetNumber(i + 1, 0);
            cells[i]->setVisible(i < c);
            markCurrent(cells[i], i == p - 1);
        }
        return;
    }

    // The start of the middle group, for g = 3, h = 1 and 20 pages: up to page 5 it joins the
    // first group (4-6), from page 16 it joins the last (15-17), and between them it centres on
    // the page, so page 10 gives 9-11 with a gap on both sides.
    int start;
    if (p >= 1 && p <= g + h + 1) {
        start = g + 1;
        m_gapCellB->show();
    } else if (p >= c - g - h && p <= c) {
        start = c - 2 * g + 1;
        m_gapCellA->show();
    } else {
        start = p - h;
        m_gapCellA->show();
        m_gapCellB->show();
    }
    for (int j = 0; j < g; ++j) {
        cells[j]->SetNumber(j + 1, 0);
        cells[g + j]->SetNumber(start + j, 0);
        // The last group is filled from its right end: of 20 pages with g = 3, cell 8 gets 20 and
        // cell 6 gets 18.
        cells[3 * g - 1 - j]->SetNumber(c - j, 0);
    }
    for (IF_SelectPagesBar_Item* cell : cells) {
        // An earlier, smaller count may have hidden some cells; here each one has a page.
        cell->show();
        markCurrent(cell, cell->GetNumber() == p);
    }
}

void IF_SelectPagesBar::slot_currentPageChanged(int type, int page) {
    // Types 1 and 2 step back and on from the current page, ignoring the page sent along, and stop
    // at the first and last page.
    if (type == 1) {
        if (m_currentPage < 2)
            return;
        emit currentPageChanged(m_id, m_currentPage - 1);
    } else if (type == 2) {
        if (m_currentPage >= m_pageCount)
            return;
        emit currentPageChanged(m_id, m_currentPage + 1);
    } else {
        emit currentPageChanged(m_id, page);
    }
}
