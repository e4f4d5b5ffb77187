#include "IntPageCollectionsIndex_NumberDisplay_B.h"
#include "My_button_Style_B.h"

IntPageCollectionsIndex_NumberDisplay_B::IntPageCollectionsIndex_NumberDisplay_B(QWidget* parent,
                                                                               const QString& iconPath,
                                                                               const QString& caption)
    : IntPageCollectionsIndex_NumberDisplay(parent, iconPath, caption) {}

void IntPageCollectionsIndex_NumberDisplay_B::leaveEvent(QEvent*) {
    iconButton->SetState(2);
}
