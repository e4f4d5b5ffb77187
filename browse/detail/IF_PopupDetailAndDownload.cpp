/*
 * Constructs the popup's base as a parentless widget; the container goes unused.
 */
#include "IF_PopupDetailAndDownload.h"

IF_PopupDetailAndDownload::IF_PopupDetailAndDownload(QWidget* container) : QWidget(nullptr) {
    Q_UNUSED(container);
}
