/*
 * Keeps a fixed strip, holding a name label and a drop-down button, in step with whether a user is
 * signed in. Setting a name unlocks the button, a click on it opens the menu, and the menu's own
 * signal resets the strip and is passed on with its code.
 */
#include "UserAvatarMenu.h"
#include "C_System_Menu.h"
#include "My_button.h"
#include "PopupResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

UserAvatarMenu::UserAvatarMenu(QWidget* parent) : QWidget(parent), m_parent(parent) {
    InitPopupImages();
    setObjectName(QStringLiteral("UserAvatarMenu"));
    InitThisUI();
    // Both connections need the button and menu that InitThisUI makes, so they come after it.
    connect(m_dropDown, &My_button::clicked, this, &UserAvatarMenu::slot_clicked_btn_drop_down);
    connect(m_menu, &C_System_Menu::signal_menu_button_click, this, &UserAvatarMenu::slot_click_logout);
}

void UserAvatarMenu::InitThisUI() {
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("strip"));
    m_strip->setGeometry(0, 0, 102, 15);
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("name"));
    // Plain text, so a user name containing markup appears literally.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setStyleSheet(QStringLiteral("color:white;"));
    m_name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name->setText(QStringLiteral("未登录"));
    m_dropDown = new My_button(2);
    m_dropDown->setObjectName(QStringLiteral("dropDown"));
    m_dropDown->SetImageFile(QStringLiteral(":/images/kiv/btn_drop_system_logout.png"));
    m_dropDown->SetClickable(false);

    m_grid = new QGridLayout(m_strip);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->addWidget(m_name, 0, 0);
    m_grid->addWidget(m_dropDown, 0, 1);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 0);
    // The button's column keeps at least 17 of the strip's 102 pixels, leaving the name at most
    // 85.
    m_grid->setColumnMinimumWidth(1, 17);

    m_menu = new C_System_Menu(this);
    m_menu->setObjectName(QStringLiteral("logoutMenu"));
    m_menu->setFixedSize(40, 20);
}

// The bytes are read as UTF-8; an empty name also unlocks the button.
void UserAvatarMenu::SetUserName(std::string name) {
    m_name->setText(QString::fromStdString(name));
    m_dropDown->SetClickable(true);
}

void UserAvatarMenu::SetUserName(std::string name, std::string second) {
    Q_UNUSED(second);
    SetUserName(std::move(name));
}

void UserAvatarMenu::SetLoggedOut() {
    m_name->setText(QStringLiteral("用户名"));
    m_dropDown->SetClickable(false);
}

void UserAvatarMenu::SetNameStyleSheet(const QString& style) {
    m_name->setStyleSheet(style);
}

QString UserAvatarMenu::GetShownName() const {
    return m_name->text();
}

bool UserAvatarMenu::IsMenuShown() const {
    return m_menu->isVisible();
}

void UserAvatarMenu::slot_clicked_btn_drop_down() {
    // Worked out anew at each click, since the window may have moved: a strip at global (500, 300)
    // asks for the menu at (570, 318), 3 pixels below its 15-pixel height.
    m_menu->setGeometry(QRect(m_strip->mapToGlobal(QPoint(0, 0)) + QPoint(70, 18), QSize(40, 20)));
    m_menu->show();
}

void UserAvatarMenu::slot_click_logout(int code) {
    m_menu->hide();
    // Reset before the signal, so directly connected receivers already find the strip logged out.
    SetLoggedOut();
    emit signal_click_logout(code);
}
