#pragma once

#include "OldFrameParts.h"

#include <QWidget>

class QDialogtopbar_A;
class QLabel;

// Kept for compatibility: nothing in the client creates it.
// An old frameless dialog with curved corners and a logo title bar, drawn from border pictures around a
// transparent content area that a subclass fills. Its close button emits signalclose() and closes it; it can
// always be dragged by its title bar.
class ZB_From_A : public QWidget {
    Q_OBJECT
public:
    ZB_From_A(int width, int height, QWidget* parent);

    void SetSize(int w, int h);
    void SetTitle(const QString& title);
    QDialogtopbar_A* TitleBar() const { return m_titleBar; }

    void BeginDrag(QMouseEvent* event);
    void DragTo(QMouseEvent* event);
    void EndDrag();

    // Fills the content area; left to the subclass.
    virtual void FillContent() = 0;

signals:
    void signalclose();

public slots:
    void m_close();

protected:
    QWidget* m_content = nullptr;

private:
    OldFrameDrag m_drag;
    QDialogtopbar_A* m_titleBar = nullptr;
    QLabel* m_border[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    OldFrameLayouts m_layouts;
};
