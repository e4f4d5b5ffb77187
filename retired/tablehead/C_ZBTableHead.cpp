/*
 * Lays out title cells in one horizontal box, with a stretching filler at the end. SetColumns
 * makes a cell per title and adds it to both the box and m_cells; StoreTitles then keeps the
 * titles and appends the filler, so that call must come after the last cell. SetColumnWidth later
 * finds a cell by its position in m_cells.
 */
#include "C_ZBTableHead.h"
#include "C_Box_Change.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QHBoxLayout>

#include <iterator>

namespace {
const int kNarrowest = 80;
const int kFirstWidth = 120;
} // namespace

C_ZBTableHead::C_ZBTableHead(int tag, int style) : m_tag(tag), m_style(style) {
    InitRetiredImages();
    m_box = new QHBoxLayout;
    ZeroBoxLayoutSpacing(m_box);
    setLayout(m_box);
    // Has no parent until AddFiller puts it in the box.
    m_filler = new QWidget;
    m_filler->setObjectName(QStringLiteral("filler"));
    SetBackgroundImage(this,
                       style == 0 ? QStringLiteral(":/images/sys_table_head_bg_a.png")
                                  : QStringLiteral(":/images/sys_table_head_bg_b.png"),
                       0, false);
}

C_Box_Change* C_ZBTableHead::MakeCell(int i, const QString& title, bool resizable) {
    auto* cell = new C_Box_Change(this, i, m_style);
    // A disabled cell's handle takes no mouse input, so its width stays.
    if (!resizable)
        cell->setEnabled(false);
    cell->SetText(title);
    cell->SetWidth(kFirstWidth);
    return cell;
}

void C_ZBTableHead::StoreTitles(const QList<QString>& titles) {
    m_titles = titles;
    AddFiller();
}

void C_ZBTableHead::SetColumns(const QList<QString>& titles) {
    for (int i = 0; i < titles.size(); ++i)
        AddCell(MakeCell(i, titles.at(i), true));
    StoreTitles(titles);
}

void C_ZBTableHead::AddCell(QWidget* cell) {
    m_cells.push_back(cell);
    m_box->addWidget(cell, 1);
}

void C_ZBTableHead::AddFiller() {
    m_box->addWidget(m_filler, 1);
}

void C_ZBTableHead::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= int(m_cells.size()))
        return;
    // The range check above keeps std::next inside the list; a widget from AddCell that is no
    // C_Box_Change casts to null and is skipped.
    auto* cell = qobject_cast<C_Box_Change*>(*std::next(m_cells.begin(), index));
    if (cell)
        cell->SetWidth(width < kNarrowest ? kNarrowest : width);
}

void C_ZBTableHead::SetFlag(bool flag) {
    m_flag = flag;
}
