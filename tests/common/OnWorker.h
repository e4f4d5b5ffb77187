#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Runs a service call the way the client makes one: on a worker thread, never on the GUI thread, where a
// test build refuses it (DataDriver). The test's own thread keeps turning its events meanwhile, so the test
// service on it answers, and the wait ends when the call has returned, bounded only by the test's time-out.
// One long-lived worker, as the client's dispatcher has: what a driver keeps per thread (the local store's
// connection) is made once. What the call posted to this thread (a queued signal) is delivered before the
// result comes back, as it would be by the time the client's receiver ran.
inline QThreadPool& TestCallWorker() {
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        made->setExpiryTimeout(-1);
        return made;
    }();
    return *pool;
}

template <typename Call> auto OnWorker(Call&& call) -> std::invoke_result_t<Call&> {
    using Result = std::invoke_result_t<Call&>;
    auto done = std::make_shared<std::atomic<bool>>(false);
    if constexpr (std::is_void_v<Result>) {
        TestCallWorker().start([&call, done] {
            call();
            done->store(true);
        });
        (void)QTest::qWaitFor([&] { return done->load(); }, std::numeric_limits<int>::max());
        QCoreApplication::sendPostedEvents();
    } else {
        std::optional<Result> result;
        TestCallWorker().start([&call, &result, done] {
            result.emplace(call());
            done->store(true);
        });
        (void)QTest::qWaitFor([&] { return done->load(); }, std::numeric_limits<int>::max());
        QCoreApplication::sendPostedEvents();
        return std::move(*result);
    }
}
