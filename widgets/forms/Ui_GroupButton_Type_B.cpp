/*
 * Wraps a two-state picture button that keeps its own toggle state. A click flips that state,
 * shows it and reports it with the group id, while SetState changes the picture alone.
 */
#include "Ui_GroupButton_Type_B.h"

#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QGridLayout>

Ui_GroupButton_Type_B::Ui_GroupButton_Type_B(QWidget* parent, int id) : QWidget(parent), groupId(id) {
    InitWidgetImages();
    button = new My_button_Style_B(2, this);
    button->setObjectName(QStringLiteral("button"));
    button->SetImageFile(QStringLiteral(":/images/kiv/main/btn_select_local.png"));
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(button, 0, 0);
    connect(button, &My_button::clicked, this, &Ui_GroupButton_Type_B::slot_btn_group_clicked);
    button->SetState(state);
}

void Ui_GroupButton_Type_B::SetState(int shownState) {
    button->SetState(shownState);
}

void Ui_GroupButton_Type_B::slot_btn_group_clicked() {
    // Flips from the last clicked state, not from the picture: with state 2, a click gives 1 even
    // after SetState(1).
    state = state == 1 ? 2 : 1;
    button->SetState(state);
    emit signal_btn_clicked(groupId, state);
}
