#include "DownloadPayCheck.h"
#include "Kiv_Item_DataDriver.h"
#include "Login2_DataDriver.h"
#include "ShowItemDataModel.h"
#include "UiDriverManager.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

const char* const kServerError = "服务器或网络错误,请重试。";
const char* const kErrorTitle = "错误提示:";

// The service's texts are shown as they are, never read as markup.
void Warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kErrorTitle), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// One synchronous call to the service, with the loading signals around it where the form asks for them.
template <typename Call> bool Ask(const DownloadPayCheckForm& form, Call call) {
    UiDriverManager* manager = UiDriverManager::Instance();
    if (form.showLoading)
        manager->EmitApiStartLoading(form.asker);
    const bool answered = call(Kiv_Item_DataDriver::Instance());
    if (form.showLoading)
        manager->EmitApiCloseLoading(form.asker);
    return answered;
}

} // namespace

bool PassDownloadPayCheck(const ShowItemDataModel& item, const DownloadPayCheckForm& form) {
    QString message = QString::fromUtf8(kServerError);
    int state = 0;
    if (!Ask(form, [&](Kiv_Item_DataDriver* driver) {
            return driver->ClientApiDownloadModelCheckPay(item.GetId(), state, message);
        })) {
        Warn(QStringLiteral("下载信息获取失败，请重试。"));
        return false;
    }
    if (state == 0) {
        Warn(message);
        return false;
    }
    if (state == 3) {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kErrorTitle), message);
        box.setTextFormat(Qt::PlainText);
        box.addButton(QStringLiteral("知道了"), QMessageBox::AcceptRole);
        QPushButton* charge = box.addButton(QStringLiteral("去充值中心"), QMessageBox::ActionRole);
        box.exec();
        if (box.clickedButton() == charge) {
            // The Generic front-level container knows the trade centre under its own key.
            const bool generic =
                form.tradeCentreOfEdition && Login2_DataDriver::Instance()->GetLoginSource() == 3;
            UiDriverManager::Instance()->Slot_ShowFormOnFrontLevelByKeyName(
                generic ? QStringLiteral("PopupGenericTraderCenter") : QStringLiteral("PopupTraderCenter"),
                QStringLiteral("pay/buy/points"));
        }
        return false;
    }
    if (state == 2) {
        const QString price = item.GetPrice() < 1 ? QString() : QString::number(item.GetPrice());
        const auto answer = QMessageBox::question(
            nullptr, QStringLiteral("温馨提示:"),
            QStringLiteral("下载该模型需花费%1积分(不会重复扣除)，是否继续?").arg(price),
            QMessageBox::Yes | QMessageBox::Cancel);
        if (answer != QMessageBox::Yes)
            return false;
        QString boughtMessage = QString::fromUtf8(kServerError);
        int bought = 0;
        Ask(form, [&](Kiv_Item_DataDriver* driver) {
            return driver->ClientApiDownloadModelBuyPay(item.GetId(), bought, boughtMessage);
        });
        if (bought != 1 && bought != 2) {
            Warn(form.refusalFallsBackToCheckText && boughtMessage.isEmpty() ? message : boughtMessage);
            return false;
        }
        state = 1;
    }
    return state == 1;
}
