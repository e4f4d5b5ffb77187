/*
 * Builds the pop-up's rows from the entries it is given and connects each row's click straight to
 * the chooser, which then hides the list; the list keeps no selection of its own.
 */
#include "IntKeyChooser_List.h"
#include "IntKeyChooser.h"
#include "IntKeyChooser_RowItem.h"
#include "UiHelpers.h"

#include <QGridLayout>

IntKeyChooser_List::IntKeyChooser_List(IntKeyChooser* owner, const QList<QPair<int, QString>>& entries)
    : QWidget(owner, Qt::Popup), ownerChooser(owner) {
    setObjectName(QStringLiteral("IntKeyChooser_List"));
    setFixedSize(65, 80);
    SetRoundedMask(this, 1);

    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("scopePanel"));
    panel->setFixedSize(65, 80);
    panel->setStyleSheet(
        QStringLiteral("QWidget{background:rgb(234,235,237);border: 1px solid rgb(222,222,222); border-radius: 1px;}"));

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    innerLayout = new QGridLayout();
    ZeroGridLayoutSpacing(innerLayout);
    // Four rows of 20 pixels fill the list's 80, which leaves no height for the two spare ones.
    for (int row = 0; row < 6; ++row)
        innerLayout->setRowStretch(row, 1);
    layout->addWidget(panel, 0, 0);
    // Shares the panel's cell, so the rows lie over the panel. They are children of the list, not
    // of the panel, and so do not inherit its border style.
    layout->addLayout(innerLayout, 0, 0);

    int row = 0;
    for (const auto& entry : entries) {
        auto* item = new IntKeyChooser_RowItem(this);
        item->setObjectName(QStringLiteral("scope%1").arg(entry.first));
        item->SetItem(entry.first, entry.second);
        innerLayout->addWidget(item, row++, 0);
        rows << item;
        connect(item, &Clickable_QLabel::Iclicked, owner, &IntKeyChooser::Slot_item_clicked);
    }
}
