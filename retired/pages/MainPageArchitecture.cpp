/*
 * Shows one static picture in a single-cell layout and registers the page under number 303 once
 * its widgets exist.
 */
#include "MainPageArchitecture.h"

#include "RetiredResources.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

// The base class gets no parent, so storing the owner does not by itself make it responsible for
// deleting this page.
MainPageArchitecture::MainPageArchitecture(QWidget* owner) : QWidget(nullptr), owner(owner) {
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 303);
}

void MainPageArchitecture::InitThisUI() {
    InitRetiredImages();
    SetBackgroundColor(this, 255, 255, 255, 0);
    picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("picture"));
    SetBackgroundImage(picture, QStringLiteral(":/images/kiv/bogus/bg_page_architecture.png"), 0, true);
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(picture, 0, 0);
}
