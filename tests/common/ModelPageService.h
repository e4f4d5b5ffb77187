#pragma once

#include "TestService.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

// A Generic model page at the test service: the API's model query answers with a page of models (ids from
// 10001, prices cycling 0, 5 and 12.9 points, free when the price is 0), thumbnails and ".skp" files under
// "/static/" in the service's dated form, the pay check and purchase per model, the download permission
// and the model lookup of a re-download, the design service's models by id, and the full model record of
// the detail popup with its pictures ("imageContent", "recommendList", "versions"), all under "/static/".
// Tests change the answers while the service runs; the object must outlive the service's handlers.
class ModelPageService {
public:
    static constexpr int kFirstId = 10001;

    struct Pay {
        int checkStatus = 200; // HTTP status of the check
        int flag = 1;          // check: 0 refused, 1 allowed, 2 costs points, 3 too few points
        QString detail;
        int buyFlag = 1; // purchase: 1 or 2 bought
        QString buyDetail;
    };

    explicit ModelPageService(TestService& service) : m_service(service) {}

    // The dated path of a model's file or thumbnail under the static role.
    static QString FilePath(int id) { return QStringLiteral("/static/20240501AB/05/01/%1.skp").arg(id); }
    static QString MaxPath(int id) { return QStringLiteral("/static/20240501AB/05/01/%1.max").arg(id); }
    static QString ThumbPath(int id) { return QStringLiteral("/static/20240501AB/05/01/t%1.png").arg(id); }
    QString FileUrl(int id) const { return m_service.baseUrl() + FilePath(id); }
    QString MaxUrl(int id) const { return m_service.baseUrl() + MaxPath(id); }
    QString ThumbUrl(int id) const { return m_service.baseUrl() + ThumbPath(id); }
    // Pictures of a model's record: small (large = false) and large picture n, both PNG on the static role.
    static QString PicturePath(int id, int n, bool large) {
        return QStringLiteral("/static/20240501AB/05/01/p%1_%2%3.png")
            .arg(id)
            .arg(n)
            .arg(large ? "_big" : "");
    }
    static double PriceOf(int id) {
        static const double prices[] = {0, 5, 12.9};
        return prices[(id - kFirstId) % 3];
    }

    void SetModelCount(int count) {
        QMutexLocker lock(&m_mutex);
        m_count = count;
    }
    // Pay answers of one model; models without an entry are allowed, or cost points when not free.
    void SetPay(int id, const Pay& pay) {
        QMutexLocker lock(&m_mutex);
        m_pay.insert(id, pay);
    }
    // Model files answer after this delay; thumbnails are not served while held back.
    void SetFileDelayMs(int ms) {
        QMutexLocker lock(&m_mutex);
        m_fileDelayMs = ms;
    }
    // The bytes every picture is served with (a plain 200 x 200 PNG unless set).
    void SetPictureBytes(const QByteArray& bytes) {
        QMutexLocker lock(&m_mutex);
        m_picture = bytes;
    }
    void SetThumbsServed(bool served) {
        QMutexLocker lock(&m_mutex);
        m_thumbsServed = served;
    }
    // The model's file is not found (404).
    void SetFileMissing(int id) {
        QMutexLocker lock(&m_mutex);
        m_missing.insert(id, true);
    }
    // The model lookup of a re-download finds nothing for this id.
    void SetExpired(int id) {
        QMutexLocker lock(&m_mutex);
        m_expired.insert(id, true);
    }
    // Members laid over the model's default record (one picture, no similar models, two versions of which
    // the first is checked); a member set to null is left out.
    void SetRecordMembers(int id, const QJsonObject& members) {
        QMutexLocker lock(&m_mutex);
        m_recordMembers.insert(id, members);
    }
    void SetRights(bool max, bool skp) {
        QMutexLocker lock(&m_mutex);
        m_rights = {max, skp};
    }
    void Reset() {
        QMutexLocker lock(&m_mutex);
        m_count = 141;
        m_pay.clear();
        m_fileDelayMs = 0;
        m_thumbsServed = true;
        m_expired.clear();
        m_missing.clear();
        m_rights = {true, true};
        m_recordMembers.clear();
    }

