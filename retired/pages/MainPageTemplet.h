#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QMap>
#include <QWidget>

class My_button;
class QGridLayout;

// A content page of an earlier Generic main window that shows four task pictures one at a time; a click on
// the shown picture steps to the next (3, 4, 1, 2, 3, …).
class MainPageTemplet : public QWidget {
    Q_OBJECT

public:
    // The owner is kept and not read.
    MainPageTemplet(int pageId, QWidget* owner);

    // Shows task n alone; a number outside 1-4 hides all four.
    void ShowTask(int n);

public slots:
    void Slot_btn_clicked(int id);

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    My_button* tasks[4] = {};
    QWidget* owner = nullptr;
    QMap<int, My_button*> taskMap;
};
