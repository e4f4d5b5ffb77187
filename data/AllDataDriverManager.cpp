#include "AllDataDriverManager.h"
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
    // A second timer could never be stopped again and would serve the queue twice as often.
    if (m_timerId == 0)
        m_timerId = startTimer(kTickMs);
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
    QMutexLocker lock(&m_queueMutex);
    if (m_queue.contains(code))
        return;
    if (front)
        m_queue.prepend(code);
    else
        m_queue.append(code);
}

void AllDataDriverManager::slot_setRequestArgs(int code, QMap<QString, QString> args) {
    QMutexLocker lock(&m_argsMutex);
    m_args.insert(code, args);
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
    int code = 0;
    {
        QMutexLocker lock(&m_queueMutex);
        if (m_queue.isEmpty())
            return 0;
        code = m_queue.takeFirst();
    }
    if (code < 1)
        return 0;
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
                sleep = QString::number(row.resetTo);
            } else {
                sleep = QString::number(turns - 1);
            }
            AccessRequestArg(code, kSleep, sleep, false);
            Enqueue(code, false);
        } else if (turns > 0) {
            sleep = QString::number(turns - 1);
            AccessRequestArg(code, kSleep, sleep, false);
            Enqueue(code, false);
            return 0;
        } else {
            called = true;
            result = Call(row);
        }
    }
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
