#include "DownloadPayCheck.h"
#include "AccountSession.h"
#include "CallExecutor.h"
#include "Kiv_Item_DataDriver.h"
#include "Login2_DataDriver.h"
#include "PageRegistry.h"
#include "UiDriverManager.h"

#include <QMessageBox>
#include <QPushButton>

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

} // namespace

// What one of the two calls answered.
struct DownloadPayChecks::Answer {
    bool answered = false;
    int state = 0;
    QString message = QString::fromUtf8(kServerError);
};

DownloadPayChecks* DownloadPayChecks::Instance() {
    // Never deleted: a call's answer may come while the statics go, and finds it then. It outlives the pages
    // that hear it: a page let go hears it no more.
    static DownloadPayChecks* const checks = [] {
        auto* made = new DownloadPayChecks;
        UiDriverManager::Instance()->GetPageRegistry()->AddOutliving(made);
        return made;
    }();
    return checks;
}

bool PassDownloadPayCheck(QObject* receiver, const ShowItemDataModel& item, const DownloadPayCheckForm& form,
                          std::function<void(bool passed)> done) {
    return DownloadPayChecks::Instance()->Ask(receiver, item, form, std::move(done));
}

bool DownloadPayChecks::Ask(QObject* receiver, const ShowItemDataModel& item,
                            const DownloadPayCheckForm& form, std::function<void(bool)> done) {
    if (!receiver)
        return false;
    const int modelId = item.GetId();
    Asker asker{receiver, form, std::move(done), 0};
    if (const CheckPtr check = m_checks.value(modelId)) {
        // The same account's check of the model is under way: this ask joins it.
        if (!AccountSession::HasEnded(check->session)) {
            for (const Asker& waiting : std::as_const(check->askers))
                if (waiting.receiver == receiver)
                    return false;
            if (check->calling && form.showLoading)
                asker.wait = UiDriverManager::Instance()->BeginWait(receiver);
            check->askers.append(std::move(asker));
            Tell(check, true);
            return true;
        }
        // The answer of a check of an account gone comes to nothing; the new account's is its own.
        Drop(check);
    }
    auto check = std::make_shared<Check>();
    check->item = item;
    check->session = AccountSession::Current().serial;
    check->askers.append(std::move(asker));
    m_checks.insert(modelId, check);
    Tell(check, true);
    Call(check, false);
    return true;
}

bool DownloadPayChecks::IsUnderWay(int modelId) {
    const CheckPtr check = m_checks.value(modelId);
    return check && !AccountSession::HasEnded(check->session) && Waited(check);
}

void DownloadPayChecks::Leave(QObject* receiver) {
    if (!receiver)
        return;
    for (const CheckPtr& check : m_checks.values()) {
        for (auto it = check->askers.begin(); it != check->askers.end();) {
            if (it->receiver == receiver) {
                EndWait(*it);
                it = check->askers.erase(it);
            } else {
                ++it;
            }
        }
        // The call goes on, for whoever asks for the model before it answers; nothing shows it under way now.
        if (!Waited(check))
            Tell(check, false);
    }
}

void DownloadPayChecks::Call(const CheckPtr& check, bool buying) {
    check->calling = true;
    for (Asker& asker : check->askers)
        if (asker.form.showLoading && asker.receiver)
            asker.wait = UiDriverManager::Instance()->BeginWait(asker.receiver);
    const int modelId = check->item.GetId();
    const bool posted = CallExecutor::Pool().Run(
        this,
        [buying, modelId] {
            Answer answer;
            Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
            answer.answered =
                buying ? driver->ClientApiDownloadModelBuyPay(modelId, answer.state, answer.message)
                       : driver->ClientApiDownloadModelCheckPay(modelId, answer.state, answer.message);
            return answer;
        },
        [this, check, buying](const Answer& answer) {
            check->calling = false;
            for (Asker& asker : check->askers)
                EndWait(asker);
            if (buying)
                OnBought(check, answer);
            else
                OnChecked(check, answer);
        });
    if (!posted) {
        // The program is ending.
        check->calling = false;
        Drop(check);
    }
}

