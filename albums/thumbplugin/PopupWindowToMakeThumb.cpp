/*
 * Shows two text links in a small popup and runs the action behind the one clicked. Both slots
 * hide the popup first; one then opens a web address, the other checks for the plug-in archive,
 * has the page manager extract it and reports the outcome as a tip.
 */
#include "PopupWindowToMakeThumb.h"
#include "C_TextButton_A.h"
#include "EndpointConstants.h"
#include "PathGlobals.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QFileInfo>
#include <QGridLayout>

namespace {

const QString kLinkStyle = QStringLiteral("color:rgb(26,77,108);font:12px;");

} // namespace

PopupWindowToMakeThumb::PopupWindowToMakeThumb(QWidget* owner) : QWidget(owner, Qt::Popup), m_owner(owner) {
    InitThisUI();
}

void PopupWindowToMakeThumb::InitThisUI() {
    setObjectName(QStringLiteral("PopupWindowToMakeThumb"));
    setFixedSize(180, 50);
    SetBackgroundColor(this, 238, 238, 238, 0);
    SetRoundedMask(this, 2);

    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    // Serves as a left margin of 13 px, which leaves 180 - 13 = 167 px for the links.
    m_grid->setColumnMinimumWidth(0, 13);
    m_grid->setColumnStretch(1, 1);
    // Equal stretch gives the two links equal shares of the height, 25 px each if neither needs
    // more.
    m_grid->setRowStretch(0, 1);
    m_grid->setRowStretch(1, 1);

    m_btnHelp = new C_TextButton_A(this);
    m_btnHelp->setObjectName(QStringLiteral("btnHowToMakeThumb"));
    m_btnHelp->setStyleSheet(kLinkStyle);
    m_btnHelp->SetText(QStringLiteral("<u>怎样生成缩略图</u>"));
    m_grid->addWidget(m_btnHelp, 0, 1, Qt::AlignVCenter);

    m_btnInstall = new C_TextButton_A(this);
    m_btnInstall->setObjectName(QStringLiteral("btnInstallThumbPlugin"));
    m_btnInstall->setStyleSheet(kLinkStyle);
    m_btnInstall->SetText(QStringLiteral("<u>一键安装sketchup缩略图插件</u>"));
    m_grid->addWidget(m_btnInstall, 1, 1, Qt::AlignVCenter);

    // Queued, so the link finishes handling its click before the slot hides the popup. The slot
    // names do not tell the action: this one opens the help article, the next installs the
    // plug-in.
    connect(m_btnHelp, &C_TextButton::clicked, this, &PopupWindowToMakeThumb::Slot_click_btn_model_result,
            Qt::QueuedConnection);
    connect(m_btnInstall, &C_TextButton::clicked, this,
            &PopupWindowToMakeThumb::Slot_click_btn_texture_result, Qt::QueuedConnection);
}

void PopupWindowToMakeThumb::Slot_click_btn_model_result() {
    hide();
    OpenUrlString(QString::fromStdString(URL_PARTNER_FORUM_ARTICLE));
}

void PopupWindowToMakeThumb::Slot_click_btn_texture_result() {
    hide();
    UiDriverManager* manager = UiDriverManager::Instance();
    const QString archive = g_AppDirPath + QStringLiteral("sk_plugin/") + QStringLiteral("export_thumb.rbz");
    // Tested before the loading display starts, so this early return has none to close.
    if (!QFileInfo::exists(archive)) {
        manager->ShowCollectionTip(QStringLiteral("缩略图插件安装失败，原始文件已丢失"));
        return;
    }
    // Start and close form a pair with the same widget; a return added between them would have to
    // close the loading as well.
    manager->EmitApiStartLoading(this);
    const bool installed = manager->ExtractSkPluginToAllVersions(archive);
    manager->EmitApiCloseLoading(this);
    // The tip waits until the loading is closed; on success it asks the user to restart SketchUp.
    manager->ShowCollectionTip(installed ? QStringLiteral("缩略图插件安装成功，请重启sketchup软件。")
                                         : QStringLiteral("缩略图插件安装失败"));
}
