#pragma once

#include "IdNameRecord.h"

#include <QMap>
#include <QString>
#include <QtGlobal>

// One download or upload of the transfer history. The IdNameRecord part holds the key (for a model download
// the download key, otherwise the record id) and the shown title. Sizes are 64-bit throughout.
class TransferHistoryRecord : public IdNameRecord {
public:
    TransferHistoryRecord() = default;

    // Folder transfers: registers one file of the folder; an unknown size (0 or less) counts as 100 KiB
    // until the file's first progress report gives the real one.
    void AddFileSize(int fileId, qint64 size);
    void UpdateFileProgress(int fileId, qint64 received, qint64 total);

    int GetRecordId() const { return recordId; }
    void SetRecordId(int v) { recordId = v; }
    int GetFileType() const { return fileType; }
    void SetFileType(int v) { fileType = v; }
    int GetTransferType() const { return transferType; }
    void SetTransferType(int v) { transferType = v; }
    int GetResultType() const { return resultType; }
    void SetResultType(int v) { resultType = v; }
    qint64 GetTotalSize() const { return totalSize; }
    void SetTotalSize64(qint64 v) { totalSize = v; }
    qint64 GetLoadedSize() const { return loadedSize; }
    void SetLoadedSize(qint64 v) { loadedSize = v; }
    QString GetLocalPath() const { return localPath; }
    void SetLocalPath(const QString& v) { localPath = v; }
    QString GetExpandJson() const { return expandJson; }
    void SetExpandJson(const QString& v) { expandJson = v; }
    const QMap<int, QMap<QString, qint64>>& GetFileSizes() const { return fileSizes; }

private:
    int recordId = 0;
    int fileType = 0;     // 0 a single file, 1 a folder of files
    int transferType = 0; // 1 downloading, 2 download finished, 3 uploading, 4 upload finished, 6 refused
    int resultType = 0;   // 0 waiting or running, 2 finished, 3 failed
    qint64 loadedSize = 0;
    qint64 totalSize = 0;
    QString localPath; // for a refused upload: the refusal code
    QString expandJson;
    QMap<int, QMap<QString, qint64>>
        fileSizes; // file id -> {"is_real_total_size", "loaded_size", "total_size"}
};
