#pragma once

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

// File work of the upload windows (copies, scans, zips, folder moves) runs on a thread of its own, so the
// window keeps drawing meanwhile; its result comes back on the GUI thread. A window that is gone by then
// gets nothing.
namespace UploadWorker {

// Runs work on a new thread, then done with its result on the thread of context, unless context has been
// destroyed meanwhile.
template <typename Result>
void Run(QObject* context, std::function<Result()> work, std::function<void(const Result&)> done) {
    auto result = std::make_shared<Result>();
    QThread* thread = QThread::create([work = std::move(work), result] { *result = work(); });
    // The receiver lives and dies with the context, so a result for a destroyed context goes nowhere.
    auto* receiver = new QObject(context);
    QObject::connect(thread, &QThread::finished, receiver, [receiver, result, done = std::move(done)] {
        receiver->deleteLater();
        done(*result);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace UploadWorker
