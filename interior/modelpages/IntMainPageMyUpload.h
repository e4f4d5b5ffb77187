#pragma once

#include <QWidget>

class IntMainPageModelBrowse;
class IntModelStateButtons;
class QGridLayout;

// "我的上传" (page 708): the review-state tabs with their counts over the models the user uploaded (the
// browse page 709, whose tiles show the review masks and the owner's menu). A tab keeps its state as the
// extra arguments of the my-model list in the item driver's cache, so it stays across reloads and page
// switches until another tab is chosen.
//
// The counts and the list's total come from the service on worker threads, the counts under the loading
// mask; only the newest reload's counts and list are shown. A failed count call shows 0 everywhere, and the
// list still reloads.
class IntMainPageMyUpload : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageId = 708;
    static constexpr int kBrowsePageId = 709;

    explicit IntMainPageMyUpload(QWidget* parent);

    IntModelStateButtons* GetStateButtons() const { return m_filter; }
    IntMainPageModelBrowse* GetBrowsePage() const { return m_browsePage; }

public slots:
    // Page 708 reloads; any other page id changes nothing.
    void Slot_ReFresh(int pageId);
    void slot_item_Finishedloading(int modelId, bool ok);
    void Slot_switch_type(int state);
    // Opens the upload editor for a new model.
    void slot_upload_new();

private:
    void InitThisUI();
    void Reload();

    QGridLayout* m_grid = nullptr;
    IntModelStateButtons* m_filter = nullptr;
    IntMainPageModelBrowse* m_browsePage = nullptr;
    QWidget* m_parent = nullptr;
    int m_countsRequest = 0; // the newest count call's number
};
