// Tray balloons and the loading mask; both may be raised from any thread.
#include "UiDriverManager.h"
#include "IF_MainWindow.h"
#include "Kiv_Item_DataDriver.h"
#include "UiLoadingMask.h"

namespace {

const QString kLoadingText = QStringLiteral("loading...");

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

void UiDriverManager::EmitApiStartLoading() {
    emit signal_api_start_loading();
}

void UiDriverManager::EmitApiCloseLoading() {
    emit signal_api_close_loading();
}

void UiDriverManager::Slot_api_start_loading() {
    UiLoadingMask* mask = As<UiLoadingMask>(m_loadingMask);
    if (!mask)
        return;
    // A load asked while a popup shows is the popup's own: the mask stands over it until the load ends. A
    // model list loads for its page: a popup shown over the page, now or while the list loads, stays over
    // the mask and takes its clicks (the popup layer puts a page's mask under itself when it shows). A
    // list's start while the mask already shows keeps the mask where it is.
    const bool forPage = qobject_cast<Kiv_Item_DataDriver*>(sender()) != nullptr;
    QWidget* popups = m_frontContainer.data();
    const bool popupShown = popups && popups->isVisible() && popups->parentWidget() == mask->parentWidget();
    if (!forPage) {
        mask->SetPopupsWait(popupShown);
        mask->raise();
    } else if (mask->isHidden()) {
        mask->SetPopupsWait(false);
        if (popupShown)
            mask->stackUnder(popups);
    }
    mask->slot_turn_on_mask(true, kLoadingText);
}

void UiDriverManager::Slot_api_close_loading() {
    if (UiLoadingMask* mask = As<UiLoadingMask>(m_loadingMask))
        mask->slot_turn_on_mask(false, kLoadingText);
}

void UiDriverManager::Slot_api_finish_loading(StringMap status) {
    UiLoadingMask* mask = As<UiLoadingMask>(m_loadingMask);
    if (!mask)
        return;
    const int code = status.value(QStringLiteral("code"), QStringLiteral("-8888")).toInt();
    // A model list's outcome only ends the mask: its page says a failure itself, with a retry. The mask's
    // error mode would stand over that retry, and over the rest of the window, until closed.
    if (code == 0 || qobject_cast<Kiv_Item_DataDriver*>(sender())) {
        mask->slot_turn_on_mask(false, kLoadingText);
        return;
    }
    const QString errMsg = status.value(QStringLiteral("errMsg"));
    // A refusal the service gave no words for leaves nothing to say on the mask but a bare close button over
    // the page; the list that asked says its failure itself, with a retry.
    if (code == -8888 && errMsg.isEmpty()) {
        mask->slot_turn_on_mask(false, kLoadingText);
        return;
    }
    QString message;
    if (code == -8888)
        message = errMsg;
    else if (code == -1)
        message = QStringLiteral("获取数据失败，请检查网络后重试。");
    else
        message = QStringLiteral("解析数据失败，") + errMsg;
    mask->slot_turn_on_mask_error(message);
}

void UiDriverManager::Slot_Action_Msg(QString action, QString argument) {
    emit Signal_Action_Msg(action, argument);
}
