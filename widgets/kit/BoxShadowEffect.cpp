#include "BoxShadowEffect.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The blur Qt's drop shadow gives the alpha channel: a first-order filter run both ways along each row and
// each column, of the strength Qt derives from half the radius (from 4 on, Qt blurs at half the size with half
// that again, which spreads as this at full size).
void BlurAlpha(QImage& image, qreal radius) {
    const double spread = radius >= 4 ? radius / 2 + 2 : radius / 2 + 1;
    const float keep = float(1.0 - std::exp(-2.3 / spread));
    const int w = image.width();
    const int h = image.height();
    std::vector<float> alpha(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = float(qAlpha(line[x]));
    }
    const auto pass = [&](int count, int length, size_t stride, size_t step) {
        for (int i = 0; i < count; ++i) {
            float* first = alpha.data() + i * stride;
            float acc = first[0];
            for (int k = 0; k < length; ++k)
                first[k * step] = acc += keep * (first[k * step] - acc);
            acc = first[(length - 1) * step];
            for (int k = length - 1; k >= 0; --k)
                first[k * step] = acc += keep * (first[k * step] - acc);
        }
    };
    pass(h, w, size_t(w), 1);
    pass(w, h, 1, size_t(w));
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = qBound(0, int(std::lround(alpha[size_t(y) * w + x])), 255);
            line[x] = qRgba(0, 0, 0, a);
        }
    }
}

struct ShadowKey {
    QSize size;
    qreal corner;
    qreal blur;
    QRgb color;
    bool operator==(const ShadowKey& o) const {
        return size == o.size && corner == o.corner && blur == o.blur && color == o.color;
    }
};
size_t qHash(const ShadowKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.size.width(), key.size.height(), key.corner, key.blur, key.color);
}

// The shadows made, by their size in KiB: a page's few sizes of tag buttons take some KiB each, while a
// shadowed box the user resizes makes a new one at every size. The ones used least lately go first.
constexpr int kShadowCacheKiB = 4 * 1024;

QCache<ShadowKey, QImage>& Shadows() {
    static QCache<ShadowKey, QImage> shadows(kShadowCacheKiB);
    return shadows;
}

int CostOf(const QImage& image) {
    return int(qMin<qsizetype>(image.sizeInBytes() / 1024 + 1, std::numeric_limits<int>::max()));
}

} // namespace

BoxShadowEffect::BoxShadowEffect(QObject* parent) : QGraphicsDropShadowEffect(parent) {}

void BoxShadowEffect::SetOpaqueBox(qreal cornerRadius) {
    if (m_corner == cornerRadius)
        return;
    m_corner = cornerRadius;
    update();
}

qint64 BoxShadowEffect::CachedBytes() {
    qint64 bytes = 0;
    const QCache<ShadowKey, QImage>& shadows = Shadows();
    for (const ShadowKey& key : shadows.keys())
        bytes += shadows.object(key)->sizeInBytes();
    return bytes;
}

QImage BoxShadowEffect::BoxShadow(const QSize& size, qreal cornerRadius, qreal blurRadius, const QColor& color) {
    const int pad = int(std::ceil(blurRadius));
    QImage image(size + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(QPointF(pad, pad), QSizeF(size)), cornerRadius, cornerRadius);
        p.fillPath(box, Qt::black);
    }
    if (blurRadius > 0)
        BlurAlpha(image, blurRadius);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    return image;
}

void BoxShadowEffect::draw(QPainter* painter) {
    if (m_corner < 0 || sourceIsPixmap() || (blurRadius() <= 0 && offset().isNull())) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    const ShadowKey key{box.size().toSize(), m_corner, blurRadius(), color().rgba()};
    QCache<ShadowKey, QImage>& shadows = Shadows();
    const QImage* kept = shadows.object(key);
    QImage shadow = kept ? *kept : QImage();
    if (!kept) {
        shadow = BoxShadow(key.size, m_corner, blurRadius(), color());
        // The cache deletes at once one larger than it all: that one is drawn and let go.
        shadows.insert(key, new QImage(shadow), CostOf(shadow));
    }
    const int pad = int(std::ceil(blurRadius()));
    painter->drawImage(box.topLeft() + offset() - QPointF(pad, pad), shadow);
    drawSource(painter);
}
