#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <type_traits>

class QObject;
namespace SingletonHome {
// Hands an object made on another thread to the application's thread (no-op on it, or without an application).
void MoveToApplicationThread(QObject* object);
} // namespace SingletonHome

// One instance per class, created on first use and kept until the process ends.
// The first test is lock-free; creation happens once because the second test runs under the class mutex.
template <typename T>
class VoskMibSingleton {
public:
    static T* Instance() {
        T* p = s_instance.load(std::memory_order_acquire);
        if (p)
            return p;
        QMutexLocker lock(&classMutex());
        p = s_instance.load(std::memory_order_relaxed);
        if (!p) {
            // A throwing constructor leaves the pointer null and the lock released, so a later call retries.
            p = new T();
            // Service calls run on workers without an event loop of their own: a QObject first asked for
            // there would never get the queued signals, timers and deletions meant for it.
            if constexpr (std::is_base_of_v<QObject, T>)
                SingletonHome::MoveToApplicationThread(p);
            s_instance.store(p, std::memory_order_release);
        }
        return p;
    }

protected:
    VoskMibSingleton() = default;
    ~VoskMibSingleton() = default;

private:
    // Built on first use instead of before main: static-initialisation order across files is not fixed,
    // and a function-local static is created exactly once even when threads race.
    static QMutex& classMutex() {
        static QMutex* m = new QMutex; // never deleted, like the instances
        return *m;
    }
    static inline std::atomic<T*> s_instance{nullptr};
};
