#include "DataCallWorker.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>

struct DataCallWorker::State {
    QThreadPool pool;
    mutable QMutex mutex;
    bool ending = false;
    QThread* running = nullptr; // the thread while it runs a call
};

DataCallWorker::DataCallWorker(const QString& name) : d(new State) {
    d->pool.setObjectName(name);
    d->pool.setMaxThreadCount(1);
    // The thread stays: a new one would open its own store connection, and one ending during the static
    // destruction would close its connection through Qt's list of connections, gone by then.
    d->pool.setExpiryTimeout(-1);
}

bool DataCallWorker::Post(std::function<void()> call) {
    {
        QMutexLocker lock(&d->mutex);
        if (d->ending)
            return false;
    }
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
    {
        QMutexLocker lock(&d->mutex);
        if (d->ending)
            return;
        d->ending = true;
        // Every event loop of the thread ends now, and any it starts later ends at once: the call waiting
        // for the service comes back as a call the service never answered does.
        if (d->running)
            d->running->exit();
    }
    d->pool.clear();
    d->pool.waitForDone(kEndWaitMs);
}
