/*
 * Builds and updates the icon and text row shared by several old widgets. The returned struct
 * holds plain pointers to the parts; the row widget owns them through its layout, so they are
 * valid only as long as the row lives.
 */
#include "IconRowParts.h"
#include "RetiredResources.h"

#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QWidget>

IconRowParts BuildIconRow(QWidget* row, const QString& text, const QString& iconPath, int side,
                          int iconColumnWidth) {
    InitRetiredImages();
    IconRowParts parts;
    parts.grid = new QGridLayout;
    parts.grid->setContentsMargins(0, 0, 0, 0);
    parts.grid->setHorizontalSpacing(0);
    // The row must not have a layout yet, since Qt refuses a second one. With it installed, the
    // labels added below become children of the row.
    row->setLayout(parts.grid);
    parts.grid->setColumnStretch(0, 0);
    parts.grid->setColumnMinimumWidth(0, iconColumnWidth);
    parts.grid->setColumnStretch(1, 1);
    parts.icon = new QLabel;
    parts.icon->setObjectName(QStringLiteral("icon"));
    parts.icon->setFixedSize(side, side);
    parts.picture.load(iconPath);
    parts.icon->setPixmap(parts.picture);
    parts.text = new QLabel;
    parts.text->setObjectName(QStringLiteral("text"));
    parts.text->setTextFormat(Qt::PlainText);
    parts.text->setText(text);
    parts.grid->addWidget(parts.icon, 0, 0, Qt::AlignCenter);
    parts.grid->addWidget(parts.text, 0, 1, Qt::AlignLeft);
    return parts;
}

void ShowRowIcon(IconRowParts& parts, const QString& path) {
    // A failed load leaves a null pixmap, so the old icon disappears.
    parts.picture.load(path);
    parts.icon->setPixmap(parts.picture);
}

void SetWindowColour(QWidget* widget, const QColor& colour) {
    // Starts from a fresh palette, so other colours set on the widget's palette earlier are
    // dropped.
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}
