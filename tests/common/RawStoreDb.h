#pragma once

#include "PathGlobals.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// A connection of the test's own to the store's file, beside the store's, as another program would open it:
// for setting up rows and reading them back.
class RawStoreDb {
public:
    explicit RawStoreDb(const QString& connection) : m_connection(connection) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        m_db.setDatabaseName(g_UserDataPath + QStringLiteral("u"));
        m_db.open();
    }
    ~RawStoreDb() {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
    RawStoreDb(const RawStoreDb&) = delete;
    RawStoreDb& operator=(const RawStoreDb&) = delete;

    // The first row, every column as text.
    QStringList Row(const QString& sql) {
        QStringList out;
        QSqlQuery q(m_db);
        if (q.exec(sql) && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << q.value(i).toString();
        return out;
    }
    // The first column of every row, as text.
    QStringList Column(const QString& sql) {
        QStringList out;
        QSqlQuery q(m_db);
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toString();
        return out;
    }
    // The first column of every row, as numbers.
    QList<int> Ids(const QString& sql) {
        QList<int> out;
        QSqlQuery q(m_db);
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toInt();
        return out;
    }
    bool Exec(const QString& sql) {
        QSqlQuery q(m_db);
        return q.exec(sql);
    }

private:
    QString m_connection;
    QSqlDatabase m_db;
};
