/*
 * Lays out the picture, name and role in two nested grids and keeps the logout button outside
 * them, at fixed coordinates. The children are built once in the constructor; after that only the
 * enter and leave events act here, while the owner fills and connects the children through the
 * getters.
 */
#include "IntMiniMain_TopAvatar.h"
#include "C_TextButton_A.h"
#include "My_button.h"
#include "UI_UserAvatar.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

IntMiniMain_TopAvatar::IntMiniMain_TopAvatar(QWidget* parent) : QWidget(parent), m_parent(parent) {
    setObjectName(QStringLiteral("IntMiniMain_TopAvatar"));
    InitThisUI();
}

void IntMiniMain_TopAvatar::InitThisUI() {
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    // After a margin of 10 the picture, 68 wide, sits in a column of 77; the text takes what is
    // left up to the right margin of 12.
    m_grid->setColumnMinimumWidth(0, 10);
    m_grid->setColumnMinimumWidth(1, 77);
    m_grid->setColumnStretch(2, 1);
    m_grid->setColumnMinimumWidth(3, 12);
    m_textGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_textGrid);
    // Rows 0 and 1 put the name between 33 and 57 pixels from the top, and the role follows
    // directly below, at the top of the stretching row.
    m_textGrid->setRowMinimumHeight(0, 33);
    m_textGrid->setRowMinimumHeight(1, 24);
    m_textGrid->setRowStretch(2, 1);
    m_textGrid->setRowMinimumHeight(3, 23);
    m_textGrid->setRowMinimumHeight(4, 4);

    m_headPicture =
        new UI_UserAvatar(68, 68, this, QStringLiteral(":images/kiv_interior/mini/bg_avatar_circle.png"),
                          QStringLiteral(":images/kiv/mini/bg_default_avatar.png"));
    m_headPicture->setObjectName(QStringLiteral("headPicture"));
    m_name = new C_TextButton_A(this);
    m_name->setObjectName(QStringLiteral("userName"));
    m_name->setStyleSheet(QStringLiteral("color:rgb(228,232,255);font:bold 14px;"));
    m_name->SetText(QStringLiteral("会员名"));
    m_role = new QLabel(QStringLiteral("室内设计师"), this);
    m_role->setObjectName(QStringLiteral("userRole"));
    m_role->setStyleSheet(QStringLiteral("color:rgb(170,173,177);font:12px;"));

    m_grid->addWidget(m_headPicture, 0, 1, Qt::AlignVCenter);
    m_grid->addLayout(m_textGrid, 0, 2);
    m_textGrid->addWidget(m_name, 1, 0, Qt::AlignVCenter);
    m_textGrid->addWidget(m_role, 2, 0, Qt::AlignTop);

    m_logoutButton = new My_button(2, this);
    m_logoutButton->setObjectName(QStringLiteral("btnUserLogout"));
    m_logoutButton->SetImageFile(QStringLiteral(":images/kiv/mini/btn_user_logout.png"));
    m_logoutButton->SetToolTipText(QStringLiteral("退出登录"));
    // Spans x 243 to 269, so the box must be at least 269 wide to show it whole.
    m_logoutButton->setGeometry(243, 35, 26, 26);
    m_logoutButton->raise();
    // Hidden until the first enter event. Being a child of the box, the button causes no leave
    // event when the mouse moves onto it, so it stays to be clicked.
    m_logoutButton->hide();
}

void IntMiniMain_TopAvatar::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    m_logoutButton->show();
}

void IntMiniMain_TopAvatar::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_logoutButton->hide();
}
