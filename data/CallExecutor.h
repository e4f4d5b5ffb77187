#pragma once

#include "AccountSession.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QThreadPool;

// The one executor of the client's own work off the GUI thread (service calls, uploads, a queue's turns).
// Two kinds:
//  - the pool (Pool()): kPoolThreads threads shared by every call that needs no order; the others wait in its
//    queue, so a service that answers nothing holds this many threads, never more;
//  - an ordered one (Ordered(name)): one thread of its own that runs its calls one at a time in the order
//    they were posted; what a driver keeps per thread (the local store's connection) is made once on it.
//
// An answer reaches its receiver one way (Run): through a CallAnswer, a child of the receiver, so it dies
// with it, and the cut of a let-go page (PageRegistry::CutOff) drops it; from then on the call is skipped if
// it has not started yet, and its result, when it comes, reaches nothing.
//
// Every call posted here (Post, Run, Send) is the work of the account's session of the thread that posts it
// (the session the user's click was made in, AccountSession::OfThisWork, taken at the post) and runs inside a
// Scope of it: whenever its turn comes, its service calls are that account's, and none goes out once that
// account has signed out.
//
// The program's end (EndAll, which main() calls once its event loop has returned; a program that does not is
// ended the same way as its application object goes) waits for no service: the event loops of the calls
// under way end at once, so a call waiting for a reply comes back as one the service never answered, and any
// loop it starts later ends at once too; the calls not started never start and nothing is handed over any
// more. What the calls still do of their own work (a reply read, the store) ends before anything it may use
// goes, at most kEndWaitMs. Executors and their threads are never deleted: a pool's destructor waits for the
// call under way, and a thread ending during the static destruction would close its store connection
// through Qt's list of connections, gone by then.
class CallExecutor {
public:
    static constexpr int kPoolThreads = 6;
    static constexpr int kEndWaitMs = 5000;

    // The pooled kind.
    static CallExecutor& Pool();
    // A new ordered kind, named after what it orders. Never deleted.
    static CallExecutor* Ordered(const QString& name);

    CallExecutor(const CallExecutor&) = delete;
    CallExecutor& operator=(const CallExecutor&) = delete;

    // Queues a call that hands nothing back (or hands it back itself); it runs in the poster's session. False
    // at the program's end: the call is dropped. Any thread.
    bool Post(std::function<void()> call);

    // Runs call() here and hands its result to done(result) on the receiver's thread, unless the receiver is
    // gone or cut off by then; a call still waiting for its thread then never starts. False (nothing runs)
    // without a receiver or at the program's end. The receiver's thread. On an ordered executor the answers
    // come in the order of the calls.
    template <typename Call, typename Done> bool Run(QObject* receiver, Call call, Done done);
    // As Run, but the call runs whatever becomes of the receiver: work the user asked for that outlives the
    // page it was asked on (an upload). Only the answer is dropped with the receiver.
    template <typename Call, typename Done> bool Send(QObject* receiver, Call call, Done done);

    // The threads of this executor (for waits in tests).
    QThreadPool& Threads();

    // Whether the program's end has begun.
    static bool Ending();
    // The program's end, as above. Once; later calls do nothing. The GUI thread, before the application
    // object goes.
    static void EndAll();
    // Answers (Run) not yet handed on or dropped: nothing is on its way once it is 0. A call whose receiver
    // is gone or cut off counts no more, even while its thread still waits for the service.
    static std::atomic<int>& AnswersUnderWay();

    // Whether the answer of the call this thread runs for Run is still wanted: false once its receiver is
    // gone or cut off or its answers were dropped, so that a chain of requests on the worker stops before its
    // next one. True outside such a call, and in a call of Send, which runs whatever becomes of its receiver.
    static bool ThisCallWanted();
    // Drops the answers of every call under way for the object or anything under it (a popup that closed and
    // stays for its next showing): none reaches it, a call not started never starts, and ThisCallWanted tells
    // a call under way. The receiver's thread.
    static void DropAnswers(QObject* root);

