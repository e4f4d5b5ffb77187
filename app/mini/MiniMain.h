#pragma once

#include "IF_MiniMain.h"

class MiniMainBottom;
class MiniMainMiddle;
class MiniMainTop;
class QGridLayout;

// The Generic mini column (page 6), 280 pixels wide: the top part with the user, search and menu buttons, the
// middle part with the menus and sub-pages, and the bottom part with the counters. In mini mode it alone is
// the window, with an edge picture at its left.
class MiniMain : public IF_MiniMain {
    Q_OBJECT
public:
    explicit MiniMain(QWidget* container);

    void SetEdgePictureVisible(bool show) override;
    void ApplyWindowRect(const QRect& windowRect) override;

    MiniMainTop* GetTop() const { return m_top; }
    MiniMainMiddle* GetMiddle() const { return m_middle; }
    MiniMainBottom* GetBottom() const { return m_bottom; }
    QWidget* GetEdgePicture() const { return m_edgePicture; }

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    MiniMainTop* m_top = nullptr;
    MiniMainMiddle* m_middle = nullptr;
    MiniMainBottom* m_bottom = nullptr;
    QWidget* m_edgePicture = nullptr;
};
