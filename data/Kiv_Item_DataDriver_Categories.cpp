// Category lists, trees and attributes of both services, and the reads of the kept category tree.
#include "AccountSession.h"
#include "BoundedJson.h"
#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "Kiv_Item_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "Login2_DataDriver.h"
#include "MenuItemDataModel.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "TextHelpers.h"
#include "TreeWalk.h"

#include <QDebug>
#include <QHash>
#include <QMutexLocker>

#include <json/value.h>

#include <cstddef>
#include <memory>
#include <utility>

namespace {

// Level 0 root, parent's level + 1 below.
MenuItemDataModel* NewNode(int kind, int id, const QString& name, int level, MenuItemDataModel* parent) {
    auto* node = new MenuItemDataModel;
    node->SetKind(kind);
    node->SetId(id);
    node->SetName(name);
    node->SetLevel(level);
    node->SetParent(parent);
    return node;
}

// The elements of a JSON array as the tree walk lists entries: none for anything but an array.
struct JsonElements {
    const Json::Value* array = nullptr;
    Json::ArrayIndex size() const { return array && array->isArray() ? array->size() : 0; }
    const Json::Value& operator[](std::size_t i) const { return (*array)[Json::ArrayIndex(i)]; }
};

// The array under `key` of an element, when it has one.
JsonElements SubArray(const Json::Value& element, const char* key) {
    return ReplyText::Has(element, key) ? JsonElements{&element[key]} : JsonElements{};
}

// The nodes of a category list and, depth first, those of each one's "subCategoryList": a flat map whose
// menu ids are the parents.
void AddCategoryNodes(const Json::Value& nodes, Kiv_Item_DataDriver::CategoryMap& out) {
    TreeWalk::DepthFirst(
        JsonElements{&nodes}, nullptr,
        [&out](const Json::Value& node, std::nullptr_t, JsonElements& children, std::nullptr_t&) {
            const int id = ReplyText::IntOf(node, "id");
            out.insert(
                id, FilterMenuValue(id, ReplyText::TextOf(node, "name"), ReplyText::IntOf(node, "parentId")));
            children = SubArray(node, "subCategoryList");
            return TreeWalk::Next::Into;
        });
}

// The children of `parent` from a tree reply's array, with their sub-arrays under `subKey`, depth first. Ids
// of the nodes below the top level go into `subIds` when it is given.
void AddTreeChildren(MenuItemDataModel* parent, const Json::Value& nodes, const char* subKey, bool withCount,
                     QSet<int>* subIds) {
    TreeWalk::DepthFirst(JsonElements{&nodes}, parent,
                         [=](const Json::Value& element, MenuItemDataModel* above, JsonElements& children,
                             MenuItemDataModel*& context) {
                             const int id = ReplyText::IntOf(element, "id");
                             MenuItemDataModel* node = NewNode(0, id, ReplyText::TextOf(element, "name"),
                                                               above->GetLevel() + 1, above);
                             if (withCount)
                                 node->SetCountText(QString::number(ReplyText::IntOf(element, "modelNum")));
                             if (subIds && node->GetLevel() > 1)
                                 subIds->insert(id);
                             above->AddChild(node);
                             children = SubArray(element, subKey);
                             context = node;
                             return TreeWalk::Next::Into;
                         });
}

} // namespace

bool Kiv_Item_DataDriver::ParseCategoryReply(const QString& reply, Json::Value& root, const char* operation) {
    const QString call = QLatin1String(operation);
    const qsizetype byteBound = ReplyByteBound(ReplyKind::Tree);
    const BoundedJsonRead read =
        ParseJsonTextBounded(CutReplyTexts(call, reply), ReplyValueBound(ReplyKind::Tree), byteBound, root);
    if (read.ok && read.bytes > byteBound)
        LogWriter::Instance()->Write(
            QStringLiteral("%1: a reply of %2 values and %3 bytes, past the %4 bytes it "
                           "can hold, is read as its first %5 values and %6 bytes, its "
                           "deepest levels left out")
                .arg(call)
                .arg(read.values)
                .arg(read.bytes)
                .arg(byteBound)
                .arg(read.kept)
                .arg(read.keptBytes),
            2);
    else if (read.ok && read.kept < read.values)
        LogWriter::Instance()->Write(QStringLiteral("%1: a reply of %2 values is read as its first %3, its "
                                                    "deepest levels left out")
                                         .arg(call)
                                         .arg(read.values)
                                         .arg(read.kept),
                                     2);
    return read.ok;
}

