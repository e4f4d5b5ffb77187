/*
 * Builds a combo box of fixed size whose frame, text and arrow come from one style sheet shared by
 * its instances.
 */
#include "FormMyDialog_ComboBox.h"
#include "PopupResources.h"

namespace {
const QString kStyle =
    QStringLiteral("QComboBox{background:transparent;border:1px solid rgb(115,129,140);border-radius:3px;"
                   "color:rgb(60,68,74);font:10px;padding-left:4px;}"
                   "QComboBox::drop-down{width:20px;border:none;}"
                   "QComboBox::down-arrow{image:url(:images/kiv_interior/detail/btn_drop_down.png);}");
} // namespace

FormMyDialog_ComboBox::FormMyDialog_ComboBox(int width, int height, QWidget* parent) : QComboBox(parent) {
    // Called before the style sheet is set, since that names its arrow picture by resource path.
    InitPopupImages();
    setFixedSize(width, height);
    setStyleSheet(kStyle);
}
