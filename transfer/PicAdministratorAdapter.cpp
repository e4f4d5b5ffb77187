/*
 * Forwards to the administrator it owns; Receiver()'s pointer lives only as long as the adapter.
 */
#include "PicAdministratorAdapter.h"

void PicAdministratorAdapter::Start() {
    administrator.Start();
}

QObject* PicAdministratorAdapter::Receiver() {
    return &administrator;
}
