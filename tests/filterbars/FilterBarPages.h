#pragma once

#include "IF_BrowseView.h"
#include "IF_MainPageCollections.h"
#include "IF_MainPageModelBrowse.h"
#include "IF_MainPageUploadToModelLib.h"
#include "IF_Ui_BrowseFrame.h"
#include "OnWorker.h"
#include "SelectPagesBar.h"
#include "ShowItemDataModel.h"
#include "UiDriverManager.h"

#include <QGridLayout>
#include <QMap>
#include <QStringList>

// Browse pages with the real filter bar of an edition over a list that loads as the model list does, but
// within the reload and without tiles: a reload asks the page's filter for its current page on a worker, as
// the client's list does.
namespace filterbars {

class LoadingList : public QWidget, public IF_BrowseView {
public:
    explicit LoadingList(int pageId) : m_pageId(pageId) { pager = new SelectPagesBar(pageId, 3, this); }

    void ReloadAsync() override {
        ++reloads;
        QMap<int, ShowItemDataModel> rows;
        int first = 0;
        OnWorker([&] { return UiDriverManager::Instance()->FillPageRows(m_pageId, rows, &first); });
    }
    void slot_item_Finishedloading(int, bool) override {}

    int reloads = 0;
    SelectPagesBar* pager = nullptr;

private:
    int m_pageId = 0;
};

template <class Bar> class Frame : public IF_Ui_BrowseFrame {
public:
    Frame(QWidget* owner, int pageId) : IF_Ui_BrowseFrame(owner, pageId) { InitThisUI(); }
    LoadingList* List() const { return static_cast<LoadingList*>(GetListWidget()); }
    Bar* FilterBar() { return static_cast<Bar*>(GetFilterBar()); }

protected:
    QWidget* CreateListView() override { return new LoadingList(pageId); }
    IF_Ui_FilterBar* CreateFilterBar() override { return new Bar(this, pageId); }
};

template <class Bar> class Page : public IF_MainPageModelBrowse {
public:
    Page(QWidget* parent, int pageId) : IF_MainPageModelBrowse(parent, pageId) {
        frame = new Frame<Bar>(this, pageId);
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(frame, 0, 0);
    }
    IF_BrowseView* GetBrowseView() override { return frame->GetBrowseView(); }
    IF_SelectPagesBar* GetPager() override { return frame->GetPager(); }
    IF_Ui_FilterBar* GetFilterBar() override { return frame->GetFilterBar(); }

    Bar* FilterBar() const { return frame->FilterBar(); }
    LoadingList* List() const { return frame->List(); }

    Frame<Bar>* frame = nullptr;
};

// Page 317 until the model library's upload page lands: records its category reloads.
class UploadPage : public IF_MainPageUploadToModelLib {
public:
    using IF_MainPageUploadToModelLib::IF_MainPageUploadToModelLib;
    void slot_refresh_ctg_list() override { ++categoryReloads; }
    int categoryReloads = 0;
};

// Page 316 as the page manager reaches it: records what it is asked to show.
class AlbumsPage : public IF_MainPageCollections {
public:
    using IF_MainPageCollections::IF_MainPageCollections;
    void ShowIndexPage() override { ++indexShown; }
    void SwitchPage(int) override {}
    void slot_item_Finishedloading(int, bool) override {}
    int indexShown = 0;
};

} // namespace filterbars
