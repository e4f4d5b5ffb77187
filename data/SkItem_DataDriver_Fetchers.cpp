// The fetchers of the catalogue's reference lists and the loops that mirror the service's model and texture
// catalogue into the local tables, page by page. Nothing in the client calls them.
#include "EndpointConstants.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "Login_DataDriver.h"
#include "ReplyBounds.h"
#include "SkItem_DataDriver.h"
#include "StringConvert.h"

#include <QDateTime>
#include <QStringList>

#include <json/value.h>

#include <cstdio>

namespace {
// The service pages its catalogue by id, at most this many rows a page.
constexpr int kPageRows = 2000;

enum DictionaryKind { Spaces = 1, Colors = 2, Styles = 3, TextureCategories = 5 };

void LogDebug(const QString& text) {
    LogWriter::Instance()->Write(text, 0);
}

// A status line on the console (local code page), as the loops report the end of a catalogue.
void PrintCount(const QString& text, int count) {
    const QByteArray line = ToLocal8Bit(text + QString::number(count) + QLatin1Char('\n'));
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

QString Token() {
    return Login_DataDriver::Instance()->GetToken();
}
} // namespace

// One GET of a reference list; the list is replaced in every case, the local table only on success.
bool SkItem_DataDriver::FetchDictionary(const char* path, int kind, bool withParent) {
    int status = 0;
    const QString reply = GetDesign(QString::fromLatin1(path), QString(), Token(), &status, true);
    Json::Value items;
    const bool ok = IsHttpOk(status) &&
                    ParseReply(ReplyKind::List, QString::fromLatin1(path), reply, items) && items.isArray();
    RecordMap records;
    CategoryMap categories;
    if (ok) {
        for (const Json::Value& item : items) {
            const int id = LocalStoreDataDriver::JsonInt(item, "id");
            const QString name = LocalStoreDataDriver::JsonText(item, "name");
            if (withParent)
                categories.insert(id,
                                  FilterMenuValue(id, name, LocalStoreDataDriver::JsonInt(item, "parent")));
            else
                records.insert(id, IdNameRecord(id, name));
        }
    }
    switch (kind) {
    case Spaces:
        SetSpaces(records);
        break;
    case Colors:
        SetColors(records);
        break;
    case Styles:
        SetStyles(records);
        break;
    default:
        SetTextureCategories(categories);
        break;
    }
    if (ok)
        LocalStoreDataDriver::Instance()->SaveDictionary(items, kind);
    return ok;
}

bool SkItem_DataDriver::ApiGetRoomTypeList() {
    return FetchDictionary(API_ROOMTYPE_LIST.c_str(), Spaces, false);
}

bool SkItem_DataDriver::ApiGetColorList() {
    return FetchDictionary(API_COLOR_LIST.c_str(), Colors, false);
}

bool SkItem_DataDriver::ApiGetStyleList() {
    return FetchDictionary(API_STYLE_LIST.c_str(), Styles, false);
}

bool SkItem_DataDriver::ApiGetSkinList() {
    return FetchDictionary(API_SKIN_LIST.c_str(), TextureCategories, true);
}

bool SkItem_DataDriver::ApiGetCategoryRelations() {
    int status = 0;
    const QString reply =
        GetDesign(QString::fromStdString(API_MODEL_CTG_REL), QString(), Token(), &status, true);
    Json::Value relations;
    const bool ok =
        ParseReply(ReplyKind::List, QStringLiteral("ApiGetCategoryRelations"), reply, relations) &&
        relations.isObject();
    RelationMap map;
    if (ok) {
        for (const std::string& key : relations.getMemberNames()) {
            const Json::Value& value = relations[key];
            QSet<int> ids;
            // "12,,15" holds 12, 0 and 15: an empty part is read as 0.
            const QString text = value.isString() ? QString::fromStdString(value.asString()) : QString();
            for (const QString& part : text.split(QLatin1Char(',')))
                ids.insert(part.toInt());
            map.insert(QString::fromStdString(key), ids);
        }
    }
    SetCategoryRelations(map);
    if (ok)
        LocalStoreDataDriver::Instance()->InsertModelCategoryRel(relations);
    return ok;
}

// One page of catalogue rows above mid; count is the number of rows it held (0 when it failed).
bool SkItem_DataDriver::FetchCatalogPage(const std::string& path, const QString& query, bool textures,
                                         bool update, int& mid, int& count) {
    int status = 0;
    const QString reply = GetDesign(QString::fromStdString(path), query, Token(), &status, true);
    Json::Value rows;
    if (!IsHttpOk(status) || !ParseReply(ReplyKind::List, QString::fromStdString(path), reply, rows) ||
        !rows.isArray())
        return false;
    count = int(rows.size());
    if (count > 0) {
        LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
        if (textures)
            store->SaveTextures(rows, mid, update);
        else
            store->SaveModels(rows, mid, update);
    }
    return true;
}

bool SkItem_DataDriver::ApiGetModelListFrom(int lastId, int& count) {
    return FetchCatalogPage(API_MODEL_LIST, QStringLiteral("&mid=%1").arg(lastId), false, false, lastId,
                            count);
}

bool SkItem_DataDriver::ApiGetMapListFrom(int lastId, int& count) {
    return FetchCatalogPage(API_MAPS_LIST, QStringLiteral("&mid=%1").arg(lastId), true, false, lastId, count);
}

bool SkItem_DataDriver::ApiGetModelUpdatesFrom(const QString& lastTime, int& mid, int& count) {
    // The time holds a blank and colons: it goes out encoded, as the service decodes it.
    return FetchCatalogPage(API_MODEL_LIST_UPDATE,
                            QStringLiteral("&mid=%1&last_time=%2").arg(mid).arg(PercentEncode(lastTime)),
                            false, true, mid, count);
}

bool SkItem_DataDriver::ApiGetMapUpdatesFrom(const QString& lastTime, int& mid, int& count) {
    return FetchCatalogPage(API_MAPS_LIST_UPDATE,
                            QStringLiteral("&mid=%1&last_time=%2").arg(mid).arg(PercentEncode(lastTime)),
                            true, true, mid, count);
}

void SkItem_DataDriver::LoopDownload(bool textures) {
    const QString what = textures ? QStringLiteral("贴图列表") : QStringLiteral("model列表");
    LogDebug(QStringLiteral("开始-线程-循环下载") + what);
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    int& lastId = textures ? lastTextureId : lastModelId;
    while (!stopLoops) {
        if (textures)
            store->GetMaxTextureId(lastId);
        else
            store->GetMaxModelId(lastId);
        const int from = lastId;
        int count = 0;
        if (textures)
            ApiGetMapListFrom(lastId, count);
        else
            ApiGetModelListFrom(lastId, count);
        // A partial page, or a failed request, is the end of the catalogue.
        if (count < kPageRows) {
            PrintCount(what + QStringLiteral("下载完了，因为本次下载了"), count);
            break;
        }
        // A full page that stored no larger id would be asked for again and again.
        int reached = from;
        if (textures)
            store->GetMaxTextureId(reached);
        else
            store->GetMaxModelId(reached);
        if (reached <= from)
            break;
    }
    LogDebug(QStringLiteral("结束-线程-循环下载") + what);
}

void SkItem_DataDriver::LoopDownloadModelList() {
    LoopDownload(false);
}

void SkItem_DataDriver::LoopDownloadMapList() {
    LoopDownload(true);
}

void SkItem_DataDriver::LoopUpdate(bool textures) {
    const int kind = textures ? 2 : 1;
    const QString what = textures ? QStringLiteral("贴图") : QStringLiteral("模型");
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    QString lastTime;
    store->LastUpdateTime(kind, lastTime, true);
    if (!lastTime.isEmpty()) {
        LogDebug(QStringLiteral("开始-线程-循环更新") + what + QStringLiteral("列表"));
        int mid = 0;
        while (!stopLoops) {
            const int from = mid;
            int count = 0;
            if (textures)
                ApiGetMapUpdatesFrom(lastTime, mid, count);
            else
                ApiGetModelUpdatesFrom(lastTime, mid, count);
            if (count < kPageRows) {
                PrintCount(QStringLiteral("更新") + what + QStringLiteral("下载完了，因为本次下载了"), count);
                break;
            }
            // A full page without a larger id would be asked for again and again.
            if (mid <= from)
                break;
        }
        LogDebug(QStringLiteral("结束-线程-循环更新") + what + QStringLiteral("列表"));
    }
    QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    store->LastUpdateTime(kind, now, false);
}

void SkItem_DataDriver::LoopUpdateModelList() {
    LoopUpdate(false);
}

void SkItem_DataDriver::LoopUpdateMapList() {
    LoopUpdate(true);
}
