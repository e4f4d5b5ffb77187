#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>

#include <atomic>
#include <memory>
#include <utility>

class QThreadPool;

// Calls of RunCallOnWorker whose outcome the GUI thread has not yet handed on or dropped: nothing is on its
// way once it is 0. A call whose receiver is gone or cut off counts no more, even while its worker still
// waits for the service.
std::atomic<int>& WorkerCallsUnderWay();

// The tie between a call that RunCallOnWorker runs on the service-call pool and the object its outcome is
// for. A child of that receiver, it goes with it, and the cut of a let-go edition (PageRegistry::CutOff)
// drops it: from then on the call is skipped if it has not started yet, and its outcome, when it comes,
// reaches nothing. The outcome is handed over as a call queued to the link itself, so it goes where the
// link goes: with a deleted receiver it is deleted unrun, and the cut-off gate drops it for a cut-off tree.
//
// The program's end (EndCalls, when the application object goes) waits for no service: the event
// loops of the calls under way end at once, so a call waiting for a reply comes back as one the service
// never answered, and what the calls still do of their own work ends before anything goes; the calls
// not started are never started, and nothing is handed over any more. The pool is never deleted (its
// destructor would wait for every call) and its threads never expire: a thread that ended during the
// static destruction would close its local store connection through Qt's list of connections, gone by
// then.
//
// GUI thread, but for Ticket, Pool(), Ending(), CallStarting() and CallEnded(), which workers use.
class WorkerCallLink : public QObject {
    Q_OBJECT
public:
    // How many such calls run at once; the others wait in the pool's queue for a free thread. A service
    // that answers nothing holds this many threads (each with its network thread), never more.
    static constexpr int kMaxThreads = 6;

    // What the worker holds of its link: whether the call is still wanted, and the way to hand the outcome
    // over. Shared by the link and its call's task; any thread.
    class Ticket {
    public:
        // The link is there and not dropped, and the program is not ending.
        bool Wanted() const {
            QMutexLocker lock(&m_mutex);
            return m_link && !Ending();
        }
        // Queues handover() to the link's thread, with the link as its context, unless the call is no
        // longer wanted; it is then destroyed unrun on the calling thread.
        template <typename Handover> void Hand(Handover handover) {
            QMutexLocker lock(&m_mutex);
            // Posted while the link cannot go: its deletion waits for the lock, and then takes the
            // call posted to it along.
            if (m_link && !Ending())
                QMetaObject::invokeMethod(m_link, std::move(handover), Qt::QueuedConnection);
        }

    private:
        friend class WorkerCallLink;
        mutable QMutex m_mutex;
        WorkerCallLink* m_link = nullptr;
    };

    // Counts a call under way until it is handed on or dropped.
    explicit WorkerCallLink(QObject* receiver);
    ~WorkerCallLink() override;

    std::shared_ptr<Ticket> GetTicket() const { return m_ticket; }

    // The call's outcome is about to be handed on (its handover runs): no later drop counts it. False when
    // it was dropped already, and nothing is to be handed on.
    bool Release();
    // Not started, the call is skipped; under way, its outcome reaches nothing. It counts no more.
    void Drop();

    // How long the program's end waits for the calls' own work once their waits have ended. A call stuck
    // elsewhere than in an event loop is left to the process's end.
    static constexpr int kEndWaitMs = 5000;

    // The pool these calls run on (kMaxThreads threads).
    static QThreadPool& Pool();
    // Whether the program's end has begun: nothing is started or handed over then.
    static bool Ending();
    // Worker: a call is about to run on this thread, which counts as running one until CallEnded().
    // False at the program's end: the call is skipped.
    static bool CallStarting();
    static void CallEnded();
    // The program's end: ends the event loops of the threads running calls, drops the calls not started
    // and waits for the others' own work (at most kEndWaitMs). Once only. GUI thread.
    static void EndCalls();

private:
    void Unlink();

    std::shared_ptr<Ticket> m_ticket;
    bool m_counted = true;
};
