#pragma once

#include <QList>
#include <QWidget>

class IF_SelectPagesBar_Item;
class QGridLayout;
class QHBoxLayout;

// The page bar under a paged list: previous, three groups of g page numbers with up to two gaps between
// them, next. The owner sets the page count and the current page; a click only reports
// currentPageChanged(id, page), and the owner moves the bar with SetCurrentPage once it has loaded the page.
// Subclasses choose the look of the cells in CreateItem and call InitThisUI from their constructor.
class IF_SelectPagesBar : public QWidget {
    Q_OBJECT
public:
    IF_SelectPagesBar(int id, int groupSize, QWidget* parent = nullptr);
    ~IF_SelectPagesBar() override;

    // g = max(n, 3), one more when even. Only the constructor calls it: the cells are made once.
    void SetGroupSize(int n);
    // At least one page; a new count moves to page 1 without a signal, the same count changes nothing.
    void SetPageCount(int n);
    // Clamped to 1 .. page count; nothing happens for the page already current.
    void SetCurrentPage(int page, bool notify);
    int GetGroupSize() const { return m_groupSize; }
    int GetPageCount() const { return m_pageCount; }
    int GetCurrentPage() const { return m_currentPage; }

    virtual IF_SelectPagesBar_Item* CreateItem() = 0;

signals:
    void currentPageChanged(int id, int page);

public slots:
    // (cell type, page) from a cell.
    void slot_currentPageChanged(int type, int page);

protected:
    void InitThisUI();
    void Relayout();

    int m_id = 0;
    QWidget* m_owner = nullptr;
    QGridLayout* m_grid = nullptr;
    QHBoxLayout* m_group1 = nullptr;
    QHBoxLayout* m_group2 = nullptr;
    QHBoxLayout* m_group3 = nullptr;
    IF_SelectPagesBar_Item* m_prevCell = nullptr;
    IF_SelectPagesBar_Item* m_nextCell = nullptr;
    IF_SelectPagesBar_Item* m_gapCellA = nullptr;
    IF_SelectPagesBar_Item* m_gapCellB = nullptr;
    int m_groupSize = 3;
    int m_pageCount = 0;
    int m_currentPage = 0;
    QList<IF_SelectPagesBar_Item*>* m_cells = nullptr;

private:
    void markCurrent(IF_SelectPagesBar_Item* cell, bool current);
};
