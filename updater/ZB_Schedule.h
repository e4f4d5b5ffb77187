#pragma once

#include <QWidget>

class QGridLayout;

// The updater's picture progress bar: a background of three segments (left cap, tiled middle, right cap) and a
// fill of the same three segments whose middle column grows with the percentage.
class ZB_Schedule : public QWidget {
    Q_OBJECT
public:
    ZB_Schedule(QWidget* parent, int width, int height);

    void SetValue(int percent);
    // Bar width with the end allowance (the widget is width + 18 wide).
    void SetWidth(int width);
    // Plain width: stores it and fixes the widget to it, without the allowance.
    void SetPlainWidth(int width);

private:
    int m_endAllowance = 18;
    int m_width = 0;
    int m_height = 0;
    QGridLayout* m_backLayout = nullptr;
    QGridLayout* m_fillLayout = nullptr;
    QWidget* m_fill = nullptr;
    QWidget* m_backLeft = nullptr;
    QWidget* m_backMid = nullptr;
    QWidget* m_backRight = nullptr;
    QWidget* m_fillLeft = nullptr;
    QWidget* m_fillMid = nullptr;
    QWidget* m_fillRight = nullptr;
};
