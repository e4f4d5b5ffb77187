// user_news: pushed news messages with their read marks.
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"

#include <QDateTime>
#include <QSqlQuery>

#include <json/value.h>

namespace {
// Texts are bound as empty, never NULL: the columns were always written with '' and several are NOT NULL.
QVariant Txt(const QString& s) {
    // A null string and an empty one differ in Qt: both have no characters, but only the first is
    // replaced here.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}
} // namespace

// New messages go in with uid 0 and is_del 0, the very values GetUserNews and GetUserNewsCount
// select on. The stored time is the local time of saving, to the minute, not a time taken from the
// message. A repeated message therefore also returns false and writes the error line.
bool LocalStoreDataDriver::SaveUserNews(const Json::Value& message) {
    // A message already stored fails on its key, so its read mark and first time stay.
    const bool ok =
        ExecBound(QStringLiteral("insert into user_news (id,title,summary,url,pic,create_time,uid,is_del) "
                                 "values (?,?,?,?,?,?,?,?)"),
                  {JsonInt(message, "id"), Txt(JsonText(message, "title")), Txt(JsonText(message, "summary")),
                   Txt(JsonText(message, "url")), Txt(JsonText(message, "pic")),
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")), 0, 0});
    if (!ok)
        LogWriter::Instance()->Write(QStringLiteral("@LocalStoreDataDriver::SaveUserNews:error"), 0);
    return ok;
}

// Gives the unread messages only, since a read one has is_del 1. The map orders them by id, and
// create_time is handed over under the key "time".
bool LocalStoreDataDriver::GetUserNews(QMap<int, StringMap>& out) {
    QSqlQuery query = Store()->NewQuery();
    if (!Store()->ExecBoundOnQuery(
            query,
            QStringLiteral(
                "select id,title,summary,url,pic,create_time from user_news where uid=0 and is_del=0")))
        return false;
    while (query.next()) {
        const int id = query.value(0).toInt();
        StringMap m;
        m.insert(QStringLiteral("id"), QString::number(id));
        m.insert(QStringLiteral("title"), query.value(1).toString());
        m.insert(QStringLiteral("summary"), query.value(2).toString());
        m.insert(QStringLiteral("url"), query.value(3).toString());
        m.insert(QStringLiteral("pic"), query.value(4).toString());
        m.insert(QStringLiteral("time"), query.value(5).toString());
        out.insert(id, m);
    }
    return true;
}

// Uses the same condition as GetUserNews, so the number matches the rows listed there; change both
// together. On a failed query the caller's count keeps its old value.
bool LocalStoreDataDriver::GetUserNewsCount(int& count) {
    QSqlQuery query = Store()->NewQuery();
    if (!Store()->ExecBoundOnQuery(
            query, QStringLiteral("select count(id) from user_news where uid=0 and is_del=0")))
        return false;
    if (query.next())
        count = query.value(0).toInt();
    return true;
}

// The row is marked, not deleted: its key must stay so that the same message, pushed again, is
// refused and does not come back as unread. An id without a row is no error to SQL, so it also
// gives true.
bool LocalStoreDataDriver::SetUserNewsRead(int id) {
    const bool ok = ExecBound(QStringLiteral("update user_news set is_del = 1 where id = ?"), {id});
    if (!ok)
        LogWriter::Instance()->Write(QStringLiteral("@LocalStoreDataDriver::SetUserNewsRead:error"), 0);
    return ok;
}
