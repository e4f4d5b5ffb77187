// loaded_models: one row per model with at least one downloaded file, and the local search over it.
#include "CacheItemState.h"
#include "JsonParse.h"
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "ShowItemDataModel.h"
#include "SignedInUser.h"
#include "UI_DataFilterArgs.h"

#include <QDateTime>
#include <QSqlQuery>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <memory>

namespace {
// Texts are bound as empty, never NULL: the columns were always written with '' and several are NOT NULL.
QVariant Txt(const QString& s) {
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

const QString kOne = QStringLiteral("1");

void LogError(const char* operation) {
    LogWriter::Instance()->Write(
        QStringLiteral("@LocalStoreDataDriver::%1:error").arg(QLatin1String(operation)), 0);
}
} // namespace

bool LocalStoreDataDriver::DeleteLoadedModel(int id) {
    const bool ok = ExecBound(QStringLiteral("delete from loaded_models where id=?"), {id});
    if (!ok)
        LogError("DeleteLoadedModel");
    return ok;
}

bool LocalStoreDataDriver::SaveLoadedModel(const CacheItemState& item) {
    if (!item.IsSkpLoaded() && !item.IsMaxLoaded() && !item.IsUe4Loaded())
        return DeleteLoadedModel(item.GetId()); // no file left: no row

    StringMap expand;
    expand.insert(QStringLiteral("thumb_big"), item.GetThumb());
    if (item.IsSkpLoaded())
        expand.insert(QStringLiteral("skp"), kOne);
    if (item.IsMaxLoaded())
        expand.insert(QStringLiteral("max"), kOne);
    if (item.IsUe4Loaded())
        expand.insert(QStringLiteral("ue4"), kOne);
    QString expandJson;
    StringMapToJson(expand, expandJson);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));

    if (item.IsFromStoreRow()) {
        // The record holds only what was read back from the row: its type, owner, price and the rest are
        // not in it, and writing them as zeros would take the model out of the downloaded models' list.
        int changed = 0;
        const bool ok =
            ExecBound(QStringLiteral("update loaded_models set name=?,ctg_id=?,thumb=?,skp_model=?,max_model=?,"
                                     "modifiedDate=?,expand_json=? where id=?"),
                      {Txt(item.GetName()), item.GetCategoryId(), Txt(item.GetThumb200()), Txt(item.GetSkpModel()),
                       Txt(item.GetMaxModel()), now, Txt(expandJson), item.GetId()},
                      &changed);
        if (!ok)
            LogError("SaveLoadedModel");
        if (!ok || changed > 0)
            return ok;
        // The row has gone meanwhile (the model was deleted while a retry of it was on its way). The record
        // alone would make a row of type, owner and price 0, which no list of downloaded models shows and
        // which reads as another model: no row is better than a false one.
        LogWriter::Instance()->Write(
            QStringLiteral("@LocalStoreDataDriver::SaveLoadedModel: the row of model %1 has gone; not written")
                .arg(item.GetId()),
            2);
        return false;
    }

    const QVariantList row = {
        item.GetId(),
        Txt(item.GetName()),
        item.GetCategoryId(),
        Txt(item.GetThumb200()),
        Txt(item.GetSkpModel()),
        Txt(item.GetCloudModel()),
        Txt(item.GetMaxModel()),
        QString::number(item.GetPrice(), 'g', 6).toDouble(), // six significant digits, as always stored
        item.GetStatus(),
        item.GetType(),
        item.GetSortIndex(),
        item.GetIsDeleted(),
        item.GetIsFree(),
        item.GetIsPublic(),
        item.GetUserId(),
        Txt(item.GetUserName()),
        item.GetCreateUserId(),
        Txt(item.GetCreateUserName()),
        Txt(item.GetCreateDate()),
        now,
        Txt(item.GetContent()),
        item.GetIsGoods(),
        Txt(expandJson),
    };
    // Replaced in one transaction: a failed insert keeps the old row.
    const bool ok = ReplaceRows(QStringLiteral("delete from loaded_models where id=?"), {item.GetId()},
                                QStringLiteral("insert into loaded_models "
                                               "(id,name,ctg_id,thumb,skp_model,cloud_model,max_model,price,"
                                               "status,type,sortIndex,is_del,isFree,isPublic,userId,userName,"
                                               "createUserId,createUserName,createDate,modifiedDate,content,"
                                               "has_goods,expand_json) "
                                               "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                                {row});
    if (!ok)
        LogWriter::Instance()->Write(QStringLiteral("error"), 0);
    return ok;
}

bool LocalStoreDataDriver::GetLoadedModels(QMap<int, CacheItemState>& out) {
    QSqlQuery query = Store()->NewQuery();
    const bool ok = Store()->ExecBoundOnQuery(
        query, QStringLiteral("select id,name,expand_json,ctg_id,thumb,max_model,skp_model,is_del,has_goods "
                              "from loaded_models"));
    if (!ok)
        return false;
    while (query.next()) {
        CacheItemState item;
        item.SetKind(1);
        item.SetFromStoreRow(true);
        item.SetId(query.value(0).toInt());
        item.SetName(query.value(1).toString());
        item.SetCategoryId(query.value(3).toInt());
        item.SetThumb200(query.value(4).toString());
        item.SetMaxModel(query.value(5).toString());
        item.SetSkpModel(query.value(6).toString());

        StringMap expand;
        JsonToStringMap(expand, query.value(2).toString());
        item.SetThumb(expand.value(QStringLiteral("thumb_big")));
        const QString skp = expand.value(QStringLiteral("skp"));
        const QString max = expand.value(QStringLiteral("max"));
        const bool hasUe4 = expand.contains(QStringLiteral("ue4"));
        const QString ue4 = expand.value(QStringLiteral("ue4"));
        if (skp == kOne)
            item.SetSkpLoaded(true);
        if (ue4 == kOne)
            item.SetUe4Loaded(true);
        if (max == kOne)
            item.SetMaxLoaded(true);
        else if (!hasUe4 || ue4 == QStringLiteral("0"))
            item.SetSkpLoaded(true); // rows from before the per-file marks were SketchUp downloads
        out.insert(item.GetId(), item);
    }
    return true;
}

bool LocalStoreDataDriver::SearchLoadedModels(const UI_DataFilterArgs& args,
                                              QMap<int, ShowItemDataModel>& out) {
    if (args.GetCode() == 2)
        return false; // textures are searched in the catalogue

    // Conditions in ascending column order: ctg_id, name, skp_model.
    QStringList conditions;
    QVariantList values;
    if (args.GetCategoryId() > 0) {
        const QString ids = IntListFromText(args.CategoryIdListText());
        conditions << QStringLiteral("ctg_id in (%1) ").arg(ids);
    }
    if (!args.GetKeyword().isEmpty()) {
        conditions << QStringLiteral("name like ?") + LikeEscapeClause();
        values << LikeContains(args.GetKeyword());
    }
    if (args.GetCategoryType() == 1) {
        conditions << QStringLiteral("skp_model like ?") + LikeEscapeClause();
        values << QStringLiteral("%") + EscapeLike(QStringLiteral(".skp"));
    } else if (args.GetCategoryType() == 4) {
        conditions << QStringLiteral("(skp_model like ?%1 or skp_model like ?%1)").arg(LikeEscapeClause());
        values << QStringLiteral("%") + EscapeLike(QStringLiteral(".skm"));
        values << QStringLiteral("%") + EscapeLike(QStringLiteral(".jpg"));
    }

    QString sql = QStringLiteral("select DISTINCT id,name,ctg_id,thumb,max_model,skp_model,is_del,has_goods,"
                                 "expand_json from loaded_models where ");
    if (!conditions.isEmpty())
        sql += conditions.join(QStringLiteral(" and ")) + QStringLiteral(" and ");
    if (args.GetCode() == 13) {
        sql += QStringLiteral(" userName = ? and ");
        values << SignedInUser::Account();
    } else {
        sql += QStringLiteral(" (userId >= 1 or userId = ?) and ");
        values << SignedInUser::UserId();
    }
    sql += QStringLiteral("is_del = 0 order by modifiedDate desc limit 30000");

    QSqlQuery query = Store()->NewQuery();
    if (!Store()->ExecBoundOnQuery(query, sql, values))
        return false;
    int position = 0;
    while (query.next()) {
        ShowItemDataModel shown;
        shown.SetType(args.GetCode());
        shown.SetId(query.value(0).toInt());
        shown.SetName(query.value(1).toString());
        shown.SetCategory(query.value(2).toInt());
        shown.SetThumbUrl(query.value(3).toString());
        shown.SetSkpFile(query.value(5).toString());
        shown.SetIsGoods(query.value(7).toInt());
        StringMap expand;
        JsonToStringMap(expand, query.value(8).toString());
        shown.SetBigThumbUrl(expand.value(QStringLiteral("thumb_big")));
        shown.SetSkpDownloaded(1);
        out.insert(position++, shown);
    }
    return true;
}

bool LocalStoreDataDriver::GetRecentLoadedThumbs(QMap<int, ShowItemDataModel>& out) {
    QSqlQuery query = Store()->NewQuery();
    if (!Store()->ExecBoundOnQuery(
            query,
            QStringLiteral("select id,thumb from models where is_thumb_loaded=1 order by id desc limit 100")))
        return false;
    int position = 0;
    while (query.next()) {
        ShowItemDataModel shown;
        shown.SetType(0);
        shown.SetId(query.value(0).toInt());
        shown.SetThumbUrl(query.value(1).toString());
        out.insert(position++, shown);
    }
    return true;
}

void LocalStoreDataDriver::StringMapToJson(const StringMap& values, QString& out) {
    Json::Value object; // an empty map writes the null value
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object[it.key().toStdString()] = it.value().toStdString();
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    // The styled text is the stored form of this column; the newer stream writer lays it out differently.
    Json::StyledWriter writer;
    const std::string text = writer.write(object);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    out = QString::fromStdString(text);
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
}

void LocalStoreDataDriver::JsonToStringMap(StringMap& out, const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    Json::Value root;
    if (!ParseJsonText(plain, root) || !root.isObject())
        return;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const Json::Value& v = *it;
        if (v.isConvertibleTo(Json::stringValue))
            out.insert(QString::fromStdString(it.name()), QString::fromStdString(v.asString()));
    }
}
