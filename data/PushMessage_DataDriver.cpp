/*
 * Polls the newest news message, keeps its fields under the mutex for the toast to read, and
 * stores it locally. An id above the last one shown is recorded as shown, then the picture is
 * fetched and the end handler raises the toast; without a picture the toast is raised at once. The
 * getters copy one field each under the lock, while the list, count and read mark go straight to
 * the local store.
 */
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
#include <QMutexLocker>
#include <QUrl>

#include <json/value.h>

PushMessage_DataDriver::PushMessage_DataDriver()
    : m_downloader(OneFileDownloaderRole::Create()), m_home(std::make_unique<QObject>()) {
    // The toast pops up when the picture has arrived, or failed to.
    if (m_downloader)
        m_downloader->SetEndHandler([](bool) { UiNotify::ShowPushMessageBox(); });
}

// Defaulted here because the header only declares OneFileDownloaderRole, and unique_ptr needs the
// whole type to delete it. m_home is declared last and so goes first, which drops starts still
// queued to it before the downloader they point to is deleted.
PushMessage_DataDriver::~PushMessage_DataDriver() = default;

bool PushMessage_DataDriver::ApiGetNewsList() {
    Json::Value list;
    if (!GetNoticeArray(*this, API_NEWS_LIST, false, list) || list.empty())
        return false;
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    const Json::Value& newest = list[0];
    const int id = ReplyText::IntOf(newest, "id");
    QString picture;
    {
        QMutexLocker lock(&m_mutex);
        m_id = id;
        m_title = ReplyText::TextOf(newest, "title");
        m_summary = ReplyText::TextOf(newest, "summary");
        m_url = ReplyText::TextOf(newest, "url");
        m_picture = picture = ReplyText::TextOf(newest, "pic");
    }
    store->SaveUserNews(newest);

    int lastShown = 0;
    store->LastPushMsgId(lastShown, true);
    // A missing or unreadable id reads as 0, so with lastShown at 0 it does not count as new. With
    // lastShown 41, id 41 stops here and 42 goes on.
    if (id <= lastShown)
        return false;
    int shown = id;
    store->LastPushMsgId(shown, false);

    const QString folder = ZB_Stting().tempImagesDir;
    const QString pictureFile = folder + PictureFileName();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    // Messages share one file name, so the earlier message's picture must go before this message's
    // path is published.
    QFile::remove(pictureFile);

    if (!m_downloader || picture.isEmpty()) {
        {
            QMutexLocker lock(&m_mutex);
            m_localPicture.clear();
        }
        UiNotify::ShowPushMessageBox();
        return true;
    }
    {
        // Set before the start, since a download that cannot start runs the end handler at once
        // and the toast then asks for this path.
        QMutexLocker lock(&m_mutex);
        m_localPicture = pictureFile;
    }
    // The downloader's network objects belong to its own thread; the start is handed over to it there.
    OneFileDownloaderRole* downloader = m_downloader.get();
    QMetaObject::invokeMethod(
        m_home.get(),
        [downloader, picture, pictureFile] { downloader->StartDownload(QUrl(picture), pictureFile); },
        Qt::AutoConnection);
    return true;
}

int PushMessage_DataDriver::GetMessageId() const {
    QMutexLocker lock(&m_mutex);
    return m_id;
}

QString PushMessage_DataDriver::GetTitle() const {
    QMutexLocker lock(&m_mutex);
    return m_title;
}

QString PushMessage_DataDriver::GetSummary() const {
    QMutexLocker lock(&m_mutex);
    return m_summary;
}

QString PushMessage_DataDriver::GetUrl() const {
    QMutexLocker lock(&m_mutex);
    return m_url;
}

QString PushMessage_DataDriver::GetPicturePath() const {
    QMutexLocker lock(&m_mutex);
    return m_localPicture;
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
