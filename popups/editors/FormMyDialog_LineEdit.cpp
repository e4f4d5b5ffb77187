/*
 * Fixes the size of a line edit and gives it a shared style with square corners and no fill.
 */
#include "FormMyDialog_LineEdit.h"

namespace {
const QString kStyle = QStringLiteral(
    "QLineEdit{background:transparent;border: 1px solid rgb(115,129,140);border-radius: 0px;}");
} // namespace

FormMyDialog_LineEdit::FormMyDialog_LineEdit(int width, int height, QWidget* parent) : QLineEdit(parent) {
    setFixedSize(width, height);
    setStyleSheet(kStyle);
}
