#pragma once

#include <QRect>
#include <QWidget>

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

    QWidget* m_ownerWindow = nullptr;
};
