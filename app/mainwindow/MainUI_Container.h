#pragma once

#include <QRect>
#include <QWidget>

#include <initializer_list>

class QGridLayout;

// The base of the two edition containers that the main window holds in the middle row of its grid. A
// container is built inside the window that owns it (so that its pages are styled once, not again when the
// window's grid takes it) and keeps that window.
// It registers itself under page id 90000, which the page manager accepts and ignores.
class MainUI_Container : public QWidget {
    Q_OBJECT
public:
    explicit MainUI_Container(QWidget* ownerWindow);
    ~MainUI_Container() override;

    virtual void InitUi();
    // The main window applied this rectangle (normal or maximised).
    virtual void ApplyWindowRect(const QRect& windowRect) = 0;

    QWidget* GetOwnerWindow() const { return m_ownerWindow; }

protected:
    // The popup layer of the given class, made in the grid's cell over the pages and stacked under the
    // mask. Made on a turn after the build, or at the first popup asked for.
    QWidget* MakeFrontLevelLayer(const QString& className, QGridLayout* grid, QWidget* mask);
    // A layer made after the build (the popup layer, the top page): made by its maker under the page id, in the
    // grid's cell over the pages, over every part made before it and under those of `above` that lie over all
    // of them, as when it was made before what lies over it.
    QWidget* MakeLayer(const QString& className, int pageId, QGridLayout* grid, std::initializer_list<QWidget*> above);
    // A part made after the build (the left column) lies under the first of these that exists, as when it was
    // made before them.
    static void StackUnderFirst(QWidget* part, std::initializer_list<QWidget*> above);
    // A part the build left for later, as a look-up finds it: made at once if it still waits.
    template <typename T> static T* Made(int pageId, T* const& part) {
        MakeIfWaiting(pageId);
        return part;
    }
    static void MakeIfWaiting(int pageId);

    QWidget* m_ownerWindow = nullptr;
};
