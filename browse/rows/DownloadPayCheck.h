#pragma once

class ShowItemDataModel;

// The service's word on a model tile's download, asked before the file is: a failed call, a refusal and too
// few points end with their message box (the last one offering the trade centre); a price is asked for and
// bought first. True when the file may be downloaded now.
//
// GUI thread; the check and the purchase are synchronous calls, as the tiles make them.
bool PassDownloadPayCheck(const ShowItemDataModel& item);
