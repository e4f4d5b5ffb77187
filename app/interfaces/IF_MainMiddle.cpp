#include "IF_MainMiddle.h"
#include "IF_AlbumFormHost.h"
#include "IF_WidgetMaker.h"

void IF_MainMiddle::ShowFormHostPage(QWidget* host, int page) {
    // The hosts belong to the album library, which answers through its interface.
    if (auto* formHost = qobject_cast<IF_AlbumFormHost*>(host))
        formHost->ShowSubPage(page);
}

void IF_MainMiddle::ShowTagsFormsPage(QWidget*& tagsForms, int page) {
    if (!tagsForms) {
        tagsForms = IF_WidgetMaker::Make(QStringLiteral("TagsForms"), this, 0);
        tagsForms->setGeometry(200, 200, 500, 300);
        tagsForms->raise();
    }
    ShowFormHostPage(tagsForms, page);
}
