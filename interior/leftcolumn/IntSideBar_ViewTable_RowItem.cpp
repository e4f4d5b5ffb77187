#include "IntSideBar_ViewTable_RowItem.h"
#include "IntSideBar_ViewTable.h"
#include "InteriorResources.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QVBoxLayout>

namespace {
const char* const kRemarkStyle = "background-color:transparent;color:rgb(122,134,146);font:12px;";
} // namespace

IntSideBar_ViewTable_RowItem::IntSideBar_ViewTable_RowItem(int pageId, IntSideBar_ViewTable* list,
                                                           const Level& level)
    : Father_Table_Row(list, true), ownerList(list), pageId(pageId), levelNumber(level.number) {
    InitInteriorImages();
    setFixedHeight(level.height);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setColumnStretch(0, 0);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 0);
    for (int row = 0; row < 3; ++row)
        layout->setRowStretch(row, 0);

    headWidget = new QWidget;
    headWidget->setObjectName(QStringLiteral("head"));
    headWidget->setFixedHeight(level.height);
    headLayout = new QGridLayout(headWidget);
    ZeroGridLayoutSpacing(headLayout);
    headLayout->setColumnMinimumWidth(1, 30);
    headLayout->setColumnMinimumWidth(3, 5);
    headLayout->setColumnStretch(5, 1);
    headLayout->setColumnMinimumWidth(5, 5);

    nameLabel = new QLabel;
    nameLabel->setObjectName(QStringLiteral("name"));
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setFixedHeight(level.labelHeight);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nameLabel->setStyleSheet(QString::fromLatin1(level.nameStyle));

    remarkLabel = new QLabel;
    remarkLabel->setObjectName(QStringLiteral("remark"));
    remarkLabel->setTextFormat(Qt::PlainText);
    remarkLabel->setFixedHeight(28);
    remarkLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    remarkLabel->setStyleSheet(QString::fromLatin1(kRemarkStyle));

    foldButton = new My_button_Style_B(2);
    foldButton->setObjectName(QStringLiteral("fold"));
    foldButton->SetImageFile(QStringLiteral(":images/kiv/mini/btn_is_fold.png"));
    foldButton->SetState(1);
    foldButton->SetClickable(false);

    headLayout->addWidget(foldButton, 0, 1, Qt::AlignCenter);
    headLayout->addWidget(nameLabel, 0, 2);
    headLayout->addWidget(remarkLabel, 0, 4);

    childContainer = new QWidget;
    childContainer->setObjectName(QStringLiteral("children"));
    childLayout = new QVBoxLayout(childContainer);
    ZeroBoxLayoutSpacing(childLayout);
    childContainer->hide();

    layout->addWidget(headWidget, 0, 1);
    layout->addWidget(childContainer, 2, 1);

    connect(this, &ListRowBase::clicked, this, &IntSideBar_ViewTable_RowItem::slot_this_clicked);
    connect(foldButton, &My_button::clicked, this, &IntSideBar_ViewTable_RowItem::slot_this_clicked);
}

void IntSideBar_ViewTable_RowItem::SetItemData(int id, MenuItemDataModel* entry, bool withChildren) {
    entryId = id;
    name = entry ? entry->GetName() : QString();
    nameLabel->setText(name);
    setObjectName(QStringLiteral("treeRow_%1").arg(id));
    const QString remark = entry ? entry->GetCountText() : QString();
    remarkLabel->setText(remark.simplified().isEmpty() ? QString() : QStringLiteral("(%1)").arg(remark));
    if (withChildren && entry && entry->GetChildCount() > 0) {
        const QList<MenuItemDataModel*> children = entry->GetChildren();
        childCount = int(children.size());
        for (MenuItemDataModel* child : children) {
            QWidget* row = MakeChildRow(child);
            childLayout->addWidget(row, 0, Qt::AlignTop);
            QMutexLocker lock(&childRowsMutex);
            childRows << row;
        }
    } else if (levelNumber == 2) {
        // An entry without children ends the tree here: a leaf with a dim name and no arrow.
        foldable = false;
        foldButton->SetStateCount(1);
        foldButton->SetImageFile(QStringLiteral(":images/kiv/mini/icon_menu_item_level_3.png"));
        foldButton->hide();
        nameLabel->setStyleSheet(QStringLiteral("background-color:transparent;color:rgb(189,190,194);font:12px;"));
    }
    endFiller = new QWidget;
    endFiller->setObjectName(QStringLiteral("childFiller"));
    childLayout->addWidget(endFiller, 0, Qt::AlignTop);
}

QList<QWidget*> IntSideBar_ViewTable_RowItem::GetChildRows() {
    QMutexLocker lock(&childRowsMutex);
    return childRows;
}

void IntSideBar_ViewTable_RowItem::slot_this_clicked() {
    ToggleFold();
    if (!foldable) {
        SetHighlighted(true);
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
