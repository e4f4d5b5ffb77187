#pragma once

#include "mini/MiniMainBottomBase.h"

class QGridLayout;

// The status bar of the Interior left column (page 603), 280 x 30: the online-user count on the left, the
// transfer-history button, whose window opens with its left edge at the button, and the settings button.
class IntMiniMainBottom : public MiniMainBottomBase {
    Q_OBJECT
public:
    explicit IntMiniMainBottom(QWidget* parent);

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
};
