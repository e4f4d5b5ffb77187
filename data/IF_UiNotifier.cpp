#include "IF_UiNotifier.h"
#include "AccountSession.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <utility>

namespace {
std::atomic<IF_UiNotifier*> s_notifier{nullptr};

// What an account's work tells the user (tips, page switches) is said to that account alone: nothing once
// its session has ended, so no other account's window ever shows it. Said off the GUI thread, it is handed
// to the GUI thread and judged again there, where a sign-out takes place, so one that ends in between is
// not said either. Work of no session (before a sign-in) says everything at once, as before.
template <typename Say> void SayForThisWork(Say say) {
    const AccountSession::Id session = AccountSession::OfThisWork();
    if (AccountSession::HasEnded(session.serial))
        return;
    const QCoreApplication* app = QCoreApplication::instance();
    if (session.IsNone() || !app || QThread::currentThread() == app->thread()) {
        if (IF_UiNotifier* n = IF_UiNotifier::Registered())
            say(n);
        return;
    }
    QMetaObject::invokeMethod(
        AccountSession::Instance(),
        [serial = session.serial, say = std::move(say)] {
            if (AccountSession::HasEnded(serial))
                return;
            if (IF_UiNotifier* n = IF_UiNotifier::Registered())
                say(n);
        },
        Qt::QueuedConnection);
}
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
    SayForThisWork([message](IF_UiNotifier* n) { n->ShowTip(message); });
}

void ShowTaskTip(const QString& text) {
    SayForThisWork([text](IF_UiNotifier* n) { n->ShowTaskTip(text); });
}

void ShowCollectionTip(const QString& text) {
    SayForThisWork([text](IF_UiNotifier* n) { n->ShowCollectionTip(text); });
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
    SayForThisWork([flag](IF_UiNotifier* n) { n->ShowAlbumPage(flag); });
}

void SwitchTransferHistoryPage(int page, bool flag) {
    SayForThisWork([page, flag](IF_UiNotifier* n) { n->SwitchTransferHistoryPage(page, flag); });
}

void ShowPushMessageBox() {
    SayForThisWork([](IF_UiNotifier* n) { n->ShowPushMessageBox(); });
}

void SkpFileFinishedLoading(int key, bool ok) {
    if (IF_UiNotifier* n = IF_UiNotifier::Registered())
        n->SkpFileFinishedLoading(key, ok);
}

} // namespace UiNotify
