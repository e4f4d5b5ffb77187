/*
 * Builds the head of the news box and passes what happens on it to the owning window. The button
 * clicks are connected straight to the owner's slots, and the mouse handlers call the owner's
 * OnMouse methods, so the window does the moving. SetTitleName and SetUnreadCount replace the
 * whole label texts, which start as placeholders.
 */
#include "WindowUserNewsBox_Head.h"
#include "My_button.h"
#include "TextHelpers.h"
#include "UiHelpers.h"
#include "WindowUserNewsBox.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const char* const kLabelStyle = "color:rgb(70,70,70);font:bold 12px;";

My_button* HeadButton(QWidget* parent, const char* name, const char* picture, int x) {
    auto* button = new My_button(2, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetImageFile(QString::fromLatin1(picture));
    // With x at 543 and 571 the buttons end at 570 and 598, which leaves 1 between them and 2 to
    // the head's right edge at 600.
    button->setGeometry(x, 1, 27, 16);
    return button;
}
} // namespace

// The owner must not be null: the connects below need it and the mouse handlers use it unchecked.
// As the parent it also deletes the head.
WindowUserNewsBox_Head::WindowUserNewsBox_Head(WindowUserNewsBox* owner) : QWidget(owner), m_owner(owner) {
    setObjectName(QStringLiteral("WindowUserNewsBox_Head"));
    setFixedSize(600, 60);
    SetBackgroundImage(this, QStringLiteral(":images/kiv/user_news/bg_top.png"), 0, false);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_minimizeButton = HeadButton(this, "btnMinimize", ":images/kiv/user_news/mbtn_mini_window.png", 543);
    m_closeButton = HeadButton(this, "btnClose", ":images/kiv/user_news/mbtn_close_window.png", 571);
    connect(m_minimizeButton, &My_button::clicked, owner,
            &WindowUserNewsBox::slot_btn_window_minimize_clicked);
    connect(m_closeButton, &My_button::clicked, owner, &WindowUserNewsBox::slot_btn_window_close_clicked);

    // The account is the user's own text: plain, never markup.
    m_title = new QLabel(QStringLiteral("【您好】 - 新闻窗口"), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setGeometry(30, 9, 320, 14);
    m_title->setStyleSheet(QString::fromLatin1(kLabelStyle));
    m_unread = new QLabel(QStringLiteral("未读新闻（0）"), this);
    m_unread->setObjectName(QStringLiteral("unread"));
    m_unread->setTextFormat(Qt::PlainText);
    m_unread->setGeometry(13, 42, 88, 14);
    m_unread->setStyleSheet(QString::fromLatin1(kLabelStyle));
}

void WindowUserNewsBox_Head::SetTitleName(const QString& account) {
    // With a single arg call, an account that itself contains "%1" is shown unchanged.
    m_title->setText(QStringLiteral("【%1】 - 新闻窗口").arg(ElideToWidth(account, 5)));
}

void WindowUserNewsBox_Head::SetUnreadCount(int count) {
    m_unread->setText(QStringLiteral("未读新闻（%1）").arg(count));
}

void WindowUserNewsBox_Head::mousePressEvent(QMouseEvent* event) {
    // Passed on by a direct call instead of through the base class, which would ignore the event
    // and let it rise to the parent. Press, move and release go the same way, so the owner sees
    // the whole drag.
    m_owner->OnMousePress(event);
}

void WindowUserNewsBox_Head::mouseMoveEvent(QMouseEvent* event) {
    m_owner->OnMouseMove(event);
}

void WindowUserNewsBox_Head::mouseReleaseEvent(QMouseEvent* event) {
    m_owner->OnMouseRelease(event);
}
