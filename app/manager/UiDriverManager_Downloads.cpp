// Model downloads: permission, queue, finish, download keys, usage records, thumbnails and the drag monitor.
#include "UiDriverManager.h"
#include "AccountSession.h"
#include "CacheItemState.h"
#include "Cache_DataDriver.h"
#include "IF_BottomBar.h"
#include "IF_BrowseView.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogWriter.h"
#include "Login2_DataDriver.h"
#include "ModelDragCopies.h"
#include "ModelFileLocation.h"
#include "ReplyText.h"
#include "ServiceCallOnWorker.h"
#include "SignedInUser.h"
#include "SkItem_DataDriver.h"
#include "TransferHistory_DataDriver.h"

#include <QMutexLocker>
#include <QTimer>

#include <climits>

namespace {

const char* const kBadModelData = "该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！";
const char* const kQueueRefused = "服务器或网络错误,请重试。";

bool FitsKey(qint64 key) {
    return key > 0 && key <= INT_MAX;
}

// Pages of higher libraries (the album pages, the detail popup) take the end of a download through a slot
// of this name.
void InvokeFinished(QWidget* page, const char* slot, int modelId, int second, bool secondIsBool) {
    if (!page)
        return;
    if (secondIsBool)
        QMetaObject::invokeMethod(page, slot, Qt::DirectConnection, Q_ARG(int, modelId),
                                  Q_ARG(bool, second != 0));
    else
        QMetaObject::invokeMethod(page, slot, Qt::DirectConnection, Q_ARG(int, modelId), Q_ARG(int, second));
}

} // namespace

qint64 UiDriverManager::MakeDownloadKey(int modelId, int fileType) {
    const QString text =
        QString::number(modelId) + QStringLiteral("%1").arg(fileType, 2, 10, QLatin1Char('0'));
    bool ok = false;
    const qint64 key = text.toLongLong(&ok);
    return ok ? key : 0;
}

QPair<int, int> UiDriverManager::SplitDownloadKey(int key) {
    const QString text = QString::number(key);
    if (text.size() <= 2)
        return {0, key};
    return {text.left(text.size() - 2).toInt(), text.right(2).toInt()};
}

void UiDriverManager::NotifyDownloadPage(int pageId, int modelId, int fileType, bool ok) {
    switch (pageId) {
    case 0:
        return;
    case 316:
    case 31603:
        InvokeFinished(m_myAlbumsPage, "slot_item_Finishedloading", modelId, ok, true);
        return;
    case 300:
        InvokeFinished(GetPage(300), "slot_item_Finishedloading", modelId, ok, true);
        return;
    case 90001:
        // The album top page shows albums in a view of its own, which downloads for the top page.
        InvokeFinished(m_albumTopPage, "slot_item_Finishedloading", modelId, ok, true);
        return;
    case 318:
        InvokeFinished(m_detailPopup, "OnItemFinishedLoading", modelId, fileType, false);
        return;
    default:
        if (IF_BrowseView* view = GetBrowseView(pageId))
            view->slot_item_Finishedloading(modelId, ok);
        return;
    }
}

void UiDriverManager::Slot_DownloadSkpFile(int pageId, int modelId, QString url, int fileType) {
    LogWriter::Instance()->Write(
        QStringLiteral("%1,%2,%3,%4").arg(pageId).arg(modelId).arg(url).arg(fileType), 0);
    const qint64 wideKey = MakeDownloadKey(modelId, fileType);
    if (!FitsKey(wideKey)) {
        // Keys of all such models would collide; the model cannot be downloaded under one.
        ShowTip(QString::fromUtf8(kBadModelData));
        NotifyDownloadPage(pageId, modelId, fileType, false);
        return;
    }
    const int key = int(wideKey);
    {
        QMutexLocker lock(&m_downloadMutex);
        const quint64 session = AccountSession::OfThisWork().serial;
        const auto running = m_downloads.find(key);
        if (running != m_downloads.end() && running->session == session) {
            // One model file is one download, one use record and one transfer record, however many pages ask
            // for it while it runs; each of them hears its end.
            if (!running->pages.contains(pageId))
                running->pages.append(pageId);
            return;
        }
        // A download of the last account's that goes on past its sign-out is its own: this account's ask
        // records, queues and hears its own, and its pages are not told of the other's end.
        m_downloads.insert(key, RunningDownload{{pageId}, session});
    }
    Slot_Upload_Record(1, modelId, 1);
    Cache_DataDriver::Instance()->AddDownloadingModel(key);
    TransferHistory_DataDriver::Instance()->AddModelDownloadRecord(key);
    Slot_transfer_history_page_switch(1, false);
    const bool queued = SkItem_DataDriver::Instance()->DownloadSkpFile(key, url, false);
    IF_BottomBar* bar = As<IF_BottomBar>(m_bottomBar);
    if (bar)
        bar->StartDownloadSkpFile(key);
    if (queued)
        return;
    // A refused file would never finish: the page, the bottom bar and the busy marks learn it now.
    {
        QMutexLocker lock(&m_downloadMutex);
        m_downloads.remove(key);
    }
    Cache_DataDriver::Instance()->RemoveDownloadingModel(key);
    if (bar)
        bar->FinishDownloadSkpFile(key);
    // Its record too: it would say "waiting" for good.
    TransferHistory_DataDriver::Instance()->slot_ModelFile_Finishedloading(key, false);
    NotifyDownloadPage(pageId, modelId, fileType, false);
    emit signal_model_file_finished(modelId, fileType, false);
    ShowTip(QString::fromUtf8(kQueueRefused));
}

