#pragma once

#include <functional>

class QObject;
class ShowItemDataModel;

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
// The check and the purchase run on the service-call pool, so the GUI thread never waits for them; the
// boxes show and done runs on the GUI thread when their answers come, unless the receiver (the control
// that was clicked) is gone by then. GUI thread.
void PassDownloadPayCheck(QObject* receiver, const ShowItemDataModel& item, const DownloadPayCheckForm& form,
                          std::function<void(bool passed)> done);
