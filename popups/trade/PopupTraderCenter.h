#pragma once

#include "WebPopupFrame.h"

class MiniMainTradeMenu;

// The Generic edition's points and trade centre ("PopupGenericTraderCenter", arguments a design-site path):
// the design site's payment pages signed in, with the trade menu on their left. A menu link opens its page
// in the popup.
class PopupTraderCenter : public WebPopupFrame {
    Q_OBJECT
public:
    explicit PopupTraderCenter(QWidget* parent);

    MiniMainTradeMenu* GetTradeMenu() const { return m_menu; }

public slots:
    // A menu path: D without its final "/" followed by the path, opened as a clicked design-site link.
    void Slot_OpenNewUrlStr(QString path);

protected:
    void ReloadForArgs(const QString& args) override;
    QString AnswerCommand(const QString& command) override;
    void AfterWebViewReleased() override;

private:
    MiniMainTradeMenu* m_menu = nullptr;
};
