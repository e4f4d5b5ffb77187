#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QThreadPool;

// One long-lived thread of the data library that runs service calls one at a time, in the order they were
// posted, so that no call waits on the GUI thread. What a driver keeps per thread (the local store's
// connection) is made once on it. A call hands its outcome back itself (a call queued to an object of the
// GUI thread).
//
// The program's end (End, which every worker that was posted a call gets when the application object goes,
// in the first of its post routines) waits for no service: the event loop of the call under way ends at once,
// so a call waiting for a reply comes back as one the service never answered, and any loop it starts later
// ends at once too; the calls not started are never started. What the call still does of its own work ends
// before anything it may use goes, at most kEndWaitMs. The thread and its pool are never deleted: a pool's
// destructor waits for the call under way.
class DataCallWorker {
public:
    // How long the program's end waits for the call's own work once its wait has ended.
    static constexpr int kEndWaitMs = 5000;

    explicit DataCallWorker(const QString& name);
    DataCallWorker(const DataCallWorker&) = delete;
    DataCallWorker& operator=(const DataCallWorker&) = delete;

    // Queues the call behind those posted before it. False at the program's end: the call is dropped.
    // Any thread.
    bool Post(std::function<void()> call);
    // Posts call(); its result reaches done(result) on the receiver's thread, queued to the receiver, in the
    // order of the calls. The receiver outlives the worker's calls (a driver). Any thread.
    template <typename Call, typename Done> bool PostAnswered(QObject* receiver, Call call, Done done) {
        return Post([receiver, call = std::move(call), done = std::move(done)]() mutable {
            auto result = call();
            QMetaObject::invokeMethod(
                receiver, [done = std::move(done), result = std::move(result)]() mutable { done(result); },
                Qt::QueuedConnection);
        });
    }
    // Whether the program's end has begun for this worker.
    bool Ending() const;
    // The program's end, as above. Once; later calls do nothing.
    void End();

    // Opaque: named here for the program's end, which ends every worker's state.
    struct State;

private:
    State* d; // never deleted, as its thread may still run while the statics go
};
