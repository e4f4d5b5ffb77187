#pragma once

#include "VoskMibSingleton.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class CallExecutor;

// Runs the client's background service calls. The page manager posts request codes, with text arguments
// where a code needs them; a 500 ms timer of the GUI thread starts one turn at a time on the dispatcher's
// own ordered executor (CallExecutor), never while the last turn is under way. A turn takes the first queued
// code, counts its "sleep" argument down where the code has one, calls the code's driver when the count has
// run out and puts recurring codes back at the end of the queue; when the call reported new data, the answer
// signal_data_refreshed_answer_to_ui(code) follows on the GUI thread, in the order of the calls. What each
// code does is one row of RequestTable() (AllDataDriverManager_Table.cpp).
//
// Stop, Start and the program's end never wait for a call under way: a call that has not come back by Stop
// answers nothing (it was for the session that stopped), and the program's end abandons it (CallExecutor).
//
// It also creates every data driver at start-up and clears the driver caches at logout. Codes and their
// arguments stay queued across Stop and Start of the same account: each is the account's that was signed in
// when it was posted (AccountSession), and is served only for that account; a Start for another account, and
// a turn of another account, drop it. A turn under way at the sign-out (whose call the session's end cuts
// short) changes nothing more: its code is not queued again, nor its "sleep" written.
class AllDataDriverManager : public QObject, public VoskMibSingleton<AllDataDriverManager> {
    Q_OBJECT
public:
    using Args = QMap<QString, QString>;

    // How a code uses its "sleep" argument, a count of the code's own turns. Without "sleep" (or with an
    // empty one) a countdown code is dropped. A text that is no number counts as 0.
    enum class Countdown {
        None,  // called on its turn, never queued again
        Reset, // at 0 or below: called, "sleep" set to the row's reset value; else counted down; always
               // queued again
        Once,  // above 0: counted down and queued again; at 0 or below: called and gone
    };

    struct RequestRow {
        int code = 0;
        Countdown countdown = Countdown::None;
        int resetTo = 0;      // "sleep" after a call of a Reset code
        QStringList needs;    // arguments that must not be empty, or the turn makes no call
        bool answers = false; // answer when the call returned true
        std::function<bool(const Args& args)> call;
        QString startLog; // level-0 log line before the call
    };
    // Every code the dispatcher knows; other codes are taken off the queue and dropped.
    static const QMap<int, RequestRow>& RequestTable();

    // Starts the 500 ms timer (a running timer is kept). The page manager calls it after each sign-in.
    void Start();
    // Clears the driver caches and stops the timer; the queue and the arguments stay.
    void Stop();
    bool IsRunning() const { return m_timerId != 0; }
    void ClearDriverCaches();
    // Lets the catalogue's update loops run again after the catalogue load that follows a sign-in.
    void ResumeSkItemLoops();
    // Constructs every driver, in a fixed order, and connects the model-list loading signals to the page
    // manager's Slot_api_start_loading(int) and Slot_api_finish_loading(StringMap,int). A download-folder move a
    // killed run left half done is settled on the way (UserSetting_DataDriver::SettleInterruptedMove).
    void CreateAllDrivers(QObject* pageManager);

    // One turn on the worker, as a tick starts it: false while a turn is under way, or at the program's end.
    // signal_turn_ended() follows the turn (and its answer) on the GUI thread. GUI thread.
    bool StartTurn();
    bool IsTurnUnderWay() const { return m_turnUnderWay; }
    // The executor the turns run on (a test holds its thread to have a turn begin late).
    CallExecutor* TurnWorker() const { return m_worker; }
    // Reads (get) or writes one argument of a code; nothing happens while the code has no arguments.
    void AccessRequestArg(int code, const QString& key, QString& value, bool get);
    // Moves a code's arguments out.
    void TakeRequestArgs(int code, Args& out);
    // The queued codes, first served first.
    QList<int> PendingCodes();

    ~AllDataDriverManager() override;

signals:
    void signal_data_refreshed_answer_to_ui(int code);
    void signal_turn_ended();

public slots:
    // Queues a code at the front or the back; a code already queued keeps its place. Any thread.
    void slot_data_refresh_request_from_ui(int code, bool front);
    // Replaces all arguments of a code. Any thread.
    void slot_setRequestArgs(int code, QMap<QString, QString> args);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    friend class VoskMibSingleton<AllDataDriverManager>;
    AllDataDriverManager();

    void Enqueue(int code, bool front);
    // Queues the code as the user's (a turn puts a code back as its own account's).
    void EnqueueFor(int code, bool front, int user);
    // Worker: serves the first queued code; the code to answer, or 0.
    int ProcessNextRequest();
    // Runs the row's call if its arguments are there; true when it was made and returned true.
    bool Call(const RequestRow& row);

    CallExecutor* m_worker; // never deleted: see CallExecutor
    // GUI thread: set while a turn runs and until its answer has been handed on.
    bool m_turnUnderWay = false;
    // Counts Stops: a turn begun before the latest one answers nothing.
    quint64 m_session = 0;
    int m_timerId = 0;
    // Whose account a code or its arguments are (the user of the posting work's session; 0: posted while
    // nobody was signed in, and served for whoever is). A code posted again by another account is that
    // account's from then on.
    static int PostingUser();
    // Drops the queued codes, and the arguments, of accounts other than the user's.
    void DropOtherAccounts(int userId);

    QList<int> m_queue;
    QMap<int, int> m_queueOwners; // under m_queueMutex
    QMutex m_queueMutex;
    QMap<int, Args> m_args;
    QMap<int, int> m_argsOwners; // under m_argsMutex
    QMutex m_argsMutex;
};
