#pragma once

class QLabel;
class QString;
class QWidget;

// One window that shows the widget kit in its states: picture and style-sheet buttons, text links, both page
// bars, the line edits, the small widgets and the message box. tools/screens takes it as its shot "kit";
// the kit-gallery program shows it or writes it to a PNG. The caller owns the window.
QWidget* MakeKitGallery();

// The gallery's section heading and a widget with its caption under it, for sections added from elsewhere.
QLabel* GalleryHeading(const QString& text);
QWidget* GalleryCaptioned(QWidget* widget, const QString& caption);
