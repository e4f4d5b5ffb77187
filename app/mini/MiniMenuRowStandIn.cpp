/*
 * Shows one menu entry as a clickable row. SetItemData stores the id and the entry, and a
 * completed click sends both back through the signal. The selection slots change only a flag,
 * which ApplyLook turns into the background picture or none.
 */
#include "MiniMenuRowStandIn.h"
#include "MenuItemDataModel.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

MiniMenuRowStandIn::MiniMenuRowStandIn(QWidget* parent) : QWidget(parent) {
    setFixedHeight(32);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("rowText"));
    m_text->setStyleSheet(QStringLiteral("background-color:transparent;color:rgb(228,232,255);font:13px;"));
    auto* grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnMinimumWidth(0, 30);
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_text, 0, 1, Qt::AlignVCenter);
    ApplyLook();
}

void MiniMenuRowStandIn::SetItemData(int id, MenuItemDataModel* item, int) {
    m_id = id;
    m_item = item;
    m_text->setText(item ? item->GetName() : QString());
}

// Another id leaves the row untouched, so moving the selection from row 3 to row 5 also takes
// ClearSelected on row 3.
void MiniMenuRowStandIn::SetSelectedIfId(int id) {
    if (id != m_id)
        return;
    m_selected = true;
    ApplyLook();
}

void MiniMenuRowStandIn::ClearSelected() {
    m_selected = false;
    ApplyLook();
}

void MiniMenuRowStandIn::ApplyLook() {
    SetBackgroundImage(
        this, m_selected ? QStringLiteral(":images/kiv/mini/bg_menu_item_level_3.png") : QString(), 0, false);
}

void MiniMenuRowStandIn::mousePressEvent(QMouseEvent*) {
    m_pressed = true;
}

void MiniMenuRowStandIn::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressed)
        return;
    m_pressed = false;
    // Qt sends the release to the pressed row even after the pointer has left it; releasing
    // outside cancels the click.
    if (rect().contains(event->position().toPoint()))
        emit signal_this_clicked(0, m_id, m_item);
}
