#include "IntMiniMainBottom.h"
#include "C_TextButton.h"
#include "My_button.h"
#include "TransferHistoryWidget.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_MyGifButton.h"

#include <QGridLayout>
#include <QLabel>

IntMiniMainBottom::IntMiniMainBottom(QWidget* parent) : IF_MiniMainBottom(parent) {
    setObjectName(QStringLiteral("IntMiniMainBottom"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 603);
}

IntMiniMainBottom::~IntMiniMainBottom() {
    delete m_transferHistory.data();
}

void IntMiniMainBottom::InitThisUI() {
    setFixedSize(280, 30);
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/mini/bg_bottom.png"), 0, false);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnMinimumWidth(0, 15);
    m_grid->setColumnMinimumWidth(2, 3);
    m_grid->setColumnMinimumWidth(3, 16);
    m_grid->setColumnStretch(4, 1);
    m_grid->setColumnMinimumWidth(7, 13);

    const QString style = QStringLiteral("color:rgb(166,166,166);");
    m_onlineIcon = new QWidget(this);
    m_onlineIcon->setObjectName(QStringLiteral("onlineIcon"));
    SetBackgroundImage(m_onlineIcon, QStringLiteral(":images/kiv_interior/mini/icon_online_user.png"), 0,
                       true);
    m_onlineCaption = new QLabel(QStringLiteral("在线人数: "), this);
    m_onlineCaption->setObjectName(QStringLiteral("onlineCaption"));
    m_onlineCaption->setStyleSheet(style);
    m_onlineCount = new C_TextButton(this);
    m_onlineCount->setObjectName(QStringLiteral("onlineCount"));
    m_onlineCount->setStyleSheet(style);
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
    m_grid->addWidget(m_onlineIcon, 0, 1, Qt::AlignVCenter);
    m_grid->addWidget(m_onlineCaption, 0, 3, Qt::AlignVCenter);
    m_grid->addWidget(m_onlineCount, 0, 4, Qt::AlignVCenter);
    m_grid->addWidget(m_separator, 0, 5, Qt::AlignCenter);
    m_grid->addWidget(m_memberCaption, 0, 6, Qt::AlignVCenter);
    m_grid->addWidget(m_memberCount, 0, 7, Qt::AlignVCenter);

    m_transferButton = new Ui_MyGifButton(1, this);
    m_transferButton->setObjectName(QStringLiteral("btnTransferHistory"));
    m_transferButton->SetImageFile(QStringLiteral(":images/kiv/mini/btn_transfer_history.png"));
    m_transferButton->SetGif(QStringLiteral(":images/kiv/mini/btn_transfering.gif"));
    m_transferButton->SetToolTipText(QStringLiteral("查看传输记录"));
    m_transferButton->move(165, 4);
    m_transferHistory = new TransferHistoryWidget(680, 500, nullptr);

    m_settingsButton = new My_button(2, this);
    m_settingsButton->setObjectName(QStringLiteral("btnOpenSetting"));
    m_settingsButton->SetImageFile(QStringLiteral(":images/kiv_interior/mini/btn_open_setting.png"));
    m_settingsButton->SetToolTipText(QStringLiteral("设置"));
    m_settingsButton->setGeometry(252, 7, 16, 16);

    connect(m_transferButton, &My_button::clicked, this,
            &IntMiniMainBottom::Slot_btn_open_transfer_history_clicked);
    connect(m_settingsButton, &My_button::clicked, UiDriverManager::Instance(),
            &UiDriverManager::Slot_user_setting_box_show, Qt::QueuedConnection);
    connect(m_onlineCount, &C_TextButton::clicked, this, &IntMiniMainBottom::Slot_btn_online_counts_clicked);

    // The member count and its separator belong to the Generic edition: never shown here.
    for (QWidget* hidden :
         {m_onlineIcon, static_cast<QWidget*>(m_onlineCaption), static_cast<QWidget*>(m_onlineCount),
          m_separator, static_cast<QWidget*>(m_memberCaption), static_cast<QWidget*>(m_memberCount),
          static_cast<QWidget*>(m_transferHistory.data())})
        hidden->hide();
}

void IntMiniMainBottom::ShowTransferHistory(int status, bool show) {
    if (!m_transferHistory)
        return;
    m_transferHistory->Slot_Menu_changed(status);
    if (!show || !m_transferHistory->isHidden())
        return;
    const QPoint corner = m_transferButton->mapToGlobal(QPoint(0, 0));
    m_transferHistory->move(corner.x(), corner.y() - 505);
    m_transferHistory->show();
}

void IntMiniMainBottom::SetOnlineCount(int count) {
    if (m_onlineCount->isHidden()) {
        m_onlineIcon->show();
        m_onlineCaption->show();
        m_onlineCount->show();
    }
    m_onlineCount->SetText(QString::number(count));
}

void IntMiniMainBottom::Slot_btn_open_transfer_history_clicked() {
    ShowTransferHistory(-1, true);
}

void IntMiniMainBottom::Slot_btn_online_counts_clicked() {
    UiDriverManager::Instance()->SetOnlineUsersPollInterval(1);
}

void IntMiniMainBottom::Slot_switch_status_btn_open_transfer_history(bool running) {
    m_transferButton->SetPlaying(running);
}

void IntMiniMainBottom::Slot_switch_status_btn_open_transfer_history() {
    Slot_switch_status_btn_open_transfer_history(false);
}
