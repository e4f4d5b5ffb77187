#include "ElidingLabel.h"
#include "UiHelpers.h"

#include <QResizeEvent>

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void ElidingLabel::SetFullText(const QString& text) {
    fullText = text;
    setText(fullText);
    setToolTip(QString());
    updateGeometry();
    // Cut once the layout has given the new text its room (its request is handled first), also when the
    // width stays as it was.
    QMetaObject::invokeMethod(this, &ElidingLabel::ShowFitting, Qt::QueuedConnection);
}

QSize ElidingLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(fullText) + margins.left() + margins.right() + 2 * margin(),
            QLabel::sizeHint().height()};
}

QSize ElidingLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    ShowFitting();
}

void ElidingLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    ShowFitting();
}

void ElidingLabel::ShowFitting() {
    // Before the layout gave it a width the label shows the whole text.
    const QString shown = isVisible() ? ElideToPixels(fullText, fontMetrics(), contentsRect().width() - 2 * margin())
                                      : fullText;
    setText(shown);
    setToolTip(shown == fullText ? QString() : PlainToolTip(fullText));
}
