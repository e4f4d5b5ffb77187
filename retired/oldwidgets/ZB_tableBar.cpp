/*
 * Shows one piece of a tab strip whose look is fixed by its kind at construction, and turns mouse
 * releases into clicked(). The hover handlers test the same kind, so only kind 0 changes under the
 * mouse.
 */
#include "ZB_tableBar.h"
#include "RetiredResources.h"

#include <QPixmap>

namespace {
const char* const kGreyStyle = "background-color: rgb(219, 219, 219);margin:0;border:0;padding:0;";
const char* const kHoverStyle = "background-color: rgb(219, 225, 219);margin:0;border:0;padding:0;";
} // namespace

ZB_tableBar::ZB_tableBar(int kind, int) : m_kind(kind) {
    InitRetiredImages();
    if (kind == 0)
        setStyleSheet(QString::fromLatin1(kGreyStyle));
    else if (kind == 1)
        setPixmap(QPixmap(QStringLiteral(":/images/new_share_left_A_top.png")));
    else if (kind == 2 || kind == 3)
        setPixmap(QPixmap(QStringLiteral(":/images/new_share_left_B_top.png")));
}

void ZB_tableBar::enterEvent(QEnterEvent*) {
    if (m_kind == 0)
        setStyleSheet(QString::fromLatin1(kHoverStyle));
}

void ZB_tableBar::leaveEvent(QEvent*) {
    if (m_kind == 0)
        setStyleSheet(QString::fromLatin1(kGreyStyle));
}

// The empty body leaves the press accepted, so the label receives the matching release; QWidget's
// default handling would ignore the press and pass it to the parent.
void ZB_tableBar::mousePressEvent(QMouseEvent*) {}

void ZB_tableBar::mouseReleaseEvent(QMouseEvent*) {
    emit clicked();
}
