/*
 * Places the search panel and the album view in one grid cell and shows one of them at a time.
 * Keywords and tags reach the result grid through the signals of the searcher and the tag list, or
 * directly from ShowSearch, while Slot_LoadListPage hands an album's JSON to the album view and
 * swaps it in. firstShowPending lets the first opening, by either ShowTopPage or ShowSearch, load
 * the hot tags once. The page starts hidden, and going back only hides it, so its contents
 * survive.
 */
#include "TopPageIndexCollections.h"
#include "AlbumResources.h"
#include "My_button.h"
#include "TopPageIndexCollectionsAlbums.h"
#include "TopPageIndexCollectionsObjects.h"
#include "TopPageIndexCollections_Searcher.h"
#include "TopPageIndexCollections_Top.h"
#include "Top_Page_Hot_Tags.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
constexpr int kPageId = 90001;
constexpr int kResultsSubPage = 31601;
constexpr int kAlbumSubPage = 31602;

// Only the width is fixed; the height comes from the layout cell, which makes the widget a
// vertical line.
QWidget* Line(QWidget* parent, const QString& name, int red, int green, int blue) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    line->setFixedWidth(1);
    SetBackgroundColor(line, red, green, blue, 0);
    return line;
}
} // namespace

TopPageIndexCollections::TopPageIndexCollections(QWidget* parent)
    : IF_TopPageIndexCollections(parent), parentWidget(parent) {
    // The children are built before the page is registered, so a call that arrives through the
    // manager finds them in place.
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

void TopPageIndexCollections::InitThisUI() {
    InitAlbumImages();
    titleStrip = new TopPageIndexCollections_Top(this);
    titleStrip->setObjectName(QStringLiteral("titleStrip"));
    titleStrip->SetTitleText(QStringLiteral("全部相册"));
    QWidget* leftGrey = Line(this, QStringLiteral("leftLine"), 153, 153, 153);
    QWidget* rightGrey = Line(this, QStringLiteral("rightLine"), 153, 153, 153);
    QWidget* tagsLine = Line(this, QStringLiteral("tagsLine"), 223, 223, 223);
    // A hidden widget takes no room in a grid, so column 1 between the results and the tags
    // collapses.
    tagsLine->hide();

    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("resultsPanel"));
    SetBackgroundColor(panel, 255, 255, 255, 0);
    backButton = new My_button(1, this);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->SetImageFile(QStringLiteral(":images/kiv/collections/btn_return_main.png"));
    searcher = new TopPageIndexCollections_Searcher(this);
    searcher->setObjectName(QStringLiteral("searcher"));
    hotTags = new Top_Page_Hot_Tags(this);
    hotTags->setObjectName(QStringLiteral("hotTags"));
    results = new TopPageIndexCollectionsAlbums(this);
    results->setObjectName(QStringLiteral("results"));
    viewHolder = new QWidget(this);
    viewHolder->setObjectName(QStringLiteral("viewHolder"));
    albumView = new TopPageIndexCollectionsObjects(this);
    albumView->setObjectName(QStringLiteral("albumView"));

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setRowMinimumHeight(0, 20);
    layout->setRowStretch(1, 1);
    layout->addWidget(titleStrip, 0, 0);
    bodyLayout = new QGridLayout;
    ZeroGridLayoutSpacing(bodyLayout);
    layout->addLayout(bodyLayout, 1, 0);
    bodyLayout->setColumnStretch(1, 1);
    bodyLayout->addWidget(leftGrey, 0, 0);
    bodyLayout->addWidget(panel, 0, 1);
    // Shares cell (0, 1) with the panel; the two would overlap if both were visible, so showing
    // one must go with hiding the other.
    bodyLayout->addWidget(viewHolder, 0, 1);
    bodyLayout->addWidget(rightGrey, 0, 2);

    panelLayout = new QGridLayout(panel);
    ZeroGridLayoutSpacing(panelLayout);
    panelLayout->setColumnStretch(0, 1);
    // The hot tags keep at least 250 pixels, and the empty column after them leaves a 5-pixel
    // margin on the right.
    panelLayout->setColumnMinimumWidth(2, 250);
    panelLayout->setColumnMinimumWidth(3, 5);
    leftLayout = new QGridLayout;
    ZeroGridLayoutSpacing(leftLayout);
    panelLayout->addLayout(leftLayout, 0, 0);
    panelLayout->addWidget(tagsLine, 0, 1);
    panelLayout->addWidget(hotTags, 0, 2);

    leftLayout->setColumnMinimumWidth(0, 25);
    leftLayout->setColumnStretch(1, 1);
    leftLayout->setColumnMinimumWidth(2, 25);
    leftLayout->setRowMinimumHeight(0, 30);
    leftLayout->setRowMinimumHeight(1, 80);
    // The results take all the spare height, while the rows of the back button and the searcher
    // start from their minimums of 30 and 80.
    leftLayout->setRowStretch(2, 1);
    leftLayout->setRowStretch(3, 0);
    leftLayout->addWidget(backButton, 0, 1, Qt::AlignVCenter | Qt::AlignLeft);
    leftLayout->addWidget(searcher, 1, 1, Qt::AlignTop);
    leftLayout->addWidget(results, 2, 1);

    viewLayout = new QGridLayout(viewHolder);
    ZeroGridLayoutSpacing(viewLayout);
    viewLayout->addWidget(albumView, 0, 0);
    viewHolder->hide();

    connect(backButton, &My_button::clicked, this, &TopPageIndexCollections::Slot_BackToMain);
    connect(hotTags, &Top_Page_Hot_Tags::signals_clicked_tag_changed, results,
            &TopPageIndexCollectionsAlbums::slot_choosed_tag_changed);
    // An edit only stores the keywords in the result grid; the confirmation connected below starts
    // the fetch.
    connect(searcher, &TopPageIndexCollections_Searcher::signal_search_key_changed, results,
            &TopPageIndexCollectionsAlbums::slot_search_keywords_changed);
    connect(searcher, &TopPageIndexCollections_Searcher::signal_click_btn_ok, results,
            &TopPageIndexCollectionsAlbums::slot_search_keywords_clicked);
    hide();
}

