/*
 * Shows a caption for the edition and, for edition 3 only, builds twelve model pages beneath it.
 * The constructor does the work: the caption goes in row 0 and the pages share one cell in row 1,
 * all hidden until something else shows one.
 */
#include "MainUI_Container_StandIn.h"
#include "IF_WidgetMaker.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const int kGenericBrowsePages[] = {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 312, 314};
const char* const kStyle = "MainUI_Container_StandIn{background: rgb(240,240,240);}"
                           "QLabel#editionCaption{color: rgb(120,120,120); font: 16px;}";
} // namespace

// Normalises the argument: 3 stays 3, while 0 or 7 becomes 2, so later tests need only compare
// with 3.
MainUI_Container_StandIn::MainUI_Container_StandIn(QWidget* ownerWindow, int edition)
    : MainUI_Container(ownerWindow), m_edition(edition == 3 ? 3 : 2) {
    setObjectName(QStringLiteral("MainUI_Container_StandIn"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(kStyle));
    auto* grid = new QGridLayout(this);
    m_caption =
        new QLabel(m_edition == 3 ? QStringLiteral("KIV 通用版") : QStringLiteral("KIV 室内版"), this);
    m_caption->setObjectName(QStringLiteral("editionCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_caption, 0, 0);
    if (m_edition != 3)
        return;
    // The Generic model pages, made by the library that holds them; each registers its id, and the page
    // manager shows one at a time.
    grid->setRowStretch(1, 1);
    for (int pageId : kGenericBrowsePages) {
        const QString className = pageId == 312 ? QStringLiteral("MainPageModelBrowseSearch")
                                                : QStringLiteral("MainPageModelBrowse");
        QWidget* page = IF_WidgetMaker::Make(className, this, pageId);
        // Hidden before it joins the shared cell, or the pages would lie on top of one another.
        page->hide();
        grid->addWidget(page, 1, 0);
    }
}

void MainUI_Container_StandIn::ApplyWindowRect(const QRect&) {}
