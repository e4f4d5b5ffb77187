/*
 * Puts the user news box together and carries out its commands. InitThisUI stacks head, body and
 * bottom in one grid, with the toolbar and the table of rows in the middle of the body. Clicks on
 * the buttons end in the window's slots, and the two toolbar buttons both lead to MarkAllNews.
 * ReloadNews and MarkAllNews reload the table first and then call the unread count slot of
 * UiDriverManager, while SetUnreadCount only hands a number to the head.
 */
#include "WindowUserNewsBox.h"
#include "Login2_DataDriver.h"
#include "My_button.h"
#include "PopupResources.h"
#include "PushMessage_DataDriver.h"
#include "ServiceWebLink.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "WindowUserNewsBox_Head.h"
#include "WindowUserNewsBox_ViewTable.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace {
constexpr int kWidth = 600;
constexpr int kHeight = 530;
constexpr int kPageId = 10;

QWidget* BorderLine(QWidget* parent, const char* name) {
    auto* line = new QWidget(parent);
    line->setObjectName(QString::fromLatin1(name));
    // Only the width is fixed; the height comes from the body's grid, so the line runs along the
    // whole body.
    line->setFixedWidth(1);
    SetBackgroundColor(line, 178, 178, 178, 0);
    return line;
}

My_button* ToolButton(QWidget* parent, const char* name, const char* picture, int x) {
    auto* button = new My_button(2, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetImageFile(QString::fromLatin1(picture));
    // Placed by hand, as the toolbar has no layout. With x at 15 and 115 the two buttons cover 15
    // to 95 and 115 to 195, 20 apart, and y 10 plus height 22 fits into the toolbar's 43.
    button->setGeometry(x, 10, 80, 22);
    return button;
}
} // namespace

WindowUserNewsBox::WindowUserNewsBox(QWidget* parent) : MoveWidget_Base(parent) {
    InitPopupImages();
    setObjectName(QStringLiteral("WindowUserNewsBox"));
    InitThisUI();
    // Registered last, so the manager gets a window whose head and table already exist; ReloadNews
    // and SetUnreadCount use both without a check.
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

void WindowUserNewsBox::InitThisUI() {
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // Used when there is no primary screen: the window then goes to x (1024 - 600) / 2 = 212 and y
    // (768 - 530) / 2 = 119.
    QRect area(0, 0, 1024, 768);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    setGeometry((area.width() - kWidth) / 2, (area.height() - kHeight) / 2, kWidth, kHeight);
    setWindowIcon(QIcon(QStringLiteral(":/images/kiv/kiv.ico")));
    setWindowTitle(QStringLiteral("Halvo新闻"));
    SetRoundedMask(this, 1.5);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_head = new WindowUserNewsBox_Head(this);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("body"));
    SetBackgroundColor(m_body, 255, 255, 255, 0);
    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("bottom"));
    SetBackgroundImage(m_bottom, QStringLiteral(":images/kiv/user_news/bg_bottom.png"), 0, true);
    m_grid->addWidget(m_head, 0, 0);
    m_grid->addWidget(m_body, 1, 0);
    m_grid->addWidget(m_bottom, 2, 0);
    m_grid->setRowStretch(0, 0);
    // The body alone stretches and takes the height that the head and the bottom leave.
    m_grid->setRowStretch(1, 1);
    m_grid->setRowStretch(2, 0);

    m_bodyGrid = new QGridLayout(m_body);
    ZeroGridLayoutSpacing(m_bodyGrid);
    m_leftLine = BorderLine(m_body, "leftLine");
    m_rightLine = BorderLine(m_body, "rightLine");
    // Made without a parent, because it is nested: addLayout below gives it to the body's grid.
    m_centreGrid = new QGridLayout;
    ZeroGridLayoutSpacing(m_centreGrid);
    m_bodyGrid->addWidget(m_leftLine, 0, 0);
    m_bodyGrid->addLayout(m_centreGrid, 0, 1);
    m_bodyGrid->addWidget(m_rightLine, 0, 2);
    m_bodyGrid->setColumnStretch(0, 0);
    m_bodyGrid->setColumnStretch(1, 1);
    m_bodyGrid->setColumnStretch(2, 0);

    m_toolbar = new QWidget(m_body);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setFixedHeight(43);
    m_openAllButton = ToolButton(m_toolbar, "btnOpenAll", ":images/kiv/user_news/mbtn_open_all.png", 15);
    m_ignoreAllButton =
        ToolButton(m_toolbar, "btnIgnoreAll", ":images/kiv/user_news/mbtn_ignor_all.png", 115);
    m_table = new WindowUserNewsBox_ViewTable(m_body);
    // The same 43 as the toolbar's fixed height; change the two together.
    m_centreGrid->setRowMinimumHeight(0, 43);
    m_centreGrid->setRowStretch(0, 0);
    m_centreGrid->setRowStretch(1, 1);
    m_centreGrid->addWidget(m_toolbar, 0, 0);
    m_centreGrid->addWidget(m_table, 1, 0);

    connect(m_openAllButton, &My_button::clicked, this, &WindowUserNewsBox::slot_btn_open_all_clicked);
    connect(m_ignoreAllButton, &My_button::clicked, this, &WindowUserNewsBox::slot_btn_ignor_all_clicked);
}

void WindowUserNewsBox::slot_btn_window_minimize_clicked() {
    showMinimized();
}

void WindowUserNewsBox::slot_btn_window_close_clicked() {
    // Hidden, not closed: the window keeps its widgets and can simply be shown again.
    hide();
}

void WindowUserNewsBox::slot_btn_open_all_clicked() {
    MarkAllNews(true);
}

void WindowUserNewsBox::slot_btn_ignor_all_clicked() {
    MarkAllNews(false);
}

void WindowUserNewsBox::ReloadNews() {
    // Asked for at each reload, so the title follows a change of account although the window lives
    // on while hidden.
    m_head->SetTitleName(Login2_DataDriver::Instance()->GetAccount());
    m_table->Reload();
    UiDriverManager::Instance()->Slot_reload_unread_user_new_count();
}

void WindowUserNewsBox::SetUnreadCount(int count) {
    m_head->SetUnreadCount(count);
}

void WindowUserNewsBox::MarkAllNews(bool open) {
    // The loop walks its own copy of the links, keyed by message id, so changes to the table
    // meanwhile do not disturb it. Messages are taken in rising order of id.
    const QMap<int, QString> links = m_table->CopyLinks();
    PushMessage_DataDriver* news = PushMessage_DataDriver::Instance();
    for (auto it = links.constBegin(); it != links.constEnd(); ++it) {
        // Marked whatever becomes of the link: a message whose address is empty or refused counts
        // as read too.
        news->SetMessageRead(it.key());
        if (open)
            OpenServiceWebLink(it.value(), QStringLiteral("WindowUserNewsBox::MarkAllNews"));
    }
    // Reloaded once, after the whole loop, so the table is filled again with each listed message
    // already marked.
    m_table->Reload();
    UiDriverManager::Instance()->Slot_reload_unread_user_new_count();
}
