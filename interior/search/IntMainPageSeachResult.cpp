/*
 * Runs a search over albums, models and textures and shows one of four views that share a grid
 * cell, so switching means hiding the others. Slot_start_search hands the keyword to the searches
 * its scope asks for, then Slot_switch_page picks the view and names it in the title. Opening an
 * album and going back swaps only the two album views. The model and texture views may not exist
 * yet: their members stay null until MakeResults runs, so code must use the getters or test for
 * null.
 */
#include "IntMainPageSeachResult.h"
#include "Clickable_QLabel.h"
#include "IntMainPageIndexCollectionsObjects.h"
#include "IntMainPageModelBrowse.h"
#include "IntMainPageSearchResultAlbums.h"
#include "IntSearchResultButtonsWithNumber.h"
#include "IntTabbedPageFrame.h"
#include "InteriorResources.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Login2_DataDriver.h"
#include "PageRegistry.h"
#include "UiDriverManager.h"

#include <QGridLayout>
#include <QPointer>

namespace {

constexpr int kAlbumsSubPage = 31601;
constexpr int kAlbumSubPage = 31602;
constexpr int kFeaturedPage = 300;
constexpr int kMyAlbumsPage = 713;

// The title of a result tab: albums (types 0 and 1), models (2) or textures (3).
QString TabTitle(const QString& keyword, int type) {
    const QString tab = type == 2 ? QStringLiteral("模型") : type == 3 ? QStringLiteral("贴图") : QStringLiteral("精选集");
    return QStringLiteral("“%1”的搜索结果 > %2").arg(keyword, tab);
}

} // namespace

