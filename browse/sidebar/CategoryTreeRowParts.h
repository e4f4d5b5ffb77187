#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class MenuItemDataModel;
class My_button_Style_B;
class QGridLayout;
class QLabel;
class QMutex;
class QVBoxLayout;
class QWidget;

// What the foldable rows of both editions' category trees are built from: a head with the fold arrow and the
// name over a container of the child rows.
namespace CategoryTreeRowParts {

struct Look {
    int height = 0;      // of the row and its head
    int labelHeight = 0; // of the name
    QString nameStyle;
    QString foldPicture; // the two-picture strip of the arrow
};

// The row's own fields the parts go into.
struct Fields {
    QGridLayout*& layout;
    QGridLayout*& headLayout;
    QVBoxLayout*& childLayout;
    QWidget*& headWidget;
    QLabel*& nameLabel;
    My_button_Style_B*& foldButton;
    QWidget*& childContainer;
};

// Builds the row's parts and layout: the head in the middle column of row 0 with the arrow (not clickable
// itself, closed) in its column 1, at least 30 pixels wide, the name in column 2 and at least 5 pixels in
// column 3; the hidden child container in row 2. The row gets the look's fixed height.
void Build(QWidget* row, const Look& look, const Fields& parts);

// The most entries of one level (the children of one category) a side bar shows: far above any real
// catalogue, it bounds the rows, and the memory, that a broken or hostile category list can ask for.
constexpr int kMaxEntriesPerLevel = 2000;
// The levels of the tree a side bar shows.
constexpr int kShownLevels = 3;
// A side bar with no more rows than this builds them in the turn of its rebuild; a larger one builds them a
// slice per turn of the event loop.
constexpr int kRowsBuiltAtOnce = 150;

// One row of a side bar as its rebuild plans it.
struct PlannedRow {
    MenuItemDataModel* entry = nullptr;
    int level = 1;   // 1 to kShownLevels
    int parent = -1; // the position in the plan of the row it sits in; -1 on level 1
};

// The rows of the tree below root in the order they are shown, depth first, each entry's row after its
// parent's, at most kMaxEntriesPerLevel of any entry's children. When an entry had more, one log line says
// so for the whole tree, naming `list`.
std::vector<PlannedRow> PlanRows(MenuItemDataModel* root, const QString& list);

// Places a child's row at the end of a row's child layout, top-aligned, before the filler that closes it,
// and lists it under the mutex.
void AddChildRow(QVBoxLayout* childLayout, QWidget* row, QList<QWidget*>& rows, QMutex& rowsMutex);

// Builds the plan's row at a position: a level-1 row through makeTop(entry), which places and lists it; a
// deeper one in the row of its parent, which its plan puts before it (RowT::AddChildRow).
template <class RowT, class MakeTop>
std::function<void(int)> PlannedRowBuilder(std::shared_ptr<const std::vector<PlannedRow>> plan,
                                           MakeTop makeTop) {
    auto made = std::make_shared<std::vector<QWidget*>>(plan->size(), nullptr);
    return [plan, made, makeTop](int i) {
        const PlannedRow& planned = plan->at(size_t(i));
        (*made)[size_t(i)] =
            planned.level > 1
                ? static_cast<RowT*>(made->at(size_t(planned.parent)))->AddChildRow(planned.entry)
                : makeTop(planned.entry);
    };
}

} // namespace CategoryTreeRowParts
