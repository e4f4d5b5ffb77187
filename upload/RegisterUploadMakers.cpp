#include "RegisterUploadMakers.h"
#include "IF_WidgetMaker.h"
#include "TransferHistoryWidget.h"
#include "UploadResources.h"

void RegisterUploadMakers() {
    InitUploadImages();
    // Both editions' left-column bottom parts ask for it by this name and open it 680 x 500.
    IF_WidgetMaker::Register(QStringLiteral("TransferHistoryWidget"), [](QWidget* parent, int) -> QWidget* {
        return new TransferHistoryWidget(680, 500, parent);
    });
}
