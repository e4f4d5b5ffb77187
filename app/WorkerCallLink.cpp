#include "WorkerCallLink.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>
#include <QThreadPool>

namespace {

// The threads running a call: never deleted, as workers may still look at them while the statics go.
struct CallThreads {
    QMutex mutex;
    QList<QThread*> running;
};

// Whether the program's end has begun; set under the threads' mutex.
std::atomic<bool> g_ending{false};

CallThreads& Calls() {
    static CallThreads* const calls = new CallThreads;
    return *calls;
}

void EndCallsAtPostRoutine() {
    WorkerCallLink::EndCalls();
}

} // namespace

std::atomic<int>& WorkerCallsUnderWay() {
    static std::atomic<int> count{0};
    return count;
}

WorkerCallLink::WorkerCallLink(QObject* receiver) : QObject(receiver), m_ticket(std::make_shared<Ticket>()) {
    m_ticket->m_link = this;
    ++WorkerCallsUnderWay();
    // The calls end first thing when the application object goes, in the first of its post routines, which
    // is the one added last: the others tear down what the calls use (Qt's SQL module closes every
    // thread's store connection in one). Not on the end of its event loop: a program may run it again.
    qRemovePostRoutine(EndCallsAtPostRoutine);
    qAddPostRoutine(EndCallsAtPostRoutine);
}

WorkerCallLink::~WorkerCallLink() {
    Drop();
}

bool WorkerCallLink::Release() {
    Unlink();
    const bool counted = m_counted;
    m_counted = false;
    return counted;
}

void WorkerCallLink::Drop() {
    Unlink();
    if (m_counted) {
        m_counted = false;
        --WorkerCallsUnderWay();
    }
}

void WorkerCallLink::Unlink() {
    QMutexLocker lock(&m_ticket->m_mutex);
    m_ticket->m_link = nullptr;
}

QThreadPool& WorkerCallLink::Pool() {
    // Never deleted: a pool's destructor waits for every call under way.
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setObjectName(QStringLiteral("ServiceCalls"));
        made->setMaxThreadCount(kMaxThreads);
        made->setExpiryTimeout(-1);
        return made;
    }();
    return *pool;
}

bool WorkerCallLink::Ending() {
    return g_ending.load();
}

bool WorkerCallLink::CallStarting() {
    CallThreads& calls = Calls();
    QMutexLocker lock(&calls.mutex);
    if (g_ending)
        return false;
    calls.running.append(QThread::currentThread());
    return true;
}

void WorkerCallLink::CallEnded() {
    CallThreads& calls = Calls();
    QMutexLocker lock(&calls.mutex);
    calls.running.removeOne(QThread::currentThread());
}

void WorkerCallLink::EndCalls() {
    CallThreads& calls = Calls();
    QList<QThread*> running;
    {
        QMutexLocker lock(&calls.mutex);
        if (g_ending)
            return;
        g_ending = true;
        running = calls.running;
    }
    // Every event loop of such a thread ends now, and any it starts later ends at once: a call waiting
    // for the service comes back as a call the service never answered does. The pool's threads never end,
    // so none of them is gone.
    for (QThread* thread : running)
        thread->exit();
    QThreadPool& pool = Pool();
    pool.clear();
    // What the calls still do after that is their own work (a reply read, the store): it ends before
    // anything it may use goes. Past the limit a call stuck elsewhere is left to the process's end.
    pool.waitForDone(kEndWaitMs);
}
