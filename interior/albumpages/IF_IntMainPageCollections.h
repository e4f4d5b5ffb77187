#pragma once

#include <QString>
#include <QWidget>

class IF_IntMainPageIndexCollectionsObjects;
class IntMainPageCollectionsIndex;
class QGridLayout;

// The frame of the Interior album pages (712 collected, 713 my collection albums, 714 sales, 715
// enterprise): an album index (sub-page 31601) and one album's models (31602) in one cell. A click on an
// album in the index opens its models; their back button shows the index as it was, without a request.
//
// The page manager's album-created broadcast reaches every host (Slot_ReFresh(); the frame's own reloads
// the index whatever kind of album was made); a closed web popup that changed an album's models asks for
// the models of the page it names (Slot_ReFresh_ObjectsListPage, nothing in the frame). A reload of the
// index always shows the index and starts at page 1.
//
// The index is made with the frame; the album's view, which the first look at the page does not need, on a
// turn of the page registry's making after it, or at once when an album opens or the view is looked up
// before then (GetObjectsView), hidden and set up (SetUpObjectsView) either way.
//
// Subclasses make the two views (CreateIndexView, CreateObjectsView) and call InitThisUI at the end of their
// constructors. GUI thread.
class IF_IntMainPageCollections : public QWidget {
    Q_OBJECT
public:
    explicit IF_IntMainPageCollections(QWidget* parent);

    // 31601: the index's arguments written, its list asked from page 1 and its tag bar loaded once, the
    // index shown; 31602: the album's models reloaded and shown. Other codes do nothing.
    void SwitchSubPage(int code);
    void ReloadIndex();

    IntMainPageCollectionsIndex* GetIndexView() const { return indexView; }
    // Made now if it was not yet.
    IF_IntMainPageIndexCollectionsObjects* GetObjectsView();
    // Null until made.
    IF_IntMainPageIndexCollectionsObjects* ObjectsViewIfMade() const { return objectsView; }

public slots:
    virtual void Slot_ReFresh();
    virtual void Slot_ReFresh_ObjectsListPage(int pageId);
    void Slot_LoadIndexPage(int userId);
    void Slot_LoadListPage(QString json, bool collected);
    void Slot_page_objects_mbtn_return_back_clicked();
    void slot_item_Finishedloading(int modelId, bool ok);

protected:
    // Make the view with this host as its parent and store it.
    virtual void CreateIndexView() = 0;
    virtual void CreateObjectsView() = 0;
    // What a host sets on its album's view once made (editable or not).
    virtual void SetUpObjectsView() {}

    void InitThisUI();

    QGridLayout* grid = nullptr;
    IntMainPageCollectionsIndex* indexView = nullptr;
    IF_IntMainPageIndexCollectionsObjects* objectsView = nullptr;
    QWidget* parentWidget = nullptr;

private:
    void MakeObjectsView();
};
