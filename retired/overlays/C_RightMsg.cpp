/*
 * Builds a fixed-size frameless panel that holds one picture over a background image.
 * SetPictureVisible switches only the picture label, so the panel itself and its background stay
 * as they are.
 */
#include "C_RightMsg.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

C_RightMsg::C_RightMsg(QWidget* parent) : QWidget(parent) {
    InitRetiredImages();
    setWindowFlags(Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    hide();
    SetBackgroundImage(this, QStringLiteral(":/images/sys_bg_null.png"), 0, false);
    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setPixmap(QPixmap(QStringLiteral(":/images/sys_RightMsg.png")));
    m_grid = new QGridLayout;
    // This clears only the gaps between cells; the layout keeps its default margins around the
    // picture.
    m_grid->setHorizontalSpacing(0);
    m_grid->setVerticalSpacing(0);
    setLayout(m_grid);
    m_grid->setColumnStretch(0, 1);
    m_grid->setRowStretch(0, 1);
    m_grid->addWidget(m_picture, 0, 0);
    setFixedSize(220, 120);
}

void C_RightMsg::SetPictureVisible(bool visible) {
    m_picture->setVisible(visible);
}
