#include "DetailBlockStyle.h"

#include <QLabel>

namespace DetailBlockStyle {

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size:12px;font-weight:bold;color:%1;").arg(DefaultColour()));
    return label;
}

QLabel* Text(const QString& text, const QString& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    // The blocks' texts are the model record's: shown as they are.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(QStringLiteral("font-size:12px;color:%1;").arg(colour));
    return label;
}

} // namespace DetailBlockStyle
