#include "CallExecutor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QThread>
#include <QThreadPool>

#include <mutex>

struct CallExecutor::State {
    QThreadPool pool;
};

namespace {

// Every executor and the threads running a call, for the program's end. Never deleted: threads may still
// look at them while the statics go.
struct Executors {
    QMutex mutex;
    QList<CallExecutor*> all;
    QList<QThread*> running;
};

// Whether the program's end has begun; set under the executors' mutex.
std::atomic<bool> g_ending{false};

// The ticket of the call this thread runs for Run; null outside one.
thread_local const CallAnswer::Ticket* t_running = nullptr;

Executors& All() {
    static Executors* const executors = new Executors;
    return *executors;
}

} // namespace

CallExecutor* CallExecutor::Make(const QString& name, int threads) {
    auto* state = new State;
    state->pool.setObjectName(name);
    state->pool.setMaxThreadCount(threads);
    // The threads stay: see the class's comment.
    state->pool.setExpiryTimeout(-1);
    auto* made = new CallExecutor(state);
    Executors& executors = All();
    QMutexLocker lock(&executors.mutex);
    executors.all.append(made);
    return made;
}

CallExecutor& CallExecutor::Pool() {
    static CallExecutor* const pool = Make(QStringLiteral("ServiceCalls"), kPoolThreads);
    return *pool;
}

CallExecutor* CallExecutor::Ordered(const QString& name) {
    return Make(name, 1);
}

QThreadPool& CallExecutor::Threads() {
    return d->pool;
}

bool CallExecutor::Ending() {
    return g_ending.load();
}

std::atomic<int>& CallExecutor::AnswersUnderWay() {
    static std::atomic<int> count{0};
    return count;
}

bool CallExecutor::ThisCallWanted() {
    return CallAnswer::RunningCallWanted();
}

void CallExecutor::DropAnswers(QObject* root) {
    if (!root)
        return;
    for (CallAnswer* answer : root->findChildren<CallAnswer*>()) {
        answer->Drop();
        // Nothing more comes to it: a handover queued already goes with it.
        answer->deleteLater();
    }
}

bool CallExecutor::Post(std::function<void()> call) {
    if (Ending())
        return false;
    // A safety net for a program whose main() does not end the calls itself (a tool built on the
    // libraries): the same end, once, when its application object goes. A no-op after main()'s.
    static std::once_flag netAdded;
    std::call_once(netAdded, [] { qAddPostRoutine(&CallExecutor::EndAll); });
    d->pool.start([call = std::move(call), session = AccountSession::OfThisWork()] {
        Executors& executors = All();
        {
            QMutexLocker lock(&executors.mutex);
            if (g_ending)
                return;
            executors.running.append(QThread::currentThread());
        }
        {
            const AccountSession::Scope scope(session);
            call();
        }
        QMutexLocker lock(&executors.mutex);
        executors.running.removeOne(QThread::currentThread());
    });
    return true;
}

void CallExecutor::EndAll() {
    Executors& executors = All();
    QList<QThread*> running;
    QList<CallExecutor*> all;
    {
        QMutexLocker lock(&executors.mutex);
        if (g_ending)
            return;
        g_ending = true;
        running = executors.running;
        all = executors.all;
    }
    // Every event loop of such a thread ends now, and any it starts later ends at once (a thread's exit
    // stays until its next loop has seen it): a call waiting for the service comes back as a call the
    // service never answered does. The threads never end, so none of them is gone.
    for (QThread* thread : std::as_const(running))
        thread->exit();
    for (CallExecutor* executor : std::as_const(all))
        executor->d->pool.clear();
    // Past the one limit, a call stuck elsewhere than in an event loop is left to the process's end.
    const QDeadlineTimer deadline(kEndWaitMs);
    for (CallExecutor* executor : std::as_const(all))
        executor->d->pool.waitForDone(qMax<qint64>(0, deadline.remainingTime()));
}

// The program's end for test programs, whose main() is QtTest's (tests/common/GenerousWaits.h calls it when
// this is linked).
void KivEndServiceCalls() {
    CallExecutor::EndAll();
}

CallAnswer::CallAnswer(QObject* receiver) : QObject(receiver), m_ticket(std::make_shared<Ticket>()) {
    m_ticket->m_answer = this;
    ++CallExecutor::AnswersUnderWay();
}

CallAnswer::~CallAnswer() {
    Drop();
}

bool CallAnswer::Release() {
    Unlink();
    const bool counted = m_counted;
    m_counted = false;
    return counted;
}

void CallAnswer::Drop() {
    Unlink();
    if (m_counted) {
        m_counted = false;
        --CallExecutor::AnswersUnderWay();
    }
}

void CallAnswer::Unlink() {
    QMutexLocker lock(&m_ticket->m_mutex);
    m_ticket->m_answer = nullptr;
}

CallAnswer::Running::Running(const Ticket* ticket) : m_outer(t_running) {
    t_running = ticket;
}

CallAnswer::Running::~Running() {
    t_running = m_outer;
}

bool CallAnswer::RunningCallWanted() {
    return !t_running || t_running->Wanted();
}
