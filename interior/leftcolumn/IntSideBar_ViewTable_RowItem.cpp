/*
 * Gives a row of the category tree its head, with name, count and fold button, and a container for
 * child rows. SetItemData fills the row from an entry but keeps only the id and texts, so each
 * reported choice looks the entry up again through the owning list. Child rows are likewise
 * requested from the list, once per row. A click on a leaf or the opening of a branch reports a
 * choice; closing a branch reports none.
 */
#include "IntSideBar_ViewTable_RowItem.h"
#include "IntSideBar_ViewTable.h"
#include "InteriorResources.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"
#include "sidebar/CategoryTreeRowParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QVBoxLayout>

#include <utility>

namespace {
const char* const kRemarkStyle = "background-color:transparent;color:rgb(122,134,146);font:12px;";
} // namespace

IntSideBar_ViewTable_RowItem::IntSideBar_ViewTable_RowItem(int pageId, IntSideBar_ViewTable* list,
                                                           const Level& level)
    : Father_Table_Row(list, true), ownerList(list), pageId(pageId), levelNumber(level.number) {
    InitInteriorImages();
    // Has to run first: the code below uses headLayout, nameLabel and foldButton, which are handed
    // over here to be filled in.
    CategoryTreeRowParts::Build(
        this,
        {level.height, level.labelHeight, QString::fromLatin1(level.nameStyle),
         QStringLiteral(":images/kiv/mini/btn_is_fold.png")},
        {layout, headLayout, childLayout, headWidget, nameLabel, foldButton, childContainer});

    // The entry's count after the name, the rest of the head empty.
    remarkLabel = new QLabel;
    remarkLabel->setObjectName(QStringLiteral("remark"));
    // Shows the count's text literally, even if it looks like markup.
    remarkLabel->setTextFormat(Qt::PlainText);
    remarkLabel->setFixedHeight(28);
    remarkLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    remarkLabel->setStyleSheet(QString::fromLatin1(kRemarkStyle));
    headLayout->addWidget(remarkLabel, 0, 4);
    // The empty column 5 takes the spare width, which keeps the count close behind the name.
    headLayout->setColumnStretch(5, 1);
    headLayout->setColumnMinimumWidth(5, 5);

    // Row and fold button share one slot, so a click on the arrow also reports a choice when it
    // opens the branch.
    connect(this, &ListRowBase::clicked, this, &IntSideBar_ViewTable_RowItem::slot_this_clicked);
    connect(foldButton, &My_button::clicked, this, &IntSideBar_ViewTable_RowItem::slot_this_clicked);
}

// Call it once per row, before its child rows are made: each call adds another filler to the child
// layout, and the list finds the children by the id set here. A null entry gives an empty name and
// count.
void IntSideBar_ViewTable_RowItem::SetItemData(int id, MenuItemDataModel* entry, bool withChildren) {
    entryId = id;
    name = entry ? entry->GetName() : QString();
    nameLabel->setText(name);
    setObjectName(QStringLiteral("treeRow_%1").arg(id));
    const QString remark = entry ? entry->GetCountText() : QString();
    // A count text of nothing but spaces shows nothing instead of empty brackets; "12" becomes
    // "(12)".
    remarkLabel->setText(remark.simplified().isEmpty() ? QString() : QStringLiteral("(%1)").arg(remark));
    // Only level 2 turns into a leaf here; a level-1 row without children stays foldable.
    if ((!withChildren || !entry || entry->GetChildCount() == 0) && levelNumber == 2) {
        // An entry without children ends the tree here: a leaf with a dim name and no arrow.
        foldable = false;
        foldButton->SetStateCount(1);
        foldButton->SetImageFile(QStringLiteral(":images/kiv/mini/icon_menu_item_level_3.png"));
        foldButton->hide();
        nameLabel->setStyleSheet(
            QStringLiteral("background-color:transparent;color:rgb(189,190,194);font:12px;"));
    }
    endFiller = new QWidget;
    endFiller->setObjectName(QStringLiteral("childFiller"));
    childLayout->addWidget(endFiller, 0, Qt::AlignTop);
}

QWidget* IntSideBar_ViewTable_RowItem::AddChildRow(MenuItemDataModel* child) {
    QWidget* row = MakeChildRow(child);
    CategoryTreeRowParts::AddChildRow(childLayout, row, childRows, childRowsMutex);
    return row;
}

void IntSideBar_ViewTable_RowItem::MakeChildRowsOnce() {
    // The flag is set before the list is asked, so neither a nested call nor an answer of 0 leads
    // to a second request.
    if (std::exchange(childRowsAsked, true))
        return;
    childCount = ownerList->MakeChildRows(this);
}

QList<QWidget*> IntSideBar_ViewTable_RowItem::GetChildRows() {
    // The copy is made under the mutex also handed over for adding rows, so a caller can walk it
    // without the lock; it still points to the live row widgets.
    QMutexLocker lock(&childRowsMutex);
    return childRows;
}

void IntSideBar_ViewTable_RowItem::slot_this_clicked() {
    // Comes first, so folded below tells the state after this click.
    ToggleFold();
    if (!foldable) {
        SetHighlighted(true);
        // EntryFor gives null once the filter has replaced the tree these rows came from; the
        // list's slot then reloads the rows instead of passing on a choice.
        emit signal_this_clicked(pageId, entryId, ownerList->EntryFor(entryId));
        return;
    }
    if (folded) {
        // Closing a branch keeps the choice made before.
        selected = false;
        return;
    }
    emit signal_this_clicked(pageId, entryId, ownerList->EntryFor(entryId));
}
