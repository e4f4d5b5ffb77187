#pragma once

#include "WebPopupFrame.h"

// The user's notices on the design site ("PopupUserNoticeMsg"). Closing from the page refreshes the page
// under the popup.
class IntPopupUserNoticeMsg : public WebPopupFrame {
    Q_OBJECT
public:
    explicit IntPopupUserNoticeMsg(QWidget* parent);

protected:
    void ReloadForArgs(const QString& args) override;
    void AfterClosedByPage() override;
};
