/*
 * Builds a tab header from a fixed-size label and two 1-pixel-high widgets in one row of a grid.
 * The label has no bottom border and all three are aligned to the bottom, so the lines continue
 * the box's lower edge on both sides. SetTitle changes only the caption; the box does not grow
 * with it.
 */
#include "My_Label_Tabs.h"
#include "Clickable_QLabel.h"
#include "UiHelpers.h"

#include <QGridLayout>

My_Label_Tabs::My_Label_Tabs(QWidget* parent) : QWidget(parent), m_owner(parent) {
    InitThisUI();
}

void My_Label_Tabs::InitThisUI() {
    m_tab = new Clickable_QLabel(this);
    m_tab->setObjectName(QStringLiteral("tab"));
    m_tab->setStyleSheet(
        QStringLiteral("border:1px solid rgb(205,205,205);border-bottom:0px;border-top-left-radius:3px;"
                       "border-top-right-radius:3px;color:rgb(51,51,51);font:bold 15px;"));
    m_tab->setAlignment(Qt::AlignCenter);
    m_tab->setFixedSize(122, 38);
    m_tab->setText(QStringLiteral("我的相册"));

    m_leftLine = new QWidget(this);
    m_leftLine->setObjectName(QStringLiteral("leftLine"));
    SetBackgroundColor(m_leftLine, 205, 205, 205, 0);
    m_leftLine->setFixedHeight(1);
    m_rightLine = new QWidget(this);
    m_rightLine->setObjectName(QStringLiteral("rightLine"));
    SetBackgroundColor(m_rightLine, 205, 205, 205, 0);
    m_rightLine->setFixedHeight(1);

    m_outerGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_outerGrid);
    m_outerGrid->setColumnMinimumWidth(0, 10);
    m_outerGrid->setColumnStretch(0, 0);
    m_outerGrid->setColumnStretch(1, 0);
    // Column 2 takes the spare width, so the right line reaches the edge while the left one stays
    // 10 pixels long.
    m_outerGrid->setColumnStretch(2, 1);
    m_innerGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_innerGrid);
    m_innerGrid->addWidget(m_tab, 0, 1, Qt::AlignBottom);
    m_outerGrid->addWidget(m_leftLine, 0, 0, Qt::AlignBottom);
    // addLayout makes the outer grid the owner of the inner one, which was created without a
    // parent.
    m_outerGrid->addLayout(m_innerGrid, 0, 1, Qt::AlignBottom);
    m_outerGrid->addWidget(m_rightLine, 0, 2, Qt::AlignBottom);
}

void My_Label_Tabs::SetTitle(const QString& text) {
    m_tab->setText(text);
}
