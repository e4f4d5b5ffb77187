/*
 * Shifts both counts down by 10 bits until the total fits an int, then calls the bar's slots by
 * name.
 */
#include "TransferProgress.h"

#include <QMetaObject>
#include <QObject>

#include <limits>

void ShowTransferProgress(QObject* bar, qint64 done, qint64 total) {
    // A total of 3221225472 with 1073741824 done becomes 3145728 and 1048576 after one round,
    // still one third.
    while (total > std::numeric_limits<int>::max()) {
        total >>= 10;
        done >>= 10;
    }
    QMetaObject::invokeMethod(bar, "setMaximum", Q_ARG(int, int(total)));
    QMetaObject::invokeMethod(bar, "setValue", Q_ARG(int, int(done)));
}
