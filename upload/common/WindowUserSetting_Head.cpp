#include "WindowUserSetting_Head.h"
#include "MoveWidget_Base.h"
#include "My_button.h"
#include "UiHelpers.h"
#include "UploadResources.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

QLabel* Separator(QWidget* parent, const char* name) {
    auto* separator = new QLabel(parent);
    separator->setObjectName(QLatin1String(name));
    SetBackgroundImage(separator, QStringLiteral(":/images/kiv/common/bg_separated.png"), 0, false);
    separator->setFixedSize(2, 27);
    return separator;
}

// The strips hold two pictures (normal, hovered) smaller than the 31 x 24 place of a head button: the button
// keeps a picture's size and sits in the middle of its place, as on the login window. Cut to the place, the
// first picture showed a sliver of the second.
My_button* HeadButton(QWidget* parent, const char* name, const QString& strip, const QRect& place) {
    auto* button = new My_button(2, parent);
    button->setObjectName(QLatin1String(name));
    button->SetImageFile(strip);
    button->move(place.center() - QPoint(button->width() / 2, button->height() / 2) + QPoint(1, 1));
    return button;
}

} // namespace

WindowUserSetting_Head::WindowUserSetting_Head(MoveWidget_Base* window) : QWidget(window), m_window(window) {
    InitUploadImages();
    InitWidgetImages();
    setObjectName(QStringLiteral("windowHead"));
    setFixedSize(567, 30);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv/usersetting/bg_setting_top.png"), 0, false);

    // Placed by position: the bar has one size.
    m_minimize = HeadButton(this, "headMinimize", QStringLiteral(":/images/kiv/common/btn_mini_window_2.png"),
                            QRect(501, 1, 31, 24));
    m_close = HeadButton(this, "headClose", QStringLiteral(":/images/kiv/common/btn_close_window_2.png"),
                         QRect(534, 1, 31, 24));
    m_separator1 = Separator(this, "headSeparator1");
    m_separator2 = Separator(this, "headSeparator2");
    m_title = new QLabel(QStringLiteral("系统设置"), this);
    m_title->setObjectName(QStringLiteral("headTitle"));
    m_title->setStyleSheet(QStringLiteral("color:rgb(68,68,68);font:bold 15px;"));
    m_title->setGeometry(11, 5, 370, 20);
    m_separator1->move(499, 1);
    m_separator2->move(532, 1);

    if (m_window) {
        connect(m_minimize, SIGNAL(clicked()), m_window, SLOT(slot_btn_window_minimize_clicked()));
        connect(m_close, SIGNAL(clicked()), m_window, SLOT(slot_btn_window_close_clicked()));
    }
}

void WindowUserSetting_Head::SetTitle(const QString& title) {
    m_title->setText(title);
}

QString WindowUserSetting_Head::GetTitle() const {
    return m_title->text();
}

void WindowUserSetting_Head::mousePressEvent(QMouseEvent* event) {
    if (m_window)
        m_window->OnMousePress(event);
}

void WindowUserSetting_Head::mouseMoveEvent(QMouseEvent* event) {
    if (m_window)
        m_window->OnMouseMove(event);
}

void WindowUserSetting_Head::mouseReleaseEvent(QMouseEvent* event) {
    if (m_window)
        m_window->OnMouseRelease(event);
}
