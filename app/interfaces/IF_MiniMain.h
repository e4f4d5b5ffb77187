#pragma once

#include <QRect>
#include <QWidget>

// The 280-pixel column of the window (page 6) that alone remains in mini mode. Both editions implement it.
class IF_MiniMain : public QWidget {
    Q_OBJECT
public:
    explicit IF_MiniMain(QWidget* parent = nullptr) : QWidget(parent) {}

    // The picture at the column's left edge: shown in mini mode, hidden in the normal window.
    virtual void SetEdgePictureVisible(bool show) = 0;
    // The window rectangle changed.
    virtual void ApplyWindowRect(const QRect& windowRect) = 0;
};
