#pragma once

#include "Volumes.h"

#include <QMap>
#include <QString>

// Volumes that answer how much is free: "/" with rootFree bytes, and a volume mounted on each folder of
// `mounts` with the bytes given there. Install with Volumes::Install; restore with Volumes::Install(nullptr).
class FreeSpaceVolumes : public Volumes {
public:
    qint64 rootFree = -1;
    QMap<QString, qint64> mounts; // mount folder -> free bytes

    QList<Volume> Mounted() override {
        QList<Volume> out{Disk(QStringLiteral("/"), rootFree)};
        for (auto it = mounts.cbegin(); it != mounts.cend(); ++it)
            out << Disk(it.key(), it.value());
        return out;
    }
    QString HomeMountPath() override { return QStringLiteral("/"); }
    bool CanWriteIn(const QString&) override { return true; }

private:
    static Volume Disk(const QString& mountPath, qint64 freeBytes) {
        Volume v;
        v.mountPath = mountPath;
        v.device = QStringLiteral("/dev/test");
        v.valid = v.ready = v.onFolder = true;
        v.readOnly = false;
        v.bytesFree = freeBytes;
        v.bytesTotal = freeBytes;
        return v;
    }
};