bool Kiv_Item_DataDriver::ParseFlatCategoryList(const QString& reply, Json::Value& root) {
    const QString call = QStringLiteral("ClientApiGetAllCategory");
    const qsizetype byteBound = ReplyByteBound(ReplyKind::Tree);
    const BoundedTreeListRead read =
        ParseTreeListBounded(CutReplyTexts(call, reply), ReplyValueBound(ReplyKind::Tree), byteBound,
                             QStringLiteral("id"), QStringLiteral("parent"), root);
    if (!read.ok || read.keptEntries == read.entries)
        return read.ok;
    const QString bytes =
        read.bytes > byteBound
            ? QStringLiteral(", %1 bytes past the %2 it can hold").arg(read.bytes).arg(byteBound)
            : QString();
    QString line = QStringLiteral("%1: a list of %2 categories (%3 values%4) is read as %5 "
                                  "of them, by level: its first %6 of %7 levels whole")
                       .arg(call)
                       .arg(read.entries)
                       .arg(read.values)
                       .arg(bytes)
                       .arg(read.keptEntries)
                       .arg(read.wholeLevels)
                       .arg(read.levels);
    if (read.wholeLevels < read.levels)
        line += QStringLiteral(", %1 of the %2 categories of level %3, none deeper")
                    .arg(read.partKept)
                    .arg(read.partEntries)
                    .arg(read.wholeLevels + 1);
    if (read.unrooted > 0)
        line +=
            QStringLiteral("; %1 categories whose parents go round in a loop left out").arg(read.unrooted);
    LogWriter::Instance()->Write(line, 2);
    return true;
}

bool Kiv_Item_DataDriver::ReadCategoryList(const QString& reply, CategoryMap& categories,
                                           const char* operation) {
    Json::Value root;
    if (!ParseCategoryReply(reply, root, operation) || !root.isObject()) {
        LogFailure(operation, 0);
        return false;
    }
    if (!ReplyText::BoolOf(root, "success")) {
        LogFailure(operation, 1);
        return false;
    }
    AddCategoryNodes(ArrayMember(root, "data"), categories);
    return true;
}

void Kiv_Item_DataDriver::AppendSecondLevel(const CategoryMap& categories) {
    // Top-level ids in ascending order, each followed by its children in ascending order; the children of
    // every parent are gathered in one pass, not by a scan of the whole list per top-level id.
    QHash<int, QList<int>> children;
    for (auto it = categories.cbegin(); it != categories.cend(); ++it)
        children[it.value().GetMenuId()] << it.key();
    QList<int> ids;
    for (auto top = categories.cbegin(); top != categories.cend(); ++top)
        if (top.value().GetMenuId() == 0)
            ids << children.value(top.key());
    QMutexLocker lock(&m_treeMutex);
    m_secondLevelCategories << ids;
}

bool Kiv_Item_DataDriver::ApiGetAllCategory(CategoryMap& categories, int id) {
    const QString reply =
        GetApi(QString::fromStdString(OLD_API_GET_ALL_CATEGORY), QStringLiteral("id=%1").arg(id));
    if (!ReadCategoryList(reply, categories, "ApiGetAllCategory"))
        return false;
    AppendSecondLevel(categories);
    LocalStoreDataDriver::Instance()->SaveModelCategoryMap(categories);
    return true;
}

bool Kiv_Item_DataDriver::ApiGetMyModelClassify(CategoryMap& categories) {
    // The account of the work's session, in one read: none once it has signed out.
    const AccountSession::Id account = AccountSession::LiveOfThisWork();
    const QString body = QStringLiteral("userId=%1&from=2&token=").arg(account.userId) +
                         PercentEncode(account.apiToken);
    return ReadCategoryList(PostApi(OLD_API_GET_MODEL_CLASSIFY, body), categories, "ApiGetMyModelClassify");
}

bool Kiv_Item_DataDriver::ApiGetAllAttribute(AttributeMap& attributes, int categoryId) {
    attributes.clear();
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    if (cache->GetAttributeList(categoryId, attributes))
        return true;

    Json::Value root;
    const QString reply =
        GetApi(QString::fromStdString(OLD_API_GET_ALL_ATTRIBUTE), QStringLiteral("id=%1").arg(categoryId));
    if (!ParseObject(ReplyKind::List, "ApiGetAllAttribute", reply, root) ||
        !ReplyText::BoolOf(root, "success"))
        return false;
    for (const Json::Value& element : ArrayMember(root, "data")) {
        FilterMenuGroup group;
        group.SetId(ReplyText::IntOf(element, "id"));
        group.SetName(ReplyText::TextOf(element, "name"));
        QMap<int, FilterMenuValue> values;
        for (const Json::Value& v : ArrayMember(element, "list")) {
            const int id = ReplyText::IntOf(v, "id");
            values.insert(
                id, FilterMenuValue(id, ReplyText::TextOf(v, "name"), ReplyText::IntOf(v, "attributeId")));
        }
        group.SetValues(values);
        attributes.insert(group.GetId(), group);
    }
    // An empty answer is not kept, so the next call asks again.
    if (!attributes.isEmpty())
        cache->PutAttributeList(categoryId, attributes);
    return true;
}

