/*
 * Small helpers that change a widget's palette, mask, layout spacing, picture or window state,
 * plus a few that measure and prepare text. The background helpers build a QPalette and share one
 * mapping from kind to colour role, while both mask helpers draw through applyMask. Label pictures
 * are read and fitted by PictureJobs and then set as pixmaps; the shrunk ones may also pass
 * through QPixmapCache. Helpers that return bool give false for a null widget, label or layout and
 * change nothing.
 */
#include "UiHelpers.h"
#include "PictureJobs.h"

#include <QBitmap>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

// The initialiser of a local static runs once, so later calls cost only a check. The function
// stays outside any namespace because Q_INIT_RESOURCE declares an external function that must be
// found at global scope.
void InitWidgetImages() {
    // The pictures live in this static library; registering them by hand keeps the linker from dropping them.
    static const bool done = [] {
        Q_INIT_RESOURCE(widgets_images);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// On false the role is left unwritten, so callers may use it only after a true result.
bool roleOf(int kind, QPalette::ColorRole* role) {
    switch (kind) {
    case 0:
        *role = QPalette::Window;
        return true;
    case 1:
        *role = QPalette::Base;
        return true;
    case 2:
        *role = QPalette::Dark;
        return true;
    default:
        return false;
    }
}

// Pixels drawn in color1 stay visible and those left in color0 are cut away. The bitmap has the
// widget's present size and does not follow a resize, so the mask has to be set again after one. A
// widget with an empty size keeps the mask it had.
void applyMask(QWidget* widget, bool ellipse, double radius, const QRect& ellipseRect) {
    if (!widget || widget->size().isEmpty())
        return;
    QBitmap bitmap(widget->size());
    bitmap.fill(Qt::color0);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (ellipse)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    if (ellipse)
        painter.drawEllipse(ellipseRect);
    else
        painter.drawRoundedRect(bitmap.rect(), radius, radius, Qt::AbsoluteSize);
    // Painting must be finished before the bitmap is handed over as a mask.
    painter.end();
    widget->setMask(bitmap);
}

// show() keeps a maximized window maximized, where showNormal() would bring it back to its normal
// size; that one is used only to leave the minimized state.
void restoreAndActivate(QWidget* window) {
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->activateWindow();
}

} // namespace

bool SetBackgroundColor(QWidget* widget, int red, int green, int blue, int kind) {
    return SetBackgroundColorAlpha(widget, red, green, blue, 255, kind);
}

bool SetBackgroundColorAlpha(QWidget* widget, int red, int green, int blue, int alpha, int kind) {
    if (!widget)
        return false;
    // Starting from a fresh palette drops colours set on this widget earlier, whereas
    // SetBackgroundPixmap extends the current palette.
    QPalette palette;
    QPalette::ColorRole role;
    if (roleOf(kind, &role))
        palette.setColor(role, QColor(red, green, blue, alpha));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return true;
}

bool SetBackgroundImage(QWidget* widget, const QString& picturePath, int kind, bool fixedSize) {
    if (!widget)
        return false;
    QPalette::ColorRole role;
    const bool hasRole = roleOf(kind, &role);
    if (picturePath.isEmpty()) {
        QPalette palette;
        if (hasRole)
            palette.setBrush(role, QBrush(Qt::transparent));
        widget->setPalette(palette);
        return true;
    }
    QPixmap picture;
    // Loading comes before any change to the widget, so a failure leaves its palette and size
    // alone.
    if (!picture.load(picturePath))
        return false;
    QPalette palette;
    if (hasRole)
        palette.setBrush(role, QBrush(picture));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    if (fixedSize)
        widget->setFixedSize(picture.size());
    return true;
}

bool SetBackgroundPixmap(QWidget* widget, const QPixmap& picture) {
    if (!widget)
        return false;
    QPalette palette = widget->palette();
    // The role is the one the widget itself paints its background with, so no kind is needed.
    palette.setBrush(widget->backgroundRole(), QBrush(picture));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return true;
}

void SetBackgroundImageStyle(QWidget* widget, const QString& picturePath, bool fixedSize) {
    if (!widget || picturePath.isEmpty())
        return;
    // This replaces the widget's whole style sheet, including rules set earlier.
    widget->setStyleSheet(QStringLiteral("background-image:url(%1);").arg(picturePath));
    if (fixedSize) {
        QPixmap picture;
        if (picture.load(picturePath))
            widget->setFixedSize(picture.size());
    }
}

bool ZeroGridLayoutSpacing(QGridLayout* layout) {
    if (!layout)
        return false;
    layout->setVerticalSpacing(0);
    layout->setHorizontalSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return true;
}

bool ZeroBoxLayoutSpacing(QLayout* layout) {
    if (!layout)
        return false;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return true;
}

bool ZeroLayoutSpacing(QLayout* layout) {
    return ZeroBoxLayoutSpacing(layout);
}

void SetRoundedMask(QWidget* widget, double radius) {
    applyMask(widget, false, radius, QRect());
}

void SetEllipseMask(QWidget* widget, int x, int y, int width, int height) {
    applyMask(widget, true, 0, QRect(x, y, width, height));
}

bool SetLabelPicture(QLabel* label, int width, int height, const QString& picturePath, bool fixedSize) {
    if (picturePath.isEmpty() || !label)
        return false;
    // The client's own pictures are asked for again and again at the same size: scaled once.
    const bool own = picturePath.startsWith(QLatin1Char(':'));
    // The size is part of the key, so one picture shown at two sizes has two entries:
    // ":/images/a.png" at 40x30 is stored under "kiv-fit::/images/a.png@40x30".
    const QString key = QStringLiteral("kiv-fit:%1@%2x%3").arg(picturePath).arg(width).arg(height);
    QPixmap scaled;
    // Only paths starting with ':' (Qt resources, built into the program) use the cache. A file on
    // disk can change under the same name, so it is read again on each call.
    if (!own || !QPixmapCache::find(key, &scaled)) {
        const QImage picture = PictureJobs::Read(picturePath);
        if (picture.isNull())
            return false;
        // A box of no size shows nothing, which is no failure.
        scaled = QPixmap::fromImage(PictureJobs::Fitted(picture, QSize(width, height), PictureJobs::Fit::Shrink));
        if (own)
            QPixmapCache::insert(key, scaled);
    }
    label->setPixmap(scaled);
    if (fixedSize)
        label->setFixedSize(scaled.size());
    return true;
}

bool SetLabelPictureCropped(QLabel* label, int width, int height, const QString& picturePath, bool masked) {
    if (picturePath.isEmpty() || !label)
        return false;
    const QImage picture = PictureJobs::Read(picturePath);
    if (picture.isNull())
        return false;
    label->setPixmap(QPixmap::fromImage(PictureJobs::Fitted(
        picture, QSize(width, height), masked ? PictureJobs::Fit::CropSquareMasked : PictureJobs::Fit::CropSquare)));
    return true;
}

void ApplyDefaultMask(const QPixmap& source, QPixmap& destination, const QSize& size) {
    const QImage masked = PictureJobs::MaskedByDefaultMask(source.toImage(), size);
    // The destination is overwritten in either case; a failed masking leaves it a null pixmap, not
    // its earlier content.
    destination = masked.isNull() ? QPixmap() : QPixmap::fromImage(masked);
}

QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    // Once escaped, the markup shows as typed. The text is now displayed as HTML, so
    // white-space:pre is needed to keep its line breaks and runs of spaces.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

int TextPixelWidth(const QString& text) {
    return QFontMetrics(QFont(QStringLiteral("宋体"), 10)).boundingRect(text).width();
}

QString ElideToPixels(const QString& text, const QFontMetrics& metrics, int pixels) {
    if (pixels <= 0)
        return QString();
    if (metrics.horizontalAdvance(text) <= pixels)
        return text;
    // The cut's width grows with the columns ElideByWidth keeps: the widest that fits, by halving.
    int fits = 0;
    // The search keeps fits at a width known to fit, or 0, and tooWide at one taken not to. The
    // start allows two columns per UTF-16 unit plus one: 5 units give 11, so the first probe is 5.
    // If 5 fits, 8 is next; if 8 is too wide, 6 follows, until the two bounds are neighbours.
    int tooWide = 2 * int(text.size()) + 1;
    while (tooWide - fits > 1) {
        const int columns = fits + (tooWide - fits) / 2;
        if (metrics.horizontalAdvance(ElideByWidth(text, columns)) <= pixels)
            fits = columns;
        else
            tooWide = columns;
    }
    return ElideByWidth(text, fits);
}

bool DesaturatePixmap(QPixmap& picture) {
    // ARGB32 gives four bytes per pixel, which the QRgb cast below relies on, and colours not
    // multiplied by alpha, so translucent pixels keep their true hue.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QColor c = QColor::fromRgba(line[x]);
            // A grey pixel has hue -1, which setHsl takes as colourless, so it stays grey despite
            // the saturation of 10.
            c.setHsl(c.hslHue(), 10, c.lightness(), c.alpha());
            line[x] = c.rgba();
        }
    }
    picture = QPixmap::fromImage(image);
    return true;
}

bool BringToFront(QWidget* widget, bool top) {
    if (!widget)
        return false;
    QWidget* window = widget->window();
    // Activation may raise the window, so the stacking order is set afterwards; otherwise lower()
    // could be undone.
    restoreAndActivate(window);
    if (top)
        window->raise();
    else
        window->lower();
    return true;
}

bool SetTopMost(QWidget* widget, bool on) {
    if (!widget)
        return false;
    QWidget* window = widget->window();
    restoreAndActivate(window);
    // The flag is touched only when it differs, which spares a window already in the right state
    // from being hidden and shown again.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on) {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        window->show(); // changing the flags hides the window
    }
    window->raise();
    return true;
}

int PopupLeftInsideWindow(const QWidget* anchor, int globalLeft) {
    const QWidget* window = anchor ? anchor->window() : nullptr;
    if (!window)
        return globalLeft;
    // With the window's left edge at 100, a popup at 80 moves to 100 and one at 150 stays. Only
    // the left side is limited.
    return qMax(globalLeft, window->mapToGlobal(QPoint(0, 0)).x());
}
