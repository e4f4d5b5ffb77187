/*
 * Stacks a picture button and an animation label in one grid and shows one of them at a time. A
 * click is only passed on as signal_btn_clicked; the owner switches to the animation with
 * SetLoading(true) and back with SetLoading(false).
 */
#include "Ui_ButtonLoadingNow.h"

#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>

Ui_ButtonLoadingNow::Ui_ButtonLoadingNow(QString path, QWidget* parent) : QWidget(parent), picturePath(path) {
    InitWidgetImages();
    button = new My_button(1, this);
    button->setObjectName(QStringLiteral("button"));
    button->SetImageFile(picturePath + QStringLiteral(".png"));
    gifLabel = new QLabel(this);
    gifLabel->setObjectName(QStringLiteral("gifLabel"));
    movie = new QMovie(picturePath + QStringLiteral(".gif"), QByteArray(), this);
    gifLabel->setMovie(movie);
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(button, 0, 0);
    layout->addWidget(gifLabel, 1, 0);
    connect(button, &My_button::clicked, this, &Ui_ButtonLoadingNow::slot_btn_load_clicked);
    // Needs the button, label and movie made above; without it both rows would show at first.
    SetLoading(false);
}

// A hidden widget takes no room in the grid, so the two swap places. With the button hidden, no
// second click can arrive while loading.
void Ui_ButtonLoadingNow::SetLoading(bool on) {
    loading = on;
    button->setHidden(on);
    gifLabel->setVisible(on);
    if (on)
        movie->start();
    else
        movie->stop();
}

void Ui_ButtonLoadingNow::slot_btn_load_clicked() {
    emit signal_btn_clicked();
}
