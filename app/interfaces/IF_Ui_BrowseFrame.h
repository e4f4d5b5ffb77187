#pragma once

#include <QPointer>
#include <QWidget>

class IF_BrowseView;
class IF_SelectPagesBar;
class IF_Ui_FilterBar;
class QGridLayout;

// The body of a model browse page: the filter bar on top, the model list with its page bar below, the list
// taking all the height the bar leaves. A page shell of app/ makes its frame with
// IF_WidgetMaker::MakePart("Ui_BrowseFrame" Generic, "Int_Ui_BrowseFrame" Interior, page, pageId), lays it
// out and hands its parts on to the page manager. The editions' frames live in the browse library.
class IF_Ui_BrowseFrame : public QWidget {
    Q_OBJECT
public:
    // Without a Qt parent: the owner page lays the frame out.
    IF_Ui_BrowseFrame(QWidget* ownerPage, int pageId);

    // The list's reload of the filter's current page on a worker thread; nothing without a list.
    void ReloadList();
    // Null while the frame has no such part.
    IF_BrowseView* GetBrowseView();
    IF_SelectPagesBar* GetPager();
    IF_Ui_FilterBar* GetFilterBar();
    QWidget* GetListWidget() const { return browseView; }
    int GetPageId() const { return pageId; }

protected:
    // The model list of the edition; it implements IF_BrowseView and holds its page bar.
    virtual QWidget* CreateListView() = 0;
    virtual IF_Ui_FilterBar* CreateFilterBar() = 0;
    // Called once by the derived constructor.
    void InitThisUI();

    QGridLayout* layout = nullptr;
    QPointer<QWidget> browseView;
    QPointer<IF_Ui_FilterBar> filterBar;
    QWidget* ownerPage = nullptr;
    int pageId = 0;
};
