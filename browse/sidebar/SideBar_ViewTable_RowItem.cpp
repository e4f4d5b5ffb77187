#include "SideBar_ViewTable_RowItem.h"
#include "MenuItemDataModel.h"
#include "My_button_Style_B.h"
#include "SideBar_ViewTable.h"
#include "BrowseResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QVBoxLayout>

namespace {
const char* const kNameStyle = "background-color:transparent;color:rgb(228,232,255);font:12px;";
}

SideBar_ViewTable_RowItem::SideBar_ViewTable_RowItem(SideBar_ViewTable* table, int pageId, const Level& level)
    : Father_Table_Row(table, true), ownerTable(table), pageId(pageId), levelNumber(level.number) {
    InitBrowseResources();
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
    headLayout->setColumnStretch(0, 0);
    headLayout->setColumnMinimumWidth(0, level.indent);
    headLayout->setColumnStretch(1, 0);
    headLayout->setColumnMinimumWidth(1, 30);
    headLayout->setColumnStretch(2, 1);
    headLayout->setColumnStretch(3, 0);
    headLayout->setColumnMinimumWidth(3, 5);

    nameLabel = new QLabel;
    nameLabel->setObjectName(QStringLiteral("name"));
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setFixedHeight(level.labelHeight);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nameLabel->setStyleSheet(QString::fromLatin1(kNameStyle));

    foldButton = new My_button_Style_B(2);
    foldButton->setObjectName(QStringLiteral("fold"));
    foldButton->SetImageFile(level.foldPicture);
    foldButton->SetState(1);
    foldButton->SetClickable(false);

    headLayout->addWidget(foldButton, 0, 1, Qt::AlignCenter);
    headLayout->addWidget(nameLabel, 0, 2);

    childContainer = new QWidget;
    childContainer->setObjectName(QStringLiteral("children"));
    childLayout = new QVBoxLayout(childContainer);
    ZeroBoxLayoutSpacing(childLayout);
    childContainer->hide();

    layout->addWidget(headWidget, 0, 1);
    layout->addWidget(childContainer, 2, 1);

    connect(this, &ListRowBase::clicked, this, &SideBar_ViewTable_RowItem::slot_this_clicked);
    connect(foldButton, &My_button::clicked, this, &SideBar_ViewTable_RowItem::slot_this_clicked);
}

void SideBar_ViewTable_RowItem::SetItemData(int itemId, MenuItemDataModel* itemNode, bool withChildren) {
    id = itemId;
    node = itemNode;
    name = itemNode ? itemNode->GetName() : QString();
    nameLabel->setText(name);
    setObjectName(QStringLiteral("sideBarRow_%1").arg(id));
    if (withChildren && itemNode && itemNode->GetChildCount() > 0) {
        const QList<MenuItemDataModel*> children = itemNode->GetChildren();
        childCount = int(children.size());
        for (MenuItemDataModel* child : children) {
            QWidget* row = MakeChildRow(child);
            childLayout->addWidget(row, 0, Qt::AlignTop);
            QMutexLocker lock(&childRowsMutex);
            childRows << row;
        }
    } else {
        // A category without children ends the tree here: it is chosen, and stays marked, on every click.
        // A second-level one shows the leaf icon instead of the arrow.
        hasChildren = false;
        if (levelNumber == 2) {
            foldButton->SetStateCount(1);
            foldButton->SetImageFile(QStringLiteral(":/images/kiv/mini/icon_menu_item_level_3.png"));
        }
    }
    childFiller = new QWidget;
    childLayout->addWidget(childFiller);
}

void SideBar_ViewTable_RowItem::slot_this_clicked() {
    FoldToggle();
    if (!hasChildren) {
        SetHighlight(true);
        emit signal_this_clicked(pageId, id, node);
        return;
    }
    if (folded) {
        selected = false;
        return;
    }
    emit signal_this_clicked(pageId, id, node);
}

// The head rows keep their look under the mouse.
void SideBar_ViewTable_RowItem::enterEvent(QEnterEvent*) {}

void SideBar_ViewTable_RowItem::leaveEvent(QEvent*) {}
