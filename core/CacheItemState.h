#pragma once

#include <QMap>
#include <QString>

#include <json/value.h>

class ShowItemDataModel;

// The client's record of one model as the service describes it, plus this machine's downloaded marks.
// A plain value: copies share the texts and the goods map, and deep-copy the JSON value.
class CacheItemState {
public:
    CacheItemState() = default;

    // Back to an empty record; the dates and the goods map stay, as the readers of a reset record expect.
    void Reset();

    ShowItemDataModel ToShowItemDataModel() const;

    int GetKind() const { return kind; }
    void SetKind(int v) { kind = v; }
    int GetId() const { return id; }
    void SetId(int v) { id = v; }
    QString GetName() const { return name; }
    void SetName(const QString& v) { name = v; }
    QString GetContent() const { return content; }
    void SetContent(const QString& v) { content = v; }
    int GetCategoryId() const { return categoryId; }
    void SetCategoryId(int v) { categoryId = v; }
    QString GetThumb200() const { return thumb200; }
    void SetThumb200(const QString& v) { thumb200 = v; }
    QString GetThumb() const { return thumb; }
    void SetThumb(const QString& v) { thumb = v; }
    QString GetSkpModel() const { return skpModel; }
    void SetSkpModel(const QString& v) { skpModel = v; }
    QString GetCloudModel() const { return cloudModel; }
    void SetCloudModel(const QString& v) { cloudModel = v; }
    QString GetMaxModel() const { return maxModel; }
    void SetMaxModel(const QString& v) { maxModel = v; }
    QString GetUe4Model() const { return ue4Model; }
    void SetUe4Model(const QString& v) { ue4Model = v; }
    double GetPrice() const { return price; }
    void SetPrice(double v) { price = v; }
    int GetStatus() const { return status; }
    void SetStatus(int v) { status = v; }
    int GetType() const { return type; }
    void SetType(int v) { type = v; }
    int GetSortIndex() const { return sortIndex; }
    void SetSortIndex(int v) { sortIndex = v; }
    int GetIsDeleted() const { return isDeleted; }
    void SetIsDeleted(int v) { isDeleted = v; }
    int GetIsFree() const { return isFree; }
    void SetIsFree(int v) { isFree = v; }
    int GetIsPublic() const { return isPublic; }
    void SetIsPublic(int v) { isPublic = v; }
    int GetUserId() const { return userId; }
    void SetUserId(int v) { userId = v; }
    QString GetUserName() const { return userName; }
    void SetUserName(const QString& v) { userName = v; }
    int GetCreateUserId() const { return createUserId; }
    void SetCreateUserId(int v) { createUserId = v; }
    QString GetCreateUserName() const { return createUserName; }
    void SetCreateUserName(const QString& v) { createUserName = v; }
    QString GetCreateDate() const { return createDate; }
    void SetCreateDate(const QString& v) { createDate = v; }
    QString GetModifiedDate() const { return modifiedDate; }
    void SetModifiedDate(const QString& v) { modifiedDate = v; }
    int GetIsGoods() const { return isGoods; }
    void SetIsGoods(int v) { isGoods = v; }
    QMap<int, QString> GetGoods() const { return goods; }
    void SetGoods(const QMap<int, QString>& v) { goods = v; }
    void InsertGoods(int goodsId, const QString& url) { goods.insert(goodsId, url); }
    bool IsSkpLoaded() const { return skpLoaded; }
    void SetSkpLoaded(bool v) { skpLoaded = v; }
    bool IsMaxLoaded() const { return maxLoaded; }
    void SetMaxLoaded(bool v) { maxLoaded = v; }
    bool IsUe4Loaded() const { return ue4Loaded; }
    void SetUe4Loaded(bool v) { ue4Loaded = v; }
    const Json::Value& GetJson() const { return json; }
    void SetJson(const Json::Value& v) { json = v; }
    // A record read back from loaded_models, which gives back only some of the columns it was written with
    // (no type, owner or price): written back, its row keeps the others as they are.
    bool IsFromStoreRow() const { return fromStoreRow; }
    void SetFromStoreRow(bool v) { fromStoreRow = v; }

private:
    int kind = 0; // 1 once a parser or loader filled the record
    int id = 0;
    QString name;
    QString content;
    int categoryId = 0;
    QString thumb200; // small picture
    QString thumb;    // large picture
    QString skpModel;
    QString cloudModel;
    QString maxModel;
    QString ue4Model;
    double price = 0.0;
    int status = 0;
    int type = 0;
    int sortIndex = 0;
    int isDeleted = 0;
    int isFree = 0;
    int isPublic = 0;
    int userId = 0;
    QString userName;
    int createUserId = 0;
    QString createUserName;
    QString createDate;
    QString modifiedDate;
    int isGoods = 0;
    QMap<int, QString> goods; // goods id -> goods URL
    bool skpLoaded = false;
    bool maxLoaded = false;
    bool ue4Loaded = false;
    Json::Value json;
    bool fromStoreRow = false;
};
