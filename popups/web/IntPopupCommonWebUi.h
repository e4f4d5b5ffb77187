#pragma once

#include "WebPopupFrame.h"

// A design-site page under a title of the caller's choice ("PopupCommonWebUi", arguments "title|path"),
// such as the team management of the Interior left column. Links to the design site open signed in.
class IntPopupCommonWebUi : public WebPopupFrame {
    Q_OBJECT
public:
    explicit IntPopupCommonWebUi(QWidget* parent);

protected:
    // Fewer than two "|"-separated parts change nothing.
    void ReloadForArgs(const QString& args) override;
    // "RefreshBonusPoints": the points poll runs at the dispatcher's next turn.
    QString AnswerCommand(const QString& command) override;
};
