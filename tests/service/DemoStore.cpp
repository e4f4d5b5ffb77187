#include "DemoStore.h"
#include "CacheItemState.h"
#include "LocalStoreDataDriver.h"
#include "ModelFileLocation.h"
#include "NewsServiceRole.h"
#include "SampleData.h"
#include "TransferHistoryRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <json/value.h>

namespace DemoStore {

void SeedNews(const QString& staticBase) {
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    const QList<NewsServiceRole::Message> messages = NewsServiceRole::SampleMessages(staticBase);
    for (int i = 0; i < messages.size(); ++i) {
        const NewsServiceRole::Message& m = messages.at(i);
        store->ExecBound(QStringLiteral("delete from user_news where id = ?"), {m.id});
        if (i == 0)
            continue; // the pushed one arrives from the service
        Json::Value json(Json::objectValue);
        json["id"] = m.id;
        json["title"] = m.title.toStdString();
        json["summary"] = m.summary.toStdString();
        json["url"] = m.url.toStdString();
        json["pic"] = m.pic.toStdString();
        store->SaveUserNews(json);
    }
    int none = 0;
    store->LastPushMsgId(none, false);
}

namespace {

struct Record {
    int transferType;
    int resultType;
    int fileType;
    const char* title;
    const char* localPath; // under the folder; for refused uploads the pre-check's code
    qint64 size;
    const char* restartKey;
};

// Model ids from the sample catalogue, so that a download started again finds its model; a model file's
// record takes its title from the catalogue (no title here).
const Record kRecords[] = {
    {2, 2, 0, "", "models/10001.skp", 2415919, "1000101"},
    {2, 2, 0, "", "models/10003.skp", 5347737, "1000301"},
    {2, 2, 1, "滨江花园-外立面", "projects/滨江花园", 31876710, ""},
    {1, 3, 0, "", "models/10002.skp", 0, "1000201"},
    {4, 2, 0, "我的休闲椅.skp", "uploads/我的休闲椅.skp", 1887436, ""},
    {3, 3, 0, "客厅方案.zip", "uploads/客厅方案.zip", 0, ""},
    {6, 3, 0, "/home/demo/模型/复古落地灯.skp", "disabled", 0, ""},
    {6, 3, 0, "/home/demo/模型/简约茶几.skp", "colls", 0, ""},
    {6, 3, 0, "/home/demo/模型/轻奢吊灯.skp", "exists", 0, ""},
    {6, 3, 0, "/home/demo/模型/整套样板间.skp", "toobig", 0, ""},
    {6, 3, 0, "/home/demo/模型/未命名.skp", "unknown", 0, ""},
};

} // namespace

void SeedTransferHistory(const SampleData& sample, const QString& folder) {
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    int id = 0;
    for (const Record& r : kRecords) {
        ++id;
        // A model file's download is named as the client names one: "SK_" and the model's name.
        QString title = QString::fromUtf8(r.title);
        const int key = QString::fromLatin1(r.restartKey).toInt();
        for (const SampleData::Model& m : sample.models())
            if (key > 0 && m.id == key / 100)
                title = QStringLiteral("SK_") + m.name;
        QString path = QString::fromUtf8(r.localPath);
        if (r.transferType != 6) {
            path = folder + QLatin1Char('/') + path;
            // The second finished download's file has gone: its folder button says so.
            const bool keep = id != 2;
            if (r.fileType != 0) {
                QDir().mkpath(path);
            } else if (keep) {
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.write("sample file");
            } else {
                QFile::remove(path);
            }
        }
        TransferHistoryRecord record;
        record.SetRecordId(id);
        record.SetId(key);
        record.SetName(title);
        record.SetLocalPath(path);
        record.SetTotalSize64(r.size);
        record.SetFileType(r.fileType);
        record.SetTransferType(r.transferType);
        record.SetResultType(r.resultType);
        store->SaveTransferHistoryData(record);
    }
}

void SeedDownloads(const SampleData& sample, const QString& staticBase) {
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    QList<SampleData::Model> downloaded = sample.models().mid(0, 12);
    downloaded += sample.textures().mid(0, 6);
    for (const SampleData::Model& m : downloaded) {
        const QString url =
            staticBase + (m.texture ? SampleData::TextureFilePath(m.id) : SampleData::ModelFilePath(m.id));
        // A model marked as downloaded has its file where the client looks for it, with what the service
        // sends for it, so that opening it finds it.
        const QString path = ModelFileLocation::LocalPath(url);
        if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
            continue;
        if (!QFileInfo(path).isFile()) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) ||
                !file.write(SampleData::ModelFileBody(QUrl(url).path().toUtf8())) || !file.flush())
                continue;
        }
        CacheItemState item;
        item.SetKind(1);
        item.SetId(m.id);
        item.SetName(m.name);
        item.SetCategoryId(m.interiorCategoryId);
        item.SetThumb200(staticBase + SampleData::ThumbPath(m.id));
        item.SetThumb(staticBase + SampleData::ThumbPath(m.id));
        item.SetSkpModel(url);
        item.SetPrice(m.price);
        item.SetType(1);
        item.SetIsFree(m.price > 0 ? 1 : 0);
        item.SetIsPublic(1);
        item.SetUserId(1);
        item.SetCreateDate(m.createDate);
        item.SetSkpLoaded(true);
        store->SaveLoadedModel(item);
    }
}

} // namespace DemoStore
