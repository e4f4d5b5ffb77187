#include "MainUI_Container.h"
#include "UiDriverManager.h"

MainUI_Container::MainUI_Container(QWidget* ownerWindow) : QWidget(ownerWindow), m_ownerWindow(ownerWindow) {
    UiDriverManager::Instance()->RegisterPage(this, 90000);
}

MainUI_Container::~MainUI_Container() = default;

void MainUI_Container::InitUi() {}
