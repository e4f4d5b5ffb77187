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
    // Makes the bar first when the frame left it for later.
    IF_Ui_FilterBar* GetFilterBar();
    // The bar, or null while it is still to be made.
    IF_Ui_FilterBar* FilterBarIfMade() const;
    // The bar's menus reloaded now, or as soon as the bar is made.
    void ReloadFilterMenus();
    QWidget* GetListWidget() const { return browseView; }
    int GetPageId() const { return pageId; }

protected:
    // The model list of the edition; it implements IF_BrowseView and holds its page bar.
    virtual QWidget* CreateListView() = 0;
    virtual IF_Ui_FilterBar* CreateFilterBar() = 0;
    // Called once by the derived constructor. With a bar height, the bar is left to a later turn of the page
    // registry (or to its first look-up, or the turn right after the frame first shows), an empty place of
    // that height holding its spot meanwhile: the bar and its menus are most of the frame's making.
    void InitThisUI(int laterBarHeight = 0);
    void showEvent(QShowEvent* event) override;

    QGridLayout* layout = nullptr;
    QPointer<QWidget> browseView;
    QPointer<IF_Ui_FilterBar> filterBar;
    QWidget* ownerPage = nullptr;
    int pageId = 0;

private:
    void MakeFilterBar();

    QWidget* barPlace = nullptr;
    bool barLater = false;
    // What reached the frame for the bar before it was made, handed to it when made.
    bool menusToReload = false;
    QString pageTitle;
    bool hasPageTitle = false;
    int itemsCount = 0;
    bool hasItemsCount = false;
};
