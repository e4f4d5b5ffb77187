#pragma once

#include "TextHelpers.h"

#include <QString>

class QFontMetrics;
class QGridLayout;
class QLabel;
class QLayout;
class QPixmap;
class QSize;
class QWidget;

// Free helpers the windows use while they build themselves. GUI thread only.
// Background kinds: 0 the Window role, 1 Base, 2 Dark; any other kind changes no role but still applies the
// palette.

// Makes the library's pictures (":/images/...") loadable; widgets that load one call it first. Cheap after
// the first call.
void InitWidgetImages();

bool SetBackgroundColor(QWidget* widget, int red, int green, int blue, int kind);
bool SetBackgroundColorAlpha(QWidget* widget, int red, int green, int blue, int alpha, int kind);
// Empty path: the role becomes transparent. False when the picture does not load (the widget is unchanged).
bool SetBackgroundImage(QWidget* widget, const QString& picturePath, int kind, bool fixedSize);
bool SetBackgroundPixmap(QWidget* widget, const QPixmap& picture);
void SetBackgroundImageStyle(QWidget* widget, const QString& picturePath, bool fixedSize);

bool ZeroGridLayoutSpacing(QGridLayout* layout);
bool ZeroBoxLayoutSpacing(QLayout* layout);
bool ZeroLayoutSpacing(QLayout* layout);

// Masks the widget, at its current size, to a rounded rectangle or an ellipse.
void SetRoundedMask(QWidget* widget, double radius);
void SetEllipseMask(QWidget* widget, int x, int y, int width, int height);

// The picture shrunk to fit width x height (never enlarged); with fixedSize the label takes its size.
bool SetLabelPicture(QLabel* label, int width, int height, const QString& picturePath, bool fixedSize);
// The centred square of the picture scaled to width x height, rounded by the default mask when masked.
bool SetLabelPictureCropped(QLabel* label, int width, int height, const QString& picturePath, bool masked);
// The source scaled to size, cut where the default mask picture is opaque.
void ApplyDefaultMask(const QPixmap& source, QPixmap& destination, const QSize& size);

// A tool tip that shows the text as it is, also when it looks like markup (service texts).
QString PlainToolTip(const QString& text);

// Width in pixels of the text in "宋体" at point size 10.
int TextPixelWidth(const QString& text);

// The text cut as ElideByWidth cuts it (core/TextHelpers), at the longest prefix whose width with the "..."
// in these metrics stays within the pixels; the text unchanged when it fits, "..." when nothing does, ""
// for no room at all.
QString ElideToPixels(const QString& text, const QFontMetrics& metrics, int pixels);

// A popup's global left edge moved right as far as needed to start inside the window of the widget it drops
// from.
int PopupLeftInsideWindow(const QWidget* anchor, int globalLeft);

// Every pixel keeps hue, lightness and alpha and gets saturation 10 of 255.
bool DesaturatePixmap(QPixmap& picture);

// Restores the widget's window, activates it and puts it on top (top) or at the bottom.
bool BringToFront(QWidget* widget, bool top);
// Restores and activates the window and keeps it above all others (on) or stops doing so.
bool SetTopMost(QWidget* widget, bool on);
