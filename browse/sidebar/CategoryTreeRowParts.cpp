/*
 * Lays out the widgets of a foldable tree row and rations how many such rows are made. A request
 * for a level enters through StartTop or BuildChildren, is trimmed and counted by Admit, and goes
 * to Build, which makes the rows at once or queues them for BuildNext to take one per callback.
 * StartTop has to come first, because BuildChildren serves only rows recorded in m_made.
 */
#include "CategoryTreeRowParts.h"
#include "LogWriter.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QVBoxLayout>

#include <utility>

// The members of parts are references to pointers, so each assignment sets the row's own field
// although parts is const. The row must not have a layout yet, since the new grid installs itself
// on it.
void CategoryTreeRowParts::Build(QWidget* row, const Look& look, const Fields& parts) {
    row->setFixedHeight(look.height);

    parts.layout = new QGridLayout(row);
    ZeroGridLayoutSpacing(parts.layout);
    parts.layout->setColumnStretch(0, 0);
    parts.layout->setColumnStretch(1, 1);
    parts.layout->setColumnStretch(2, 0);
    for (int r = 0; r < 3; ++r)
        parts.layout->setRowStretch(r, 0);

    // Made without a parent; addWidget below gives it to row, which then owns it.
    parts.headWidget = new QWidget;
    parts.headWidget->setObjectName(QStringLiteral("head"));
    parts.headWidget->setFixedHeight(look.height);
    parts.headLayout = new QGridLayout(parts.headWidget);
    ZeroGridLayoutSpacing(parts.headLayout);
    parts.headLayout->setColumnMinimumWidth(1, 30);
    parts.headLayout->setColumnMinimumWidth(3, 5);

    parts.nameLabel = new QLabel;
    parts.nameLabel->setObjectName(QStringLiteral("name"));
    parts.nameLabel->setTextFormat(Qt::PlainText);
    parts.nameLabel->setFixedHeight(look.labelHeight);
    parts.nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    parts.nameLabel->setStyleSheet(look.nameStyle);

    parts.foldButton = new My_button_Style_B(2);
    parts.foldButton->setObjectName(QStringLiteral("fold"));
    parts.foldButton->SetImageFile(look.foldPicture);
    parts.foldButton->SetState(1);
    parts.foldButton->SetClickable(false);

    parts.headLayout->addWidget(parts.foldButton, 0, 1, Qt::AlignCenter);
    parts.headLayout->addWidget(parts.nameLabel, 0, 2);

    parts.childContainer = new QWidget;
    parts.childContainer->setObjectName(QStringLiteral("children"));
    parts.childLayout = new QVBoxLayout(parts.childContainer);
    ZeroBoxLayoutSpacing(parts.childLayout);
    // An explicit hide keeps the container closed when the row itself is shown.
    parts.childContainer->hide();

    parts.layout->addWidget(parts.headWidget, 0, 1);
    parts.layout->addWidget(parts.childContainer, 2, 1);
}

void CategoryTreeRowParts::AddChildRow(QVBoxLayout* childLayout, QWidget* row, QList<QWidget*>& rows,
                                       QMutex& rowsMutex) {
    // The last item is taken to be the filler: with three rows and the filler, count is 4 and the
    // new row goes to index 3. An empty layout gives -1, raised to 0.
    childLayout->insertWidget(qMax(childLayout->count() - 1, 0), row, 0, Qt::AlignTop);
    QMutexLocker lock(&rowsMutex);
    rows << row;
}

using CategoryTreeRowParts::PlannedRowBuilder;

PlannedRowBuilder::PlannedRowBuilder(QString list, MakeTop makeTop, MakeChild makeChild,
                                     BuildInSlices buildInSlices)
    : m_list(std::move(list)), m_makeTop(std::move(makeTop)), m_makeChild(std::move(makeChild)),
      m_buildInSlices(std::move(buildInSlices)) {}

