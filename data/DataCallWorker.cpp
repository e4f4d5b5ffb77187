#include "DataCallWorker.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>

struct DataCallWorker::State {
    QThreadPool pool;
    mutable QMutex mutex;
    bool ending = false;
    QThread* running = nullptr; // the thread while it runs a call

    // Ends the call under way; true when this began the end.
    bool BeginEnd() {
        QMutexLocker lock(&mutex);
        if (ending)
            return false;
        ending = true;
        // Every event loop of the thread ends now, and any it starts later ends at once: the call waiting
        // for the service comes back as a call the service never answered does.
        if (running)
            running->exit();
        return true;
    }
    void FinishEnd() {
        pool.clear();
        pool.waitForDone(kEndWaitMs);
    }
};

namespace {
// Every worker made, for the program's end. Like the workers, never deleted.
QMutex* const s_allMutex = new QMutex;
QList<DataCallWorker::State*>* const s_all = new QList<DataCallWorker::State*>;

// Each worker's call learns at once that the program ends, before any of them is waited for.
void EndAllAtPostRoutine() {
    QList<DataCallWorker::State*> all;
    {
        QMutexLocker lock(s_allMutex);
        all = *s_all;
    }
    QList<DataCallWorker::State*> begun;
    for (DataCallWorker::State* state : std::as_const(all)) {
        if (state->BeginEnd())
            begun << state;
    }
    for (DataCallWorker::State* state : std::as_const(begun))
        state->FinishEnd();
}
} // namespace

DataCallWorker::DataCallWorker(const QString& name) : d(new State) {
    d->pool.setObjectName(name);
    d->pool.setMaxThreadCount(1);
    // The thread stays: a new one would open its own store connection, and one ending during the static
    // destruction would close its connection through Qt's list of connections, gone by then.
    d->pool.setExpiryTimeout(-1);
    QMutexLocker lock(s_allMutex);
    s_all->append(d);
}

bool DataCallWorker::Post(std::function<void()> call) {
    {
        QMutexLocker lock(&d->mutex);
        if (d->ending)
            return false;
    }
    // The calls under way end first thing when the application object goes, in the first of its post
    // routines, which is the one added last: the others tear down what a call uses (Qt's SQL module closes
    // every thread's store connection in one).
    qRemovePostRoutine(EndAllAtPostRoutine);
    qAddPostRoutine(EndAllAtPostRoutine);
    State* state = d;
    state->pool.start([state, call = std::move(call)] {
        {
            QMutexLocker lock(&state->mutex);
            if (state->ending)
                return;
            state->running = QThread::currentThread();
        }
        call();
        QMutexLocker lock(&state->mutex);
        state->running = nullptr;
    });
    return true;
}

bool DataCallWorker::Ending() const {
    QMutexLocker lock(&d->mutex);
    return d->ending;
}

void DataCallWorker::End() {
    if (d->BeginEnd())
        d->FinishEnd();
}
