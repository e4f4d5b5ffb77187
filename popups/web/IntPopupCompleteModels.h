#pragma once

#include "WebPopupFrame.h"

// The design page where the user completes a model's information ("PopupCompleteModels", arguments the
// model id). Closing from the page refreshes the page under the popup and then the count of albums with
// incomplete models (request code 802).
class IntPopupCompleteModels : public WebPopupFrame {
    Q_OBJECT
public:
    explicit IntPopupCompleteModels(QWidget* parent);

protected:
    void ReloadForArgs(const QString& args) override;
    void AfterClosedByPage() override;
};
