#pragma once

#include "AccountSession.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

// File work of the upload windows (copies, scans, zips, folder moves) runs on a thread of its own, so the
// window keeps drawing meanwhile; its result comes back on the GUI thread. A window that is gone by then
// gets nothing. Work and result are the account's whose user asked for it: what the work asks of the
// service (a batch scan's file types), and what the result hands on to the service (the package or model
// that follows the copies to the upload queue), goes nowhere once that account has signed out, whoever has
// signed in meanwhile.
namespace UploadWorker {

// Runs work on a new thread, then done with its result on the thread of context, unless context has been
// destroyed meanwhile.
template <typename Result>
void Run(QObject* context, std::function<Result()> work, std::function<void(const Result&)> done) {
    auto result = std::make_shared<Result>();
    const AccountSession::Id session = AccountSession::OfThisWork();
    QThread* thread = QThread::create([session, work = std::move(work), result] {
        const AccountSession::Scope scope(session);
        *result = work();
    });
    // The receiver lives and dies with the context, so a result for a destroyed context goes nowhere.
    auto* receiver = new QObject(context);
    QObject::connect(thread, &QThread::finished, receiver,
                     [receiver, result, session, done = std::move(done)] {
                         receiver->deleteLater();
                         const AccountSession::Scope scope(session);
                         done(*result);
                     });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace UploadWorker
