/*
 * Holds the user's choices in a catalogue view and turns them into item queries, remote or local.
 * A total request runs through BeginTotal, FetchTotal and FinishTotal, tied by a running number so
 * that only the newest answer is kept; it also brings the items of page 1, which FillPage then
 * hands out. Attribute requests follow the same pattern. The current category and the child index
 * point into a shared category tree, and both are replaced before an old tree is let go. Separate
 * mutexes guard results, tree and index, and none is taken while another is held.
 */
#include "UI_DataFilter.h"
#include "Cache_DataDriver.h"
#include "Kiv_Item_DataDriver.h"
#include "MenuItemDataModel.h"
#include "SkItem_DataDriver.h"

#include <QMutexLocker>

UI_DataFilter::UI_DataFilter(int code) {
    args.SetCode(0);
    args.Reset();
    Init();
    this->code = code;
    args.SetCode(code);
    pageCount = 0;
    currentPage = 0;
    // Has to follow Init, which resets the args.
    if (code == 710 || code == 711)
        args.SetOrder(QStringLiteral("time"));
}

namespace {

// Every choice alike: the same request.
bool SameArgs(const UI_DataFilterArgs& a, const UI_DataFilterArgs& b) {
    // Compares field by field, so a choice added to the args must be added here too; otherwise
    // SameTotalUnderWay would take two different requests for the same one.
    return a.GetCode() == b.GetCode() && a.GetCategoryId() == b.GetCategoryId() &&
           a.GetThirdCategoryId() == b.GetThirdCategoryId() && a.GetSpaceId() == b.GetSpaceId() &&
           a.GetStyleId() == b.GetStyleId() && a.GetColorId() == b.GetColorId() && a.GetType() == b.GetType() &&
           a.GetIsLocal() == b.GetIsLocal() && a.GetHasLink() == b.GetHasLink() && a.GetIsFree() == b.GetIsFree() &&
           a.GetModelType() == b.GetModelType() && a.GetCategoryType() == b.GetCategoryType() &&
           a.GetKeyword() == b.GetKeyword() && a.GetChildList() == b.GetChildList() &&
           a.GetAttributes() == b.GetAttributes() && a.GetOrder() == b.GetOrder();
}

// The node of root's tree that stands for node: node itself when it lies in that tree, else the first node
// of the same id there; null when there is none.
MenuItemDataModel* NodeInTree(MenuItemDataModel* root, MenuItemDataModel* node) {
    if (!root || !node)
        return nullptr;
    // Walks up the parents, so node and its ancestors must still be alive, even when they belong
    // to an older tree.
    for (MenuItemDataModel* up = node; up; up = up->GetParent()) {
        if (up == root)
            return node;
    }
    const int id = node->GetId();
    // Searches level by level, children being queued behind the nodes already waiting; of several
    // nodes with the same id the one nearest the root wins.
    QList<MenuItemDataModel*> pending{root};
    while (!pending.isEmpty()) {
        MenuItemDataModel* next = pending.takeFirst();
        if (next->GetId() == id)
            return next;
        pending += next->GetChildren();
    }
    return nullptr;
}

} // namespace

UI_DataFilter::~UI_DataFilter() {
    delete spaceMenu;
    delete styleMenu;
    delete colorMenu;
    delete subCategoryMenu;
}

void UI_DataFilter::Init() {
    // Takes over the old tree and is destroyed last, when the current category and the index no
    // longer point into it and the locks are released.
    std::shared_ptr<MenuItemDataModel> previous;
    {
        QMutexLocker lock(&categoryMutex);
        previous.swap(rootCategory);
        currentCategory = nullptr;
    }
    {
        QMutexLocker lock(&categoryIndexMutex);
        categoryIndex.clear();
    }
    args.Reset();
    // The attribute values chosen would otherwise come back with the next choice of another attribute.
    attributeGroups.clear();
    attributeValues.clear();
    // The menus are the filter's own; nothing outside it holds them.
    delete spaceMenu;
    spaceMenu = nullptr;
    delete styleMenu;
    styleMenu = nullptr;
    delete colorMenu;
    colorMenu = nullptr;
    delete subCategoryMenu;
    subCategoryMenu = nullptr;
    // A total request still on its way belongs to the account that went.
    QMutexLocker lock(&resultsMutex);
    // Drawing a new number and marking it finished does two things: nothing counts as under way,
    // and an older answer no longer matches. With request 4 still running, both counters become 5,
    // so FinishTotal turns 4 away.
    finishedRequest = ++totalRequests;
    // Page 1 of the account that went, its own models among them, is no page of the next one.
    results.clear();
    lastTotal = 0;
    pageCount = 0;
    currentPage = 0;
    lastTotalFailed = false;
}

