/*
 * Lays a half-transparent label over the picture of the base class and shows it only while the
 * mouse is over the widget; it is built hidden.
 */
#include "UI_Updateable_Avatar.h"

#include "My_button.h"

#include <QGridLayout>
#include <QLabel>

UI_Updateable_Avatar::UI_Updateable_Avatar(int width, int height, QWidget* parent, QString circlePicture,
                                           QString defaultPicture)
    : UI_UserAvatar(width, height, parent, circlePicture, defaultPicture) {
    setCursor(Qt::PointingHandCursor);
    overlay = new QLabel(QStringLiteral("修改"), this);
    overlay->setObjectName(QStringLiteral("overlay"));
    overlay->setAlignment(Qt::AlignCenter);
    overlay->setFixedSize(width, height);
    overlay->move(0, 0);
    overlay->setStyleSheet(
        QStringLiteral(".QLabel{background-color:rgba(3,3,3,100);color:rgb(253,253,253);font:16px;}"));
    overlay->hide();
    // Cell 0, 0 keeps the overlay centred when the base has a grid; otherwise it stays where
    // move() put it.
    if (auto* grid = qobject_cast<QGridLayout*>(QWidget::layout()))
        grid->addWidget(overlay, 0, 0, Qt::AlignCenter);
    // The picture's own click button stays on top, so a click on the picture still reaches it.
    if (auto* clickButton = findChild<My_button*>(QStringLiteral("ringButton")))
        clickButton->raise();
}

void UI_Updateable_Avatar::enterEvent(QEnterEvent* event) {
    UI_UserAvatar::enterEvent(event);
    // A child appearing under the mouse causes no leave event for its parent, so the overlay does
    // not flicker.
    overlay->show();
}

void UI_Updateable_Avatar::leaveEvent(QEvent* event) {
    UI_UserAvatar::leaveEvent(event);
    overlay->hide();
}
