#pragma once

#include <QMap>
#include <QString>

#include <list>

class FilterMenuValue;

// What the user has chosen on a model page: the argument record of every model-list request and of the
// local searches. The readers take its fields directly; it also expands its category into sub-categories.
class UI_DataFilterArgs {
public:
    UI_DataFilterArgs() = default;

    // Back to "everything": the code and the child-category list stay; the keyword stays for code 11
    // (search).
    void Reset();
    // As Reset, but the keyword and the local switch stay whatever the code.
    void ResetForKeySearch();

    // Rebuilds the child-category list from categories keyed by id whose menu id is the parent's id:
    // depth first, siblings in ascending id order. Each category is taken once, so a category that is its own
    // ancestor in bad data ends the walk instead of recursing for ever.
    void CollectChildCategories(const QMap<int, FilterMenuValue>& categories);
    // "5,7,9": the category followed by its children in list order.
    QString CategoryIdListText() const;
    void SetChildList(const std::list<int>& ids) { childCategoryIds = ids; }
    const std::list<int>& GetChildList() const { return childCategoryIds; }

    int GetCode() const { return code; }
    void SetCode(int v) { code = v; }
    int GetCategoryId() const { return categoryId; }
    void SetCategoryId(int v) { categoryId = v; }
    int GetThirdCategoryId() const { return thirdCategoryId; }
    void SetThirdCategoryId(int v) { thirdCategoryId = v; }
    int GetSpaceId() const { return spaceId; }
    void SetSpaceId(int v) { spaceId = v; }
    int GetStyleId() const { return styleId; }
    void SetStyleId(int v) { styleId = v; }
    int GetColorId() const { return colorId; }
    void SetColorId(int v) { colorId = v; }
    int GetType() const { return type; }
    void SetType(int v) { type = v; }
    int GetIsLocal() const { return isLocal; }
    void SetIsLocal(int v) { isLocal = v; }
    int GetHasLink() const { return hasLink; }
    void SetHasLink(int v) { hasLink = v; }
    int GetIsFree() const { return isFree; }
    void SetIsFree(int v) { isFree = v; }
    int GetModelType() const { return modelType; }
    void SetModelType(int v) { modelType = v; }
    int GetCategoryType() const { return categoryType; }
    void SetCategoryType(int v) { categoryType = v; }
    QString GetKeyword() const { return keyword; }
    void SetKeyword(const QString& v) { keyword = v; }
    QString GetAttributes() const { return attributes; }
    void SetAttributes(const QString& v) { attributes = v; }
    QString GetOrder() const { return order; }
    void SetOrder(const QString& v) { order = v; }

private:
    void ResetCommon();

    int code = 0; // filter code of the owning page filter
    int categoryId = 0;
    int thirdCategoryId = 0;
    int spaceId = 0;
    int styleId = 0;
    int colorId = 0;
    int type = 0;
    int isLocal = 0;    // 1: pages come from the local store
    int hasLink = 0;    // 1: only items with a goods link
    int isFree = -1;    // -1 all
    int modelType = -1; // -1 all
    int categoryType = 0;
    QString keyword;
    std::list<int> childCategoryIds;
    QString attributes; // "attrId:valueId;attrId:valueId"
    QString order;      // sort key
};
