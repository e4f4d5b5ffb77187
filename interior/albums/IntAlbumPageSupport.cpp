#include "IntAlbumPageSupport.h"

#include <QWidget>

void IntAlbumPageSupport::ConnectToHost(QObject* sender, const char* signal, QWidget* host, const char* slot) {
    // SLOT() puts a code digit in front of the signature.
    if (host && host->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot + 1)) >= 0)
        QObject::connect(sender, signal, host, slot);
}
