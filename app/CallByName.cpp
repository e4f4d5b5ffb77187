/*
 * Finds and connects signals and slots by signature text at run time, giving false where the
 * signal or slot does not exist.
 */
#include "CallByName.h"

#include <QByteArray>
#include <QMetaObject>

bool HasMethod(const QObject* object, const char* signature) {
    if (!object)
        return false;
    // The lookup compares exact text, so "f( const QString & )" must first become "f(QString)".
    const QByteArray normalised = QMetaObject::normalizedSignature(signature);
    // Inherited methods are found too; the index is -1 when there is none.
    return object->metaObject()->indexOfMethod(normalised.constData()) >= 0;
}

bool ConnectByName(const QObject* sender, const char* signalSignature, const QObject* receiver,
                   const char* slotSignature, Qt::ConnectionType type) {
    if (!HasMethod(sender, signalSignature))
        return false;
    // The text form: "2" marks a signal, "1" a slot, as SIGNAL() and SLOT() write them.
    const QByteArray signal = "2" + QMetaObject::normalizedSignature(signalSignature);
    const QByteArray slot = "1" + QMetaObject::normalizedSignature(slotSignature);
    // The returned connection converts to bool and is false when the connection fails, for example
    // for an unknown slot.
    return QObject::connect(sender, signal.constData(), receiver, slot.constData(), type);
}