void UI_DataFilter::Refresh() {
    AdoptCategoryTree(FindCategoryNode());
}

void UI_DataFilter::AdoptCategoryTree(std::shared_ptr<MenuItemDataModel> root) {
    // Holds the new tree until the swap and the old one after it. A null root is allowed: the
    // current category becomes null and the index empty, while the category id in the args stays
    // as it was.
    std::shared_ptr<MenuItemDataModel> previous = std::move(root);
    {
        QMutexLocker lock(&categoryMutex);
        previous.swap(rootCategory);
        currentCategory = rootCategory.get();
    }
    // Reads the current category, so it must come after the swap; run earlier, it would index the
    // children of the old tree.
    RebuildCache();
    ApplyCategory();
    // Let go only once the index no longer points into it.
}

int UI_DataFilter::PagesFor(int total) {
    // Rounds up: with a page size of 20, 41 items give 2 + 1 = 3 pages, 40 give 2, and 0 give
    // none.
    return total / kPageSize + (total % kPageSize > 0 ? 1 : 0);
}

void UI_DataFilter::PrepareTotalArgs() {
    // Writes into the filter's own args. For code 0, unless the search is local, the recommended
    // category replaces whatever category was chosen before.
    args.SetModelType(Cache_DataDriver::Instance()->GetModelTypeChoice());
    if (args.GetIsLocal() != 1 && code == 0)
        args.SetCategoryId(Kiv_Item_DataDriver::Instance()->GetRecommendCategory());
}

QString UI_DataFilter::ExtraFields() {
    return Kiv_Item_DataDriver::Instance()->GetString(QStringLiteral("ClientApiGetModelMine"), QStringLiteral("Args"));
}

UI_DataFilter::TotalQuery UI_DataFilter::BeginTotal() {
    PrepareTotalArgs();
    // Fetched before the lock is taken, so that no other driver is called while resultsMutex is
    // held.
    const QString extra = ExtraFields();
    TotalQuery query;
    QMutexLocker lock(&resultsMutex);
    query.request = ++totalRequests;
    // The query carries its own copy of the args, so choices made while FetchTotal runs don't
    // alter the request. The second copy, with the extra fields, is what SameTotalUnderWay
    // compares against.
    query.args = args;
    newestTotalArgs = args;
    newestTotalExtra = extra;
    return query;
}

bool UI_DataFilter::SameTotalUnderWay() {
    // The args must be prepared just as BeginTotal does it, or equal choices would compare as
    // different. This means that even asking the question updates the filter's args.
    PrepareTotalArgs();
    const QString extra = ExtraFields();
    QMutexLocker lock(&resultsMutex);
    return finishedRequest != totalRequests && SameArgs(newestTotalArgs, args) && newestTotalExtra == extra;
}

UI_DataFilter::TotalOutcome UI_DataFilter::FetchTotal(const TotalQuery& query) {
    TotalOutcome outcome;
    // Overtaken while it waited for a thread (the user went on clicking while the service hung): its
    // outcome would be dropped, so it is not asked at all.
    if (query.request != totalRequests) {
        // The number only ever grows, so FinishTotal will turn this outcome away as well and the
        // failure never reaches lastTotalFailed.
        outcome.failed = true;
        return outcome;
    }
    if (query.args.GetIsLocal() == 1) {
        UI_DataFilterArgs local = query.args;
        SkItem_DataDriver::Instance()->SearchLocal(local, outcome.items);
        // A local search returns every match at once, so its size is the total. The remote branch
        // gets only page 1 and reads the total from the reply's status, where a missing or
        // non-numeric totalItem counts as 0.
        outcome.total = int(outcome.items.size());
    } else {
        StringMap status;
        outcome.failed = !RequestPage(query.args, outcome.items, status, 1);
        outcome.total = status.value(QStringLiteral("totalItem"), QStringLiteral("0")).toInt();
    }
    return outcome;
}

