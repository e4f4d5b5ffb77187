#include "PushMessage_DataDriver.h"
#include "EndpointConstants.h"
#include "IF_UiNotifier.h"
#include "LocalStoreDataDriver.h"
#include "NoticeArrayReply.h"
#include "OneFileDownloaderRole.h"
#include "ReplyText.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <json/value.h>

PushMessage_DataDriver::PushMessage_DataDriver() : m_downloader(OneFileDownloaderRole::Create()) {
    // The toast pops up when the picture has arrived, or failed to.
    if (m_downloader)
        m_downloader->SetEndHandler([](bool) { UiNotify::ShowPushMessageBox(); });
}

PushMessage_DataDriver::~PushMessage_DataDriver() = default;

bool PushMessage_DataDriver::ApiGetNewsList() {
    Json::Value list;
    if (!GetNoticeArray(*this, API_NEWS_LIST, false, list) || list.empty())
        return false;
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    const Json::Value& newest = list[0];
    m_id = ReplyText::IntOf(newest, "id");
    m_title = ReplyText::TextOf(newest, "title");
    m_summary = ReplyText::TextOf(newest, "summary");
    m_url = ReplyText::TextOf(newest, "url");
    m_picture = ReplyText::TextOf(newest, "pic");
    store->SaveUserNews(newest);

    int lastShown = 0;
    store->LastPushMsgId(lastShown, true);
    if (m_id <= lastShown)
        return false;
    store->LastPushMsgId(m_id, false);

    const QString folder = ZB_Stting().tempImagesDir;
    const QString pictureFile = folder + PictureFileName();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    QFile::remove(pictureFile);

    if (!m_downloader || m_picture.isEmpty()) {
        m_localPicture.clear();
        UiNotify::ShowPushMessageBox();
        return true;
    }
    m_localPicture = pictureFile;
    m_downloader->StartDownload(QUrl(m_picture), pictureFile);
    return true;
}

bool PushMessage_DataDriver::GetMessages(QMap<int, StringMap>& messages) {
    return LocalStoreDataDriver::Instance()->GetUserNews(messages);
}

bool PushMessage_DataDriver::GetUnreadCount(int& count) {
    return LocalStoreDataDriver::Instance()->GetUserNewsCount(count);
}

bool PushMessage_DataDriver::SetMessageRead(int id) {
    return LocalStoreDataDriver::Instance()->SetUserNewsRead(id);
}
