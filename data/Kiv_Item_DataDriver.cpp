#include "Kiv_Item_DataDriver.h"

Kiv_Item_DataDriver::Kiv_Item_DataDriver() = default;

void Kiv_Item_DataDriver::ConnectLoadingSignals(QObject* pageManager) {
    qRegisterMetaType<StringMap>("StringMap");
    if (!pageManager)
        return;
    // The page manager lives in a library above this one, so its slots are found by their names.
    connect(this, SIGNAL(signal_api_start_loading()), pageManager, SLOT(Slot_api_start_loading()),
            Qt::QueuedConnection);
    connect(this, SIGNAL(signal_api_finish_loading(StringMap)), pageManager,
            SLOT(Slot_api_finish_loading(StringMap)), Qt::QueuedConnection);
}
