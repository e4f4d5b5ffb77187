/*
 * Carries the data of one model between the parts of the program that show or download it. The
 * fields are independent: a setter changes its own field only, and the JSON tree is stored beside
 * them without being read into them or updated from them. Most accessors pass the value through
 * unchanged; the thumbnail getter, the downloaded flags and the price apply small rules of their
 * own. There is no locking, so an instance shared between threads needs protection from outside.
 */
#pragma once

#include <QString>

#include <json/value.h>

// One model as lists, rows, download items and the detail popup show it. A plain value: every copy owns
// all its fields, the JSON tree included.
class ShowItemDataModel {
public:
    ShowItemDataModel();
    ShowItemDataModel(const ShowItemDataModel&) = default;
    ShowItemDataModel& operator=(const ShowItemDataModel&) = default;
    ~ShowItemDataModel() = default;

    // Every number 0, every text empty, the price 0 and the JSON null.
    void Reset();

    int GetType() const { return m_type; }
    void SetType(int v) { m_type = v; }
    int GetId() const { return m_id; }
    void SetId(int v) { m_id = v; }
    // The small thumbnail, or the big one when there is no small one.
    QString GetThumbUrl() const { return m_thumbUrl.isEmpty() ? m_bigThumbUrl : m_thumbUrl; }
    // Storing an empty text here makes GetThumbUrl fall back to the big address. Its result
    // therefore does not tell whether a small one was set.
    void SetThumbUrl(const QString& v) { m_thumbUrl = v; }
    QString GetBigThumbUrl() const { return m_bigThumbUrl; }
    void SetBigThumbUrl(const QString& v) { m_bigThumbUrl = v; }
    QString GetName() const { return m_name; }
    void SetName(const QString& v) { m_name = v; }
    int GetCategory() const { return m_category; }
    void SetCategory(int v) { m_category = v; }
    QString GetExtraText1() const { return m_extraText1; }
    void SetExtraText1(const QString& v) { m_extraText1 = v; }
    QString GetExtraText2() const { return m_extraText2; }
    void SetExtraText2(const QString& v) { m_extraText2 = v; }
    int GetExtraValue1() const { return m_extraValue1; }
    void SetExtraValue1(int v) { m_extraValue1 = v; }
    int GetExtraValue2() const { return m_extraValue2; }
    void SetExtraValue2(int v) { m_extraValue2 = v; }
    QString GetSkpFile() const { return m_skpFile; }
    void SetSkpFile(const QString& v) { m_skpFile = v; }
    int GetSkpDownloaded() const { return m_skpLoaded; }
    // Any non-zero number is stored as 1, so setting 5 reads back as 1, and the three downloaded
    // flags can be compared with 1 directly.
    void SetSkpDownloaded(int v) { m_skpLoaded = v ? 1 : 0; }
    QString GetMaxFile() const { return m_maxFile; }
    void SetMaxFile(const QString& v) { m_maxFile = v; }
    int GetMaxDownloaded() const { return m_maxLoaded; }
    void SetMaxDownloaded(int v) { m_maxLoaded = v ? 1 : 0; }
    QString GetUe4File() const { return m_ue4File; }
    void SetUe4File(const QString& v) { m_ue4File = v; }
    int GetUe4Downloaded() const { return m_ue4Loaded; }
    void SetUe4Downloaded(int v) { m_ue4Loaded = v ? 1 : 0; }
    int GetIsGoods() const { return m_isGoods; }
    // Kept as given, unlike the downloaded flags: a 2 stays a 2.
    void SetIsGoods(int v) { m_isGoods = v; }
    int GetIsFree() const { return m_isFree; }
    void SetIsFree(int v) { m_isFree = v; }
    // Points are whole numbers; the getter truncates toward zero.
    int GetPrice() const { return int(m_price); }
    // A double holds every 32-bit int exactly, so a price set here comes back unchanged from
    // GetPrice.
    void SetPrice(int v) { m_price = double(v); }
    int GetServerType() const { return m_serverType; }
    void SetServerType(int v) { m_serverType = v; }
    int GetAlbumPicId() const { return m_albumPicId; }
    void SetAlbumPicId(int v) { m_albumPicId = v; }
    // Local-catalogue fields that the store's searches fill.
    QString GetSpaceIds() const { return m_spaceIds; }
    void SetSpaceIds(const QString& v) { m_spaceIds = v; }
    QString GetStyleIds() const { return m_styleIds; }
    void SetStyleIds(const QString& v) { m_styleIds = v; }
    int GetColorId() const { return m_colorId; }
    void SetColorId(int v) { m_colorId = v; }
    int GetCatalogueType() const { return m_catalogueType; }
    void SetCatalogueType(int v) { m_catalogueType = v; }
    QString GetMd5Text() const { return m_md5Text; }
    void SetMd5Text(const QString& v) { m_md5Text = v; }
    // Refers to the tree inside this object: SetJson and Reset change what the caller sees through
    // it, and it dangles once the object is gone. Take a copy to keep it longer.
    const Json::Value& GetJson() const { return m_json; }
    // Copies the whole tree, so the cost grows with its size and later changes to v do not reach
    // this object.
    void SetJson(const Json::Value& v) { m_json = v; }

private:
    // These initial values repeat what Reset assigns. A new field needs its line in Reset too, or
    // a reused object keeps the former model's value.
    int m_type = 0;
    int m_id = 0;
    QString m_thumbUrl;
    QString m_bigThumbUrl;
    QString m_name;
    int m_category = 0;
    QString m_extraText1;
    QString m_extraText2;
    int m_extraValue1 = 0;
    int m_extraValue2 = 0;
    QString m_skpFile;
    int m_skpLoaded = 0;
    QString m_maxFile;
    int m_maxLoaded = 0;
    QString m_ue4File;
    int m_ue4Loaded = 0;
    int m_isGoods = 0;
    int m_isFree = 0;
    double m_price = 0.0;
    int m_serverType = 0;
    int m_albumPicId = 0;
    Json::Value m_json;
    QString m_spaceIds;
    QString m_styleIds;
    int m_colorId = 0;
    int m_catalogueType = 0;
    QString m_md5Text;
};