bool PlannedRowBuilder::StartTop(std::shared_ptr<MenuItemDataModel> tree, QVBoxLayout* rowsLayout,
                                 QWidget* filler, bool listShown) {
    const QList<MenuItemDataModel*> top = tree ? Admit(tree.get()) : QList<MenuItemDataModel*>();
    // Admit has already counted these rows in m_held, so the later attempt needs a new builder.
    if (top.size() > kRowsBuiltAtOnce && !listShown)
        return false;
    // Added before any row is built, because first-level rows are placed in front of it.
    rowsLayout->addWidget(filler, 1);
    Build(top, nullptr, std::move(tree));
    return true;
}

int PlannedRowBuilder::BuildChildren(QWidget* row, MenuItemDataModel* entry,
                                     std::shared_ptr<MenuItemDataModel> tree) {
    // A row of an earlier rebuild, taken out and not yet deleted, gets nothing of this one.
    if (!entry || !m_made.contains(row))
        return 0;
    const QList<MenuItemDataModel*> children = Admit(entry);
    Build(children, row, std::move(tree));
    return int(children.size());
}

QList<MenuItemDataModel*> PlannedRowBuilder::Admit(const MenuItemDataModel* entry) {
    QList<MenuItemDataModel*> children = entry->GetChildren();
    const int asked = int(children.size());
    if (asked > kMaxEntriesPerLevel) {
        children.resize(kMaxEntriesPerLevel);
        if (!std::exchange(m_levelCutLogged, true))
            LogWriter::Instance()->Write(QStringLiteral("[CategoryTree] %1: a level of %2 entries shows its "
                                                        "first %3, as will any other level this wide")
                                             .arg(m_list)
                                             .arg(asked)
                                             .arg(kMaxEntriesPerLevel),
                                         2);
    }
    // With 4900 rows held, a level of 2500 is first cut to 2000, then to the 100 free, and the log
    // reports 1900 left out.
    const int free = kMaxRowsHeld - m_held;
    if (children.size() > free) {
        if (!std::exchange(m_limitLogged, true))
            LogWriter::Instance()->Write(QStringLiteral("[CategoryTree] %1: holds its most of %2 rows; %3 rows "
                                                        "below category %4, and those of any opened later, "
                                                        "are left out")
                                             .arg(m_list)
                                             .arg(kMaxRowsHeld)
                                             .arg(children.size() - free)
                                             .arg(entry->GetId()),
                                         2);
        // Cut only after logging, which needs the uncut size.
        children.resize(free);
    }
    m_held += int(children.size());
    return children;
}

void PlannedRowBuilder::Build(const QList<MenuItemDataModel*>& entries, QWidget* parentRow,
                              std::shared_ptr<MenuItemDataModel> tree) {
    if (entries.size() <= kRowsBuiltAtOnce) {
        // The rows of one row go into its own layout, so they need not wait for the rows still queued.
        for (MenuItemDataModel* entry : entries)
            BuildOne({entry, parentRow});
        return;
    }
    // Pushed in reverse to keep their order: A, B, C before a queued X gives A, B, C, X.
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry)
        m_queue.push_front({*entry, parentRow});
    // Entries are raw pointers into the tree. This replaces the tree held for entries queued
    // earlier, so those must belong to the same one.
    if (tree)
        m_queuedTree = std::move(tree);
    // The count covers the whole queue, since this call takes over the earlier one's remainder: 40
    // left plus 200 new asks for 240. Capturing self keeps the builder alive until the slices
    // finish, so a shared_ptr must own it.
    m_buildInSlices(int(m_queue.size()), [self = shared_from_this()](int) { self->BuildNext(); });
}

void PlannedRowBuilder::BuildOne(const Pending& pending) {
    m_made.insert(pending.parentRow ? m_makeChild(pending.parentRow, pending.entry) : m_makeTop(pending.entry));
}

void PlannedRowBuilder::BuildNext() {
    if (m_queue.empty())
        return;
    const Pending next = m_queue.front();
    // Popped before building, so the queue is already consistent if making the row adds to it.
    m_queue.pop_front();
    BuildOne(next);
    if (m_queue.empty())
        m_queuedTree.reset();
}
