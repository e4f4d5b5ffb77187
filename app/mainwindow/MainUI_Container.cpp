#include "MainUI_Container.h"
#include "IF_WidgetMaker.h"
#include "IF_WidgetMaker_Placeholder.h"
#include "PageRegistry.h"
#include "UiDriverManager.h"

#include <QGridLayout>
#include <QList>

#include <algorithm>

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
    // Over every part made before it, and under the parts of `above` that lie over all of those. A mask that
    // stands over a waiting page alone lies right over that page, under the parts beside it (the mini
    // column): the layer stacked under it would lie under them too, and they would cover its popups.
    QList<QWidget*> over; // the parts of `above` at the top of the stack, lowest first
    const QObjectList& siblings = children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        auto* widget = qobject_cast<QWidget*>(*it);
        if (!widget || widget == layer)
            continue;
        if (std::find(above.begin(), above.end(), widget) == above.end())
            break;
        over.prepend(widget);
    }
    layer->raise();
    for (QWidget* widget : std::as_const(over))
        widget->raise();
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
