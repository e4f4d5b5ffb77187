// my_transfer_history: the transfer history list, one row per record and signed-in user.
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "SignedInUser.h"
#include "TransferHistoryRecord.h"

#include <QSqlQuery>

namespace {
// Texts are bound as empty, never NULL: the columns were always written with '' and several are NOT NULL.
QVariant Txt(const QString& s) {
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}
void LogError(const char* text) {
    LogWriter::Instance()->Write(QStringLiteral("@LocalStoreDataDriver::") + QLatin1String(text), 0);
}
const QString kDeleteRecord = QStringLiteral("delete from my_transfer_history where record_id =? and uid=?");
} // namespace

bool LocalStoreDataDriver::SaveTransferHistoryData(const TransferHistoryRecord& record) {
    return SaveTransferHistoryData(record, SignedInUser::UserId());
}

bool LocalStoreDataDriver::SaveTransferHistoryData(const TransferHistoryRecord& record, int uid) {
    const QVariantList row = {
        record.GetRecordId(),
        Txt(record.GetName()),
        Txt(record.GetLocalPath()),
        QString::number(record.GetTotalSize()), // decimal text: sizes above 4 GB stay whole
        record.GetFileType(),
        record.GetTransferType(),
        record.GetResultType(),
        uid,
        QString::number(record.GetId()),
    };
    // Replaced in one transaction, rolled back on failure: a failed insert keeps the earlier row.
    const bool ok =
        ReplaceRows(kDeleteRecord, {record.GetRecordId(), uid},
                    QStringLiteral("insert into my_transfer_history "
                                   "(record_id,title,local_path,total_size,file_type,transfer_type,"
                                   "result_type,uid,expand_json) values (?,?,?,?,?,?,?,?,?)"),
                    {row});
    if (!ok)
        LogError("SaveTransferHistoryData:error 1");
    return ok;
}

bool LocalStoreDataDriver::DeleteTransferHistoryData(int recordId) {
    const bool ok = ExecBound(kDeleteRecord, {recordId, SignedInUser::UserId()});
    if (!ok)
        LogError("DeleteTransferHistoryData:error 0");
    return ok;
}

bool LocalStoreDataDriver::ReadTransferHistoryData(QMap<int, TransferHistoryRecord>& out, int& maxId) {
    QSqlQuery rows = Store()->NewQuery();
    if (Store()->ExecBoundOnQuery(
            rows,
            QStringLiteral("select record_id,title,local_path,total_size,file_type,"
                           "transfer_type,result_type,expand_json from my_transfer_history "
                           "where uid=?"),
            {SignedInUser::UserId()})) {
        out.clear();
        while (rows.next()) {
            TransferHistoryRecord r;
            const int recordId = rows.value(0).toInt();
            r.SetRecordId(recordId);
            r.SetId(recordId);
            r.SetName(rows.value(1).toString());
            r.SetLocalPath(rows.value(2).toString());
            bool converted = false;
            const qint64 total = rows.value(3).toString().toLongLong(&converted);
            r.SetTotalSize64(converted ? total : 0);
            r.SetFileType(rows.value(4).toInt());
            const int transferType = rows.value(5).toInt();
            r.SetTransferType(transferType);
            const int result = rows.value(6).toInt();
            if (transferType == 1 || transferType == 3) {
                // Still running when stored: the run that stored it has ended, so it did not finish.
                if (result != 2)
                    r.SetResultType(3);
            } else {
                r.SetResultType(result);
            }
            r.SetExpandJson(rows.value(7).toString());
            out.insert(recordId, r);
        }
    } else {
        LogError("ReadTransferHistoryData:error 1");
    }

    QSqlQuery max = Store()->NewQuery();
    if (!Store()->ExecBoundOnQuery(max, QStringLiteral("select MAX(record_id) from my_transfer_history "))) {
        LogError("ReadTransferHistoryData:error 0");
        return false;
    }
    if (max.next())
        maxId = max.value(0).toInt(); // NULL on an empty table reads as 0
    return true;
}
