#pragma once

#include <QWidget>

class My_button;
class QGridLayout;

// The 12-pixel strip at the right edge of the middle area whose button switches between the normal window
// and the mini column alone.
class MiniModeSwitcher : public QWidget {
    Q_OBJECT
public:
    explicit MiniModeSwitcher(QWidget* parent);

    My_button* GetButton() const { return m_button; }

private:
    My_button* m_button = nullptr;
    QGridLayout* m_grid = nullptr;
};
