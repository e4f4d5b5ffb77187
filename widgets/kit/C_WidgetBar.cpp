/*
 * Lays three child widgets side by side in a bar of fixed size, each with a picture from the same
 * folder. The file names are appended to the folder string as it stands, so without its closing
 * slash ":/bar" would give ":/barleft.png".
 */
#include "C_WidgetBar.h"
#include "UiHelpers.h"

#include <QGridLayout>

C_WidgetBar::C_WidgetBar(const QString& pictureFolder, int width, int height, QWidget* parent)
    : QWidget(parent), m_owner(parent), m_pictureFolder(pictureFolder), m_width(width), m_height(height) {
    InitThisUI();
}

void C_WidgetBar::InitThisUI() {
    setFixedSize(m_width, m_height);
    m_left = new QWidget(this);
    m_left->setObjectName(QStringLiteral("left"));
    m_middle = new QWidget(this);
    m_middle->setObjectName(QStringLiteral("middle"));
    m_right = new QWidget(this);
    m_right->setObjectName(QStringLiteral("right"));
    SetBackgroundImage(m_left, m_pictureFolder + QStringLiteral("left.png"), 0, true);
    SetBackgroundImage(m_middle, m_pictureFolder + QStringLiteral("midd.png"), 0, false);
    SetBackgroundImage(m_right, m_pictureFolder + QStringLiteral("right.png"), 0, true);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    // Column 1 alone has a stretch factor, so spare width goes to the middle piece.
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 0);
    m_grid->addWidget(m_left, 0, 0);
    m_grid->addWidget(m_middle, 0, 1);
    m_grid->addWidget(m_right, 0, 2);
}
