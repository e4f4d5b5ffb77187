#pragma once

#include "UiDriverManager.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <thread>
#include <utility>

// Runs a page's service call on a worker thread between the loading mask's signals, so the GUI thread never
// waits for the service, and hands its result to done(result) on the GUI thread, unless the receiver is gone
// by then. GUI thread.
template <typename Call, typename Done> void RunServiceCallOnWorker(QObject* receiver, Call call, Done done) {
    UiDriverManager::Instance()->EmitApiStartLoading();
    std::thread([guard = QPointer<QObject>(receiver), call = std::move(call), done = std::move(done)]() mutable {
        auto result = call();
        UiDriverManager::Instance()->EmitApiCloseLoading();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard = std::move(guard), done = std::move(done), result = std::move(result)]() mutable {
                if (guard)
                    done(result);
            },
            Qt::QueuedConnection);
    }).detach();
}
