#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <utility>

// The one registered factory (or provider) of the role Role that a higher library implements. Registering
// and reading may happen on any thread; callers call a copy of the function, outside the lock.
template <typename Role, typename Function = typename Role::Factory> class RoleFactory {
public:
    static void Register(Function function) {
        QMutexLocker lock(&mutex());
        slot() = std::move(function);
    }
    static Function Get() {
        QMutexLocker lock(&mutex());
        return slot();
    }

private:
    static QMutex& mutex() {
        static QMutex m;
        return m;
    }
    static Function& slot() {
        static Function f;
        return f;
    }
};
