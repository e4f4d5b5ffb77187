#pragma once

#include <QList>
#include <QString>

// The machine's mounted volumes, for choosing where downloads go. The client only wants local disks the
// user keeps: "fixed" volumes are valid, ready and writable, on a device under /dev, mounted on a folder
// (not a single bind-mounted file), and not removable media under /media or /run/media. The system
// implementation reads Qt's storage information; tests install volumes of their own.
class Volumes {
public:
    struct Volume {
        QString mountPath; // absolute, no trailing "/" except for "/" itself
        QString device;    // "/dev/sda1", "tmpfs" ...
        bool valid = false;
        bool ready = false;
        bool readOnly = true;
        bool onFolder = false;  // mounted on a folder rather than on a file
        qint64 bytesFree = -1;  // the volume's free bytes (not the user's quota); -1 when unreadable
        qint64 bytesTotal = -1; // -1 when unreadable
    };

    virtual ~Volumes();

    // Every mounted volume, in any order.
    virtual QList<Volume> Mounted() = 0;
    // The mount path of the volume that holds the user's home folder; empty when unknown.
    virtual QString HomeMountPath() = 0;
    // Whether the user may create entries in the folder.
    virtual bool CanWriteIn(const QString& folder) = 0;
    // The bytes this user may still write on the volume that holds the path (which need not exist yet);
    // -1 when unknown. By default the free bytes of the mounted volume with the longest mount path that
    // holds it, so volumes a test installs answer for the paths below them.
    virtual qint64 BytesAvailableAt(const QString& path);

    // The fixed volumes of Mounted(), sorted by mount path.
    QList<Volume> Fixed();
    static bool IsFixed(const Volume& volume);
    // A mount path as a root text: the path followed by "/" ("/" stays "/").
    static QString RootText(const QString& mountPath);

    // The volumes in use: the system's unless another was installed.
    static Volumes* Current();
    // Installs volumes (the caller keeps ownership); null goes back to the system's.
    static void Install(Volumes* volumes);
};
