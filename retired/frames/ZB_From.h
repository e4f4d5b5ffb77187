#pragma once

#include "OldFrameParts.h"

#include <QWidget>

class QDialogtopbar;
class QLabel;

// Kept for compatibility: nothing in the client creates it.
// An old frameless dialog with curved corners, drawn from border pictures around a transparent content area
// that a subclass fills. Kind 1 is a plain dialog that closes and can be dragged by its title bar; kind 2 is
// a panel whose close button folds it: the fold extent runs between 0 and 200 in steps of 20 ms and every
// step emits changeform(), on which the parent (when it has the slot m_FTPlistREF()) reads GetFoldExtent.
//
// The fold animation runs on a GUI-thread timer, so the extent and the two flags belong to one thread.
class ZB_From : public QWidget {
    Q_OBJECT
public:
    ZB_From(int width, int height, QWidget* parent, int kind);
    ~ZB_From() override;

    void SetSize(int w, int h);
    void SetTitle(const QString& title);
    // Turns the direction round; starts the animation unless one runs, which then follows the new direction.
    void ToggleFold();
    void SetUnfolding(bool unfolding);
    int GetFoldExtent() const { return m_foldExtent; }
    bool IsAnimating() const { return m_animating; }
    int Kind() const { return m_kind; }
    QDialogtopbar* TitleBar() const { return m_titleBar; }

    void BeginDrag(QMouseEvent* event);
    void DragTo(QMouseEvent* event);
    void EndDrag();

    // Fills the content area; left to the subclass.
    virtual void FillContent() = 0;

signals:
    void changeform();

public slots:
    void m_close();
    virtual void deletes(long);
    virtual void showA();
    virtual void showB();

protected:
    void timerEvent(QTimerEvent* event) override;

    QWidget* m_content = nullptr;

private:
    void stepFold();

    int m_foldExtent = 0;
    int m_fullExtent = 200;
    int m_kind = 1;
    OldFrameDrag m_drag;
    QLabel* m_border[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    OldFrameLayouts m_layouts;
    bool m_animating = false;
    bool m_unfolding = false;
    QDialogtopbar* m_titleBar = nullptr;
    int m_foldTimer = 0;
};
