/*
 * Lays an animated label over a picture button; SetGif prepares it and SetPlaying shows and runs
 * it or hides and stops it.
 */
#include "Ui_MyGifButton.h"

#include <QLabel>
#include <QMovie>

Ui_MyGifButton::Ui_MyGifButton(int stateCount, QWidget* parent) : My_button(stateCount, parent) {}

void Ui_MyGifButton::SetGif(QString gifPath) {
    // An earlier animation would otherwise stay over the button, still playing.
    delete gifLabel;
    gifLabel = new QLabel(this);
    gifLabel->setObjectName(QStringLiteral("gifLabel"));
    // The label owns the movie, so deleting the label above frees both.
    movie = new QMovie(gifPath, QByteArray(), gifLabel);
    gifLabel->setMovie(movie);
    // Takes the button's size at this moment, so size the button first.
    gifLabel->setGeometry(0, 0, width(), height());
    SetPlaying(false);
}

void Ui_MyGifButton::SetPlaying(bool on) {
    if (!gifLabel)
        return;
    gifLabel->setVisible(on);
    if (on)
        movie->start();
    else
        movie->stop();
}
