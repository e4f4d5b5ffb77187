#include "AllDataDriverManager.h"
#include "AccountSession.h"
#include "CallExecutor.h"
#include "LogWriter.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>
#include <QTimerEvent>

namespace {
constexpr int kTickMs = 500;
const QString kSleep = QStringLiteral("sleep");

int TurnsOf(const QString& sleep) {
    bool ok = false;
    const int turns = sleep.trimmed().toInt(&ok, 10);
    return ok ? turns : 0;
}
} // namespace

AllDataDriverManager::AllDataDriverManager()
    : QObject(nullptr), m_worker(CallExecutor::Ordered(QStringLiteral("DispatcherTurns"))) {
    // Its timer, its answers and the end of its turns belong to the GUI thread, whichever thread asked for it
    // first (a driver posting code 101 from a worker, say).
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (thread() != app->thread())
            moveToThread(app->thread());
    }
}

AllDataDriverManager::~AllDataDriverManager() {
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
    QMutexLocker lock(&m_queueMutex);
    m_queue.clear();
}

void AllDataDriverManager::Start() {
    // What another account left queued is never served for this one.
    const AccountSession::Id session = AccountSession::Current();
    if (!session.IsNone())
        DropOtherAccounts(session.userId);
    // A second timer could never be stopped again and would serve the queue twice as often.
    if (m_timerId == 0)
        m_timerId = startTimer(kTickMs);
}

int AllDataDriverManager::PostingUser() {
    return AccountSession::Current().userId;
}

void AllDataDriverManager::DropOtherAccounts(int userId) {
    const auto other = [userId](int owner) { return owner != 0 && owner != userId; };
    {
        QMutexLocker lock(&m_queueMutex);
        for (auto it = m_queue.begin(); it != m_queue.end();) {
            if (other(m_queueOwners.value(*it))) {
                m_queueOwners.remove(*it);
                it = m_queue.erase(it);
            } else {
                ++it;
            }
        }
    }
    QMutexLocker lock(&m_argsMutex);
    for (auto it = m_argsOwners.begin(); it != m_argsOwners.end();) {
        if (other(it.value())) {
            m_args.remove(it.key());
            it = m_argsOwners.erase(it);
        } else {
            ++it;
        }
    }
}

void AllDataDriverManager::Stop() {
    ++m_session;
    ClearDriverCaches();
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

void AllDataDriverManager::slot_data_refresh_request_from_ui(int code, bool front) {
    Enqueue(code, front);
}

void AllDataDriverManager::Enqueue(int code, bool front) {
    EnqueueFor(code, front, PostingUser());
}

void AllDataDriverManager::EnqueueFor(int code, bool front, int user) {
    QMutexLocker lock(&m_queueMutex);
    if (m_queue.contains(code))
        return;
    if (front)
        m_queue.prepend(code);
    else
        m_queue.append(code);
    m_queueOwners.insert(code, user);
}

void AllDataDriverManager::slot_setRequestArgs(int code, QMap<QString, QString> args) {
    const int user = PostingUser();
    QMutexLocker lock(&m_argsMutex);
    m_args.insert(code, args);
    m_argsOwners.insert(code, user);
}

void AllDataDriverManager::AccessRequestArg(int code, const QString& key, QString& value, bool get) {
    QMutexLocker lock(&m_argsMutex);
    auto it = m_args.find(code);
    if (it == m_args.end())
        return;
    if (get)
        value = it->value(key);
    else
        it->insert(key, value);
}

void AllDataDriverManager::TakeRequestArgs(int code, Args& out) {
    QMutexLocker lock(&m_argsMutex);
    out = m_args.take(code);
    m_argsOwners.remove(code);
}

QList<int> AllDataDriverManager::PendingCodes() {
    QMutexLocker lock(&m_queueMutex);
    return m_queue;
}

void AllDataDriverManager::timerEvent(QTimerEvent* event) {
    Q_UNUSED(event);
    // Ticks falling due while a call waits for the service start nothing: one call at a time.
    StartTurn();
}

bool AllDataDriverManager::StartTurn() {
    if (m_turnUnderWay)
        return false;
    const quint64 session = m_session;
    // Answered on the dispatcher's thread in the order of the turns.
    m_turnUnderWay = m_worker->Run(
        this, [this] { return ProcessNextRequest(); },
        [this, session](int answer) {
            m_turnUnderWay = false;
            if (answer != 0 && session == m_session)
                emit signal_data_refreshed_answer_to_ui(answer);
            emit signal_turn_ended();
        });
    return m_turnUnderWay;
}

int AllDataDriverManager::ProcessNextRequest() {
    // The turn is the account's signed in as it starts.
    const AccountSession::Id session = AccountSession::Current();
    int code = 0;
    int owner = 0;
    {
        QMutexLocker lock(&m_queueMutex);
        if (m_queue.isEmpty())
            return 0;
        code = m_queue.takeFirst();
        owner = m_queueOwners.take(code);
    }
    if (code < 1)
        return 0;
    // Posted under another account: dropped, with its arguments, never sent with this one's token.
    if (owner != 0 && owner != session.userId) {
        QMutexLocker lock(&m_argsMutex);
        if (m_argsOwners.value(code) == owner) {
            m_args.remove(code);
            m_argsOwners.remove(code);
        }
        return 0;
    }
    // A call of a session that ended while it waited (the sign-out cuts it short) changes nothing more: the
    // next session's own posts of the code count from their own "sleep".
    const auto ended = [&session] { return AccountSession::HasEnded(session.serial); };
    const QMap<int, RequestRow>& table = RequestTable();
    const auto found = table.constFind(code);
    if (found == table.constEnd())
        return 0;
    const RequestRow& row = found.value();

    bool called = false;
    bool result = false;
    if (row.countdown == Countdown::None) {
        called = true;
        result = Call(row);
    } else {
        QString sleep;
        AccessRequestArg(code, kSleep, sleep, true);
        if (sleep.isEmpty())
            return 0;
        const int turns = TurnsOf(sleep);
        if (row.countdown == Countdown::Reset) {
            if (turns <= 0) {
                called = true;
                result = Call(row);
                if (ended())
                    return 0;
                sleep = QString::number(row.resetTo);
            } else {
                sleep = QString::number(turns - 1);
            }
            AccessRequestArg(code, kSleep, sleep, false);
            EnqueueFor(code, false, owner);
        } else if (turns > 0) {
            sleep = QString::number(turns - 1);
            AccessRequestArg(code, kSleep, sleep, false);
            EnqueueFor(code, false, owner);
            return 0;
        } else {
            called = true;
            result = Call(row);
        }
    }
    if (called && ended())
        return 0;
    if (called && result && row.answers) {
        LogWriter::Instance()->Write(QStringLiteral("开始处理-处理OK-要求UI刷新:") + QString::number(code),
                                     0);
        return code;
    }
    return 0;
}

bool AllDataDriverManager::Call(const RequestRow& row) {
    if (!row.startLog.isEmpty())
        LogWriter::Instance()->Write(row.startLog, 0);
    Args args;
    {
        QMutexLocker lock(&m_argsMutex);
        args = m_args.value(row.code);
    }
    for (const QString& key : row.needs) {
        if (args.value(key).isEmpty())
            return false;
    }
    return row.call && row.call(args);
}