bool UI_DataFilter::FinishTotal(const TotalQuery& query, TotalOutcome outcome) {
    QMutexLocker lock(&resultsMutex);
    if (query.request != totalRequests)
        return false; // a newer choice was made while this one waited: it wins
    // A failed outcome is adopted too: it ends the request and replaces the earlier items and
    // total, and lastTotalFailed tells it from a search that found nothing.
    finishedRequest = query.request;
    results = std::move(outcome.items);
    lastTotal = outcome.total;
    lastTotalFailed = outcome.failed;
    pageCount = PagesFor(outcome.total);
    currentPage = 1;
    return true;
}

bool UI_DataFilter::TotalUnderWay() {
    QMutexLocker lock(&resultsMutex);
    return finishedRequest != totalRequests;
}

bool UI_DataFilter::LastTotalFailed() {
    QMutexLocker lock(&resultsMutex);
    return lastTotalFailed;
}

int UI_DataFilter::RequestTotal() {
    const TotalQuery query = BeginTotal();
    TotalOutcome outcome = FetchTotal(query);
    // Read before the outcome is moved away. When a newer request has overtaken this one, the
    // caller gets the last adopted total instead of this number.
    const int total = outcome.total;
    if (FinishTotal(query, std::move(outcome)))
        return total;
    QMutexLocker lock(&resultsMutex);
    return lastTotal;
}

bool UI_DataFilter::FillPage(ItemMap& out, int& firstIndex) {
    out.clear();
    UI_DataFilterArgs query = args;
    const int page = GetCurrentPage();
    if (query.GetIsLocal() == 1) {
        ItemMap all;
        SkItem_DataDriver::Instance()->SearchLocal(query, all);
        const int n = int(all.size());
        if (n <= kPageSize) {
            // Everything fits on one page, whatever the page number; firstIndex is left as the
            // caller set it.
            out = all;
        } else {
            // Keys keep their position in the whole list: with a page size of 20 and 45 items,
            // page 3 covers 40 up to but not including 45, and firstIndex is 40. This relies on
            // SearchLocal numbering its items from 0 without gaps.
            const int from = (page - 1) * kPageSize;
            const int to = qMin(n, page * kPageSize);
            for (int i = qMax(from, 0); i < to; ++i)
                out.insert(i, all.value(i));
            firstIndex = from;
        }
        QMutexLocker lock(&resultsMutex);
        // The whole list is kept, not just the page, so that ItemAt finds an item under the same
        // key that the page shows it with.
        results = all;
        return true;
    }
    if (page == 1) {
        QMutexLocker lock(&resultsMutex);
        out = results; // fetched by the total request
        return !lastTotalFailed;
    }
    StringMap status;
    return RequestPage(query, out, status, page);
}

int UI_DataFilter::GetPageCount() {
    QMutexLocker lock(&resultsMutex);
    return pageCount;
}

int UI_DataFilter::GetCurrentPage() {
    QMutexLocker lock(&resultsMutex);
    return currentPage;
}

void UI_DataFilter::SetCurrentPage(int page) {
    QMutexLocker lock(&resultsMutex);
    currentPage = page;
}

MenuItemDataModel* UI_DataFilter::GetRootCategory() {
    QMutexLocker lock(&categoryMutex);
    // A bare pointer that doesn't keep the tree alive: Init or AdoptCategoryTree may let the tree
    // go. Whoever needs it for longer should hold the result of GetCategoryTree.
    return rootCategory.get();
}

std::shared_ptr<MenuItemDataModel> UI_DataFilter::GetCategoryTree() {
    QMutexLocker lock(&categoryMutex);
    return rootCategory;
}

MenuItemDataModel* UI_DataFilter::GetCurrentCategory() {
    QMutexLocker lock(&categoryMutex);
    return currentCategory;
}

