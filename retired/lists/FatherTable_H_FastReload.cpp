#include "FatherTable_H_FastReload.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>

FatherTable_H_FastReload::FatherTable_H_FastReload(QWidget* parent, int scrollStyle)
    : ListTableBase(parent, false, true) {
    Q_UNUSED(scrollStyle);
    BuildFrame();
}

void FatherTable_H_FastReload::BuildFrame() {
    rowsLayout = new QHBoxLayout;
    ListTableBase::BuildFrame(0, rowsLayout, false);
    // The shared frame wraps the content in a scroll area; this list shows its content directly, so that
    // its own width is the width of its rows.
    frameGrid->removeWidget(scrollArea);
    scrollArea->takeWidget();
    delete scrollArea;
    scrollArea = nullptr;
    frameGrid->addWidget(contentWidget, 0, 0);
}
