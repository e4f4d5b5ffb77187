#include "PushMessage_DataDriver.h"
#include "EndpointConstants.h"
#include "IF_UiNotifier.h"
#include "LocalStoreDataDriver.h"
#include "NoticeArrayReply.h"
#include "OneFileDownloaderRole.h"
#include "ReplyText.h"
#include "ZB_Stting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>

#include <json/value.h>

PushMessage_DataDriver::PushMessage_DataDriver() : m_home(std::make_unique<QObject>()) {
    // The driver may be made on a worker of calls, which runs no event loop between its calls: the downloader
    // and the toast belong to the application's thread.
    if (QCoreApplication* app = QCoreApplication::instance())
        m_home->moveToThread(app->thread());
}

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
    if (id <= lastShown)
        return false;
    int shown = id;
    store->LastPushMsgId(shown, false);

    const QString folder = ZB_Stting().tempImagesDir;
    const QString pictureFile = folder + PictureFileName();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    QFile::remove(pictureFile);

    if (!OneFileDownloaderRole::Registered() || picture.isEmpty()) {
        {
            QMutexLocker lock(&m_mutex);
            m_localPicture.clear();
        }
        UiNotify::ShowPushMessageBox();
        return true;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_localPicture = pictureFile;
    }
    // The downloader is made, used and ended on the application's thread; the start is handed over to it.
    QMetaObject::invokeMethod(
        m_home.get(),
        [this, picture, pictureFile] {
            if (!m_downloader) {
                m_downloader.reset(OneFileDownloaderRole::Create());
                if (!m_downloader) {
                    UiNotify::ShowPushMessageBox();
                    return;
                }
                // The toast pops up when the picture has arrived, or failed to.
                m_downloader->SetEndHandler([](bool) { UiNotify::ShowPushMessageBox(); });
            }
            m_downloader->StartDownload(QUrl(picture), pictureFile);
        },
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
