#pragma once

#include "MultipartForm.h"
#include "TestService.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>

// The upload side of the design service, kept in memory: the model library's file types, its look-up of a
// file by MD5, the creation of a model ("create": "model_category", "name", "thumb_pic") and of a model
// file ("file/create": "file_type", "model", "model_file"); and the album uploads of the 3ds Max and UE4
// tools ("album/<id>": "name", "category", "max_md5"/"ue4_md5", files "max_model"/"ue4_model" and "thumb"),
// whose models the MD5 list ("listbymd5/") then knows. Paths follow the design base's "/", so they arrive
// as "/design//model/api/...".
//
// Each route can be told to answer late (a run can then be paused while a request is out) and a model name
// can be told to fail its creation. The object is a handle: copies share one state, and the routes keep it
// alive, so a temporary may install it. Every call is thread-safe; the handlers run on the service's thread.
class UploadServiceRole {
public:
    struct Received {
        QString path;       // "create", "file/create" or "album/<id>"
        MultipartForm form; // the body as it arrived
    };

    // Created models and album uploads get ids from this one on.
    static constexpr int kFirstModel = 501;

    UploadServiceRole();

    void Install(TestService& service) const;
    // Forgets what arrived and every known MD5, delay and failure; the file types stay.
    void Clear() const;

    // ---- Setting up ----
    // id -> suffix; the sample types ("obj", "mtl", "fbx", "3ds", "max", "skp") until set.
    void SetFileTypes(const QMap<int, QString>& types) const;
    // The file-type list answers 500 while set.
    void SetFileTypesFail(bool fail) const;
    // The service keeps something under this MD5 (lower-case hexadecimal) with that id.
    void Know(const QString& md5, int id) const;
    // Each answer of the route ("create", "file/create", "album", ...) comes this late.
    void SetDelayMs(const QString& route, int ms) const;
    // A model of that name is refused by "create" ({"status": 500}).
    void FailCreationOf(const QString& name) const;

    // ---- What arrived ----
    QList<Received> ReceivedAt(const QString& routePrefix) const;
    QList<Received> AllReceived() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
