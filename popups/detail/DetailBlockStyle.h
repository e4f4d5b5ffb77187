#pragma once

#include <QString>

class QLabel;
class QWidget;

// The look the detail popup's blocks share: dark text on the popup's grey, bold 12 px headings.
namespace DetailBlockStyle {

// A bold 12 px heading in the blocks' text colour.
QLabel* Heading(const QString& text, QWidget* parent);
// A 12 px label in the given colour (an "rgb(…)" text).
QLabel* Text(const QString& text, const QString& colour, QWidget* parent);
// The blocks' default text colour.
inline QString DefaultColour() {
    return QStringLiteral("rgb(29,40,51)");
}

} // namespace DetailBlockStyle