    QJsonObject Item(int id) const {
        const double price = PriceOf(id);
        return QJsonObject{{"id", id},
                           {"name", QStringLiteral("模型%1").arg(id)},
                           {"thumb200", ThumbUrl(id)},
                           {"thumb", ThumbUrl(id)},
                           {"categoryId", 1},
                           {"skpModel", FileUrl(id)},
                           {"maxModel", MaxUrl(id)},
                           {"price", price},
                           {"status", 1},
                           {"type", 1},
                           {"isFree", price == 0 ? 1 : 0},
                           {"isPublic", 1}};
    }

    // The model-by-id record the API service answers with.
    QJsonObject Record(int id) const {
        const QString prefix = m_service.baseUrl();
        QJsonObject record{{"id", id},
                           {"skp", FileUrl(id)},
                           {"max", MaxUrl(id)},
                           {"name", QStringLiteral("模型%1").arg(id)},
                           {"thumb", ThumbUrl(id)},
                           {"price", PriceOf(id)},
                           {"userName", QStringLiteral("设计师%1").arg(id)},
                           {"content", QStringLiteral("模型%1的简介").arg(id)},
                           {"label", QStringLiteral("现代,客厅")},
                           {"measure", QStringLiteral("1200*600*750")},
                           {"skpSize", QStringLiteral("2.5M")},
                           {"createdDate", QStringLiteral("2024-05-01")},
                           {"buylink", QString()},
                           {"versions", QJsonArray{QJsonObject{{"name", "SU2016"}, {"isCheck", true}},
                                                   QJsonObject{{"name", "SU2017"}, {"isCheck", false}}}},
                           {"imageContent", QJsonArray{QJsonObject{{"urlPrefix", prefix},
                                                                   {"thumb", PicturePath(id, 0, false)},
                                                                   {"image", PicturePath(id, 0, true)}}}},
                           {"recommendList", QJsonArray()}};
        QJsonObject members;
        {
            QMutexLocker lock(&m_mutex);
            members = m_recordMembers.value(id);
        }
        for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
            if (it.value().isNull())
                record.remove(it.key());
            else
                record.insert(it.key(), it.value());
        }
        return record;
    }

    // The design service's object of a model (models by id), prices in whole points; without a SketchUp
    // file when the record's "skp" is set to null.
    QJsonObject DesignItem(int id) const {
        const int points = int(PriceOf(id));
        bool withFile = true;
        {
            QMutexLocker lock(&m_mutex);
            const QJsonObject members = m_recordMembers.value(id);
            withFile =
                !(members.contains(QStringLiteral("skp")) && members.value(QStringLiteral("skp")).isNull());
        }
        return QJsonObject{{"id", id},
                           {"name", QStringLiteral("模型%1").arg(id)},
                           {"media_url", m_service.baseUrl()},
                           {"thumb200", ThumbPath(id)},
                           {"thumb800", ThumbPath(id)},
                           {"skp_model", withFile ? FilePath(id) : QString()},
                           {"max_model", MaxPath(id)},
                           {"price", points},
                           {"bonus_points", points},
                           {"type", 1},
                           {"is_public", 1}};
    }

    void Install() {
        m_service.setHandler("/api/model/getModelByQuery", [this](const TestService::Request& r) {
            QMap<QString, QString> fields = r.formFields();
            fields.insert(r.queryItems());
            const int pageSize =
                qBound(1, fields.value(QStringLiteral("pageSize"), QStringLiteral("140")).toInt(), 1000);
            const int page =
                qMax(1, fields.value(QStringLiteral("currentPage"), QStringLiteral("1")).toInt());
            int count = 0;
            {
                QMutexLocker lock(&m_mutex);
                count = m_count;
            }
            QJsonArray items;
            for (int i = (page - 1) * pageSize; i < qMin(count, page * pageSize); ++i)
                items.append(Item(kFirstId + i));
            return Json(QJsonObject{{"success", true}, {"code", 0}, {"totalItem", count}, {"data", items}});
        });
        m_service.setPrefixHandler("/static/20240501AB/", [this](const TestService::Request& r) {
            QMutexLocker lock(&m_mutex);
            if (r.path.endsWith(".png")) {
                if (!m_thumbsServed)
                    return TestService::Reply::raw("not yet", "text/plain", 404);
                return TestService::Reply::raw(m_picture.isEmpty() ? Png() : m_picture, "image/png");
            }
            if (m_missing.contains(IdOfFile(r.path)))
                return TestService::Reply::raw("not found", "text/plain", 404);
            TestService::Reply file =
                TestService::Reply::raw("model file " + r.path, "application/octet-stream");
            file.delayMs = m_fileDelayMs;
            return file;
        });
        m_service.setPrefixHandler("/design/pay/api/check/model/", [this](const TestService::Request& r) {
            const Pay pay = PayOf(IdAtEnd(r.path));
            if (pay.checkStatus != 200)
                return TestService::Reply::raw("failed", "text/plain", pay.checkStatus);
            return Json(QJsonObject{{"flag", pay.flag}, {"detail", pay.detail}});
        });
        m_service.setPrefixHandler("/design/pay/api/buy/model/", [this](const TestService::Request& r) {
            const Pay pay = PayOf(IdAtEnd(r.path));
            return Json(QJsonObject{{"flag", pay.buyFlag}, {"detail", pay.buyDetail}});
        });
        m_service.setPrefixHandler("/design/model/api/dcheck/", [this](const TestService::Request&) {
            QMutexLocker lock(&m_mutex);
            return Json(QJsonObject{{"max", m_rights.first}, {"skp", m_rights.second}});
        });
        m_service.setHandler("/api/model/getPvModelById", [this](const TestService::Request& r) {
            QMap<QString, QString> fields = r.formFields();
            fields.insert(r.queryItems());
            const int id = fields.value(QStringLiteral("id")).toInt();
            {
                QMutexLocker lock(&m_mutex);
                if (m_expired.contains(id))
                    return Json(QJsonObject{{"success", false}});
            }
            return Json(QJsonObject{{"success", true}, {"data", Record(id)}});
        });
        // The client joins the design base, which ends in "/", with a path that starts with "/".
        m_service.setPrefixHandler("/design//model/api/list/", [this](const TestService::Request& r) {
            QJsonArray items;
            for (const QByteArray& id : r.path.mid(r.path.lastIndexOf('/') + 1).split(','))
                if (id.toInt() >= kFirstId)
                    items.append(DesignItem(id.toInt()));
            return TestService::Reply::json(QJsonDocument(items).toJson(QJsonDocument::Compact));
        });
    }

    // The id that ends a path such as ".../check/model/10001".
    static int IdAtEnd(const QByteArray& path) {
        QByteArray trimmed = path;
        while (trimmed.endsWith('/'))
            trimmed.chop(1);
        return trimmed.mid(trimmed.lastIndexOf('/') + 1).toInt();
    }

    // The id of a file path such as ".../10001.skp".
    static int IdOfFile(const QByteArray& path) {
        const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
        return name.left(name.indexOf('.')).toInt();
    }

private:
    static TestService::Reply Json(const QJsonObject& object) {
        return TestService::Reply::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }

    static QByteArray Png() {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(QColor(90, 140, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    Pay PayOf(int id) {
        QMutexLocker lock(&m_mutex);
        if (m_pay.contains(id))
            return m_pay.value(id);
        Pay pay;
        pay.flag = PriceOf(id) == 0 ? 1 : 2;
        return pay;
    }

    TestService& m_service;
    mutable QMutex m_mutex;
    int m_count = 141;
    QMap<int, Pay> m_pay;
    int m_fileDelayMs = 0;
    bool m_thumbsServed = true;
    QMap<int, bool> m_expired;
    QMap<int, bool> m_missing;
    QPair<bool, bool> m_rights{true, true};
    QMap<int, QJsonObject> m_recordMembers;
    QByteArray m_picture;
};
