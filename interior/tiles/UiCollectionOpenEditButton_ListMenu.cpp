/*
 * Fills a fixed-size panel with one clickable row per map entry and funnels the clicks of all rows
 * into one slot. Each row carries its map key as its id, and that id is what comes out of
 * signal_btn_clicked. The list closes itself on a choice but never opens itself.
 */
#include "UiCollectionOpenEditButton_ListMenu.h"
#include "InteriorResources.h"
#include "UiCollectionOpenEditButton_RowItem.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QVBoxLayout>

UiCollectionOpenEditButton_ListMenu::Entries UiCollectionOpenEditButton_ListMenu::EditAndDelete() {
    return {{1, {QStringLiteral(":images/kiv_interior/main/item/btn_edit.png"), QStringLiteral("编辑")}},
            {2, {QStringLiteral(":images/kiv_interior/main/item/btn_delete.png"), QStringLiteral("删除")}}};
}

UiCollectionOpenEditButton_ListMenu::UiCollectionOpenEditButton_ListMenu(QWidget* ownerWidget,
                                                                         const Entries& entries)
    : QWidget(ownerWidget), owner(ownerWidget) {
    InitInteriorImages();
    setObjectName(QStringLiteral("UiCollectionOpenEditButton_ListMenu"));
    setFixedSize(113, 83);
    SetBackgroundColor(this, 52, 68, 85, 0);

    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("optionsPanel"));
    panel->setFixedSize(113, 83);
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(QStringLiteral(".QWidget{background:rgb(52,68,85);border: 0px solid black; }"));
    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->addWidget(panel, 0, 0, Qt::AlignCenter);
    rowsBox = new QVBoxLayout(panel);
    ZeroBoxLayoutSpacing(rowsBox);

    // A map walks its keys in ascending order, whatever order the owner filled it in.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        // Adding the row to rowsBox below moves it from this widget to the panel, which then owns
        // it.
        auto* row = new UiCollectionOpenEditButton_RowItem(this);
        row->setObjectName(QStringLiteral("option%1").arg(it.key()));
        row->SetPassMouseEvents(false);
        // An entry holds the picture first and the text second, while SetItem takes the text
        // first.
        row->SetItem(it.key(), it.value().second, it.value().first);
        // This overrides the row's own height of 30. Two rows take 64 of the 83 px and the stretch
        // at the end takes the rest.
        row->setFixedSize(113, 32);
        rowsBox->addWidget(row);
        connect(row, &Clickable_QLabel::Iclicked, this, &UiCollectionOpenEditButton_ListMenu::slot_cbtn_clicked);
    }
    rowsBox->addStretch(1);
}

void UiCollectionOpenEditButton_ListMenu::slot_cbtn_clicked(int id) {
    // Hidden before the signal goes out, so the list is already gone while directly connected
    // slots run.
    hide();
    emit signal_btn_clicked(id);
}
