#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QObject>

// An object that starts a timer when it is made and ignores its ticks. StartTimer starts one more; only the
// last one's id is kept, and the destructor stops that one.
class ZB_MainTimer : public QObject {
    Q_OBJECT

public:
    ZB_MainTimer(QObject* parent, int ms);
    ~ZB_MainTimer() override;

    // A timer of ms milliseconds, or of the stored interval when ms <= 0; its id is kept and returned. A
    // timer started before keeps running.
    int StartTimer(int ms);
    int TimerId() const { return timerId; }
    int Interval() const { return interval; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int timerId = 0;
    int interval = 0;
};
