/*
 * Stands in for a widget that nobody makes, under its name and page id.
 */
#include "IF_WidgetMaker_Placeholder.h"
#include "UiDriverManager.h"

IF_WidgetMaker_Placeholder::IF_WidgetMaker_Placeholder(const QString& className, QWidget* parent, int pageId)
    : QWidget(parent), m_className(className), m_pageId(pageId) {
    setObjectName(className);
    if (pageId != 0)
        UiDriverManager::Instance()->RegisterPage(this, pageId);
}

void IF_WidgetMaker_Placeholder::HideIfPlaceholder(QWidget* overlay) {
    // The cast gives null for other widgets and for a null overlay.
    if (qobject_cast<IF_WidgetMaker_Placeholder*>(overlay))
        overlay->hide();
}
