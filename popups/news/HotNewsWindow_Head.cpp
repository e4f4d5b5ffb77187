/*
 * Draws the top strip of the news window, with its window buttons, greeting and tabs at fixed
 * coordinates. Clicks go to the window's slots, and the window calls back SetCurrentMenu to show
 * which tab is chosen. Mouse events on the strip are handed to the window as well.
 */
#include "HotNewsWindow_Head.h"
#include "HotNewsWindow.h"
#include "My_button.h"
#include "UiHelpers.h"
#include "Welcome_Nick.h"

#include <QGridLayout>
#include <QMutexLocker>

namespace {

const int kMenuCount = 6;

My_button* MakeButton(int frames, const QString& name, const QString& picture, QWidget* parent) {
    auto* button = new My_button(frames, parent);
    button->setObjectName(name);
    button->SetImageFile(picture);
    return button;
}

QWidget* MakePicture(const QString& name, const QString& picture, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    SetBackgroundImage(widget, picture, 0, true);
    return widget;
}

} // namespace

HotNewsWindow_Head::HotNewsWindow_Head(HotNewsWindow* window) : QWidget(window), m_window(window) {
    setObjectName(QStringLiteral("newsHead"));
    InitThisUI();
}

void HotNewsWindow_Head::InitThisUI() {
    setFixedSize(800, 90);
    SetBackgroundImage(this, QStringLiteral(":images/kiv/hotnews/bg_head.png"), 0, false);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);

    m_close = MakeButton(2, QStringLiteral("closeButton"),
                         QStringLiteral(":images/kiv/common/btn_close_window_2.png"), this);
    // Close covers 767 to 797 and minimize 734 to 764; the separators start in the gaps to their
    // left, at 765 and 732.
    m_close->setGeometry(767, 1, 31, 24);
    m_minimize = MakeButton(2, QStringLiteral("minimizeButton"),
                            QStringLiteral(":images/kiv/common/btn_mini_window_2.png"), this);
    m_minimize->setGeometry(734, 1, 31, 24);
    m_separator1 = MakePicture(QStringLiteral("separator1"),
                               QStringLiteral(":images/kiv/common/bg_separated.png"), this);
    m_separator1->move(765, 1);
    m_separator1->hide();
    m_separator2 = MakePicture(QStringLiteral("separator2"),
                               QStringLiteral(":images/kiv/common/bg_separated.png"), this);
    m_separator2->move(732, 1);
    m_separator2->hide();

    m_nick = new Welcome_Nick(this);
    m_nick->setObjectName(QStringLiteral("nick"));
    m_nick->setGeometry(210, 20, 108, 26);

    for (int n = 1; n <= kMenuCount; ++n) {
        My_button* menu = MakeButton(3, QStringLiteral("menu%1").arg(n),
                                     QStringLiteral(":images/kiv/hotnews/menu/btn_menu_%1.png").arg(n), this);
        // The id and the map key must be the same n: the window's slot hands its number back to
        // SetCurrentMenu, which compares it with the keys.
        menu->SetId(n);
        // Tabs 1 to 5 start at 0, 82, 164, 246 and 328; the last stands at 414 instead of the 410
        // this step would give.
        menu->setGeometry(n == kMenuCount ? 414 : 82 * (n - 1), 67, 80, 22);
        m_menus.insert(n, menu);
        if (n < kMenuCount)
            MakePicture(QStringLiteral("menuLine%1").arg(n),
                        QStringLiteral(":images/kiv/hotnews/menu/bg_line.png"), this)
                ->move(82 * n - 1, 66);
        connect(menu, &My_button::Iclicked, m_window, &HotNewsWindow::slot_btn_menus_clicked);
    }
    connect(m_minimize, &My_button::clicked, m_window, &HotNewsWindow::slot_btn_window_minimize_clicked);
    connect(m_close, &My_button::clicked, m_window, &HotNewsWindow::slot_btn_window_close_clicked);
}

void HotNewsWindow_Head::SetCurrentMenu(int n) {
    QMutexLocker lock(&m_menuMutex);
    for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it) {
        // The chosen tab takes no clicks, so a second click does not load its page again. An n
        // without a tab leaves every tab clickable and in state 1.
        const bool chosen = it.key() == n;
        it.value()->SetClickable(!chosen);
        it.value()->SetState(chosen ? 3 : 1);
    }
}

void HotNewsWindow_Head::SetNick(const QString& nick) {
    m_nick->SetNickName(nick);
}

My_button* HotNewsWindow_Head::GetMenu(int n) {
    QMutexLocker lock(&m_menuMutex);
    // Null for an n outside 1 to 6.
    return m_menus.value(n);
}

// An overridden handler keeps the event from travelling on to the parent by itself, so this one
// and the two below forward it. The strip lies at the window's 0,0, so positions mean the same in
// both.
void HotNewsWindow_Head::mousePressEvent(QMouseEvent* event) {
    m_window->OnMousePress(event);
}

void HotNewsWindow_Head::mouseMoveEvent(QMouseEvent* event) {
    m_window->OnMouseMove(event);
}

void HotNewsWindow_Head::mouseReleaseEvent(QMouseEvent* event) {
    m_window->OnMouseRelease(event);
}
