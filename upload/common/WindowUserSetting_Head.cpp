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

My_button* HeadButton(QWidget* parent, const char* name, const QString& strip) {
    auto* button = new My_button(3, parent);
    button->setObjectName(QLatin1String(name));
    button->SetImageFile(strip);
    button->setFixedSize(31, 24);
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
    m_minimize =
        HeadButton(this, "headMinimize", QStringLiteral(":/images/kiv/common/btn_mini_window_2.png"));
    m_close = HeadButton(this, "headClose", QStringLiteral(":/images/kiv/common/btn_close_window_2.png"));
    m_separator1 = Separator(this, "headSeparator1");
    m_separator2 = Separator(this, "headSeparator2");
    m_title = new QLabel(QStringLiteral("系统设置"), this);
    m_title->setObjectName(QStringLiteral("headTitle"));
    m_title->setStyleSheet(QStringLiteral("color:rgb(68,68,68);font:bold 15px;"));
    m_title->setGeometry(11, 5, 370, 20);
    m_separator1->move(499, 1);
    m_minimize->move(501, 1);
    m_separator2->move(532, 1);
    m_close->move(534, 1);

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
