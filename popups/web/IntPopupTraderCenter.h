#pragma once

#include "WebPopupFrame.h"

class My_button;

// The Interior edition's points and trade centre ("PopupTraderCenter", arguments a design-site path such as
// "pay/buy/points"). Links to the design site open signed in; the refresh button reloads a payment page of
// the outside payment service only.
class IntPopupTraderCenter : public WebPopupFrame {
    Q_OBJECT
public:
    explicit IntPopupTraderCenter(QWidget* parent);

public slots:
    // Reloads the page when its address holds "alipay" (any case); otherwise only a tip.
    void slot_click_mbtn_payInBrower();

protected:
    void ReloadForArgs(const QString& args) override;
    QString AnswerCommand(const QString& command) override;
};
