#pragma once

#include <QWidget>

class Clickable_QLabel;
class QGridLayout;

// A tab header: a caption in a box open at the bottom, standing on a 1-pixel grey line that runs 10 pixels
// to its left and on to the right edge.
class My_Label_Tabs : public QWidget {
    Q_OBJECT
public:
    explicit My_Label_Tabs(QWidget* parent = nullptr);

    void SetTitle(const QString& text);

private:
    void InitThisUI();

    QGridLayout* m_outerGrid = nullptr;
    QGridLayout* m_innerGrid = nullptr;
    Clickable_QLabel* m_tab = nullptr;
    QWidget* m_leftLine = nullptr;
    QWidget* m_rightLine = nullptr;
    QWidget* m_owner = nullptr;
};
