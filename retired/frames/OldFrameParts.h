#pragma once

#include <QPoint>
#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

// What the two old framed windows and their title bars share. Kept for compatibility: nothing in the client
// creates these windows.

// A default palette whose background-role brush is transparent, filled automatically.
void SetTransparentBackground(QWidget* widget);

// The border pictures in the order middle left, middle right, bottom left, bottom centre, bottom right.
const QString (&OldFrameBorderPictures())[5];

struct OldFrameLayouts {
    QGridLayout* outerGrid = nullptr;
    QHBoxLayout* topRow = nullptr;
    QHBoxLayout* bottomRow = nullptr;
    QGridLayout* borderGrid = nullptr;
};

// Installs the window's layout: the title bar, fixed to the width and 30 pixels, in the top row; below it the
// five border labels (same order) around the transparent content, the sides 6 pixels wide and the bottom row
// 15 pixels high.
OldFrameLayouts BuildOldFrameLayouts(QWidget* window, QWidget* titleBar, int width,
                                     QLabel* const (&labels)[5], QWidget* content);

// Dragging a window by its title bar: the press remembers where the window and the mouse were, every move
// keeps that offset, and the release pulls a window whose top lies above the screen back to y 0.
class OldFrameDrag {
public:
    void Begin(const QWidget* window, const QPoint& globalPos);
    bool IsDragging() const { return m_dragging; }
    void MoveTo(QWidget* window, const QPoint& globalPos) const;
    void End(QWidget* window);

    QPoint PressPosition() const { return m_pressPos; }
    QPoint Offset() const { return m_offset; }
    QPoint WindowPosition() const { return m_windowPos; }

private:
    QPoint m_pressPos;
    QPoint m_offset;
    QPoint m_windowPos;
    bool m_dragging = false;
};
