#pragma once

// Kept for compatibility: compiled into the client, created by nothing. Its only maker is the Generic detail
// popup, which nothing creates.

#include <QWidget>

class My_button;
class QGridLayout;

// A 32 x 32 toggle that makes one file kind (2 3ds Max, any other value SketchUp) the default kind dragged
// out of the detail popup. A chosen chooser takes no click; an unavailable one shows the no-kind picture for
// good.
class MyUiDragEnableChooser : public QWidget {
    Q_OBJECT

public:
    MyUiDragEnableChooser(QWidget* parent, int kind);

    void SetState(bool chosen);
    void SetUnavailable();

signals:
    void signal_chooser_clicked(int kind);

public slots:
    void slot_click_mbtn_drag_enable();

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    My_button* activeButton = nullptr;
    My_button* inactiveButton = nullptr;
    QWidget* owner = nullptr;
    int kind = 1;
};