void DownloadPayChecks::OnChecked(const CheckPtr& check, const Answer& checked) {
    if (!Waited(check)) {
        Drop(check);
        return;
    }
    // The boxes speak as the control that asked first and still waits.
    const DownloadPayCheckForm form = check->askers.first().form;
    if (!checked.answered) {
        Warn(QStringLiteral("下载信息获取失败，请重试。"));
        Settle(check, false);
        return;
    }
    if (checked.state == 0) {
        Warn(checked.message);
        Settle(check, false);
        return;
    }
    if (checked.state == 3) {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kErrorTitle), checked.message);
        box.setTextFormat(Qt::PlainText);
        box.addButton(QStringLiteral("知道了"), QMessageBox::AcceptRole);
        QPushButton* charge = box.addButton(QStringLiteral("去充值中心"), QMessageBox::ActionRole);
        box.exec();
        // The box turned the events: the account may have signed out meanwhile.
        if (box.clickedButton() == charge && !AccountSession::HasEnded(check->session)) {
            // The Generic front-level container knows the trade centre under its own key.
            const bool generic =
                form.tradeCentreOfEdition && Login2_DataDriver::Instance()->GetLoginSource() == 3;
            UiDriverManager::Instance()->Slot_ShowFormOnFrontLevelByKeyName(
                generic ? QStringLiteral("PopupGenericTraderCenter") : QStringLiteral("PopupTraderCenter"),
                QStringLiteral("pay/buy/points"));
        }
        Settle(check, false);
        return;
    }
    if (checked.state != 2) {
        Settle(check, checked.state == 1);
        return;
    }
    check->checkText = checked.message;
    const int price = check->item.GetPrice();
    const auto answer =
        QMessageBox::question(nullptr, QStringLiteral("温馨提示:"),
                              QStringLiteral("下载该模型需花费%1积分(不会重复扣除)，是否继续?")
                                  .arg(price < 1 ? QString() : QString::number(price)),
                              QMessageBox::Yes | QMessageBox::Cancel);
    // The box turned the events: a popup that asked may have closed meanwhile, and then spends nothing.
    if (!Waited(check)) {
        Drop(check);
        return;
    }
    if (answer != QMessageBox::Yes) {
        Settle(check, false);
        return;
    }
    Call(check, true);
}

void DownloadPayChecks::OnBought(const CheckPtr& check, const Answer& bought) {
    if (!Waited(check)) {
        Drop(check);
        return;
    }
    if (bought.state != 1 && bought.state != 2) {
        const bool fallBack =
            check->askers.first().form.refusalFallsBackToCheckText && bought.message.isEmpty();
        Warn(fallBack ? check->checkText : bought.message);
        Settle(check, false);
        return;
    }
    Settle(check, true);
}

bool DownloadPayChecks::Waited(const CheckPtr& check) {
    for (auto it = check->askers.begin(); it != check->askers.end();) {
        if (it->receiver) {
            ++it;
            continue;
        }
        EndWait(*it);
        it = check->askers.erase(it);
    }
    return !AccountSession::HasEnded(check->session) && !check->askers.isEmpty();
}

void DownloadPayChecks::Settle(const CheckPtr& check, bool passed) {
    Remove(check);
    const QList<Asker> askers = std::exchange(check->askers, {});
    for (const Asker& asker : askers) {
        // What an earlier one did with the outcome may have turned the events: each is looked at in its turn.
        if (asker.receiver && asker.done && !AccountSession::HasEnded(check->session))
            asker.done(passed);
    }
    // Told after the outcome: a control that shows the model without having asked finds the download that
    // the outcome started.
    Tell(check, false);
}

void DownloadPayChecks::Drop(const CheckPtr& check) {
    Remove(check);
    for (Asker& asker : check->askers)
        EndWait(asker);
    check->askers.clear();
    Tell(check, false);
}

void DownloadPayChecks::Remove(const CheckPtr& check) {
    const int modelId = check->item.GetId();
    if (m_checks.value(modelId) == check)
        m_checks.remove(modelId);
}

void DownloadPayChecks::Tell(const CheckPtr& check, bool underWay) {
    if (check->shown == underWay)
        return;
    check->shown = underWay;
    const int modelId = check->item.GetId();
    // A check of the model asked for anew meanwhile tells its own state.
    const CheckPtr current = m_checks.value(modelId);
    if (!underWay && current && current != check)
        return;
    emit underWayChanged(modelId, underWay);
}

void DownloadPayChecks::EndWait(Asker& asker) {
    if (asker.wait == 0)
        return;
    UiDriverManager::Instance()->EndWait(asker.wait);
    asker.wait = 0;
}
