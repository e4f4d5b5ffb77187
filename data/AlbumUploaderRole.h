#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

class QObject;
class QUrl;

// One multipart upload into an album, as the album driver sees it: the worker bound to a transfer-history
// record, the form sent with the design token, and the answer kept when it has ended. The transfer library
// owns the real worker and registers a factory for it at start-up.
class AlbumUploaderRole {
public:
    virtual ~AlbumUploaderRole() = default;

    // Binds the worker to an upload record of the transfer history, adding one (title, path) when recordId
    // is 0, so that the record follows the upload's progress and end.
    virtual void SetModelFileTask(const QString& title, const QString& path, int recordId) = 0;
    // The record the worker is bound to; 0 once its end has been reported.
    virtual int GetTaskId() const = 0;
    // POSTs the text fields and the files as multipart/form-data with the token. True once the request is
    // under way: Notifier() then emits signal_loop_quit() when the answer has ended. False when nothing was
    // sent (an address that is not http or https, a file that is missing, empty or unreadable); then
    // no signal follows.
    virtual bool UploadMultipart(const QUrl& address, QMap<QString, QString> textFields,
                                 QMap<QString, QString> fileFields, const QString& token) = 0;
    // The body and HTTP status of the answer; empty and 0 before one has ended.
    virtual QByteArray GetAnswer() const = 0;
    virtual int GetHttpStatus() const = 0;
    // The object that emits signal_loop_quit() and Signal_one_thing_load_finished(int,bool) (record id,
    // success) once per upload that was under way. Its delivery to the transfer history is queued, so a
    // queued connection made after SetModelFileTask runs after the history has taken the end.
    virtual QObject* Notifier() = 0;

    // The factory makes a worker owned by the caller, living on the calling thread. Deleting Notifier()
    // (at once or with deleteLater) releases the worker.
    using Factory = std::function<AlbumUploaderRole*()>;
    static void RegisterFactory(Factory factory);
    // Null while no factory is registered.
    static AlbumUploaderRole* Create();
};
