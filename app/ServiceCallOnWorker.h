#pragma once

#include "UiDriverManager.h"
#include "WorkerCallLink.h"

#include <QObject>
#include <QThreadPool>

#include <memory>
#include <type_traits>
#include <utility>

// Runs a call on the service-call pool (WorkerCallLink) and hands its result to done(result) on the GUI
// thread, unless the receiver is gone or cut off by then. A call still waiting for a free thread when that
// happens is never started. Nothing happens without a receiver. At the program's end a call waiting for the
// service comes back at once, as one the service never answered, and done() is not called. GUI thread.
template <typename Call, typename Done> void RunCallOnWorker(QObject* receiver, Call call, Done done) {
    if (!receiver)
        return;
    using Result = std::decay_t<std::invoke_result_t<Call&>>;
    struct Work {
        Call call;
        Done done;
    };
    // Shared rather than copied: neither part need be copyable, and done goes along to the GUI thread.
    auto work = std::make_shared<Work>(Work{std::move(call), std::move(done)});
    auto* link = new WorkerCallLink(receiver);
    WorkerCallLink::Pool().start([ticket = link->GetTicket(), link, work] {
        if (!ticket->Wanted() || !WorkerCallLink::CallStarting())
            return;
        Result result = work->call();
        ticket->Hand([link, work, result = std::move(result)]() mutable {
            // The link lives while this runs: a call queued to it goes with it.
            if (!link->Release())
                return;
            link->deleteLater();
            work->done(result);
            --WorkerCallsUnderWay();
        });
        WorkerCallLink::CallEnded();
    });
}

// Runs a page's service call on the service-call pool as a wait of the receiver's page or popup under the
// loading mask, so the GUI thread never waits for the service, and hands its result to done(result) on the
// GUI thread, unless the receiver is gone or cut off by then. GUI thread.
template <typename Call, typename Done> void RunServiceCallOnWorker(QObject* receiver, Call call, Done done) {
    const int wait = UiDriverManager::Instance()->BeginWait(receiver);
    // The wait ends once: after the call, or where a dropped call is let go unrun.
    std::shared_ptr<void> closing(nullptr, [wait](void*) { UiDriverManager::Instance()->EndWait(wait); });
    RunCallOnWorker(
        receiver,
        [call = std::move(call), closing = std::move(closing)]() mutable {
            auto result = call();
            closing.reset();
            return result;
        },
        std::move(done));
}