IntMainPageSeachResult::IntMainPageSeachResult(QWidget* parent) : QWidget(parent), m_owner(parent) {
    InitInteriorImages();
    setObjectName(QStringLiteral("IntMainPageSeachResult"));
    InitThisUI();
    // Registered after the widgets and connections are made, so the manager gets a complete page.
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

void IntMainPageSeachResult::InitThisUI() {
    m_buttons = new IntSearchResultButtonsWithNumber(this);
    m_buttons->setObjectName(QStringLiteral("typeButtons"));
    m_backLabel = new Clickable_QLabel(this);
    m_backLabel->setObjectName(QStringLiteral("backLabel"));
    m_backLabel->setFixedSize(120, 33);
    m_backLabel->setAlignment(Qt::AlignCenter);
    m_backLabel->setText(QStringLiteral("返回推荐精选集"));
    m_backLabel->setToolTip(QStringLiteral("返回推荐精选集"));
    m_backLabel->setStyleSheet(QStringLiteral(
        ".Clickable_QLabel{background:rgb(121,135,144);border:1px solid rgb(121,135,144);border-radius:5px;"
        "color: rgb(223,223,223); font:bold 12px;}"));
    m_albums = new IntMainPageSearchResultAlbums(this);
    // The album view finds this page's slots by name as its parent.
    m_albumView = new IntMainPageIndexCollectionsObjects(this);
    m_albumView->SetEditable(false);

    m_grid = IntTabbedPageFrame::Build(this);
    m_grid->addWidget(m_buttons, 0, 1, Qt::AlignLeft | Qt::AlignBottom);
    m_grid->addWidget(m_backLabel, 0, 1, Qt::AlignRight | Qt::AlignBottom);
    for (QWidget* view : {static_cast<QWidget*>(m_albums), static_cast<QWidget*>(m_albumView)})
        m_grid->addWidget(view, 2, 0, 1, 3);
    // The album results are left as the view shown before the first search.
    m_albumView->hide();
    MakeResultsLater(&m_models, kModelPageId);
    MakeResultsLater(&m_textures, kTexturePageId);

    UiDriverManager* manager = UiDriverManager::Instance();
    connect(manager, &UiDriverManager::Signal_do_search, this, &IntMainPageSeachResult::Slot_start_search);
    connect(m_buttons, &IntSearchResultButtons::Signal_item_clicked, this, &IntMainPageSeachResult::Slot_switch_page);
    connect(m_backLabel, &Clickable_QLabel::clicked, this, &IntMainPageSeachResult::Slot_mbtn_back_clicked);
    connect(manager, &UiDriverManager::Signal_Update_ItemsCountWhenReLoadItemsOnUI, this,
            &IntMainPageSeachResult::Slot_UpdateItemsCount);
}

// The maker writes through the address of m_models or m_textures, so it may run only while this
// page lives.
void IntMainPageSeachResult::MakeResultsLater(IntMainPageModelBrowse** member, int pageId) {
    UiDriverManager::Instance()->GetPageRegistry()->MakeLater(
        pageId, this, [this, member, pageId] { MakeResults(member, pageId); });
}

// Both the registry's maker and Results come here, in either order; the null test keeps a second
// call from making a second page.
void IntMainPageSeachResult::MakeResults(IntMainPageModelBrowse** member, int pageId) {
    if (*member)
        return;
    // Registers itself under its id; hidden until a search shows its tab.
    *member = new IntMainPageModelBrowse(pageId, this);
    (*member)->hide();
    // Added after hide(), because a layout shows a widget newly added to a visible page unless it
    // was hidden explicitly.
    m_grid->addWidget(*member, 2, 0, 1, 3);
}

// The look-up lets the page manager run the maker. MakeResults then fills the member if that did
// not happen and does nothing if it did, so the result is never null.
IntMainPageModelBrowse* IntMainPageSeachResult::Results(IntMainPageModelBrowse** member, int pageId) {
    if (!*member)
        UiDriverManager::Instance()->GetPage(pageId);
    // Its maker is gone only with the page manager's pages, this one among them.
    MakeResults(member, pageId);
    return *member;
}

IntMainPageModelBrowse* IntMainPageSeachResult::GetModelResults() {
    return Results(&m_models, kModelPageId);
}

IntMainPageModelBrowse* IntMainPageSeachResult::GetTextureResults() {
    return Results(&m_textures, kTexturePageId);
}

// Scope 0 starts all three searches and shows the albums. Scope 2 searches page 717 alone, so the
// albums and textures keep the results of the search before. The loading signals at the start and
// end form a pair: an early return between them would leave the loading state open.
void IntMainPageSeachResult::Slot_start_search(int scope, QString keyword) {
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->EmitApiStartLoading(this);
    m_buttons->SetCurrentType(scope, true);
    // Must be set before Slot_switch_page below, which builds the title from it.
    m_keyword = keyword;
    if (scope == 0 || scope == 1) {
        // The keyword goes to the driver first, since SetListRequestArgs then reloads the albums
        // with it.
        Kiv_UserCollections_DataDriver::Instance()->SetSearchAlbumsArg(QStringLiteral("keywords"), keyword);
        m_albums->SetListRequestArgs();
    }
    manager->Slot_reset_key_search_last_time();
    if (scope == 0 || scope == 2)
        SearchModelPage(kModelPageId, keyword, TabTitle(keyword, 2));
    manager->Slot_reset_key_search_last_time();
    if (scope == 0 || scope == 3)
        SearchModelPage(kTexturePageId, keyword, TabTitle(keyword, 3));
    manager->Slot_reset_key_search_last_time();
    Slot_switch_page(scope);
    manager->EmitApiCloseLoading(this);
}

// Works by page id through the manager, not through m_models or m_textures, which may still be
// null here. The keyword is set before the reload so that the reload uses it.
void IntMainPageSeachResult::SearchModelPage(int pageId, const QString& keyword, const QString& title) {
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_key_search_changed_2(pageId, keyword);
    manager->ReloadPageItems(pageId);
    manager->EmitUpdatePageTitle(pageId, title);
}

void IntMainPageSeachResult::Slot_switch_page(int type) {
    QWidget* shown = nullptr;
    switch (type) {
    case 0:
    case 1:
        shown = m_albums;
        break;
    case 2:
        // Makes the page if this is the first time its tab is needed.
        shown = GetModelResults();
        break;
    case 3:
        shown = GetTextureResults();
        break;
    default:
        // Leaves before the loop below, which would otherwise hide every view.
        return;
    }
    // Views not made yet are skipped. An opened album is never the view shown here, so coming back
    // to the albums tab leads to the list of results, not to that album.
    for (QWidget* view : {static_cast<QWidget*>(m_albums), static_cast<QWidget*>(m_albumView),
                          static_cast<QWidget*>(m_models), static_cast<QWidget*>(m_textures)})
        if (view)
            view->setVisible(view == shown);
    AnnounceShownTab(type);
}

void IntMainPageSeachResult::AnnounceShownTab(int type) {
    // Each search titles both model pages, the textures last; the strip shows whichever came last.
    if (m_keyword.isEmpty())
        return;
    // Types 0 and 1 are titled under this page's own id. For the keyword "sofa", type 2 gives page
    // 717 the title “sofa”的搜索结果 > 模型.
    const int pageId = type == 2 ? kModelPageId : type == 3 ? kTexturePageId : kPageId;
    UiDriverManager::Instance()->EmitUpdatePageTitle(pageId, TabTitle(m_keyword, type));
}

// Ids other than 717 and 718 become -1, which is none of the types 0 to 3 used on this page.
void IntMainPageSeachResult::Slot_UpdateItemsCount(int pageId, int count) {
    const int type = pageId == kTexturePageId ? 3 : pageId == kModelPageId ? 2 : -1;
    m_buttons->Slot_SetItemNumber(type, count);
}

void IntMainPageSeachResult::Slot_mbtn_back_clicked() {
    UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(kFeaturedPage);
}

// The album's head and its collected mark are set first, because SwitchSubPage reloads the view
// before showing it.
void IntMainPageSeachResult::Slot_LoadListPage(QString json, bool collected) {
    m_albumView->SetAlbumHead(json);
    m_albumView->SetCollected(collected);
    SwitchSubPage(kAlbumSubPage);
}

// Asks for no reload, unlike SwitchSubPage with 31601, so the user returns to the results already
// listed.
void IntMainPageSeachResult::Slot_page_objects_mbtn_return_back_clicked() {
    m_albums->show();
    m_albumView->hide();
}

// The test for a positive id keeps a creator id of 0 from matching a user id of 0. If user 42 is
// signed in, creator 42 leads to page 713 and creator 7 to the reloaded results.
void IntMainPageSeachResult::Slot_LoadIndexPage(int creatorId) {
    // One's own albums have their page in this edition; another creator's lead back to the results.
    if (creatorId > 0 && creatorId == Login2_DataDriver::Instance()->GetUserId()) {
        UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(kMyAlbumsPage);
        return;
    }
    SwitchSubPage(kAlbumsSubPage);
}

// Touches the two album views alone; the model and texture results stay as they are. An unknown id
// changes nothing.
void IntMainPageSeachResult::SwitchSubPage(int subPageId) {
    if (subPageId == kAlbumsSubPage) {
        m_albums->SetListRequestArgs();
        m_albums->show();
        m_albumView->hide();
    } else if (subPageId == kAlbumSubPage) {
        m_albumView->Reload();
        m_albums->hide();
        m_albumView->show();
    }
}
