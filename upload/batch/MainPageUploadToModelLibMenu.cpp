/*
 * Switches between a list of first-level categories and the tree of the one that was clicked. A
 * click in the list points the tree at that category's page and reloads it; a click in the tree is
 * copied into m_chosen. Both clicks emit signal_display_menu_item_name. m_shownPageId links the
 * two steps, as it records which category a pick in the tree belongs to.
 */
#include "MainPageUploadToModelLibMenu.h"
#include "MainPageUploadToModelLibMenu_FirstLevel.h"
#include "MenuItemDataModel.h"
#include "My_button.h"
#include "sidebar/SideBarFilterMenu.h"
#include "UiHelpers.h"
#include "UploadFormParts.h"
#include "UploadResources.h"

#include <QGridLayout>
#include <QLabel>

MainPageUploadToModelLibMenu::MainPageUploadToModelLibMenu(QWidget* parent) : QWidget(parent) {
    InitUploadImages();
    setObjectName(QStringLiteral("MainPageUploadToModelLibMenu"));
    InitThisUI();
    connect(m_firstLevel, &MainPageUploadToModelLibMenu_FirstLevel::signal_btn_Iclicked, this,
            &MainPageUploadToModelLibMenu::slot_first_page_item_clicked);
    connect(m_back, &My_button::clicked, this,
            &MainPageUploadToModelLibMenu::slot_mbtn_back_to_main_menu_clicked);
    connect(m_tree, &SideBarFilterMenu::signal_side_bar_filter_menu_item_clicked, this,
            &MainPageUploadToModelLibMenu::slot_inner_menu_click);
    // Comes last, when both views exist, so that the chooser opens on the list.
    ShowFirstLevel(true);
}

void MainPageUploadToModelLibMenu::InitThisUI() {
    SetBackgroundColor(this, 84, 98, 119, 0);
    m_firstLevel = new MainPageUploadToModelLibMenu_FirstLevel(this);
    m_tree = new SideBarFilterMenu(301, this, false);
    m_tree->setObjectName(QStringLiteral("categoryTree"));
    // The chooser and the list both take the tree's width, so switching views does not change the
    // width.
    setFixedWidth(m_tree->width());
    m_firstLevel->setFixedWidth(m_tree->width());

    m_back = new My_button(2, this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->SetImageFile(QStringLiteral(":/images/kiv/mini/btn_back.png"));
    m_separator = UploadFormParts::FlatLine(this, QStringLiteral("menuSeparator"), QColor(64, 75, 93), 1);

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_layout->setRowMinimumHeight(0, 25);
    m_layout->setRowStretch(2, 1);
    m_layout->addWidget(m_back, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addWidget(m_separator, 1, 0);
    // Shares cell (2, 0) with the tree; ShowFirstLevel keeps one of the two visible.
    m_layout->addWidget(m_firstLevel, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    m_layout->addWidget(m_tree, 2, 0, Qt::AlignLeft);

    // Outside the layout, where the back button stands while it is hidden.
    m_title = new QLabel(QStringLiteral("   请选择分类："), this);
    m_title->setObjectName(QStringLiteral("menuTitle"));
    m_title->setStyleSheet(QStringLiteral("color:rgb(0,34,86);font:14px;"));
    m_title->setFixedSize(m_tree->width(), 25);
    m_title->move(0, 0);
}

void MainPageUploadToModelLibMenu::ShowFirstLevel(bool first) {
    m_firstLevel->setVisible(first);
    m_title->setVisible(first);
    m_tree->setVisible(!first);
    m_back->setVisible(!first);
}

// A pick made under page 303 is dropped when 305 is opened but kept when 303 is opened again. The
// name is announced with level 0.
void MainPageUploadToModelLibMenu::slot_first_page_item_clicked(int, int pageId, QString name) {
    // A pick from another first-level category no longer stands: the user no longer sees it chosen.
    if (m_chosen && m_chosen->firstLevelPageId != pageId)
        m_chosen.reset();
    m_shownPageId = pageId;
    // The page id is set before the reload so that the reload works on the category just clicked.
    m_tree->SetPageId(pageId);
    m_tree->ReloadAsync();
    ShowFirstLevel(false);
    emit signal_display_menu_item_name(0, name);
}

// Going back leaves m_chosen alone, so the pick still stands while the list is shown.
void MainPageUploadToModelLibMenu::slot_mbtn_back_to_main_menu_clicked() {
    ShowFirstLevel(true);
}

// Takes entries with children too, so users of GetChosenItem have to test IsLeaf. A null entry
// leaves the earlier pick as it was.
void MainPageUploadToModelLibMenu::slot_inner_menu_click(int, int, MenuItemDataModel* entry) {
    if (!entry)
        return;
    m_chosen = ChosenCategory{entry->GetId(), entry->GetName(), entry->GetLevel(), entry->GetChildCount(),
                              m_shownPageId};
    emit signal_display_menu_item_name(entry->GetLevel(), entry->GetName());
}
