#pragma once

#include <QPixmap>
#include <QString>

class QColor;
class QGridLayout;
class QLabel;
class QWidget;

// What the old icon-and-text rows share. Kept for compatibility: nothing in the client creates these rows.
struct IconRowParts {
    QGridLayout* grid = nullptr;
    QLabel* icon = nullptr;
    QLabel* text = nullptr;
    QPixmap picture;
};

// Installs on the row a grid with margin 0 and horizontal spacing 0: column 0 (the given minimum width) holds
// the icon, side x side and centred; column 1 stretches and holds the plain text on the left.
IconRowParts BuildIconRow(QWidget* row, const QString& text, const QString& iconPath, int side,
                          int iconColumnWidth);
// Reloads the row's icon from the file and shows it.
void ShowRowIcon(IconRowParts& parts, const QString& path);
// A default palette whose Window colour is the given one.
void SetWindowColour(QWidget* widget, const QColor& colour);
