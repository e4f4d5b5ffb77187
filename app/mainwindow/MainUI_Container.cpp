#include "MainUI_Container.h"
#include "IF_WidgetMaker.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "PageRegistry.h"
#include "UiDriverManager.h"

#include <QGridLayout>

MainUI_Container::MainUI_Container(QWidget* ownerWindow) : QWidget(ownerWindow), m_ownerWindow(ownerWindow) {
    UiDriverManager::Instance()->RegisterPage(this, 90000);
}

MainUI_Container::~MainUI_Container() = default;

void MainUI_Container::InitUi() {}

QWidget* MainUI_Container::MakeFrontLevelLayer(const QString& className, QGridLayout* grid, QWidget* mask) {
    return MakeLayer(className, 99998, grid, {mask});
}

QWidget* MainUI_Container::MakeLayer(const QString& className, int pageId, QGridLayout* grid,
                                     std::initializer_list<QWidget*> above) {
    QWidget* layer = IF_WidgetMaker::Make(className, this, pageId);
    IF_WidgetMaker_Placeholder::HideIfPlaceholder(layer);
    grid->addWidget(layer, 0, 1);
    StackUnderFirst(layer, above);
    return layer;
}

void MainUI_Container::StackUnderFirst(QWidget* part, std::initializer_list<QWidget*> above) {
    for (QWidget* widget : above) {
        if (widget) {
            part->stackUnder(widget);
            return;
        }
    }
}

void MainUI_Container::MakeIfWaiting(int pageId) {
    UiDriverManager::Instance()->GetPageRegistry()->MakeFor(pageId);
}
