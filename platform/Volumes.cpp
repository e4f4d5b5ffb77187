/*
 * Lists mounted volumes, picks those fit for downloads and tells how much room a path has. Callers
 * reach an implementation through Current: the installed one, or else the one built on
 * QStorageInfo. Fixed and the base BytesAvailableAt both work from the virtual Mounted, so a
 * replacement's own list decides their answers, while the system class overrides the latter to ask
 * the storage directly.
 */
#include "Volumes.h"
#include "FolderPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>
#include <atomic>

namespace {

class SystemVolumes : public Volumes {
public:
    QList<Volume> Mounted() override {
        QList<Volume> out;
        for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
            Volume v;
            v.mountPath = info.rootPath();
            v.device = QString::fromLocal8Bit(info.device());
            v.valid = info.isValid();
            v.ready = info.isReady();
            v.readOnly = info.isReadOnly();
            v.onFolder = QFileInfo(v.mountPath).isDir();
            // Sizes are read only from a usable volume; otherwise both keep their default of -1.
            if (v.valid && v.ready) {
                v.bytesFree = info.bytesFree();
                v.bytesTotal = info.bytesTotal();
            }
            out << v;
        }
        return out;
    }

    QString HomeMountPath() override {
        const QStorageInfo home(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
        return home.isValid() ? home.rootPath() : QString();
    }

    bool CanWriteIn(const QString& folder) override { return QFileInfo(folder).isWritable(); }

    qint64 BytesAvailableAt(const QString& path) override {
        // The storage of the nearest folder that exists: a download folder is made only when the first
        // file arrives.
        QFileInfo existing(QDir::cleanPath(QDir(path).absolutePath()));
        // With only "/data" present, "/data/a/b" is shortened to "/data/a" and then "/data", where
        // the loop stops. The root test ends the climb in any case.
        while (!existing.exists() && !existing.isRoot())
            existing.setFile(existing.absolutePath());
        const QStorageInfo storage(existing.absoluteFilePath());
        // bytesAvailable counts what this user may write, which can be less than the bytesFree
        // reported by Mounted.
        return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
    }
};

SystemVolumes& systemVolumes() {
    static SystemVolumes volumes;
    return volumes;
}

// Null stands for the system volumes. The release store and acquire load make an object set up
// before Install fully visible to a thread that gets it from Current.
std::atomic<Volumes*> g_installed{nullptr};

} // namespace

Volumes::~Volumes() = default;

bool Volumes::IsFixed(const Volume& v) {
    if (!v.valid || !v.ready || v.readOnly || !v.onFolder)
        return false;
    // Asking for a device node leaves out memory file systems and network shares, whose device is
    // a name such as "tmpfs" or "host:/share".
    if (!v.device.startsWith(QLatin1String("/dev/")) || !v.mountPath.startsWith(QLatin1Char('/')))
        return false;
    return !IsFolderOrInside(v.mountPath, QStringLiteral("/media")) &&
           !IsFolderOrInside(v.mountPath, QStringLiteral("/run/media"));
}

qint64 Volumes::BytesAvailableAt(const QString& path) {
    const Volume* holder = nullptr;
    // holder points into this list, so the list has to stay alive and unchanged until the return.
    const QList<Volume> volumes = Mounted();
    for (const Volume& v : volumes) {
        if (v.mountPath.isEmpty() || !IsFolderOrInside(path, v.mountPath))
            continue;
        // Mounts nest: "/" and "/home" both hold "/home/u/x", and the longer path is the volume
        // the file really lies on.
        if (!holder || v.mountPath.size() > holder->mountPath.size())
            holder = &v;
    }
    return holder ? holder->bytesFree : -1;
}

QString Volumes::RootText(const QString& mountPath) {
    return mountPath.endsWith(QLatin1Char('/')) ? mountPath : mountPath + QLatin1Char('/');
}

QList<Volumes::Volume> Volumes::Fixed() {
    QList<Volume> out;
    for (const Volume& v : Mounted()) {
        if (IsFixed(v))
            out << v;
    }
    // The stable sort keeps volumes with the same mount path in the order Mounted gave them.
    std::stable_sort(out.begin(), out.end(),
                     [](const Volume& a, const Volume& b) { return a.mountPath < b.mountPath; });
    return out;
}

Volumes* Volumes::Current() {
    Volumes* installed = g_installed.load(std::memory_order_acquire);
    return installed ? installed : &systemVolumes();
}

void Volumes::Install(Volumes* volumes) {
    g_installed.store(volumes, std::memory_order_release);
}