void UI_DataFilter::SetCategory(int index, MenuItemDataModel* node) {
    Q_UNUSED(index);
    if (!node)
        return;
    args.SetCategoryId(node->GetId());
    args.SetThirdCategoryId(0);
    // A menu may still show the rows of a tree this filter has let go; the current category is always a
    // node of the filter's own tree, which it keeps alive.
    QMutexLocker lock(&categoryMutex);
    // Becomes null when the filter's tree has no node of that id; the args keep the chosen id all
    // the same.
    currentCategory = NodeInTree(rootCategory.get(), node);
}

void UI_DataFilter::ApplyCategory() {
    if (MenuItemDataModel* root = GetRootCategory())
        args.SetCategoryId(root->GetId());
}

void UI_DataFilter::ResetArgs(int local) {
    args.Reset();
    // Comes after the reset, to put the root's id back into the fresh args. Without a tree the
    // category stays as the reset left it.
    ApplyCategory();
    {
        QMutexLocker lock(&categoryMutex);
        currentCategory = rootCategory.get();
    }
    args.SetIsLocal(local == 1 ? 1 : 0);
}

void UI_DataFilter::ApplyKeySearch() {
    args.ResetForKeySearch();
    ApplyCategory();
    QMutexLocker lock(&categoryMutex);
    currentCategory = rootCategory.get();
}

void UI_DataFilter::SetOrder(int index, const QString& key) {
    Q_UNUSED(index);
    args.SetOrder(key);
}

void UI_DataFilter::SetAttributeValue(int valueId, int attrId) {
    if (attrId == 0)
        return;
    // A value of 0 means no choice for that attribute; it stays in the map but is left out of the
    // text below.
    attributeValues.insert(attrId, valueId);
    QString text;
    for (auto it = attributeValues.constBegin(); it != attributeValues.constEnd(); ++it)
        if (it.value() != 0)
            text += QStringLiteral("%1:%2;").arg(it.key()).arg(it.value());
    // Drops the last separator. Values 3 to 12, 5 to 0 and 8 to 40 first give 3:12;8:40; and end
    // as 3:12;8:40. The shortest entry, such as 1:2; has four characters, so only an empty text
    // skips this.
    if (text.size() > 3)
        text.chop(1);
    args.SetAttributes(text);
}

void UI_DataFilter::ApplyArgs(const QMap<QString, QString>& map) {
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // Other keys are ignored, and text that isn't an unsigned number is stored as 0.
        if (it.key() == QLatin1String("categorytype"))
            args.SetCategoryType(int(it.value().toUInt()));
        else if (it.key() == QLatin1String("isLocal"))
            args.SetIsLocal(int(it.value().toUInt()));
    }
}

void UI_DataFilter::SetThirdCategory(MenuItemDataModel* node) {
    // A null node or one of another level clears the third category.
    args.SetThirdCategoryId(node && node->GetLevel() == 3 ? node->GetId() : 0);
}

void UI_DataFilter::LoadAttributeList(QMap<int, IdNameRecord>& out) {
    const AttributeQuery query = BeginAttributes();
    AdoptAttributes(query, FetchAttributes(query), out);
}

UI_DataFilter::AttributeQuery UI_DataFilter::BeginAttributes() {
    AttributeQuery query;
    // Makes the answers to earlier attribute requests outdated at once; AdoptAttributes then
    // leaves both the filter and out untouched for them.
    query.request = ++attributeRequests;
    query.categoryId = args.GetCategoryId();
    return query;
}

QMap<int, FilterMenuGroup> UI_DataFilter::FetchAttributes(const AttributeQuery& query) {
    QMap<int, FilterMenuGroup> groups;
    Kiv_Item_DataDriver::Instance()->ApiGetAllAttribute(groups, query.categoryId);
    return groups;
}

