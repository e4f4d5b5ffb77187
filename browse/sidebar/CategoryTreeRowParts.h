#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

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
// The most rows of every level a side bar holds at once: far above any real tree opened as far as it goes, it
// bounds what many wide levels opened one after the other can ask for.
constexpr int kMaxRowsHeld = 5000;
// At most this many rows are built in the turn that asks for them; more are built a slice per turn of the
// event loop.
constexpr int kRowsBuiltAtOnce = 150;

// Places a child's row at the end of a row's child layout, top-aligned, before the filler that closes it,
// and lists it under the mutex.
void AddChildRow(QVBoxLayout* childLayout, QWidget* row, QList<QWidget*>& rows, QMutex& rowsMutex);

// Makes the rows of a side bar's category tree as far as they are shown: the first level when the side bar
// is rebuilt, the level below a row when that row is first opened; a tree of many wide levels costs no more
// than what has been opened of it. A level shows at most kMaxEntriesPerLevel rows and the side bar holds at
// most kMaxRowsHeld; what either leaves out is logged once per rebuild. Many rows are built a slice per turn
// of the event loop, those of a row just opened before the rest.
// One per rebuild; GUI thread.
class PlannedRowBuilder : public std::enable_shared_from_this<PlannedRowBuilder> {
public:
    // Makes the first-level row of an entry, placed in the rows layout before the filler and listed.
    using MakeTop = std::function<QWidget*(MenuItemDataModel* entry)>;
    // Makes the row of an entry in the row of its parent (AddChildRow of the row's class).
    using MakeChild = std::function<QWidget*(QWidget* parentRow, MenuItemDataModel* entry)>;
    // Has build(i) run for every i below count across turns of the event loop (the table's
    // BuildRowsInSlices); a later call takes over what an earlier one has still to build.
    using BuildInSlices = std::function<void(int count, std::function<void(int)> build)>;

    // `list` names the side bar in the log.
    PlannedRowBuilder(QString list, MakeTop makeTop, MakeChild makeChild, BuildInSlices buildInSlices);

    // Plans the first-level rows (the children of the tree's root, as far as a level shows them), closes
    // the rows layout with the filler and builds them. A long tree of a list out of sight waits until the
    // list is shown: a page of rows made out of sight is shown all at once later, each of its widgets
    // polished in that one turn. Returns false when the rows wait: nothing is built, and the list rebuilds
    // when it shows.
    bool StartTop(std::shared_ptr<MenuItemDataModel> tree, QVBoxLayout* rowsLayout, QWidget* filler,
                  bool listShown);
    // Builds the rows of the children of row's entry (which tree holds) in row, when the row is first
    // opened; returns how many rows the row holds once they are built.
    int BuildChildren(QWidget* row, MenuItemDataModel* entry, std::shared_ptr<MenuItemDataModel> tree);

private:
    struct Pending {
        MenuItemDataModel* entry = nullptr;
        QWidget* parentRow = nullptr; // null: a first-level row
    };

    // The children of entry as far as a level and the rows still free let it show them, counted as held.
    QList<MenuItemDataModel*> Admit(const MenuItemDataModel* entry);
    // Builds the rows at once when they are few, else queues them before those still to build and builds
    // the queue a slice per turn.
    void Build(const QList<MenuItemDataModel*>& entries, QWidget* parentRow,
               std::shared_ptr<MenuItemDataModel> tree);
    void BuildOne(const Pending& pending);
    void BuildNext();

    QString m_list;
    MakeTop m_makeTop;
    MakeChild m_makeChild;
    BuildInSlices m_buildInSlices;
    std::deque<Pending> m_queue;
    // The tree the queued entries point into, held while any are queued.
    std::shared_ptr<MenuItemDataModel> m_queuedTree;
    // The rows this builder has made, which live until the next rebuild.
    QSet<QWidget*> m_made;
    int m_held = 0;
    bool m_levelCutLogged = false;
    bool m_limitLogged = false;
};

} // namespace CategoryTreeRowParts
