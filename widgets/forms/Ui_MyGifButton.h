#pragma once

#include "My_button.h"

class QLabel;
class QMovie;

// A picture button with an animation laid over it, played on request.
class Ui_MyGifButton : public My_button {
    Q_OBJECT

public:
    Ui_MyGifButton(int stateCount, QWidget* parent);

    // The animation over the whole button, stopped; a later call replaces it.
    void SetGif(QString gifPath);
    // Without an animation, nothing.
    void SetPlaying(bool on);

private:
    QLabel* gifLabel = nullptr;
    QMovie* movie = nullptr;
};
