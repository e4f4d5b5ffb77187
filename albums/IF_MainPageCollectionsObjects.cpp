/*
 * Looks up the album content page by class name and builds the default one when the lookup gives
 * none of the right type.
 */
#include "IF_MainPageCollectionsObjects.h"
#include "IF_WidgetMaker.h"
#include "content/MainPageCollectionsObjects.h"

IF_MainPageCollectionsObjects* IF_MainPageCollectionsObjects::Make(QWidget* parent) {
    const QString className = QStringLiteral("MainPageCollectionsObjects");
    if (IF_WidgetMaker::Has(className)) {
        QWidget* made = IF_WidgetMaker::Make(className, parent, 31602);
        if (auto* page = qobject_cast<IF_MainPageCollectionsObjects*>(made))
            return page;
        // Also reached when the maker returned null, which both the cast and delete accept.
        delete made;
    }
    return new MainPageCollectionsObjects(parent);
}
