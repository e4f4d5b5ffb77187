#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;

// Kept for compatibility: nothing in the client creates it.
// A hidden 220 x 120 panel showing one picture, which can be hidden and shown again.
class C_RightMsg : public QWidget {
public:
    explicit C_RightMsg(QWidget* parent = nullptr);

    void SetPictureVisible(bool visible);

private:
    QLabel* m_picture = nullptr;
    QGridLayout* m_grid = nullptr;
};
