#pragma once

#include "ShowItemDataModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

// Where the controls that ask it differ: the model tiles take the defaults.
struct DownloadPayCheckForm {
    // "去充值中心" opens the trade centre of the edition signed in to ("PopupGenericTraderCenter" in the
    // Generic one); false: always "PopupTraderCenter".
    bool tradeCentreOfEdition = true;
    // The loading signals run around each of the two calls, as a wait of the receiver's page or popup.
    bool showLoading = false;
    // A purchase refused without a reason of its own shows the check's text instead of an empty box.
    bool refusalFallsBackToCheckText = false;
};

// The service's word on a model file's download, asked before the file is: a failed call, a refusal and too
// few points end with their message box (the last one offering the trade centre); a price is asked for and
// bought first. done(true) when the file may be downloaded now, done(false) otherwise.
//
// One check per model however many controls ask for it: the tile clicked, the list that holds it and the
// detail popup that shows the same model join the check asked first; the service is asked once, the boxes
// show once (in the form of the first control still waiting) and every control still waiting hears the
// outcome, so the download they ask for then is one. A control waits until the outcome, until it is gone,
// until it leaves (DownloadPayChecks::Leave: its popup closed) or until the account that asked signs out; a
// check no control waits for any more comes to nothing when its answer comes: no box, no question that
// spends points, no purchase.
//
// The check and the purchase run on the service-call pool, so the GUI thread never waits for them; the boxes
// show and done runs on the GUI thread when their answers come. Returns false, doing nothing, when the
// receiver (the control that was clicked) already waits for this model's check. GUI thread.
bool PassDownloadPayCheck(QObject* receiver, const ShowItemDataModel& item, const DownloadPayCheckForm& form,
                          std::function<void(bool passed)> done);

// The checks under way, by model (see PassDownloadPayCheck). GUI thread.
class DownloadPayChecks : public QObject {
    Q_OBJECT
public:
    static DownloadPayChecks* Instance();

    // Whether a check of the model is under way that a control waits for.
    bool IsUnderWay(int modelId);
    // The receiver waits for none of its checks any more: it hears nothing of them, and its waits end.
    void Leave(QObject* receiver);

signals:
    // The model's check began (true) or ended (false), for every control that shows the model; an end comes
    // after the controls that waited heard the outcome.
    void underWayChanged(int modelId, bool underWay);

private:
    friend bool PassDownloadPayCheck(QObject*, const ShowItemDataModel&, const DownloadPayCheckForm&,
                                     std::function<void(bool)>);

    struct Asker {
        QPointer<QObject> receiver;
        DownloadPayCheckForm form;
        std::function<void(bool)> done;
        int wait = 0; // the loading wait of its page or popup while a call runs; 0 none
    };
    struct Check {
        ShowItemDataModel item;
        quint64 session = 0;
        QList<Asker> askers;
        bool calling = false; // a call to the service is under way
        bool shown = false;   // controls were last told that it is under way
        QString checkText;    // what the check said, for a purchase refused without words
    };
    using CheckPtr = std::shared_ptr<Check>;
    struct Answer;

    DownloadPayChecks() = default;

    bool Ask(QObject* receiver, const ShowItemDataModel& item, const DownloadPayCheckForm& form,
             std::function<void(bool)> done);
    // Runs the check's call (or, buying, the purchase's) on the pool with the waits of its askers around it;
    // its answer goes on to OnChecked (OnBought).
    void Call(const CheckPtr& check, bool buying);
    void OnChecked(const CheckPtr& check, const Answer& checked);
    void OnBought(const CheckPtr& check, const Answer& bought);
    // Whether anyone still waits for the check: the account that asked is signed in, and the askers gone are
    // forgotten. False leaves the check to Drop.
    bool Waited(const CheckPtr& check);
    // The outcome to every asker still waiting; the check is over.
    void Settle(const CheckPtr& check, bool passed);
    // The check is over without a word.
    void Drop(const CheckPtr& check);
    // Takes the check out of the table, when it is still the model's.
    void Remove(const CheckPtr& check);
    // Tells the controls that show the model whether its check is under way, when that changed.
    void Tell(const CheckPtr& check, bool underWay);
    static void EndWait(Asker& asker);

    QHash<int, CheckPtr> m_checks;
};
