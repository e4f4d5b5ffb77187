#pragma once

#include <QWidget>

class My_button_Style_B;
class QGridLayout;

// A picture button that toggles between its two states on every click and tells its group which state it
// took: the first click gives 1, the next 2, and so on.
class Ui_GroupButton_Type_B : public QWidget {
    Q_OBJECT

public:
    Ui_GroupButton_Type_B(QWidget* parent, int groupId);

    // Shows that frame of the strip; the toggled state stays as it is.
    void SetState(int shownState);

signals:
    void signal_btn_clicked(int groupId, int state);

public slots:
    void slot_btn_group_clicked();

private:
    QGridLayout* layout = nullptr;
    My_button_Style_B* button = nullptr;
    int state = 2;
    int groupId = 0;
};
