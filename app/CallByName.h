#pragma once

#include <QObject>

// Widgets of the higher libraries are reached from app/ by the names of their signals and slots. A widget no
// library makes yet is a placeholder without them: these check first, so that nothing is called or connected
// that is not there.

// Whether the object offers the signal, slot or invokable of the signature, for example "ShowSubPage(int)".
bool HasMethod(const QObject* object, const char* signature);

// Connects by name when the sender has the signal; false when it has not.
bool ConnectByName(const QObject* sender, const char* signalSignature, const QObject* receiver,
                   const char* slotSignature, Qt::ConnectionType type = Qt::AutoConnection);
