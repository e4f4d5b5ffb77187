#include "DownloadPayCheck.h"
#include "Kiv_Item_DataDriver.h"
#include "Login2_DataDriver.h"
#include "ServiceCallOnWorker.h"
#include "ShowItemDataModel.h"
#include "UiDriverManager.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <utility>

namespace {

const char* const kServerError = "服务器或网络错误,请重试。";
const char* const kErrorTitle = "错误提示:";

// The service's texts are shown as they are, never read as markup.
void Warn(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kErrorTitle), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// What one of the two calls answered.
struct Answer {
    bool answered = false;
    int state = 0;
    QString message = QString::fromUtf8(kServerError);
};

using DriverCall = bool (Kiv_Item_DataDriver::*)(int, int&, QString&);

// One call to the service on the pool, with the loading signals around it where the form asks for them.
void Ask(QObject* receiver, const DownloadPayCheckForm& form, DriverCall call, int modelId,
         std::function<void(const Answer&)> done) {
    auto ask = [call, modelId] {
        Answer answer;
        answer.answered = (Kiv_Item_DataDriver::Instance()->*call)(modelId, answer.state, answer.message);
        return answer;
    };
    if (form.showLoading)
        RunServiceCallOnWorker(receiver, std::move(ask), std::move(done));
    else
        CallExecutor::Pool().Run(receiver, std::move(ask), std::move(done));
}

// The price asked and bought: done(true) once bought.
void Buy(QObject* receiver, const ShowItemDataModel& item, const DownloadPayCheckForm& form,
         const QString& checkText, std::function<void(bool)> done) {
    const QString price = item.GetPrice() < 1 ? QString() : QString::number(item.GetPrice());
    const QPointer<QObject> alive(receiver);
    const auto answer =
        QMessageBox::question(nullptr, QStringLiteral("温馨提示:"),
                              QStringLiteral("下载该模型需花费%1积分(不会重复扣除)，是否继续?").arg(price),
                              QMessageBox::Yes | QMessageBox::Cancel);
    // The box turned the events: the control may have gone meanwhile.
    if (!alive)
        return;
    if (answer != QMessageBox::Yes) {
        done(false);
        return;
    }
    Ask(receiver, form, &Kiv_Item_DataDriver::ClientApiDownloadModelBuyPay, item.GetId(),
        [form, checkText, done = std::move(done)](const Answer& bought) {
            if (bought.state != 1 && bought.state != 2) {
                Warn(form.refusalFallsBackToCheckText && bought.message.isEmpty() ? checkText : bought.message);
                done(false);
                return;
            }
            done(true);
        });
}

} // namespace

void PassDownloadPayCheck(QObject* receiver, const ShowItemDataModel& item, const DownloadPayCheckForm& form,
                          std::function<void(bool passed)> done) {
    // A box turns the events while it shows: the control may go meanwhile, and then hears nothing.
    auto settle = [alive = QPointer<QObject>(receiver), done = std::move(done)](bool passed) {
        if (alive && done)
            done(passed);
    };
    Ask(receiver, form, &Kiv_Item_DataDriver::ClientApiDownloadModelCheckPay, item.GetId(),
        [receiver, item, form, done = std::move(settle)](const Answer& checked) {
            if (!checked.answered) {
                Warn(QStringLiteral("下载信息获取失败，请重试。"));
                done(false);
                return;
            }
            if (checked.state == 0) {
                Warn(checked.message);
                done(false);
                return;
            }
            if (checked.state == 3) {
                QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kErrorTitle), checked.message);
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
                done(false);
                return;
            }
            if (checked.state == 2) {
                Buy(receiver, item, form, checked.message, done);
                return;
            }
            done(checked.state == 1);
        });
}
