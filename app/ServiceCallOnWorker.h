#pragma once

#include "UiDriverManager.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <thread>
#include <utility>

// Calls of RunCallOnWorker whose outcome the GUI thread has not yet handed on or dropped: nothing is on its
// way once it is 0.
inline std::atomic<int>& WorkerCallsUnderWay() {
    static std::atomic<int> count{0};
    return count;
}

// Runs a call on a worker thread and hands its result to done(result) on the GUI thread, unless the receiver
// is gone by then. GUI thread.
template <typename Call, typename Done> void RunCallOnWorker(QObject* receiver, Call call, Done done) {
    ++WorkerCallsUnderWay();
    std::thread([guard = QPointer<QObject>(receiver), call = std::move(call), done = std::move(done)]() mutable {
        auto result = call();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard = std::move(guard), done = std::move(done), result = std::move(result)]() mutable {
                if (guard)
                    done(result);
                --WorkerCallsUnderWay();
            },
            Qt::QueuedConnection);
    }).detach();
}

// Runs a page's service call on a worker thread between the loading mask's signals, so the GUI thread never
// waits for the service, and hands its result to done(result) on the GUI thread, unless the receiver is gone
// by then. GUI thread.
template <typename Call, typename Done> void RunServiceCallOnWorker(QObject* receiver, Call call, Done done) {
    UiDriverManager::Instance()->EmitApiStartLoading();
    RunCallOnWorker(
        receiver,
        [call = std::move(call)]() mutable {
            auto result = call();
            UiDriverManager::Instance()->EmitApiCloseLoading();
            return result;
        },
        std::move(done));
}
