#pragma once

#include "VoskMibSingleton.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Runs the client's background service calls. The page manager posts request codes, with text arguments
// where a code needs them; on a 500 ms timer of the GUI thread the dispatcher takes one code per tick,
// counts its "sleep" argument down where the code has one, calls the code's driver when the count has run
// out, puts recurring codes back at the end of the queue and answers with
// signal_data_refreshed_answer_to_ui(code) when the call reported new data. What each code does is one row
// of RequestTable() (AllDataDriverManager_Table.cpp).
//
// It also creates every data driver at start-up and clears the driver caches at logout. Codes and their
// arguments stay queued across Stop and Start.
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

    // One tick: serves the first queued code.
    void ProcessNextRequest();
    // Reads (get) or writes one argument of a code; nothing happens while the code has no arguments.
    void AccessRequestArg(int code, const QString& key, QString& value, bool get);
    // Moves a code's arguments out.
    void TakeRequestArgs(int code, Args& out);
    // The queued codes, first served first.
    QList<int> PendingCodes();

    ~AllDataDriverManager() override;

signals:
    void signal_data_refreshed_answer_to_ui(int code);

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
    // Runs the row's call if its arguments are there; true when it was made and returned true.
    bool Call(const RequestRow& row);

    int m_timerId = 0;
    QList<int> m_queue;
    QMutex m_queueMutex;
    QMap<int, Args> m_args;
    QMutex m_argsMutex;
    bool m_inTick = false;
};
