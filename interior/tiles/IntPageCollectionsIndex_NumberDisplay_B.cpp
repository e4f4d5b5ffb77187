/*
 * Replaces only the base counter's leave handling: the icon drops to frame 2 while the checked
 * flag stays as it was, so IsChecked and not the icon frame tells the state.
 */
#include "IntPageCollectionsIndex_NumberDisplay_B.h"
#include "My_button_Style_B.h"

IntPageCollectionsIndex_NumberDisplay_B::IntPageCollectionsIndex_NumberDisplay_B(QWidget* parent,
                                                                               const QString& iconPath,
                                                                               const QString& caption,
                                                                               bool styledByRows)
    : IntPageCollectionsIndex_NumberDisplay(parent, iconPath, caption, styledByRows) {}

void IntPageCollectionsIndex_NumberDisplay_B::leaveEvent(QEvent*) {
    iconButton->SetState(2);
}
