/*
 * Stacks two buttons of which one is visible at a time: the active one, which reports a click
 * together with the chooser's kind, and the inactive one, for a model without that kind. A click
 * changes no state here; the owner answers the signal by calling SetState on its choosers.
 */
#include "MyUiDragEnableChooser.h"

#include "My_button.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QGridLayout>

MyUiDragEnableChooser::MyUiDragEnableChooser(QWidget* parent, int kind)
    : QWidget(parent), owner(parent), kind(kind) {
    InitThisUI();
}

void MyUiDragEnableChooser::InitThisUI() {
    InitRetiredImages();
    setFixedSize(32, 32);
    activeButton = new My_button(3, this);
    activeButton->setObjectName(QStringLiteral("active"));
    inactiveButton = new My_button(1, this);
    inactiveButton->setObjectName(QStringLiteral("inactive"));
    const bool max = kind == 2;
    const QString name = max ? QStringLiteral("max") : QStringLiteral("skp");
    activeButton->SetImageFile(QStringLiteral(":images/kiv/download_item/btn_default_drag_%1.png").arg(name));
    inactiveButton->SetImageFile(
        QStringLiteral(":images/kiv/download_item/btn_default_drag_no_%1.png").arg(name));
    setToolTip(max ? QStringLiteral("设置默认拖拽模型为MAX") : QStringLiteral("设置默认拖拽模型为SKP"));

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    // Both buttons share one cell, so the swap in SetUnavailable shifts nothing.
    layout->addWidget(activeButton, 0, 0);
    layout->addWidget(inactiveButton, 0, 0);
    connect(activeButton, &My_button::clicked, this, &MyUiDragEnableChooser::slot_click_mbtn_drag_enable);
    inactiveButton->hide();
}

void MyUiDragEnableChooser::SetState(bool chosen) {
    activeButton->SetState(chosen ? 3 : 1);
    // The chosen button takes no clicks, so a kind already in force is not announced again.
    activeButton->SetClickable(!chosen);
}

void MyUiDragEnableChooser::SetUnavailable() {
    activeButton->hide();
    inactiveButton->show();
    setToolTip(QString());
}

void MyUiDragEnableChooser::slot_click_mbtn_drag_enable() {
    emit signal_chooser_clicked(kind);
}
