/*
 * Lays out the window's title bar and passes on what happens there. Its children sit at fixed
 * pixel positions, which hold because the bar itself has a fixed size; the grid places none of
 * them. The window connects the two buttons to its own slots, while drags are forwarded from here
 * to the window.
 */
#include "IntHotNewsWindow_Head.h"
#include "IntHotNewsWindow.h"
#include "IntWelcome_Nick.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMutexLocker>

namespace {

// The geometry is set after the picture, so it has the last word on size and place.
My_button* MakeButton(const QString& name, const QString& picture, const QRect& geometry, QWidget* parent) {
    auto* button = new My_button(2, parent);
    button->setObjectName(name);
    button->SetImageFile(picture);
    button->setGeometry(geometry);
    return button;
}

QWidget* MakePicture(const QString& name, const QString& picture, QPoint at, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    SetBackgroundImage(widget, picture, 0, true);
    widget->move(at);
    return widget;
}

} // namespace

IntHotNewsWindow_Head::IntHotNewsWindow_Head(IntHotNewsWindow* window) : QWidget(window), m_window(window) {
    setObjectName(QStringLiteral("newsHead"));
    InitThisUI();
}

void IntHotNewsWindow_Head::InitThisUI() {
    setFixedSize(800, 45);
    SetBackgroundColor(this, 35, 47, 61, 0);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);

    MakePicture(QStringLiteral("logo"), QStringLiteral(":images/kiv_interior/hotnews/ic_logo.png"), {16, 10},
                this);
    m_nick = new IntWelcome_Nick(this);
    m_nick->setGeometry(202, 15, 108, 18);
    const QString separator = QStringLiteral(":images/kiv/common/bg_separated.png");
    m_separator1 = MakePicture(QStringLiteral("separator1"), separator, {732, 1}, this);
    // Hidden explicitly, so that showing the head does not show it as well; the same goes for the
    // second separator.
    m_separator1->hide();
    m_minimize =
        MakeButton(QStringLiteral("minimizeButton"),
                   QStringLiteral(":images/kiv/common/btn_mini_window_2.png"), QRect(734, 1, 31, 24), this);
    // The buttons and separators follow each other: minimise ends at 734 + 31 = 765, where this
    // one starts, and close ends at 767 + 31 = 798, 2 pixels short of the edge.
    m_separator2 = MakePicture(QStringLiteral("separator2"), separator, {765, 1}, this);
    m_separator2->hide();
    m_close =
        MakeButton(QStringLiteral("closeButton"), QStringLiteral(":images/kiv/common/btn_close_window_2.png"),
                   QRect(767, 1, 31, 24), this);
}

// The lock is held for the whole loop, so two calls cannot mix their marks. QMutex is not
// recursive: nothing called in the loop may come back here on the same thread.
void IntHotNewsWindow_Head::SelectMenu(int n) {
    QMutexLocker lock(&m_menuMutex);
    for (My_button* menu : std::as_const(m_menus)) {
        const bool chosen = menu->GetId() == n;
        menu->SetClickable(!chosen);
        menu->SetState(chosen ? 3 : 1);
    }
}

void IntHotNewsWindow_Head::SetNickName(const QString& nick) {
    m_nick->SetNickName(nick);
}

// The head lies at the window's top left corner, so positions in the event are valid for the
// window too. The base handler is not called: it would ignore the event, and Qt would then offer
// it to the window again.
void IntHotNewsWindow_Head::mousePressEvent(QMouseEvent* event) {
    m_window->OnMousePress(event);
}

void IntHotNewsWindow_Head::mouseMoveEvent(QMouseEvent* event) {
    m_window->OnMouseMove(event);
}

void IntHotNewsWindow_Head::mouseReleaseEvent(QMouseEvent* event) {
    m_window->OnMouseRelease(event);
}
