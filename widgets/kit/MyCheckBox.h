#pragma once

#include <QString>
#include <QWidget>

class My_button_Style_B;
class QGridLayout;
class QLabel;

// A tick picture with a caption. The tick strip has two frames: 1 not ticked, 2 ticked.
class MyCheckBox : public QWidget {
    Q_OBJECT
public:
    MyCheckBox(const QString& picturePath, QWidget* parent = nullptr);

    void SetText(const QString& text);
    // Shows frame n of the tick without changing the state.
    void ShowState(int n);
    void Uncheck();
    bool IsUnchecked() const { return m_state == 1; }

signals:
    // true when the box became ticked.
    void signal_btn_clicked(bool ticked);

public slots:
    void slot_tick_btn_clicked();

private:
    void InitThisUI();

    QGridLayout* m_layout = nullptr;
    My_button_Style_B* m_tick = nullptr;
    QLabel* m_caption = nullptr;
    QWidget* m_owner = nullptr;
    int m_state = 1;
    QString m_picturePath;
};
