/*
 * Draws a text tab and decides when it answers the mouse. Two independent flags, clickable and
 * selected, meet in TakesMouse(), which the four event handlers ask first. The underline serves
 * both as hover mark and as selection mark, so the handlers leave it alone on a selected tab.
 */
#include "IntIndexCollectionButton.h"
#include "TextHelpers.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
const QString kBrightCaption = QStringLiteral("color:rgb(236,238,239);font:bold 15px;");
const QString kDimCaption = QStringLiteral("color:rgb(159,167,170);font:bold 15px;");
constexpr int kPixelsPerByte = 8;
} // namespace

IntIndexCollectionButton::IntIndexCollectionButton(QWidget* parent, int width, int height)
    : Clickable_QLabel(parent), parentWidget(parent) {
    setFixedSize(width, height);
    caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("tabCaption"));
    caption->setTextFormat(Qt::PlainText);
    caption->setText(QStringLiteral("精 选 集"));
    underline = new QWidget(this);
    underline->setObjectName(QStringLiteral("tabUnderline"));
    underline->setFixedHeight(2);
    SetBackgroundColor(underline, 227, 124, 36, 0);
    underline->hide();

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    for (int row = 0; row <= 4; ++row)
        grid->setRowStretch(row, row == 1 ? 1 : 0);
    // The gap and underline rows keep their 10 pixels while the underline is hidden, so the
    // caption does not jump when it appears.
    grid->setRowMinimumHeight(2, 8);
    grid->setRowMinimumHeight(3, 2);
    grid->addWidget(caption, 1, 0, Qt::AlignCenter);
    grid->addWidget(underline, 3, 0);
    SetClickable(true);
}

// Sets the id that GetId() returns; the tab rows also call SetId with the same number.
void IntIndexCollectionButton::SetIdAndText(int newId, const QString& text) {
    id = newId;
    SetText(text);
}

void IntIndexCollectionButton::SetText(const QString& text) {
    caption->setText(text);
    // Replaces the width given to the constructor: "全部(12)" is 8 bytes in GBK, so the tab becomes
    // 64 pixels wide.
    setFixedWidth(kPixelsPerByte * Local8BitLength(text));
}

QString IntIndexCollectionButton::GetText() const {
    return caption->text();
}

void IntIndexCollectionButton::SetClickable(bool on) {
    clickable = on;
    caption->setStyleSheet(on ? kBrightCaption : kDimCaption);
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void IntIndexCollectionButton::SetTextActive(bool on) {
    caption->setStyleSheet(on ? kBrightCaption : kDimCaption);
}

// Leaves caption and cursor alone; callers who want a bright caption set it separately.
void IntIndexCollectionButton::SetSelected(bool on) {
    selected = on;
    underline->setVisible(on);
}

void IntIndexCollectionButton::enterEvent(QEnterEvent*) {
    if (TakesMouse())
        underline->show();
}

void IntIndexCollectionButton::leaveEvent(QEvent*) {
    // A selected tab fails the test, so its underline stays when the pointer leaves.
    if (TakesMouse())
        underline->hide();
}

void IntIndexCollectionButton::mousePressEvent(QMouseEvent* event) {
    if (!TakesMouse()) {
        // An ignored mouse event goes on to the parent widget, as if the tab were not there.
        event->ignore();
        return;
    }
    Clickable_QLabel::mousePressEvent(event);
}

void IntIndexCollectionButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!TakesMouse()) {
        event->ignore();
        return;
    }
    Clickable_QLabel::mouseReleaseEvent(event);
}
