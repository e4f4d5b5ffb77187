#pragma once

#include "rows/BrowseModeSmall_RowItem.h"

// A tile of the models downloaded to this computer; deleting its file takes it out of the list.
class PageCollectionsLocalDownload_RowItem : public BrowseModeSmall_RowItem {
    Q_OBJECT
public:
    PageCollectionsLocalDownload_RowItem(IF_BrowseModeSmall_ViewTable* table, bool picRequested);

    void OnAfterDelete() override;

signals:
    void signal_remove_skp(QWidget* row);

protected:
    void MouseInLook() override;
};
