#include "MainUI_Container.h"
#include "IF_WidgetMaker.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "UiDriverManager.h"

#include <QGridLayout>

MainUI_Container::MainUI_Container(QWidget* ownerWindow) : QWidget(ownerWindow), m_ownerWindow(ownerWindow) {
    UiDriverManager::Instance()->RegisterPage(this, 90000);
}

MainUI_Container::~MainUI_Container() = default;

void MainUI_Container::InitUi() {}

QWidget* MainUI_Container::MakeFrontLevelLayer(const QString& className, QGridLayout* grid, QWidget* mask) {
    QWidget* layer = IF_WidgetMaker::Make(className, this, 99998);
    IF_WidgetMaker_Placeholder::HideIfPlaceholder(layer);
    grid->addWidget(layer, 0, 1);
    layer->stackUnder(mask);
    return layer;
}
