#pragma once

#include "IF_MiniMain.h"

class IntMiniMainBottom;
class IntMiniMainMiddle;
class IntMiniMainTop;
class QGridLayout;

// The left column of the Interior main window (page 6), 280 pixels wide: the user box over the middle
// section and the status bar, with a 1-pixel line on its right. The three sections register themselves
// (601, 602, 603).
class IntMiniMain : public IF_MiniMain {
    Q_OBJECT
public:
    explicit IntMiniMain(QWidget* parent);

    // The picture at the column's left edge, shown in a 280-pixel window only.
    void SetEdgePictureVisible(bool show) override;
    // Nothing follows the window's rectangle here.
    void ApplyWindowRect(const QRect& windowRect) override;

    IntMiniMainTop* GetTop() const { return m_top; }
    IntMiniMainMiddle* GetMiddle() const { return m_middle; }
    IntMiniMainBottom* GetBottom() const { return m_bottom; }

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    IntMiniMainTop* m_top = nullptr;
    IntMiniMainMiddle* m_middle = nullptr;
    IntMiniMainBottom* m_bottom = nullptr;
    QWidget* m_edgePicture = nullptr;
};
