#pragma once

#include "IF_MainMiddle.h"

#include <QList>

#include <functional>

class MainMiddleTop;
class ShowItemDataModel;
class MainPageModelBrowse;
class MainPageModelBrowseSearch;
class MiniModeSwitcher;
class QGridLayout;

// The Generic middle area (page 3): the title strip over every content page of the edition, stacked in one
// cell and shown one at a time by the page manager, the 12-pixel mini-mode switcher at its right edge and the
// hosts of the album and tag forms. Pages of the higher libraries come from their makers. As in the Interior
// edition, only the start page is built with the area; the page registry makes each other page at its first
// look-up or switch, or else on one of the turns of the event loop after the sign-in (PageRegistry).
class MainMiddle : public IF_MainMiddle {
    Q_OBJECT
public:
    // The container is kept, not made the Qt parent: the area is adopted by the container's layout.
    explicit MainMiddle(QWidget* container);

    void InitThisUI() override;
    void SetPageTitle(QString title) override;
    void PlaceRightEdge(const QRect& windowRect) override;

    MainMiddleTop* GetTitleStrip() const { return m_top; }
    MiniModeSwitcher* GetSwitcher() const { return m_switcher; }
    // The content pages made so far, in the order of the area's build.
    QList<QWidget*> GetPages() const;
    QWidget* GetTagsForms() const { return m_tagsForms; }
    QWidget* GetCollectionsSubForms() const { return m_collectionsSubForms; }

public slots:
    void Slot_LoadDetailImage(QString pictureUrl, QString name) override;
    void Slot_LoadDetailImageAndDownload(ShowItemDataModel& item);
    void Slot_ShowCollectionsPopForm(int type) override;
    void Slot_ShowCollectionsPopForm();
    void Slot_ShowTagsForm(int page) override;
    void Slot_ShowTagsForm();

private:
    // Has the page registry make the page when it is first asked for; the call builds it.
    void MakeLater(int pageId, std::function<QWidget*()> make);

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_pageGrid = nullptr;
    MainPageModelBrowse* m_categoryPages[10] = {};
    MainPageModelBrowseSearch* m_searchPage = nullptr;
    MainPageModelBrowse* m_myModelsPage = nullptr;
    QWidget* m_tasksPage = nullptr;
    QWidget* m_collectionsPage = nullptr;
    QWidget* m_indexCollectionsPage = nullptr;
    MainMiddleTop* m_top = nullptr;
    MiniModeSwitcher* m_switcher = nullptr;
    QWidget* m_collectionsSubForms = nullptr;
    QWidget* m_tagsForms = nullptr;
    QWidget* m_uploadToModelLibPage = nullptr;
    QWidget* m_separator = nullptr;
    QWidget* m_container = nullptr;
};
