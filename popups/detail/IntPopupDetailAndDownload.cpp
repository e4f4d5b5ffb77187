// The popup's model: loading a record, the pictures, and the buttons that leave the popup.
#include "IntPopupDetailAndDownload.h"
#include "BridgingDragWidget.h"
#include "Cache_DataDriver.h"
#include "CallExecutor.h"
#include "EndpointConstants.h"
#include "IntPopupDetailAndDownload_Content.h"
#include "IntPopupDetailAndDownload_Info.h"
#include "IntPopupDetailAndDownload_MorePic.h"
#include "IntPopupDetailAndDownload_PictureView.h"
#include "IntPopupDetailAndDownload_RecommendModel.h"
#include "IntPopupDetailAndDownload_Remark.h"
#include "IntUiDownloadItem.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Login2_DataDriver.h"
#include "My_button.h"
#include "My_button_Style_B.h"
#include "PopupResources.h"
#include "ReplyText.h"
#include "ServiceCallOnWorker.h"
#include "ShellHelpers.h"
#include "TextHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <json/value.h>

#include <QHideEvent>
#include <QLabel>
#include <QMap>
#include <QMovie>
#include <QUrl>

namespace {

constexpr int kPageId = 398;
// Downloads started here carry this page code; the page manager reports their end back to page 398.
constexpr int kDownloadPageCode = 318;
constexpr int kGenericLoginSource = 3;

// The buy link comes from the service: only web addresses are handed to the desktop, never a local file
// or a custom scheme.
bool IsOpenableLink(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

const Json::Value& Member(const Json::Value& record, const char* key) {
    static const Json::Value none;
    return record.isMember(key) ? record[key] : none;
}

} // namespace

IntPopupDetailAndDownload::IntPopupDetailAndDownload(QWidget* container)
    : IF_PopupDetailAndDownload(container) {
    InitPopupImages();
    setObjectName(QStringLiteral("PopupDetailAndDownload"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

void IntPopupDetailAndDownload::SetTitle(QString title) {
    m_titleLabel->setText(title);
}

void IntPopupDetailAndDownload::LoadModel(int modelId) {
    Json::Value record;
    const bool refreshed = Login2_DataDriver::Instance()->GetLoginSource() == kGenericLoginSource;
    const int load = ++m_loadNumber;
    // Only a record still to be fetched shows the loading state: with one the cache holds, the picture shown
    // stays and is not asked for again.
    Cache_DataDriver* cache = Cache_DataDriver::Instance();
    const bool waits = !cache->GetCachedItemJson(modelId, record);
    CacheItemState known;
    if (!waits && !refreshed && cache->GetItem(modelId, known)) {
        // Nothing to ask of the service.
        ShowRecord(modelId, false, true, record, cache->GetShowItem(modelId));
        return;
    }
    if (waits)
        ShowLoading();
    struct Loaded {
        bool had = false;
        Json::Value record;
        ShowItemDataModel item;
    };
    // The record, and in the Generic edition the design service's refresh of the model in the item cache,
    // come from a worker; a later load, or the popup's end, drops what this one brings.
    RunServiceCallOnWorker(
        this,
        [modelId, refreshed] {
            Loaded loaded;
            loaded.had = Cache_DataDriver::Instance()->GetItemJson(modelId, loaded.record);
            // A popup closed meanwhile shows nothing of the model: nothing more is asked for it.
            if (!CallExecutor::ThisCallWanted())
                return loaded;
            // Without a record nothing of the design service's answer would show: it is not asked for, so a
            // failure is told once, by the popup.
            if (loaded.had && refreshed) {
                // The answer itself is not needed: the item cache keeps it.
                ShowItemDataModel asked;
                asked.SetId(modelId);
                Kiv_UserCollections_DataDriver::ItemMap items{{modelId, asked}};
                Kiv_UserCollections_DataDriver::Instance()->ApiGetModelDetail(&items);
            }
            // A model the item cache lacks is asked of the service here too.
            if (loaded.had && CallExecutor::ThisCallWanted())
                loaded.item = Cache_DataDriver::Instance()->GetShowItem(modelId);
            return loaded;
        },
        [this, modelId, waits, load](const Loaded& loaded) {
            if (load == m_loadNumber)
                ShowRecord(modelId, waits, loaded.had, loaded.record, loaded.item);
        });
}

void IntPopupDetailAndDownload::ShowRecord(int modelId, bool waited, bool had, Json::Value record,
                                           const ShowItemDataModel& item) {
    // The picture's own load shows the turning picture again when it starts.
    if (waited)
        Slot_loadFinished(had);
    if (!had) {
        ShowUnavailable();
        UiDriverManager::Instance()->ShowTip(QStringLiteral("模型详情加载失败，请检查网络后重试。"));
        return;
    }
    m_currentId = modelId;
    for (QWidget* block : TextBlocks())
        block->show();

    m_buyLink = ReplyText::TextOf(record, "buylink");
    m_buyButton->SetState(IsOpenableLink(m_buyLink) ? 2 : 1);

    const QString name = ReplyText::TextOf(record, "name");
    m_titleLabel->setText(ElideByWidth(name, 24));
    m_titleLabel->setToolTip(PlainToolTip(name));
    const QString uploader = ReplyText::TextOf(record, "userName");
    m_uploaderLabel->setText(MaskMobileNumber(ElideToWidth(uploader, 15)));
    m_uploaderLabel->setToolTip(PlainToolTip(MaskMobileNumber(uploader)));
    m_avatar->show();
    m_contentBlock->SetText(ElideToWidth(ReplyText::TextOf(record, "content"), 150));

    const Json::Value& pictures = Member(record, "imageContent");
    m_morePictures->SetPictures(pictures);
    if (pictures.isArray() && pictures.size() > 0)
        m_morePictures->Slot_this_clicked(0);
    else
        LoadPicture(ReplyText::TextOf(record, "thumb"));

    m_recommendations->SetData(Member(record, "recommendList"));
    m_remarkBlock->SetData(ReplyText::TextOf(record, "label"));

    m_shownItem = item;
    if (m_shownItem.GetSkpFile().isEmpty()) {
        m_downloadItem->hide();
        m_pictureFrame->SetTarget(nullptr);
    } else {
        m_downloadItem->show();
        m_downloadItem->SetItemData(m_shownItem.GetId(), m_shownItem);
        m_pictureFrame->SetTarget(m_downloadItem);
    }
    m_lookGoodButton->setVisible(m_shownItem.GetServerType() == 0);

    record["price"] = m_shownItem.GetPrice();
    m_infoBlock->SetData(record);
}

void IntPopupDetailAndDownload::ShowUnavailable() {
    ClearShown(true);
    m_titleLabel->setText(QStringLiteral("模型详情加载失败"));
}

void IntPopupDetailAndDownload::ShowLoading() {
    ClearShown(false);
    Slot_loadStarted();
}

QList<QWidget*> IntPopupDetailAndDownload::TextBlocks() const {
    return {m_contentBlock, m_infoBlock, m_remarkBlock};
}

void IntPopupDetailAndDownload::ClearShown(bool blocksShown) {
    m_currentId = 0;
    m_shownItem = ShowItemDataModel();
    m_buyLink.clear();
    m_buyButton->SetState(1);
    m_titleLabel->clear();
    m_titleLabel->setToolTip(QString());
    m_uploaderLabel->clear();
    m_uploaderLabel->setToolTip(QString());
    m_avatar->hide();
    m_lookGoodButton->hide();
    m_contentBlock->SetText(QString());
    m_infoBlock->Clear();
    m_morePictures->SetPictures(Json::Value());
    m_recommendations->SetData(Json::Value());
    m_remarkBlock->SetData(QString());
    for (QWidget* block : TextBlocks())
        block->setVisible(blocksShown);
    m_downloadItem->hide();
    m_pictureFrame->SetTarget(nullptr);
    LoadPicture(QString());
}

void IntPopupDetailAndDownload::ShowDetailImage(QString, QString) {
    show();
}

void IntPopupDetailAndDownload::ShowItem(ShowItemDataModel item) {
    LoadModel(item.GetId());
    ShowDetailImage(item.GetBigThumbUrl(), item.GetName());
}

void IntPopupDetailAndDownload::OnItemFinishedLoading(int modelId, int) {
    if (modelId == m_currentId && !isHidden())
        LoadModel(modelId);
}

void IntPopupDetailAndDownload::slot_clicked_this_close() {
    hide();
}

void IntPopupDetailAndDownload::hideEvent(QHideEvent* event) {
    // Closed, by its own buttons or with its layer (a window minimised closes nothing): whatever it still
    // waits for comes to nothing. A load under way shows nothing and asks nothing more, and a download
    // click's checks raise no box, ask no points and start no download.
    if (!event->spontaneous()) {
        ++m_loadNumber;
        m_downloadItem->LeaveChecks();
        CallExecutor::DropAnswers(this);
    }
    IF_PopupDetailAndDownload::hideEvent(event);
}

void IntPopupDetailAndDownload::Slot_loadStarted() {
    m_waitingLabel->show();
    m_waitingMovie->start();
}

void IntPopupDetailAndDownload::Slot_loadFinished(bool) {
    m_waitingLabel->hide();
    m_waitingMovie->stop();
}

void IntPopupDetailAndDownload::slot_mbtn_close_clicked() {
    hide();
    emit signal_close_clicked();
}

void IntPopupDetailAndDownload::slot_item_download_clicked(int modelId, int fileType, QString file) {
    UiDriverManager::Instance()->Slot_DownloadSkpFile(kDownloadPageCode, modelId, file, fileType);
}

void IntPopupDetailAndDownload::Slot_recommend_model_clicked(int modelId) {
    LoadModel(modelId);
}

void IntPopupDetailAndDownload::Slot_MorePic_clicked(QString url) {
    LoadPicture(url);
}

void IntPopupDetailAndDownload::Slot_LookGood_clicked() {
    if (m_currentId < 1)
        return;
    UiDriverManager::Instance()->OpenWebLogin(QString::fromStdString(URL_CLOUD) +
                                              QStringLiteral("/detail?id=%1").arg(m_currentId));
}

void IntPopupDetailAndDownload::Slot_buy_url_clicked() {
    if (!IsOpenableLink(m_buyLink))
        return;
    OpenUrl(QUrl(m_buyLink, QUrl::StrictMode));
    // The data layer reports the purchase once the countdown has run out.
    QMap<QString, QString> args{{QStringLiteral("id"), QString::number(m_currentId)},
                                {QStringLiteral("sleep"), QStringLiteral("3")}};
    UiDriverManager::Instance()->slot_ui_refresh_request_to_data_driver_args(303, args);
}

void IntPopupDetailAndDownload::LoadPicture(const QString& url) {
    if (url == m_lastPicture)
        return;
    // The old picture goes at once, not when the new one has come; an empty address only clears it.
    m_pictureView->Load(url, QString::fromStdString(URL_STATIC_ALT).toLocal8Bit());
    m_lastPicture = url;
}
