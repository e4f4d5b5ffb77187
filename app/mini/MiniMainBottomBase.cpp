/*
 * Makes and drives the widgets of the bottom bar, leaving their layout to the derived class. That
 * class calls MakeParts once before anything else, since the other methods use the widgets without
 * checking that they exist. Clicks on the transfer button lead to ShowTransferHistory, and clicks
 * on the online count to the manager's poll interval; results come back through SetOnlineCount and
 * the status slots.
 */
#include "MiniMainBottomBase.h"
#include "C_TextButton.h"
#include "CallByName.h"
#include "IF_WidgetMaker.h"
#include "My_button.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_MyGifButton.h"

#include <QLabel>

MiniMainBottomBase::MiniMainBottomBase(QWidget* parent, int historyOffsetX)
    : IF_MiniMainBottom(parent), m_historyOffsetX(historyOffsetX) {}

// The history window is made without a parent, so Qt does not delete it along with the bar's
// children. If it has already gone, the QPointer is null and the delete does nothing.
MiniMainBottomBase::~MiniMainBottomBase() {
    delete m_transferHistory.data();
}

void MiniMainBottomBase::MakeParts(const QString& onlineCaption, const QString& counterStyle,
                                   const QString& onlineIcon, const QString& settingsPicture) {
    m_onlineIcon = new QWidget(this);
    m_onlineIcon->setObjectName(QStringLiteral("onlineIcon"));
    SetBackgroundImage(m_onlineIcon, onlineIcon, 0, true);
    m_onlineCaption = new QLabel(onlineCaption, this);
    m_onlineCaption->setObjectName(QStringLiteral("onlineCaption"));
    m_onlineCount = new C_TextButton(this);
    m_onlineCount->setObjectName(QStringLiteral("onlineCount"));
    m_onlineCount->SetText(QStringLiteral("---"));
    m_onlineCount->setToolTip(QStringLiteral("点击刷新在线人数"));
    m_separator = new QWidget(this);
    m_separator->setObjectName(QStringLiteral("counterSeparator"));
    m_separator->setFixedSize(1, 9);
    SetBackgroundColor(m_separator, 120, 125, 129, 0);
    m_memberCaption = new QLabel(QStringLiteral("会员: "), this);
    m_memberCaption->setObjectName(QStringLiteral("memberCaption"));
    m_memberCount = new QLabel(QStringLiteral("---"), this);
    m_memberCount->setObjectName(QStringLiteral("memberCount"));
    // The casts give the list's elements one common type, without which the loop does not compile.
    for (QLabel* label :
         {m_onlineCaption, static_cast<QLabel*>(m_onlineCount), m_memberCaption, m_memberCount})
        label->setStyleSheet(counterStyle);

    m_transferButton = new Ui_MyGifButton(1, this);
    m_transferButton->setObjectName(QStringLiteral("btnTransferHistory"));
    m_transferButton->SetImageFile(QStringLiteral(":images/kiv/mini/btn_transfer_history.png"));
    m_transferButton->SetGif(QStringLiteral(":images/kiv/mini/btn_transfering.gif"));
    m_transferButton->SetToolTipText(QStringLiteral("查看传输记录"));

    m_transferHistory = IF_WidgetMaker::Make(QStringLiteral("TransferHistoryWidget"), nullptr, 0);
    m_transferHistory->resize(680, 500);

    m_settingsButton = new My_button(2, this);
    m_settingsButton->setObjectName(QStringLiteral("btnOpenSetting"));
    m_settingsButton->SetImageFile(settingsPicture);
    m_settingsButton->SetToolTipText(QStringLiteral("设置"));

    connect(m_transferButton, &My_button::clicked, this,
            &MiniMainBottomBase::Slot_btn_open_transfer_history_clicked);
    // Queued, so the settings box opens from the event loop after the button has finished handling
    // its click.
    connect(m_settingsButton, &My_button::clicked, UiDriverManager::Instance(),
            &UiDriverManager::Slot_user_setting_box_show, Qt::QueuedConnection);
    connect(m_onlineCount, &C_TextButton::clicked, this, &MiniMainBottomBase::Slot_btn_online_counts_clicked);

    // The explicit hide matters to SetOnlineCount, which takes a hidden count to mean that no
    // number has arrived yet.
    for (QWidget* hidden :
         {m_onlineIcon, static_cast<QWidget*>(m_onlineCaption), static_cast<QWidget*>(m_onlineCount),
          m_separator, static_cast<QWidget*>(m_memberCaption), static_cast<QWidget*>(m_memberCount),
          m_transferHistory.data()})
        hidden->hide();
}

void MiniMainBottomBase::ShowTransferHistory(int status, bool show) {
    // The status goes through even when the window is not to be opened, so a hidden window is kept
    // up to date.
    if (!m_transferHistory)
        return;
    // The window belongs to the upload library, which answers this by name.
    if (HasMethod(m_transferHistory, "Slot_Menu_changed(int)"))
        QMetaObject::invokeMethod(m_transferHistory, "Slot_Menu_changed", Q_ARG(int, status));
    // A window that is already open stays where it is.
    if (!show || m_transferHistory->isVisible())
        return;
    const QPoint corner = m_transferButton->mapToGlobal(QPoint(0, 0));
    // With a height of 500, the 505 leaves a 5-pixel gap: a button at global y 800 puts the
    // window's top at 295 and its bottom at 795, frame not counted.
    m_transferHistory->move(corner.x() + m_historyOffsetX, corner.y() - 505);
    m_transferHistory->show();
}

void MiniMainBottomBase::SetOnlineCount(int count) {
    // isHidden looks at the label's own state; isVisible would also be false whenever the bar
    // itself is not on screen.
    if (m_onlineCount->isHidden()) {
        m_onlineIcon->show();
        m_onlineCaption->show();
        m_onlineCount->show();
    }
    m_onlineCount->SetText(QString::number(count));
}

void MiniMainBottomBase::Slot_btn_open_transfer_history_clicked() {
    ShowTransferHistory(-1, true);
}

void MiniMainBottomBase::Slot_btn_online_counts_clicked() {
    // Sends no request itself; the manager does the asking at its new interval.
    UiDriverManager::Instance()->SetOnlineUsersPollInterval(1);
}

void MiniMainBottomBase::Slot_switch_status_btn_open_transfer_history(bool running) {
    m_transferButton->SetPlaying(running);
}

void MiniMainBottomBase::Slot_switch_status_btn_open_transfer_history() {
    Slot_switch_status_btn_open_transfer_history(false);
}
