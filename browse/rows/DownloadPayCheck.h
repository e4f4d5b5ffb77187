#pragma once

class QObject;
class ShowItemDataModel;

// Where the controls that ask it differ: the model tiles take the defaults.
struct DownloadPayCheckForm {
    // "去充值中心" opens the trade centre of the edition signed in to ("PopupGenericTraderCenter" in the
    // Generic one); false: always "PopupTraderCenter".
    bool tradeCentreOfEdition = true;
    // The loading signals run around each of the two calls, as a wait of the asker's page or popup.
    bool showLoading = false;
    QObject* asker = nullptr;
    // A purchase refused without a reason of its own shows the check's text instead of an empty box.
    bool refusalFallsBackToCheckText = false;
};

// The service's word on a model file's download, asked before the file is: a failed call, a refusal and too
// few points end with their message box (the last one offering the trade centre); a price is asked for and
// bought first. True when the file may be downloaded now.
//
// GUI thread; the check and the purchase are synchronous calls, as the tiles and the download items make
// them.
bool PassDownloadPayCheck(const ShowItemDataModel& item, const DownloadPayCheckForm& form = {});
