#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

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
