/*
 * Keeps two pages of a side menu in one fixed-width strip and swaps them on each menu change.
 * InitThisUI puts the first in view and hides the second; slot_menu_change then exchanges the
 * incoming and outgoing roles, opens the incoming page with its title and slides it in. OpenFront
 * refills the page in front without swapping.
 */
#include "SideMemuSortBar.h"

#include "SortBarInnerPage.h"

#include <QPropertyAnimation>
#include <QRect>

SideMemuSortBar::SideMemuSortBar(QWidget* parent, int pageId)
    : QWidget(parent), parentWidget(parent), pageId(pageId) {
    InitThisUI();
}

void SideMemuSortBar::InitThisUI() {
    setAutoFillBackground(true);
    setFixedWidth(pageWidth);
    firstPage = new SortBarInnerPage(pageId, this);
    firstPage->setObjectName(QStringLiteral("firstPage"));
    secondPage = new SortBarInnerPage(pageId, this);
    secondPage->setObjectName(QStringLiteral("secondPage"));
    firstPage->setGeometry(0, 0, pageWidth, pageHeight);
    secondPage->hide();
    incomingPage = firstPage;
    outgoingPage = secondPage;
}

void SideMemuSortBar::OpenFront(QString title) {
    incomingPage->Open(title, false);
}

void SideMemuSortBar::slot_menu_change(QString title, bool showBack) {
    if (currentPage == 1) {
        incomingPage = secondPage;
        outgoingPage = firstPage;
        currentPage = 2;
    } else {
        incomingPage = firstPage;
        outgoingPage = secondPage;
        currentPage = 1;
    }
    incomingPage->Open(title, showBack);
    const QRect start(pageWidth, 0, pageWidth, pageHeight);
    incomingPage->setGeometry(start);
    incomingPage->show();
    // The page owns the animation, which also deletes itself when it stops, so no pointer is kept.
    auto* slide = new QPropertyAnimation(incomingPage, "geometry", incomingPage);
    slide->setDuration(200);
    slide->setStartValue(start);
    slide->setEndValue(QRect(0, 0, pageWidth, pageHeight));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    outgoingPage->hide();
}
