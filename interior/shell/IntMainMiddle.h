#pragma once

#include "IF_MainMiddle.h"

#include <QList>

class IntMainMiddleTop;
class QGridLayout;
class ShowItemDataModel;

// The Interior page host (page 3): the top strip over every Interior page, all stacked in one cell, with only
// the featured albums page (300) visible at the start; from then on the page manager shows one page and hides
// the others. The start page is built with the host; each hidden page is made by the page registry at its
// first look-up or switch, or else on one of the turns of the event loop right after (PageRegistry), so that a
// sign-in shows its start page without first building and styling every page. It also hosts the album
// sub-forms and, made on first use, the tags form. Pages of the other libraries and families come from their
// makers, under their class names.
//
// The set of pages stays fixed until the next sign-in: page 715 exists only for an enterprise member or owner
// signed in when the host was built.
class IntMainMiddle : public IF_MainMiddle {
    Q_OBJECT
public:
    // The parent is the container, whose layout takes the host: built inside it, the pages are styled once.
    explicit IntMainMiddle(QWidget* parent);

    void InitThisUI() override;
    void SetPageTitle(QString title) override;
    // The Interior edition places nothing at the window's edge.
    void PlaceRightEdge(const QRect& windowRect) override;

    IntMainMiddleTop* GetTopStrip() const { return m_top; }
    // The pages made so far, in the order of the host's build: the eight browse pages, search, my uploads, my
    // downloads, collected, my albums, sales, featured albums, batch upload, then the enterprise page when
    // there is one.
    QList<QWidget*> GetPages() const;
    QWidget* GetCollectionsSubForms() const { return m_collectionsSubForms; }
    QWidget* GetTagsForms() const { return m_tagsForms; }

public slots:
    // No detail viewer in this edition: models open in the front-level popup.
    void Slot_LoadDetailImage(QString pictureUrl, QString name) override;
    void Slot_LoadDetailImageAndDownload(ShowItemDataModel& item);
    void Slot_ShowCollectionsPopForm(int type) override;
    void Slot_ShowCollectionsPopForm();
    void Slot_ShowTagsForm(int page) override;
    void Slot_ShowTagsForm();

private:
    // Has the page registry make the page when it is first asked for (see the class comment); the parts are
    // the ids the page's own build registers.
    void MakeLater(QWidget** member, const char* className, int pageId, const QList<int>& partIds = {});
    void MakePage(QWidget** member, const char* className, int pageId);

    QWidget* m_browsePages[8] = {};
    QWidget* m_searchPage = nullptr;
    QWidget* m_myUploadPage = nullptr;
    QWidget* m_myDownloadPage = nullptr;
    QWidget* m_collectedAlbumsPage = nullptr;
    QWidget* m_myAlbumsPage = nullptr;
    QWidget* m_salesPage = nullptr;
    QWidget* m_bizAlbumsPage = nullptr;
    QWidget* m_indexCollectionsPage = nullptr;
    IntMainMiddleTop* m_top = nullptr;
    QWidget* m_collectionsSubForms = nullptr;
    QWidget* m_uploadToModelLibPage = nullptr;
    QWidget* m_tagsForms = nullptr;
    QWidget* m_line = nullptr;
    QWidget* m_edge = nullptr;
    QWidget* m_parent = nullptr;
    QGridLayout* m_grid = nullptr;
    QGridLayout* m_pageGrid = nullptr;
};
