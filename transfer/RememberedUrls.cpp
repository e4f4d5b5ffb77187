/*
 * Keeps addresses by task id in one map; each method holds the same mutex for its whole body, so
 * calls from several threads take turns.
 */
#include "RememberedUrls.h"

#include <QMutexLocker>

void RememberedUrls::Remember(int id, const QString& url) {
    QMutexLocker lock(&urlsMutex);
    urls.insert(id, url);
}

QString RememberedUrls::Value(int id) {
    QMutexLocker lock(&urlsMutex);
    return urls.value(id);
}

void RememberedUrls::Forget(int id) {
    QMutexLocker lock(&urlsMutex);
    urls.remove(id);
}

int RememberedUrls::Count() {
    QMutexLocker lock(&urlsMutex);
    return int(urls.size());
}
