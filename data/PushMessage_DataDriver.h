#pragma once

#include "DataDriver.h"
#include "StringMap.h"
#include "VoskMibSingleton.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

class OneFileDownloaderRole;

// The newest pushed news message. A message newer than the last one shown is stored, its picture is fetched
// into the temporary picture folder and the page manager is asked to pop up the toast, which reads the
// message from here. Request code 300 polls it on the dispatcher's worker; the toast reads it on the GUI
// thread, so the message is kept under a mutex, and the picture's download starts on the thread that made the
// driver (the downloader's).
class PushMessage_DataDriver : public DataDriver, public VoskMibSingleton<PushMessage_DataDriver> {
public:
    ~PushMessage_DataDriver() override;

    // Reads the service's newest message; true when it is newer than the last one shown.
    bool ApiGetNewsList();
    // The unread messages of the local store by id, their number, and marking one as read.
    bool GetMessages(QMap<int, StringMap>& messages);
    bool GetUnreadCount(int& count);
    bool SetMessageRead(int id);

    // The current message, as the toast shows it.
    int GetMessageId() const;
    QString GetTitle() const;
    QString GetSummary() const;
    QString GetUrl() const;
    // The message's local picture; empty when the message has none.
    QString GetPicturePath() const;

    // The picture's file in the temporary picture folder.
    static QString PictureFileName() { return QStringLiteral("web_push_message.jpg"); }

private:
    friend class VoskMibSingleton<PushMessage_DataDriver>;
    PushMessage_DataDriver();

    mutable QMutex m_mutex;
    int m_id = 0;
    QString m_title;
    QString m_summary;
    QString m_url;
    QString m_picture;
    QString m_localPicture;
    std::unique_ptr<OneFileDownloaderRole> m_downloader;
    // Lives on the thread that made the driver, where the downloader lives.
    std::unique_ptr<QObject> m_home;
};
