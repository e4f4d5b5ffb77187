#pragma once

#include "MultipartForm.h"
#include "TestService.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <memory>

// The model-library upload share of the design service, kept in memory and installed as handlers on a
// TestService. Its paths follow the design base's "/", so they arrive as "/design//model/api/...": the file
// types, the model look-up by MD5, the creation of a model (multipart: "model_category", "name",
// "thumb_pic") and of a model file (multipart: "file_type", "model", "model_file"). Only what a test
// declares known is known by its MD5. Handlers run on the service's thread; every call here is thread-safe.
class ModelLibraryService {
public:
    struct Creation {
        QString path;       // "create" or "file/create"
        MultipartForm form; // the body as it arrived
    };

    void install(TestService& service) {
        auto self = m_state;
        service.setHandler("/design//model/api/fileType/list", [self](const TestService::Request&) {
            QMutexLocker lock(&self->mutex);
            QJsonArray types;
            for (auto it = self->types.constBegin(); it != self->types.constEnd(); ++it)
                types.append(QJsonObject{{"id", it.key()}, {"suffix", it.value()}});
            return TestService::Reply::json(QJsonDocument(types).toJson(QJsonDocument::Compact));
        });
        service.setPrefixHandler("/design//model/api/getModelIdByMd5/", [self](
                                                                            const TestService::Request& r) {
            QMutexLocker lock(&self->mutex);
            const QString md5 = QString::fromLatin1(r.path.mid(r.path.lastIndexOf('/') + 1));
            return TestService::Reply::json("{\"id\":" + QByteArray::number(self->known.value(md5, 0)) + "}");
        });
        service.setHandler("/design//model/api/create", [self](const TestService::Request& r) {
            QMutexLocker lock(&self->mutex);
            const MultipartForm form = MultipartForm::Parse(r);
            self->creations.append({QStringLiteral("create"), form});
            const int id = ++self->lastModel;
            return TestService::Reply::json("{\"status\":201,\"id\":" + QByteArray::number(id) + "}", 201);
        });
        service.setHandler("/design//model/api/file/create", [self](const TestService::Request& r) {
            QMutexLocker lock(&self->mutex);
            const MultipartForm form = MultipartForm::Parse(r);
            self->creations.append({QStringLiteral("file/create"), form});
            return TestService::Reply::json("{\"status\":201}", 201);
        });
    }

    void setFileTypes(const QMap<int, QString>& types) {
        QMutexLocker lock(&m_state->mutex);
        m_state->types = types;
    }
    // The service keeps something under this MD5 (lower-case hexadecimal) with that id.
    void know(const QString& md5, int id) {
        QMutexLocker lock(&m_state->mutex);
        m_state->known.insert(md5, id);
    }
    QList<Creation> creations() const {
        QMutexLocker lock(&m_state->mutex);
        return m_state->creations;
    }
    void clear() {
        QMutexLocker lock(&m_state->mutex);
        m_state->known.clear();
        m_state->creations.clear();
        m_state->lastModel = kFirstModel - 1;
    }
    // Created models get ids from this one on.
    static constexpr int kFirstModel = 501;

private:
    struct State {
        QMutex mutex;
        QMap<int, QString> types;
        QMap<QString, int> known;
        QList<Creation> creations;
        int lastModel = kFirstModel - 1;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
