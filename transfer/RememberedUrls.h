#pragma once

#include <QMap>
#include <QMutex>
#include <QString>

// The addresses that callers hand over with their task ids, for the loop downloader kinds that download
// from a given address. Safe to use from any thread.
class RememberedUrls {
public:
    // A later address for the same id replaces the earlier one.
    void Remember(int id, const QString& url);
    // The empty text when the id has none.
    QString Value(int id);
    void Forget(int id);
    int Count();

private:
    QMap<int, QString> urls; // task id -> address
    QMutex urlsMutex;
};
