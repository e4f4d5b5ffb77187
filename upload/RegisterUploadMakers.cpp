#include "RegisterUploadMakers.h"
#include "IF_WidgetMaker.h"
#include "MainPageUploadToModelLib.h"
#include "TransferHistoryWidget.h"
#include "UploadResources.h"
#include "WindowUE4UploadMatTool.h"
#include "WindowUE4UploadTool.h"
#include "WindowUploadModel.h"

void RegisterUploadMakers() {
    InitUploadImages();
    // Each page and window registers its own id: 317, 11, 12 and 13.
    IF_WidgetMaker::Register(QStringLiteral("MainPageUploadToModelLib"), [](QWidget* host, int) -> QWidget* {
        return new MainPageUploadToModelLib(host);
    });
    IF_WidgetMaker::Register(QStringLiteral("WindowUploadModel"),
                             [](QWidget* parent, int) -> QWidget* { return new WindowUploadModel(parent); });
    IF_WidgetMaker::Register(QStringLiteral("WindowUE4UploadTool"), [](QWidget* parent, int) -> QWidget* {
        return new WindowUE4UploadTool(parent);
    });
    IF_WidgetMaker::Register(QStringLiteral("WindowUE4UploadMatTool"), [](QWidget* parent, int) -> QWidget* {
        return new WindowUE4UploadMatTool(parent);
    });
    // Both editions' left-column bottom parts ask for it by this name and open it 680 x 500.
    IF_WidgetMaker::Register(QStringLiteral("TransferHistoryWidget"), [](QWidget* parent, int) -> QWidget* {
        return new TransferHistoryWidget(680, 500, parent);
    });
}
