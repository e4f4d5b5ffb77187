#include "IF_UiNotifier.h"

#include <atomic>

namespace {
std::atomic<IF_UiNotifier*> s_notifier{nullptr};
} // namespace

IF_UiNotifier::~IF_UiNotifier() {
    // A notifier destroyed while still registered must not be called afterwards.
    IF_UiNotifier* self = this;
    s_notifier.compare_exchange_strong(self, nullptr);
}

void IF_UiNotifier::Register(IF_UiNotifier* notifier) {
    s_notifier.store(notifier);
}

IF_UiNotifier* IF_UiNotifier::Registered() {
    return s_notifier.load();
}

namespace UiNotify {

void ShowTip(const QString& message) {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->ShowTip(message);
}

void ShowTaskTip(const QString& text) {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->ShowTaskTip(text);
}

void ShowCollectionTip(const QString& text) {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->ShowCollectionTip(text);
}

void EmitApiStartLoading() {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->EmitApiStartLoading();
}

void EmitApiCloseLoading() {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->EmitApiCloseLoading();
}

void ApiFinishLoading(const QMap<QString, QString>& status) {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->ApiFinishLoading(status);
}

void ShowAlbumPage(int flag) {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->ShowAlbumPage(flag);
}

void SwitchTransferHistoryPage(int page, bool flag) {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->SwitchTransferHistoryPage(page, flag);
}

void ShowPushMessageBox() {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->ShowPushMessageBox();
}

void SkpFileFinishedLoading(int key, bool ok) {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->SkpFileFinishedLoading(key, ok);
}

} // namespace UiNotify