void UiDriverManager::Slot_DownloadSkpFile(int pageId, int modelId) {
    Slot_Upload_Record(1, modelId, 1);
    {
        QMutexLocker lock(&m_downloadMutex);
        m_downloads.insert(modelId, RunningDownload{{pageId}});
    }
    SkItem_DataDriver::Instance()->DownloadSkpFile(1, modelId);
    if (IF_BottomBar* bar = As<IF_BottomBar>(m_bottomBar))
        bar->StartDownloadSkpFile(modelId);
}

void UiDriverManager::Slot_SkpFile_Finishedloading(int key, bool ok) {
    const QPair<int, int> parts = SplitDownloadKey(key);
    if (ok) {
        Cache_DataDriver::Instance()->SetItemLoaded(parts.first, parts.second);
        // A model downloaded again makes the copies of its older file that drags were given needless.
        ModelDragCopies::Instance().RemoveStaleCopies();
    }
    QList<int> pages{301}; // a key never stored, or finished before
    {
        QMutexLocker lock(&m_downloadMutex);
        if (m_downloads.contains(key))
            pages = m_downloads.take(key).pages;
    }
    for (int pageId : std::as_const(pages))
        NotifyDownloadPage(pageId, parts.first, parts.second, ok);
    if (IF_BottomBar* bar = As<IF_BottomBar>(m_bottomBar))
        bar->FinishDownloadSkpFile(key);
    Cache_DataDriver::Instance()->RemoveDownloadingModel(key);
    emit signal_model_file_finished(parts.first, parts.second, ok);
}

void UiDriverManager::ChangeSkpDownloaderSavePath() {
    SkItem_DataDriver::Instance()->ChangeSkpDownloaderSavePath();
}

bool UiDriverManager::Get_ItemFileDownloadProp(int key, QMap<QString, QString>& props) {
    return ModelFileLocation::DownloadProps(key, props);
}

bool UiDriverManager::IsModelFileLoading(int modelId, int fileType) {
    const qint64 key = MakeDownloadKey(modelId, fileType);
    return FitsKey(key) && Cache_DataDriver::Instance()->IsDownloadingModel(int(key));
}

void UiDriverManager::RedownloadSkpModelFile(int key, QString recordTitle) {
    const int modelId = SplitDownloadKey(key).first;
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    CacheItemState listed;
    Json::Value cached;
    if (cache->GetItem(modelId, listed) && cache->GetCachedItemJson(modelId, cached) && !cached.isNull()) {
        // A model listed in this sign-in whose data is at hand: the new record's row comes from within the
        // click.
        StartRedownload(key, recordTitle, cached, false);
        return;
    }
    struct Lookup {
        bool known = false;  // the service still has the model's data
        bool loaded = false; // the model's record was loaded for this retry: no list of this sign-in has it
        Json::Value json;
    };
    const int login = m_loginCount;
    const int user = SignedInUser::UserId();
    // The model's data, and where no list of this sign-in has shown it its record as a list would hold it,
    // come from the service, asked on a worker, never on the GUI thread.
    CallExecutor::Pool().Run(
        this,
        [modelId] {
            Lookup out;
            Cache_DataDriver* cache = Cache_DataDriver::Instance();
            out.known = cache->GetItemJson(modelId, out.json) && !out.json.isNull();
            CacheItemState listed;
            if (out.known && !cache->GetItem(modelId, listed)) {
                // The model as a list would hold it, with its type and owner: the downloaded-models list
                // finds its row by them.
                Kiv_Item_DataDriver::Instance()->LoadItem(modelId);
                out.loaded = cache->GetItem(modelId, listed);
            }
            return out;
        },
        [this, key, recordTitle, login, user](const Lookup& out) {
            // A retry asked for by a user who has signed out since is not theirs to start in another session.
            if (m_loginCount != login || SignedInUser::UserId() != user)
                return;
            if (!out.known) {
                ShowTip(QStringLiteral("下载任务数据已过期，无法重新下载。"));
                return;
            }
            StartRedownload(key, recordTitle, out.json, out.loaded);
        });
}

