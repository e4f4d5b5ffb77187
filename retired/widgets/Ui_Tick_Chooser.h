#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QWidget>

class My_button_Style_B;
class QGridLayout;

// A tick box picture with a text picture beside it. Each click flips it between 1 (not ticked) and
// 2 (ticked) and reports (id, new state).
class Ui_Tick_Chooser : public QWidget {
    Q_OBJECT

public:
    Ui_Tick_Chooser(QWidget* parent, int id);

    // Shows picture n of the tick box; the state stays as it is.
    void ShowState(int n);
    // Not ticked.
    void Reset();
    int GetState() const { return state; }

signals:
    void signal_btn_clicked(int id, int state);

public slots:
    void slot_tick_btn_clicked();

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    My_button_Style_B* tickButton = nullptr;
    QWidget* textPicture = nullptr;
    QWidget* parentWidget = nullptr;
    int state = 1;
    int id = 0;
};