bool Kiv_Item_DataDriver::Api_PV_GetAllCategory(int categoryId) {
    const QString body = categoryId > 0 ? QStringLiteral("categoryId=%1").arg(categoryId) : QString();
    const bool teamWork = Login2_DataDriver::Instance()->GetLoginSource() == 4;
    Json::Value reply;
    if (!ParseCategoryReply(PostApi(OLD_API_GET_PV_MODEL_CATEGORY_TREE, body), reply,
                            "Api_PV_GetAllCategory") ||
        !reply.isObject()) {
        if (teamWork) {
            std::shared_ptr<MenuItemDataModel> current;
            {
                QMutexLocker lock(&m_treeMutex);
                current = m_categoryRoot;
            }
            ClientApiGetCategoryTree(current.get());
        }
        return false;
    }

    // Read also when the service reports failure; a missing array gives an empty tree.
    const bool result = ReplyText::BoolOf(reply, "success");
    // Read in place: a copy of a wide tree's reply is tens of megabytes more at the peak of a sign-in.
    static const Json::Value none;
    const Json::Value& data = ReplyText::Has(reply, "data") ? std::as_const(reply)["data"] : none;
    const Json::Value& categories = ArrayMember(data, "category");
    SetJson(QStringLiteral("Kiv_Item_DataDriver"), QStringLiteral("Api_PV_GetAllCategory"), categories);

    // The new tree is complete, team branch included, before readers can reach it.
    std::shared_ptr<MenuItemDataModel> root(NewNode(-1, -1, QStringLiteral(""), 0, nullptr));
    QSet<int> subIds;
    AddTreeChildren(root.get(), categories, "sub", true, &subIds);
    if (teamWork)
        ClientApiGetCategoryTree(root.get());
    QMutexLocker lock(&m_treeMutex);
    // The earlier tree lives on in the filters and rows that still hold it, and goes with the last of them.
    root.swap(m_categoryRoot);
    m_subCategoryIds.unite(subIds);
    lock.unlock(); // a tree nobody else holds is deleted here, outside the lock
    root.reset();
    return result;
}

bool Kiv_Item_DataDriver::ClientApiGetAllCategory(CategoryMap& categories) {
    int http = 0;
    const QString reply =
        GetDesignWithToken(QString::fromStdString(API_MODEL_CATEGORY_LIST), QString(), &http);
    Json::Value root;
    if (!IsHttpOk(http) || !ParseFlatCategoryList(reply, root) || !root.isArray()) {
        LogFailure("ClientApiGetAllCategory", 0);
        return false;
    }
    for (const Json::Value& element : root) {
        const int id = ReplyText::IntOf(element, "id");
        categories.insert(
            id, FilterMenuValue(id, ReplyText::TextOf(element, "name"), ReplyText::IntOf(element, "parent")));
    }
    LocalStoreDataDriver::Instance()->SaveModelCategoryMap(categories);
    return true;
}

bool Kiv_Item_DataDriver::ClientApiGetCategoryTree(MenuItemDataModel* parent) {
    // The service's answer is judged by its text alone.
    int http = 0;
    const QString reply = GetDesignWithToken(QString::fromStdString(API_CTG_LIST_TREE), QString(), &http);
    Json::Value nodes;
    if (!ParseCategoryReply(reply, nodes, "ClientApiGetCategoryTree"))
        return false;
    std::unique_ptr<MenuItemDataModel> branch(
        NewNode(parent ? 0 : -1, -1, QStringLiteral("协同模型"), parent ? 1 : 0, nullptr));
    AddTreeChildren(branch.get(), nodes, "subs", false, nullptr);
    if (parent) {
        branch->SetParent(parent);
        QMutexLocker lock(&m_treeMutex);
        parent->AddChild(branch.release());
    }
    // Without a parent nobody keeps the branch; it goes with the call.
    return true;
}

std::shared_ptr<MenuItemDataModel> Kiv_Item_DataDriver::FindCategoryNode(const QString& name) {
    qDebug() << "---find" << name;
    QMutexLocker lock(&m_treeMutex);
    if (!m_categoryRoot)
        return nullptr;
    const QList<MenuItemDataModel*> top = m_categoryRoot->GetChildren();
    for (MenuItemDataModel* node : top) {
        if (node->GetName() == name) {
            qDebug() << "---find" << name;
            return std::shared_ptr<MenuItemDataModel>(m_categoryRoot, node);
        }
    }
    return nullptr;
}

bool Kiv_Item_DataDriver::ContainsItem(int categoryId) {
    QMutexLocker lock(&m_treeMutex);
    return m_subCategoryIds.contains(categoryId);
}

int Kiv_Item_DataDriver::GetRecommendCategory() {
    QMutexLocker lock(&m_treeMutex);
    const int n = int(m_secondLevelCategories.size());
    // One entry leaves no range to draw from.
    if (n < 2)
        return 0;
    const int m = qMin(n - 1, 268);
    return m_secondLevelCategories.at(RandomInRange(m, 0));
}

QList<int> Kiv_Item_DataDriver::GetSecondLevelCategories() {
    QMutexLocker lock(&m_treeMutex);
    return m_secondLevelCategories;
}