void UiDriverManager::StartRedownload(int key, const QString& recordTitle, const Json::Value& json,
                                      bool loadedForRetry) {
    const QPair<int, int> parts = SplitDownloadKey(key);
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    // The record's own file: a 3ds Max record fetches the 3ds Max file again.
    const int fileType = parts.second == 2 ? 2 : 1;
    QString url;
    if (fileType == 2) {
        url = ReplyText::TextOf(json, "max");
        if (url.isEmpty()) {
            QMap<QString, QString> props;
            if (cache->GetItemFileProps(parts.first, 2, props))
                url = props.value(QStringLiteral("url"));
        }
    } else {
        url = ReplyText::TextOf(json, "skp");
    }
    QString name = recordTitle;
    for (const QString& prefix : {QStringLiteral("SK_"), QStringLiteral("MAX_")})
        if (name.startsWith(prefix))
            name = name.mid(prefix.size());
    if (name.isEmpty())
        name = ReplyText::TextOf(json, "name");
    CacheItemState item;
    if (cache->GetItem(parts.first, item)) {
        if (loadedForRetry) {
            // The record loaded for the retry names the file this download fetches, so the new transfer
            // record's path is where the file lands.
            if (item.GetName().isEmpty())
                item.SetName(name);
            if (fileType == 2)
                item.SetMaxModel(url);
            else
                item.SetSkpModel(url);
            cache->PutItem(item);
        }
    } else {
        // Neither a list nor the service's model look-up has the model: the download keeps a record of it
        // made from the retried record and the model's data, so that the new record has its title and path
        // and the finished file is counted as downloaded.
        item.SetKind(1);
        item.SetId(parts.first);
        item.SetName(name);
        item.SetThumb200(ReplyText::TextOf(json, "thumb"));
        item.SetThumb(ReplyText::TextOf(json, "thumb"));
        if (fileType == 2)
            item.SetMaxModel(url);
        else
            item.SetSkpModel(url);
        cache->KeepDownloadItem(int(MakeDownloadKey(parts.first, fileType)), item);
    }
    Slot_DownloadSkpFile(0, parts.first, url, fileType);
    ShowTip(QStringLiteral("已经重新生成新的下载任务。"));
}

void UiDriverManager::CheckModelDownloadPermission(QObject* receiver, int modelId, int fileType,
                                                   std::function<void(bool)> done) {
    const int identity = Login2_DataDriver::Instance()->GetCloudIdentityTag();
    CallExecutor::Pool().Run(
        receiver,
        [modelId, fileType, identity] {
            QMap<QString, bool> rights;
            if (!Kiv_UserCollections_DataDriver::Instance()->ApiDownloadCheck(modelId, identity, &rights))
                return false;
            if (fileType == 2)
                return rights.value(QStringLiteral("max"), false);
            if (fileType == 1)
                return rights.value(QStringLiteral("skp"), false);
            return false;
        },
        std::move(done));
}

bool UiDriverManager::VerifyModelDownload(int modelId, QString& first, QString& second) {
    return Kiv_Item_DataDriver::Instance()->ApiModelDownload(modelId, first, second);
}

void UiDriverManager::Slot_Upload_Record(int kind, int modelId, int flag) {
    const QMap<QString, QString> args{{QStringLiteral("id"), QString::number(modelId)},
                                      {QStringLiteral("flag"), QString::number(flag)}};
    slot_ui_refresh_request_to_data_driver_args(kind == 2 ? 302 : 301, args, false);
}

void UiDriverManager::Slot_timer_monitor_drag_start() {
    if (m_dragMonitorTimer)
        m_dragMonitorTimer->start(100);
}

void UiDriverManager::Slot_timer_monitor_drag_done() {
    CheckDragLeftWindow();
}

bool UiDriverManager::Slot_Request_LoadPic_immediately(int kind, int id, QString url, bool front) {
    return SkItem_DataDriver::Instance()->RequestLoadPicImmediately(kind, id, url, front);
}

void UiDriverManager::Slot_Request_PicLoader_Actived() {
    SkItem_DataDriver::Instance()->ActivatePicLoaders();
}
