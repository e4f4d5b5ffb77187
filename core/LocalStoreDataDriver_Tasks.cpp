// my_tasks: team projects being uploaded (type 0, found by title) or downloaded (type 1, found by pid),
// per signed-in user.
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "SignedInUser.h"

#include <QSqlQuery>

namespace {
// Texts are bound as empty, never NULL: the columns were always written with '' and several are NOT NULL.
QVariant Txt(const QString& s) {
    // QString tells null from empty, and Qt binds a null string as SQL NULL, so a
    // default-constructed QString needs this replacement.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}
void LogError(const QString& text) {
    LogWriter::Instance()->Write(QStringLiteral("@LocalStoreDataDriver::") + text, 0);
}
} // namespace

// An upload is recorded in two steps: a pid below 1 inserts a row with pid 0, and a later call
// with the real pid writes it to the row found by title. Calls with 0 and then 42 for a new title
// leave one row with pid 42. localPath is used only by the insert.
bool LocalStoreDataDriver::MyTasks_SaveUploadingProject(int pid, const QString& title,
                                                        const QString& localPath) {
    const int uid = SignedInUser::UserId();
    bool ok;
    if (pid < 1)
        ok = ExecBound(QStringLiteral("insert into my_tasks (pid,title,local_path,is_fail,type,uid) "
                                      "values (0,?,?,0,0,?)"),
                       {Txt(title), Txt(localPath), uid});
    else
        ok = ExecBound(QStringLiteral("update my_tasks set pid = ? where title = ? and type=0 and uid=?"),
                       {pid, Txt(title), uid});
    if (!ok)
        LogError(QStringLiteral("MyTasks_SaveUploadingProject:error"));
    return ok;
}

// Matches type 0 only, so a downloaded project with the same title keeps its row.
bool LocalStoreDataDriver::MyTasks_CancelUploadingProject(const QString& title) {
    const bool ok = ExecBound(QStringLiteral("delete from my_tasks where title = ? and type =0 and uid=?"),
                              {Txt(title), SignedInUser::UserId()});
    if (!ok)
        LogError(QStringLiteral("MyTasks_CancelUploadingProject:error"));
    return ok;
}

// Changes the flag that the insert in MyTasks_SaveUploadingProject starts at 0.
bool LocalStoreDataDriver::MyTasks_UpdateUploadingProjectStatus(const QString& title, int isFail) {
    const bool ok =
        ExecBound(QStringLiteral("update my_tasks set is_fail = ? where title = ? and type=0 and uid=?"),
                  {isFail, Txt(title), SignedInUser::UserId()});
    if (!ok)
        LogError(QStringLiteral("MyTasks_UpdateUploadingProjectStatus:error"));
    return ok;
}

// True means that the query ran, not that a row was found. With no download recorded for pid, path
// keeps the caller's value, so set it beforehand to tell the two cases apart.
bool LocalStoreDataDriver::MyTasks_GetProjectDownLoadLocalPathById(int pid, QString& path) {
    QSqlQuery query = Store()->NewQuery();
    const bool ok = Store()->ExecBoundOnQuery(
        query, QStringLiteral("select local_path from my_tasks where pid=? and type=1 and uid=?"),
        {pid, SignedInUser::UserId()});
    if (!ok) {
        LogError(QStringLiteral("MyTasks_GetProjectDownLoadLocalPathById:error"));
        return false;
    }
    if (query.next())
        path = query.value(0).toString();
    return true;
}

// Saving the same pid again leaves one row, with the new title and folder.
bool LocalStoreDataDriver::MyTasks_SaveDownloadedProject(int pid, const QString& title,
                                                         const QString& localPath) {
    // Read once so that the delete and the insert address the same user.
    const int uid = SignedInUser::UserId();
    // Replaced in one transaction: a failed insert keeps the project's earlier folder.
    const bool ok =
        ReplaceRows(QStringLiteral("delete from my_tasks where pid =? and type=1 and uid=?"), {pid, uid},
                    QStringLiteral("insert into my_tasks (pid,title,local_path,is_fail,type,uid) "
                                   "values (?,?,?,0,1,?)"),
                    {{pid, Txt(title), Txt(localPath), uid}});
    if (!ok)
        LogError(QStringLiteral("MyTasks_SaveUploadingProject:error"));
    return ok;
}
