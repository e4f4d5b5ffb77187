#include "MainUI_Container_StandIn.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const char* const kStyle = "MainUI_Container_StandIn{background: rgb(240,240,240);}"
                           "QLabel{color: rgb(120,120,120); font: 16px;}";
}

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
}

void MainUI_Container_StandIn::ApplyWindowRect(const QRect&) {}