    struct State; // opaque

private:
    template <typename Call, typename Done>
    bool Answered(QObject* receiver, Call call, Done done, bool skipUnwanted);

    explicit CallExecutor(State* state) : d(state) {}
    static CallExecutor* Make(const QString& name, int threads);

    State* d;
};

// The tie between a call that CallExecutor::Run runs and the object its result is for: a child of that
// receiver, it goes with it, and the cut of a let-go page drops it. The result is handed over as a call
// queued to the answer itself: with a deleted receiver it is deleted unrun, and the cut-off gate drops it for
// a cut-off tree. The receiver's thread, but for the Ticket, which the call's thread holds.
class CallAnswer : public QObject {
    Q_OBJECT
public:
    class Ticket {
    public:
        // The answer is there and not dropped, and the program is not ending.
        bool Wanted() const {
            QMutexLocker lock(&m_mutex);
            return m_answer && !CallExecutor::Ending();
        }
        // Queues handover() to the answer's thread, with the answer as its context, unless the call is no
        // longer wanted; it is then destroyed unrun on the calling thread.
        template <typename Handover> void Hand(Handover handover) {
            QMutexLocker lock(&m_mutex);
            // Posted while the answer cannot go: its deletion waits for the lock, and then takes the call
            // posted to it along.
            if (m_answer && !CallExecutor::Ending())
                QMetaObject::invokeMethod(m_answer, std::move(handover), Qt::QueuedConnection);
        }

    private:
        friend class CallAnswer;
        mutable QMutex m_mutex;
        CallAnswer* m_answer = nullptr;
    };

    explicit CallAnswer(QObject* receiver);
    ~CallAnswer() override;

    std::shared_ptr<Ticket> GetTicket() const { return m_ticket; }
    // The result is about to be handed on: no later drop counts it. False when it was dropped already.
    bool Release();
    // Not started, the call is skipped; under way, its result reaches nothing. It counts no more.
    void Drop();

    // While it lives, the call this thread runs is the ticket's (null: none whose answer is looked at).
    class Running {
    public:
        explicit Running(const Ticket* ticket);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        const Ticket* m_outer;
    };
    // Whether the answer of the call this thread runs is still wanted; true outside one.
    static bool RunningCallWanted();

private:
    void Unlink();

    std::shared_ptr<Ticket> m_ticket;
    bool m_counted = true;
};

template <typename Call, typename Done> bool CallExecutor::Run(QObject* receiver, Call call, Done done) {
    return Answered(receiver, std::move(call), std::move(done), true);
}

template <typename Call, typename Done> bool CallExecutor::Send(QObject* receiver, Call call, Done done) {
    return Answered(receiver, std::move(call), std::move(done), false);
}

template <typename Call, typename Done>
bool CallExecutor::Answered(QObject* receiver, Call call, Done done, bool skipUnwanted) {
    if (!receiver || Ending())
        return false;
    using Result = std::decay_t<std::invoke_result_t<Call&>>;
    struct Work {
        Call call;
        Done done;
    };
    // Shared rather than copied: neither part need be copyable, and done goes along to the receiver's thread.
    auto work = std::make_shared<Work>(Work{std::move(call), std::move(done)});
    auto* answer = new CallAnswer(receiver);
    const bool posted = Post([ticket = answer->GetTicket(), answer, work, skipUnwanted] {
        if (skipUnwanted && !ticket->Wanted())
            return;
        const CallAnswer::Running running(skipUnwanted ? ticket.get() : nullptr);
        Result result = work->call();
        ticket->Hand([answer, work, result = std::move(result)]() mutable {
            // The answer lives while this runs: a call queued to it goes with it.
            if (!answer->Release())
                return;
            answer->deleteLater();
            work->done(result);
            --AnswersUnderWay();
        });
    });
    if (!posted)
        answer->deleteLater();
    return posted;
}
