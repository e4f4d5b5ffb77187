#pragma once

#include "MiniMainBottomBase.h"

class QGridLayout;

// The bottom part of the Generic mini column (page 603), 280 x 33: the settings and transfer-history buttons
// on the left, the online counter on the right once the first count arrives. The transfer-history window
// opens above its button, its right edge at the button's left.
class MiniMainBottom : public MiniMainBottomBase {
    Q_OBJECT
public:
    explicit MiniMainBottom(QWidget* parent);

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
};
