// Construction, start-up and the interfaces the lower libraries reach the page manager through.
#include "UiDriverManager.h"
#include "AllDataDriverManager.h"
#include "CommonDataDriver.h"
#include "IF_FileChooser.h"
#include "IF_MainWindow.h"
#include "RememberedPassword.h"
#include "Twins_Process_Caller.h"
#include "UiFileChooser.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

UiDriverManager::UiDriverManager() : QObject(nullptr) {
    // Tips and the mask are handed to the thread the manager lives on, which must be the GUI thread even
    // when a worker happened to ask for the manager first.
    if (QCoreApplication* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
}

UiDriverManager::~UiDriverManager() = default;

void UiDriverManager::Init() {
    if (m_initialised)
        return;
    m_initialised = true;

    m_dragMonitorTimer = new QTimer(this);
    connect(m_dragMonitorTimer, &QTimer::timeout, this, &UiDriverManager::Slot_timer_monitor_drag_done,
            Qt::DirectConnection);

    // Queued even on the GUI thread, so that a worker may raise them.
    connect(this, &UiDriverManager::signal_ShowMessageToTrayIconBubble, this,
            &UiDriverManager::slot_ShowMessageToTrayIconBubble, Qt::QueuedConnection);
    connect(this, &UiDriverManager::signalAutoLogin, this, &UiDriverManager::showAutoLogin,
            Qt::QueuedConnection);
    // Queued: the answer may come inside a save of the configuration.
    connect(RememberedPassword::Instance(), &RememberedPassword::Answered, this,
            &UiDriverManager::RememberedPasswordAnswered, Qt::QueuedConnection);

    // Command lines of later starts, handed over by the single-instance channel.
    connect(Twins_Process_Caller::Instance(), &Twins_Process_Caller::signalMessageAvailable, this,
            &UiDriverManager::slot_udp_msg_from_twins_process, Qt::QueuedConnection);

    // The drivers may tip or ask for a dialog while they are created.
    IF_UiNotifier::Register(this);
    IF_UiPageHost::Register(this);
    m_fileChooser = std::make_unique<UiFileChooser>();
    IF_FileChooser::Register(m_fileChooser.get());

    AllDataDriverManager::Instance()->CreateAllDrivers(this);
    ConnectDataDriverSignals();
}

UiDriverManager* UiDriverManager::SetMainWidget(QWidget* mainWindow) {
    m_mainWindow = mainWindow;
    return this;
}

QWidget* UiDriverManager::GetMainWidget() const {
    return m_mainWindow.data();
}

CommonDataDriver* UiDriverManager::GetCommonDataDriver() const {
    return CommonDataDriver::Registered();
}

IF_MainWindow* UiDriverManager::MainWindow() const {
    return dynamic_cast<IF_MainWindow*>(m_mainWindow.data());
}

void UiDriverManager::OnGuiThread(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::AutoConnection);
}

void UiDriverManager::ApiFinishLoading(const QMap<QString, QString>& status) {
    OnGuiThread([this, status] { Slot_api_finish_loading(status); });
}

void UiDriverManager::ShowAlbumPage(int flag) {
    OnGuiThread([this, flag] { Slot_show_album_page(flag); });
}

void UiDriverManager::SwitchTransferHistoryPage(int page, bool flag) {
    OnGuiThread([this, page, flag] { Slot_transfer_history_page_switch(page, flag); });
}

void UiDriverManager::ShowPushMessageBox() {
    OnGuiThread([this] { Slot_push_message_box_show(); });
}

void UiDriverManager::SkpFileFinishedLoading(int key, bool ok) {
    OnGuiThread([this, key, ok] { Slot_SkpFile_Finishedloading(key, ok); });
}

QPoint UiDriverManager::MainWindowGlobalPos() const {
    return GetMainWindowGlobalPos();
}

void UiDriverManager::RegisterPage(int pageId, QWidget* page) {
    RegisterPage(page, pageId);
}
