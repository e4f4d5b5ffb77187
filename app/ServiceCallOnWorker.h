#pragma once

#include "CallExecutor.h"
#include "UiDriverManager.h"

#include <QObject>

#include <memory>
#include <utility>

// Runs a page's service call on the executor's pool as a wait of the receiver's page or popup under the
// loading mask, so the GUI thread never waits for the service, and hands its result to done(result) on the
// GUI thread, unless the receiver is gone or cut off by then (CallExecutor::Run). GUI thread.
template <typename Call, typename Done> void RunServiceCallOnWorker(QObject* receiver, Call call, Done done) {
    const int wait = UiDriverManager::Instance()->BeginWait(receiver);
    // The wait ends once: after the call, or where a dropped call is let go unrun.
    std::shared_ptr<void> closing(nullptr, [wait](void*) { UiDriverManager::Instance()->EndWait(wait); });
    CallExecutor::Pool().Run(
        receiver,
        [call = std::move(call), closing = std::move(closing)]() mutable {
            auto result = call();
            closing.reset();
            return result;
        },
        std::move(done));
}
