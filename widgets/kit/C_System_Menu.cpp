/*
 * Builds a pop-up with a single picture button and turns its click into
 * signal_menu_button_click(1).
 */
#include "C_System_Menu.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QVBoxLayout>

// Qt::Popup makes this a window of its own that closes on a mouse press outside it; a parent, when
// given, still deletes it.
C_System_Menu::C_System_Menu(QWidget* parent) : QWidget(parent, Qt::Popup), m_owner(parent) {
    InitThisUI();
}

void C_System_Menu::InitThisUI() {
    SetBackgroundColor(this, 0, 151, 241, 0);
    m_layout = new QVBoxLayout(this);
    ZeroBoxLayoutSpacing(m_layout);
    m_logout = new My_button(1, this);
    m_logout->setObjectName(QStringLiteral("logout"));
    m_logout->SetImageFile(QStringLiteral(":/images/kiv/btn_system_logout.png"));
    m_layout->addWidget(m_logout);
    connect(m_logout, &My_button::clicked, this, &C_System_Menu::slot_click_logout);
}

void C_System_Menu::slot_click_logout() {
    emit signal_menu_button_click(1);
}
