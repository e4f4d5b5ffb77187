#include "KeychainSecretStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <mutex>

namespace {
const char kService[] = "KIV";

// Carries one job's end from the keychain thread to the caller's context, as a queued signal: the context
// may go meanwhile, and the connection goes with it.
class JobRelay : public QObject {
    Q_OBJECT
signals:
    void ended(int error, const QString& text);
};

// The one thread every keychain job of the process runs on; it lives as long as the process.
QObject* KeychainThreadObject() {
    static std::once_flag once;
    static QObject* worker = nullptr;
    std::call_once(once, [] {
        auto* thread = new QThread;
        thread->setObjectName(QStringLiteral("secret store"));
        worker = new QObject;
        worker->moveToThread(thread);
        thread->start();
    });
    return worker;
}

bool MeansNoService(const KeychainSecretStore::Outcome& out) {
    return !out.finished || out.error == QKeychain::NoBackendAvailable || out.error == QKeychain::NotImplemented;
}
} // namespace

void KeychainSecretStore::Run(Kind kind, const QString& key, const QString& value, QObject* context,
                              std::function<void(const Outcome&)> done) {
    if (!context)
        return;
    // The first of the job's end and the time limit answers; both come on the context's thread.
    auto answered = std::make_shared<bool>(false);
    auto finish = [answered, done = std::move(done), unavailable = m_unavailable](const Outcome& out) {
        if (*answered)
            return;
        *answered = true;
        if (MeansNoService(out) && !unavailable->exchange(true))
            qDebug() << "secret store not available; passwords are not remembered";
        done(out);
    };
    if (m_unavailable->load() || !QCoreApplication::instance()) {
        QMetaObject::invokeMethod(context, [finish] { finish(Outcome{}); }, Qt::QueuedConnection);
        return;
    }

    auto* relay = new JobRelay; // on the caller's thread; deleted there once it has carried the end
    QObject::connect(
        relay, &JobRelay::ended, context,
        [finish](int error, const QString& text) {
            Outcome out;
            out.finished = true;
            out.error = error;
            out.text = text;
            finish(out);
        },
        Qt::QueuedConnection);
    QTimer::singleShot(SecretStore::TimeLimitMs(), context, [finish] { finish(Outcome{}); });

    QMetaObject::invokeMethod(
        KeychainThreadObject(),
        [kind, key, value, relay] {
            const QString service = QString::fromLatin1(kService);
            QKeychain::Job* job = nullptr;
            if (kind == Kind::Read) {
                job = new QKeychain::ReadPasswordJob(service);
            } else if (kind == Kind::Write) {
                auto* write = new QKeychain::WritePasswordJob(service);
                write->setTextData(value);
                job = write;
            } else {
                job = new QKeychain::DeletePasswordJob(service);
            }
            job->setInsecureFallback(false);
            job->setKey(key);
            job->setAutoDelete(true); // the job frees itself when it ends, also one that ended too late
            QObject::connect(job, &QKeychain::Job::finished, [relay, kind](QKeychain::Job* j) {
                QString text;
                if (kind == Kind::Read && j->error() == QKeychain::NoError)
                    text = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
                emit relay->ended(int(j->error()), text);
                relay->deleteLater();
            });
            job->start();
        },
        Qt::QueuedConnection);
}

void KeychainSecretStore::Read(const QString& key, QObject* context, ReadAnswer answer) {
    Run(Kind::Read, key, QString(), context, [answer = std::move(answer)](const Outcome& out) {
        const bool found = out.finished && out.error == QKeychain::NoError;
        answer(found, found ? out.text : QString());
    });
}

void KeychainSecretStore::Write(const QString& key, const QString& value, QObject* context, DoneAnswer answer) {
    Run(Kind::Write, key, value, context, [answer = std::move(answer)](const Outcome& out) {
        answer(out.finished && out.error == QKeychain::NoError);
    });
}

void KeychainSecretStore::Remove(const QString& key, QObject* context, DoneAnswer answer) {
    Run(Kind::Remove, key, QString(), context, [answer = std::move(answer)](const Outcome& out) {
        answer(out.finished && (out.error == QKeychain::NoError || out.error == QKeychain::EntryNotFound));
    });
}

#include "KeychainSecretStore.moc"
