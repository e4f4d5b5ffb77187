#include "KeychainSecretStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {
const char kService[] = "KIV";

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Runs one job and waits for it at most the time limit, in a local event loop.
JobOutcome RunJob(QKeychain::Job* job, bool wantText) {
    auto outcome = std::make_shared<JobOutcome>();
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop, wantText](QKeychain::Job* j) {
        outcome->finished = true;
        outcome->error = j->error();
        if (wantText && j->error() == QKeychain::NoError)
            outcome->text = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
        loop.quit();
    });
    QTimer::singleShot(SecretStore::TimeLimitMs(), &loop, &QEventLoop::quit);
    job->setAutoDelete(true); // the job frees itself when it ends, also after we stopped waiting
    job->start();
    if (!outcome->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return *outcome;
}
} // namespace

bool KeychainSecretStore::Read(const QString& key, QString& value) {
    if (m_unavailable.load() || !QCoreApplication::instance())
        return false;
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kService));
    job->setInsecureFallback(false);
    job->setKey(key);
    const JobOutcome out = RunJob(job, true);
    if (!out.finished || out.error == QKeychain::NoBackendAvailable || out.error == QKeychain::NotImplemented) {
        m_unavailable = true;
        qDebug() << "secret store not available; passwords are not remembered";
        return false;
    }
    if (out.error != QKeychain::NoError)
        return false;
    value = out.text;
    return true;
}

bool KeychainSecretStore::Write(const QString& key, const QString& value) {
    if (m_unavailable.load() || !QCoreApplication::instance())
        return false;
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(kService));
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    const JobOutcome out = RunJob(job, false);
    if (!out.finished || out.error == QKeychain::NoBackendAvailable || out.error == QKeychain::NotImplemented) {
        m_unavailable = true;
        qDebug() << "secret store not available; passwords are not remembered";
        return false;
    }
    return out.error == QKeychain::NoError;
}

bool KeychainSecretStore::Remove(const QString& key) {
    if (m_unavailable.load() || !QCoreApplication::instance())
        return false;
    auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(kService));
    job->setInsecureFallback(false);
    job->setKey(key);
    const JobOutcome out = RunJob(job, false);
    if (!out.finished || out.error == QKeychain::NoBackendAvailable || out.error == QKeychain::NotImplemented) {
        m_unavailable = true;
        return false;
    }
    return out.error == QKeychain::NoError || out.error == QKeychain::EntryNotFound;
}