bool UI_DataFilter::AdoptAttributes(const AttributeQuery& query, const QMap<int, FilterMenuGroup>& groups,
                                    QMap<int, IdNameRecord>& out) {
    if (query.request != attributeRequests)
        return false; // the menus were asked for again meanwhile: that answer is the one to show
    // The attributes belong to the chosen category: those of an earlier one never linger.
    attributeGroups = groups;
    attributeValues.clear();
    int number = 0;
    for (auto it = attributeGroups.constBegin(); it != attributeGroups.constEnd(); ++it) {
        // Rows are numbered from 1 in order of attribute id. They are added to out without
        // clearing it, so the caller should pass an empty map.
        out.insert(++number, IdNameRecord(it.key(), it.value().GetName()));
        attributeValues.insert(it.key(), 0);
    }
    return true;
}

void UI_DataFilter::GetAttributeNode(FilterMenuGroup& out, int number, int attrId) {
    Q_UNUSED(number);
    // An unknown attribute id gives a default-constructed group.
    out = attributeGroups.value(attrId);
}

void UI_DataFilter::RebuildCache() {
    // Fetched through the getter, which releases categoryMutex before the index lock is taken. The
    // index maps row i to the i-th child, and is empty when there is no current category.
    MenuItemDataModel* current = GetCurrentCategory();
    QMap<int, MenuItemDataModel*> index;
    const QList<MenuItemDataModel*> children = current ? current->GetChildren() : QList<MenuItemDataModel*>();
    for (int i = 0; i < children.size(); ++i)
        index.insert(i, children.at(i));
    QMutexLocker lock(&categoryIndexMutex);
    categoryIndex = index;
}

void UI_DataFilter::CopyCategoryIndex(QMap<int, MenuItemDataModel*>& out) {
    QMutexLocker lock(&categoryIndexMutex);
    out = categoryIndex;
}

void UI_DataFilter::ReloadFilterMenus() {
    SkItem_DataDriver* catalogue = SkItem_DataDriver::Instance();
    delete spaceMenu;
    // The filter owns each menu it gets here and deletes it on the next reload, in Init or in the
    // destructor, so pointers to the old menus end with this call.
    spaceMenu = catalogue->BuildSpaceMenu();
    delete styleMenu;
    styleMenu = catalogue->BuildStyleMenu();
    delete colorMenu;
    colorMenu = catalogue->BuildColorMenu();
    delete subCategoryMenu;
    subCategoryMenu = catalogue->BuildSubCategoryMenu();
}

bool UI_DataFilter::ItemAt(int index, ShowItemDataModel& out) {
    if (index < 0)
        return false;
    QMutexLocker lock(&resultsMutex);
    auto it = results.constFind(index);
    if (it != results.constEnd())
        out = it.value();
    return true;
}

void UI_DataFilter::EnterChildCategory(int index, MenuItemDataModel* node, QString& title, bool& hasParent) {
    if (!node)
        return;
    args.SetCategoryId(node->GetId());
    MenuItemDataModel* child = nullptr;
    {
        QMutexLocker lock(&categoryIndexMutex);
        // The row refers to the index as last built, so this lookup must come before RebuildCache;
        // an unknown row gives null.
        child = categoryIndex.value(index, nullptr);
    }
    // A category without children only narrows the query: the current category stays, and the list
    // goes on showing it among its siblings.
    if (child && child->GetChildCount() > 0) {
        QMutexLocker lock(&categoryMutex);
        currentCategory = child;
    }
    RebuildCache();
    MenuItemDataModel* current = GetCurrentCategory();
    if (current && current->GetParent()) {
        title = QStringLiteral("分类");
        hasParent = true;
    }
}

void UI_DataFilter::GoToParentCategory(QString& title, bool& hasParent, bool& moved) {
    moved = false;
    MenuItemDataModel* current = GetCurrentCategory();
    // At the root, or without a tree, only moved is set; title and hasParent keep the caller's
    // values.
    if (!current || !current->GetParent())
        return;
    MenuItemDataModel* parent = current->GetParent();
    {
        QMutexLocker lock(&categoryMutex);
        currentCategory = parent;
    }
    args.SetCategoryId(parent->GetId());
    RebuildCache();
    moved = true;
    // Tells whether a further step up is possible. On reaching the root it turns false and title
    // is left for the caller to set.
    hasParent = parent->GetParent() != nullptr;
    if (hasParent)
        title = QStringLiteral("分类");
}