// Both ways of opening the page come through here, so whichever is first loads the hot tags and
// the other finds the flag already cleared.
void TopPageIndexCollections::LoadOnFirstShow() {
    if (!firstShowPending)
        return;
    firstShowPending = false;
    hotTags->Reload();
}

void TopPageIndexCollections::ShowTopPage(bool visible) {
    if (!visible) {
        hide();
        return;
    }
    show();
    raise();
    // Later openings skip this block and show the sub-page and results as they were left. The same
    // holds when ShowSearch opened the page first, since it clears the flag: the list of all
    // albums is then not fetched over the search results.
    if (firstShowPending) {
        LoadOnFirstShow();
        Slot_LoadIndexPage(0);
        // The page opens with the first page of all albums rather than an empty grid.
        results->Fetch();
    }
}

// A tagId of 1 or more wins over the keywords: with "cat" and 7 only tag 7 is searched, and the
// edit line keeps its text. With "cat" and 0 the keywords are searched.
void TopPageIndexCollections::ShowSearch(QString keywords, int tagId) {
    show();
    raise();
    LoadOnFirstShow();
    if (tagId < 1) {
        searcher->SetSearchText(keywords);
        // Filling the edit line by program sends no edit signal, so the grid has to be given the
        // keywords here, before the fetch below uses them.
        results->slot_search_keywords_changed(keywords);
        Slot_LoadIndexPage(0);
        // The search was confirmed on the album index: its results show at once.
        results->Fetch();
    } else {
        panel->show();
        viewHolder->hide();
        // Fetches only if the tag differs from the grid's current one; otherwise the results
        // already there are simply shown.
        results->slot_choosed_tag_changed(tagId);
    }
    UiDriverManager::Instance()->slot_up_log_to_remote(
        QStringLiteral("kw=%1,t_id=%2").arg(keywords).arg(tagId));
}

// Starts the reload, if asked for, before swapping the two widgets. A number other than the two
// sub-pages changes nothing.
void TopPageIndexCollections::SwitchSubPage(int sub, bool reload) {
    if (sub == kResultsSubPage) {
        if (reload)
            results->Reload();
        panel->show();
        viewHolder->hide();
    } else if (sub == kAlbumSubPage) {
        if (reload)
            albumView->Reload();
        panel->hide();
        viewHolder->show();
    }
}

void TopPageIndexCollections::Slot_LoadIndexPage(int creatorId) {
    // The id serves only as a switch: above 0 the results are reloaded, while 0 brings them back
    // untouched and leaves any fetch to the caller.
    SwitchSubPage(kResultsSubPage, creatorId > 0);
}

void TopPageIndexCollections::Slot_LoadListPage(QString albumJson) {
    // The album data goes in first, because the switch reloads the view at once and the reload
    // should start with the new album in place.
    albumView->SetAlbumData(albumJson);
    SwitchSubPage(kAlbumSubPage, true);
}

void TopPageIndexCollections::slot_item_Finishedloading(int modelId, bool ok) {
    albumView->slot_item_Finishedloading(modelId, ok);
}

void TopPageIndexCollections::Slot_BackToMain() {
    ShowTopPage(false);
}
