#include "ListRowBase.h"

#include "ListTableBase.h"

#include <QMouseEvent>
#include <QPointer>

#include <list>

// A row is built inside its table's content widget: moved there only when its table adds it, a whole row
// would have its style worked out once more for every one of its widgets.
ListRowBase::ListRowBase(ListTableBase* table) : QWidget(table ? table->RowsParent() : nullptr), m_table(table) {}

bool ListRowBase::Ignored() const {
    return !inputEnabled || (m_table && m_table->IsBuilding());
}

void ListRowBase::enterEvent(QEnterEvent*) {
    MouseInLook();
}

void ListRowBase::leaveEvent(QEvent*) {
    MouseOutLook();
}

void ListRowBase::MouseInLook() {
    if (Ignored())
        return;
    emit mouseIn();
}

void ListRowBase::MouseOutLook() {
    if (Ignored())
        return;
    pressed = false;
    emit mouseOut();
}

void ListRowBase::mousePressEvent(QMouseEvent* event) {
    if (Ignored())
        return;
    pressed = true;
    emit dowm_clicked();
}

void ListRowBase::mouseReleaseEvent(QMouseEvent* event) {
    if (Ignored() || !pressed)
        return;
    pressed = false;
    // A handler may let the row go (its list rebuilt while the click waits on something): then the row and
    // its list are not touched again, and the release goes no further up.
    const QPointer<ListRowBase> alive(this);
    emit clicked();
    if (!alive) {
        event->accept();
        return;
    }
    selected = true;
    ClearOtherSelections();
}

void ListRowBase::ClearOtherSelections() {
    if (!m_table)
        return;
    // Walks a copy, so that a mouseOut() handler changing the rows cannot disturb the walk.
    const std::list<QWidget*> others = m_table->Rows();
    for (QWidget* widget : others) {
        auto* row = qobject_cast<ListRowBase*>(widget);
        if (row && row != this)
            row->ResetSelection();
    }
}

void ListRowBase::ResetSelection() {
    if (!selected)
        return;
    selected = false;
    MouseOutLook();
}

void ListRowBase::RestoreSelection() {
    if (selected)
        return;
    // As the user left it: the mouse came, clicked and went, and a selected row keeps what its leaving
    // would take from another.
    MouseInLook();
    selected = true;
    MouseOutLook();
}
