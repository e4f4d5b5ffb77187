/*
 * Builds a centred row of a tick button and a text picture, and holds the tick state itself. A
 * click flips that state, passes it to the button and emits it with the id given at construction,
 * while Reset goes back to 1 without emitting.
 */
#include "Ui_Tick_Chooser.h"

#include "My_button_Style_B.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QGridLayout>

Ui_Tick_Chooser::Ui_Tick_Chooser(QWidget* parent, int id) : QWidget(parent), parentWidget(parent), id(id) {
    InitThisUI();
}

void Ui_Tick_Chooser::InitThisUI() {
    InitRetiredImages();
    tickButton = new My_button_Style_B(2, this);
    tickButton->setObjectName(QStringLiteral("tick"));
    tickButton->SetImageFile(QStringLiteral(":/images/kiv/main/btn_filter_chooser.png"));
    textPicture = new QWidget(this);
    textPicture->setObjectName(QStringLiteral("textPicture"));
    SetBackgroundImage(textPicture, QStringLiteral(":/images/kiv/main/btn_filter_item_link_txt.png"), 0,
                       true);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setColumnStretch(0, 1);
    layout->addWidget(tickButton, 0, 1);
    // Column 2 holds no widget and serves as a 5-pixel gap between the pictures.
    layout->setColumnMinimumWidth(2, 5);
    layout->addWidget(textPicture, 0, 3);
    layout->setColumnStretch(4, 1);

    connect(tickButton, &My_button::clicked, this, &Ui_Tick_Chooser::slot_tick_btn_clicked);
    ShowState(1);
}

void Ui_Tick_Chooser::ShowState(int n) {
    tickButton->SetState(n);
}

void Ui_Tick_Chooser::Reset() {
    state = 1;
    tickButton->SetState(1);
}

void Ui_Tick_Chooser::slot_tick_btn_clicked() {
    // Flips the stored state, not the picture shown: after ShowState(2) on a new chooser, the
    // first click still gives 2.
    state = state == 1 ? 2 : 1;
    tickButton->SetState(state);
    emit signal_btn_clicked(id, state);
}
