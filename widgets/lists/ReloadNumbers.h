#pragma once

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

// Numbers the reloads of a list, so that a load which a newer one has overtaken hands nothing back: its
// answer may come last, and must not replace what the user asked for after it.
//
// Start() runs where the reload is asked for (the GUI thread), before the worker starts; IsNewest() runs on
// the worker, under the lock that guards the swap of the list's entries, so a newer reload either has not
// started yet (and will replace the entries itself) or makes this one stale.
class ReloadNumbers {
public:
    // The number of a new reload; every earlier number is stale from now on. Never 0.
    int Start() { return ++m_newest; }
    bool IsNewest(int number) const { return number == m_newest.load(); }

private:
    std::atomic<int> m_newest{0};
};

// What each reload asked for (a page, an album, its arguments), copied when it starts and kept under its
// number until its worker takes it, so that nothing the GUI thread changes later reaches that load.
template <typename Request> class ReloadRequests {
public:
    // Numbers a new reload of the list and keeps its request. GUI thread.
    int Start(ReloadNumbers& numbers, const Request& request) {
        const int number = numbers.Start();
        QMutexLocker lock(&m_mutex);
        m_requests.insert(number, request);
        return number;
    }
    // The request of that reload, once; a default request for an unknown number. Any thread.
    Request Take(int number) {
        QMutexLocker lock(&m_mutex);
        return m_requests.take(number);
    }

private:
    QMutex m_mutex;
    QMap<int, Request> m_requests;
};
