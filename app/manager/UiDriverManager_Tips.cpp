// Tray balloons and the loading mask; both may be raised from any thread.
#include "UiDriverManager.h"
#include "IF_MainWindow.h"
#include "LoadingWaits.h"

#include <QMutexLocker>
#include <QThread>

#include <utility>

namespace {

LoadingWaits::Key WindowKey() {
    return {LoadingWaits::Key::Window, 0};
}

} // namespace

void UiDriverManager::ShowTip(const QString& message) {
    ShowMessageToTrayIconBubble(2, QStringLiteral("Vuzuduzi_温馨提示:"), message, QString());
}

void UiDriverManager::ShowTaskTip(const QString& text) {
    ShowMessageToTrayIconBubble(1, QStringLiteral("Vuzuduzi_我的任务:"), text, QString());
}

void UiDriverManager::ShowCollectionTip(const QString& text) {
    ShowMessageToTrayIconBubble(1, QStringLiteral("Vuzuduzi_我的收藏:"), text, QString());
}

void UiDriverManager::ShowMessageToTrayIconBubble(int kind, QString title, QString text, QString extra) {
    emit signal_ShowMessageToTrayIconBubble(kind, title, text, extra);
}

void UiDriverManager::slot_ShowMessageToTrayIconBubble(int kind, QString title, QString text, QString extra) {
    // A tip raised before the main window exists has nowhere to show and is dropped.
    if (IF_MainWindow* window = MainWindow())
        window->Slot_ShowMessageToTrayIconBubble(kind, title, text, extra);
}

LoadingWaits* UiDriverManager::Waits() {
    if (!m_loadingWaits) {
        LoadingWaits::Places places;
        places.mask = [this] { return m_loadingMask.data(); };
        places.popups = [this] { return m_frontContainer.data(); };
        places.isPage = [this](QWidget* widget) { return IsContentPageWidget(widget); };
        m_loadingWaits = new LoadingWaits(std::move(places), this);
    }
    return m_loadingWaits;
}

bool UiDriverManager::IsContentPageWidget(QWidget* widget) {
    QMutexLocker lock(&m_pageMutex);
    for (const QPointer<QWidget>& page : std::as_const(m_pageMap)) {
        if (page == widget)
            return true;
    }
    return false;
}

QWidget* UiDriverManager::PageOfFilterKey(int filterKey) {
    int pageId = 0;
    {
        QMutexLocker lock(&m_pageFilterMutex);
        pageId = m_pageFilterKeys.key(filterKey, 0);
    }
    // Looked up without making it: the page of a list under way is made already.
    return pageId == 0 ? nullptr : PageMapCopy().value(pageId).data();
}

void UiDriverManager::EmitApiStartLoading() {
    OnGuiThread([this] { Waits()->Begin(WindowKey(), nullptr); });
    emit signal_api_start_loading();
}

void UiDriverManager::EmitApiCloseLoading() {
    OnGuiThread([this] { Waits()->End(WindowKey()); });
    emit signal_api_close_loading();
}

void UiDriverManager::EmitApiStartLoading(QObject* asker) {
    const LoadingWaits::Key key{LoadingWaits::Key::Asker, quintptr(asker)};
    if (QThread::currentThread() == thread()) {
        Waits()->Begin(key, asker);
    } else {
        // The asker lives while it asks; by the time the GUI thread gets to it, it may be gone.
        OnGuiThread([this, key, guarded = QPointer<QObject>(asker)] {
            if (guarded)
                Waits()->Begin(key, guarded);
        });
    }
    emit signal_api_start_loading();
}

void UiDriverManager::EmitApiCloseLoading(QObject* asker) {
    const LoadingWaits::Key key{LoadingWaits::Key::Asker, quintptr(asker)};
    OnGuiThread([this, key] { Waits()->End(key); });
    emit signal_api_close_loading();
}

int UiDriverManager::BeginWait(QObject* asker) {
    const int wait = ++m_waitNumbers;
    const LoadingWaits::Key key{LoadingWaits::Key::Number, quintptr(wait)};
    if (QThread::currentThread() == thread()) {
        Waits()->Begin(key, asker);
    } else {
        OnGuiThread([this, key, guarded = QPointer<QObject>(asker), hadAsker = asker != nullptr] {
            if (guarded || !hadAsker)
                Waits()->Begin(key, guarded);
        });
    }
    emit signal_api_start_loading();
    return wait;
}

void UiDriverManager::EndWait(int wait) {
    OnGuiThread([this, wait] { Waits()->End({LoadingWaits::Key::Number, quintptr(wait)}); });
    emit signal_api_close_loading();
}

void UiDriverManager::Slot_api_start_loading() {
    Waits()->Begin(WindowKey(), nullptr);
}

void UiDriverManager::Slot_api_close_loading() {
    Waits()->End(WindowKey());
}

void UiDriverManager::Slot_api_start_loading(int listCode) {
    Waits()->Begin({LoadingWaits::Key::List, quintptr(listCode)}, PageOfFilterKey(listCode));
}

void UiDriverManager::Slot_api_finish_loading(StringMap status, int listCode) {
    Q_UNUSED(status);
    Waits()->End({LoadingWaits::Key::List, quintptr(listCode)});
}

void UiDriverManager::Slot_api_finish_loading(StringMap status) {
    Waits()->End(WindowKey());
    if (!m_loadingMask)
        return;
    const int code = status.value(QStringLiteral("code"), QStringLiteral("-8888")).toInt();
    if (code == 0)
        return;
    const QString errMsg = status.value(QStringLiteral("errMsg"));
    // A refusal the service gave no words for leaves nothing to say on the mask but a bare close button over
    // the page; the list that asked says its failure itself, with a retry.
    if (code == -8888 && errMsg.isEmpty())
        return;
    QString message;
    if (code == -8888)
        message = errMsg;
    else if (code == -1)
        message = QStringLiteral("获取数据失败，请检查网络后重试。");
    else
        message = QStringLiteral("解析数据失败，") + errMsg;
    Waits()->Fail(message);
}

void UiDriverManager::Slot_Action_Msg(QString action, QString argument) {
    emit Signal_Action_Msg(action, argument);
}
