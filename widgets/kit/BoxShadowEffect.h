#pragma once

#include <QGraphicsDropShadowEffect>

// Qt's drop shadow, drawn without rendering its widget apart for a widget whose look is an opaque rounded box:
// Qt renders the widget into a picture at each paint to take its shape, and before each such rendering it
// walks every widget of the window (QWidget::render's pending moves and resizes), so that a page with a few
// dozen shadowed tag buttons spent 25-45 ms of one paint in those walks. An opaque box's shadow is the blurred
// box itself: made once per size, look and blur, and the widget paints as any other.
class BoxShadowEffect : public QGraphicsDropShadowEffect {
    Q_OBJECT
public:
    explicit BoxShadowEffect(QObject* parent = nullptr);
    // The widget is an opaque box with corners of this radius; below 0 (the default), Qt's own way.
    void SetOpaqueBox(qreal cornerRadius);
    qreal OpaqueBoxCorner() const { return m_corner; }

    // The shadow of an opaque box of `size`, laid `blurRadius` pixels beyond it on each side, as Qt's drop
    // shadow blurs it (exponential blur of the alpha, in `color`).
    static QImage BoxShadow(const QSize& size, qreal cornerRadius, qreal blurRadius, const QColor& color);
    // The bytes of the shadows kept for later paints: a few MiB at most, whatever the sizes drawn.
    static qint64 CachedBytes();

protected:
    void draw(QPainter* painter) override;

private:
    qreal m_corner = -1;
};
