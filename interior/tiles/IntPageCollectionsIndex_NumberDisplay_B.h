#pragma once

#include "IntPageCollectionsIndex_NumberDisplay.h"

// The same counter whose icon follows the pointer only: frame 2 after the pointer left, checked or not.
class IntPageCollectionsIndex_NumberDisplay_B : public IntPageCollectionsIndex_NumberDisplay {
    Q_OBJECT
public:
    IntPageCollectionsIndex_NumberDisplay_B(QWidget* parent, const QString& iconPath, const QString& caption,
                                            bool styledByRows = false);

protected:
    void leaveEvent(QEvent* event) override;
};
