#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QWidget>

class QGridLayout;

// A fixed-size pop-up frame with a 1-pixel rounded grey border around a content grid that keeps its content
// inside the border line.
class Ui_BorderWidgetFrame : public QWidget {
    Q_OBJECT

public:
    Ui_BorderWidgetFrame(int width, int height, QWidget* parent);

    // Adds the widget at the next free cell of the content grid.
    void AddWidget(QWidget* widget);

private:
    void InitThisUI();

    QGridLayout* outerGrid = nullptr;
    QGridLayout* innerGrid = nullptr;
    QWidget* border = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;
    QWidget* parentWidget = nullptr;
};
