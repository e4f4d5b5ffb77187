#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;

// Kept for compatibility: nothing in the client creates a C_Schedule.
//
// A small progress bar drawn from six picture segments (a track and a fill, each a left cap, a middle and a
// right cap) with a percentage label to its right. The bar keeps no value: each SetValue recomputes the look.
class C_Schedule : public QWidget {
    Q_OBJECT
public:
    C_Schedule();

    // v is measured in pixels of the bar width: the label shows v x 100 / bar width per cent, and from 7 %
    // the middle fill column is at least v - 6 pixels wide. A bar width of 0 or less shows no fill and "0%".
    void SetValue(int v);
    // Also fixes the widget's width to w.
    void SetBarWidth(int w);
    void SetText(const QString& text);

private:
    void ShowFill(bool left, bool middle, bool right);

    int m_endAllowance = 18;
    int m_labelWidth = 36;
    int m_barWidth = 100;
    int m_height = 11;
    QGridLayout* m_trackGrid = nullptr;
    QGridLayout* m_fillGrid = nullptr;
    QWidget* m_fill = nullptr;
    QWidget* m_trackLeft = nullptr;
    QWidget* m_trackMiddle = nullptr;
    QWidget* m_trackRight = nullptr;
    QWidget* m_fillLeft = nullptr;
    QWidget* m_fillMiddle = nullptr;
    QWidget* m_fillRight = nullptr;
    QLabel* m_percentLabel = nullptr;
};
