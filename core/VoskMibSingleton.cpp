/*
 * Moves an object to the application's thread; Qt requires the call to come from the object's
 * current thread.
 */
#include "VoskMibSingleton.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

namespace SingletonHome {
void MoveToApplicationThread(QObject* object) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (object && app && object->thread() != app->thread())
        object->moveToThread(app->thread());
}
} // namespace SingletonHome
