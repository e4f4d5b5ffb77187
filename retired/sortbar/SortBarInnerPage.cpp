/*
 * Stacks a title bar with an optional back button above a list of entries. InitThisUI builds the
 * parts and wires the button; Open then sets the title and asks the list to reload itself. A click
 * on the back button passes through slot_btn_back_clicked, which turns it into a signal carrying
 * the page id.
 */
#include "SortBarInnerPage.h"

#include "My_button.h"
#include "RetiredResources.h"
#include "SortBarInnerPage_ViewTable.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

SortBarInnerPage::SortBarInnerPage(int pageId, QWidget* parent)
    : QWidget(parent), parentWidget(parent), pageId(pageId) {
    InitThisUI();
}

void SortBarInnerPage::InitThisUI() {
    InitRetiredImages();
    SetBackgroundColor(this, 255, 255, 255, 0);
    list = new SortBarInnerPage_ViewTable(pageId);
    list->setObjectName(QStringLiteral("list"));
    titleBar = new QWidget;
    titleBar->setObjectName(QStringLiteral("titleBar"));
    SetBackgroundImage(titleBar, QStringLiteral(":/images/kiv/menu_title.png"), 0, false);
    titleLabel = new QLabel;
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setFixedHeight(32);
    titleLabel->setAlignment(Qt::AlignVCenter);
    titleLabel->setStyleSheet(QStringLiteral("color:black;font:18px;"));
    backButton = new My_button(1);
    backButton->setObjectName(QStringLiteral("back"));
    backButton->SetImageFile(QStringLiteral(":/images/kiv/common/icon_can_back.png"));
    // Hidden explicitly, so showing the page does not reveal the button; only Open with showBack
    // does.
    backButton->hide();

    outerGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(outerGrid);
    outerGrid->setRowStretch(0, 0);
    outerGrid->setRowMinimumHeight(0, 40);
    outerGrid->addWidget(titleBar, 0, 0);
    outerGrid->setRowStretch(1, 1);
    outerGrid->addWidget(list, 1, 0);

    // This second grid lays out the inside of the title bar, which itself fills the fixed 40-pixel
    // top row of the outer grid.
    titleGrid = new QGridLayout(titleBar);
    ZeroGridLayoutSpacing(titleGrid);
    titleGrid->setColumnMinimumWidth(0, 20);
    titleGrid->addWidget(backButton, 0, 1, Qt::AlignRight);
    titleGrid->setColumnStretch(2, 1);
    titleGrid->addWidget(titleLabel, 0, 2, Qt::AlignCenter);
    titleGrid->setColumnMinimumWidth(3, 40);

    connect(backButton, &My_button::clicked, this, &SortBarInnerPage::slot_btn_back_clicked);
    // The page manager has no such slot: Qt refuses the connection at run time and logs it.
    connect(this, SIGNAL(signal_do_back(int)), UiDriverManager::Instance(),
            SLOT(Slot_SortBarInner_MenuBackClick(int)));
}

// The title and button change at once, while the entries follow when the list's reload reaches its
// RebuildRows.
void SortBarInnerPage::Open(QString title, bool showBack) {
    titleLabel->setText(title);
    backButton->setVisible(showBack);
    list->ReloadAsync(0);
}

void SortBarInnerPage::slot_btn_back_clicked() {
    emit signal_do_back(pageId);
}
