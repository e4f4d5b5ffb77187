/*
 * Keeps a folder transfer's totals current by adding, per file, only the difference from what that
 * file had counted before.
 */
#include "TransferHistoryRecord.h"

namespace {
const QString kIsReal = QStringLiteral("is_real_total_size");
const QString kLoaded = QStringLiteral("loaded_size");
const QString kTotal = QStringLiteral("total_size");
} // namespace

void TransferHistoryRecord::AddFileSize(int fileId, qint64 size) {
    if (size <= 0)
        size = 102400;
    QMap<QString, qint64> entry;
    entry.insert(kIsReal, 0);
    entry.insert(kLoaded, 0);
    entry.insert(kTotal, size);
    totalSize += size;
    fileSizes.insert(fileId, entry);
}

void TransferHistoryRecord::UpdateFileProgress(int fileId, qint64 received, qint64 total) {
    QMap<QString, qint64> entry = fileSizes.value(fileId);
    if (entry.value(kIsReal) == 0) {
        // The first report replaces the estimate: with 102400 counted and 300000 reported, 197600
        // is added. Later totals are ignored.
        totalSize += total - entry.value(kTotal);
        entry.insert(kIsReal, 1);
        entry.insert(kTotal, total);
    }
    // The received count is cumulative: reports of 50000 and 80000 add 50000, then 30000.
    loadedSize += received - entry.value(kLoaded);
    entry.insert(kLoaded, received);
    fileSizes.insert(fileId, entry);
}
