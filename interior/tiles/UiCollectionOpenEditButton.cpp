/*
 * Creates the options list as a child of the button, shows it on a click and passes the chosen id
 * on unchanged as signal_choose_new.
 */
#include "UiCollectionOpenEditButton.h"
#include "UiCollectionOpenEditButton_ListMenu.h"

UiCollectionOpenEditButton::UiCollectionOpenEditButton(int stateCount, QWidget* parent)
    : My_button(stateCount, parent) {
    list = new UiCollectionOpenEditButton_ListMenu(this, UiCollectionOpenEditButton_ListMenu::EditAndDelete());
    // A child that is not hidden explicitly would appear together with the button.
    list->hide();
    connect(list, &UiCollectionOpenEditButton_ListMenu::signal_btn_clicked, this,
            &UiCollectionOpenEditButton::signal_choose_new);
    connect(this, &My_button::clicked, this, &UiCollectionOpenEditButton::slot_clicked_btn_drop_down);
}

void UiCollectionOpenEditButton::slot_clicked_btn_drop_down() {
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    list->setGeometry(corner.x(), corner.y() + 18, list->width(), list->height());
    list->show();
}
