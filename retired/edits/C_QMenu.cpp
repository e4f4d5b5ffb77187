/*
 * Forwards a few calls to QMenu and emits signalDelete once the base class has handled a hide; the
 * menu object itself lives on.
 */
#include "C_QMenu.h"

C_QMenu::C_QMenu(QWidget* parent) : QMenu(parent) {}

void C_QMenu::Clear() {
    clear();
}

void C_QMenu::Close() {
    close();
}

void C_QMenu::HideTearOff() {
    hideTearOffMenu();
}

void C_QMenu::SetHidden(bool hidden) {
    setHidden(hidden);
}

void C_QMenu::hideEvent(QHideEvent* event) {
    QMenu::hideEvent(event);
    emit signalDelete();
}

void C_QMenu::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
}
