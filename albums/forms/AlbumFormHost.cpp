/*
 * Shows one of two forms stacked in the same layout cell and keeps track of which. Opening goes
 * through ShowSubPage; later changes come from the forms' own signal and reach SwitchSubPage. A
 * form is prepared before it is shown, so old contents do not flash up.
 */
#include "AlbumFormHost.h"
#include "MainPageCollectionsBaseForm.h"
#include "UiHelpers.h"

#include <QGridLayout>

AlbumFormHost::AlbumFormHost(QWidget* parent) : IF_AlbumFormHost(parent), owner(parent) {}

void AlbumFormHost::InitThisUI(MainPageCollectionsBaseForm* first, MainPageCollectionsBaseForm* second) {
    setFixedSize(500, 300);
    SetBackgroundColor(this, 253, 253, 253, 0);
    firstForm = first;
    secondForm = second;
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(firstForm, 0, 0);
    layout->addWidget(secondForm, 0, 0);
    for (MainPageCollectionsBaseForm* form : {firstForm, secondForm})
        connect(form, &MainPageCollectionsBaseForm::signal_change_page, this,
                &AlbumFormHost::slot_sub_page_switched, Qt::QueuedConnection);
    secondForm->hide();
}

void AlbumFormHost::ShowSubPage(int page) {
    // Zero or less reopens the form shown last and leaves the opened-on-second mark alone; 2 opens
    // the second form and sets the mark.
    if (page > 0) {
        currentPage = page;
        SetOpenedOnSecond(page == 2);
    }
    SwitchSubPage(currentPage);
    show();
    raise();
}

void AlbumFormHost::SwitchSubPage(int page) {
    if (page == 1) {
        PrepareFirst();
        firstForm->show();
        secondForm->hide();
    } else if (page == 2) {
        PrepareSecond();
        secondForm->show();
        firstForm->hide();
    } else {
        return;
    }
    currentPage = page;
}

void AlbumFormHost::slot_mbtn_close_clicked() {
    hide();
}

void AlbumFormHost::slot_sub_page_switched(int page) {
    SwitchSubPage(page);
}
