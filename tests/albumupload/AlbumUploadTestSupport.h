#pragma once

#include "IF_FileChooser.h"
#include "StringConvert.h"
#include "TestService.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>

#include <memory>

// Stands in for the upload dialogs: answers each dialog with what the test queued (nothing left: cancelled)
// and records it as "kind|caption|filter", the choice box as "answer|W x H|line 1|line 2|first|second".
class UploadDialogs : public IF_FileChooser {
public:
    QList<QStringList> files; // one list per dialog, taken from the front
    int boxAnswer = 0;
    QStringList calls;

    QStringList ChooseFiles(const QString& caption, const QString&, const QString& filter,
                            QObject* = nullptr) override {
        calls << QStringLiteral("files|%1|%2").arg(caption, filter);
        return files.isEmpty() ? QStringList() : files.takeFirst();
    }
    QString ChooseFile(const QString& caption, const QString&, const QString& filter, QObject* = nullptr) override {
        calls << QStringLiteral("file|%1|%2").arg(caption, filter);
        const QStringList answer = files.isEmpty() ? QStringList() : files.takeFirst();
        return answer.value(0);
    }
    QString ChooseFolder(const QString& caption, const QString&, QObject* = nullptr) override {
        calls << QStringLiteral("folder|%1").arg(caption);
        return QString();
    }
    int ChooseAnswer(int width, int height, const QString& line1, const QString& line2, const QString& first,
                     const QString& second) override {
        calls << QStringLiteral("answer|%1x%2|%3|%4|%5|%6")
                     .arg(width)
                     .arg(height)
                     .arg(line1, line2, first, second);
        return boxAnswer;
    }
};

// The album side of the design service as the upload flows meet it: the pre-check refuses the MD5s the test
// put into a group, the MD5 look-up knows the models the test named, adding a model by reference answers
// with the status the test set, and every album upload is stored and answered after a set delay. Shared
// with the service's thread.
class AlbumUploadService {
public:
    struct Upload {
        QString path;                 // raw request path
        qint64 arrivedMs;             // since the service was installed
        QMap<QString, QString> texts; // text fields
        QMap<QString, QString> files; // file field -> file name as sent
    };

    void Install(TestService& service) {
        const std::shared_ptr<State> state = m_state;
        state->clock.start();
        service.setPrefixHandler("/design/",
                                 [state](const TestService::Request& r) { return state->Answer(r); });
    }

    void Reset() {
        QMutexLocker lock(&m_state->mutex);
        m_state->groups.clear();
        m_state->known.clear();
        m_state->uploads.clear();
        m_state->addStatus = 201;
        m_state->uploadDelayMs = 0;
    }
    void SetGroup(const QString& md5, const QString& group, int modelId) {
        QMutexLocker lock(&m_state->mutex);
        m_state->groups.insert(md5, qMakePair(group, modelId));
    }
    void SetKnown(const QString& md5, int modelId) {
        QMutexLocker lock(&m_state->mutex);
        m_state->known.insert(md5, modelId);
    }
    void SetAddStatus(int status) {
        QMutexLocker lock(&m_state->mutex);
        m_state->addStatus = status;
    }
    void SetUploadDelayMs(int ms) {
        QMutexLocker lock(&m_state->mutex);
        m_state->uploadDelayMs = ms;
    }
    QList<Upload> Uploads() const {
        QMutexLocker lock(&m_state->mutex);
        return m_state->uploads;
    }

private:
    struct State {
        QMutex mutex;
        QElapsedTimer clock;
        QMap<QString, QPair<QString, int>> groups; // md5 -> refusal group, model id
        QMap<QString, int> known;                  // md5 -> model id
        QList<Upload> uploads;
        int addStatus = 201;
        int uploadDelayMs = 0;

        TestService::Reply Answer(const TestService::Request& r) {
            QMutexLocker lock(&mutex);
            const QString path = QString::fromUtf8(r.path);
            if (path.contains(QLatin1String("/model/api/ucheck/")))
                return PreCheck(r.formFields().value(QStringLiteral("md5s")).split(QLatin1Char(',')));
            if (path.contains(QLatin1String("/model/api/listbymd5/")))
                return Lookup(path.section(QLatin1Char('/'), -1).split(QLatin1Char(',')));
            if (path.contains(QLatin1String("/album/api/pic")))
                return TestService::Reply::json(R"({"id":1})", addStatus);
            if (path.contains(QLatin1String("/model/api/album/"))) {
                uploads.append(ReadUpload(r, clock.elapsed()));
                TestService::Reply reply = TestService::Reply::json(R"({"status":200})");
                reply.delayMs = uploadDelayMs;
                return reply;
            }
            return TestService::Reply::json("not found", 404);
        }

        TestService::Reply PreCheck(const QStringList& md5s) {
            QString body = QStringLiteral("{");
            const QStringList order{QStringLiteral("disabled"), QStringLiteral("colls"),
                                    QStringLiteral("exists")};
            for (const QString& group : order) {
                QStringList items;
                for (const QString& md5 : md5s)
                    if (groups.value(md5).first == group)
                        items << QStringLiteral(R"({"id":%1,"md5":"%2"})")
                                     .arg(groups.value(md5).second)
                                     .arg(md5);
                body += QStringLiteral(R"("%1":[%2],)").arg(group, items.join(QLatin1Char(',')));
            }
            body.chop(1);
            return TestService::Reply::json(body.append(QLatin1Char('}')).toUtf8());
        }

        TestService::Reply Lookup(const QStringList& md5s) {
            QStringList items;
            for (const QString& md5 : md5s)
                if (known.contains(md5))
                    items << QStringLiteral(R"({"id":%1,"name":"known","md5":"%2","media_url":""})")
                                 .arg(known.value(md5))
                                 .arg(md5);
            return TestService::Reply::json(
                QStringLiteral("[%1]").arg(items.join(QLatin1Char(','))).toUtf8());
        }

        // The parts of a multipart body: headers in the local code page, text values in UTF-8.
        static Upload ReadUpload(const TestService::Request& r, qint64 at) {
            Upload upload{QString::fromUtf8(r.path), at, {}, {}};
            const QByteArray& body = r.body;
            const qsizetype firstEnd = body.indexOf("\r\n");
            if (firstEnd < 0)
                return upload;
            const QByteArray separator = "\r\n" + body.left(firstEnd);
            static const QRegularExpression names(
                QStringLiteral("name=\"([^\"]+)\"(?:; filename=\"([^\"]*)\")?"));
            for (qsizetype pos = firstEnd + 2;;) {
                const qsizetype next = body.indexOf(separator, pos);
                if (next < 0)
                    break;
                const QByteArray part = body.mid(pos, next - pos);
                const qsizetype headEnd = part.indexOf("\r\n\r\n");
                const QRegularExpressionMatch m = names.match(FromLocal8Bit(part.left(headEnd)));
                if (headEnd >= 0 && m.hasMatch()) {
                    if (m.capturedLength(2) > 0)
                        upload.files.insert(m.captured(1), m.captured(2));
                    else
                        upload.texts.insert(m.captured(1), QString::fromUtf8(part.mid(headEnd + 4)));
                }
                pos = next + separator.size() + 2;
            }
            return upload;
        }
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};
