#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

class QThreadPool;

// The copies of downloaded model files that drags hand over under the model's name, beside the file.
//
// A drag never hands over the downloaded file under another name (a second link of it): a program that saves
// the dropped file in place would change the downloaded model as well. Each name is a file of its own, made
// on one worker ahead of the drag (when the row is pressed): a clone of the file where the file system can
// share its blocks, a copy otherwise, written under a passing name and given its name only when whole.
// Copying never runs on the GUI thread; what the GUI thread asks reads only the files' metadata.
//
// The client marks each copy it makes with the file it copied (an extended attribute, where the file system
// keeps one, and a record of this run), so a copy whose model was replaced or deleted is known as its own
// and removed, and a link made for a drag by an earlier version becomes a copy.
class ModelDragCopies {
public:
    enum class State {
        Ready,  // a copy of the model as it is now stands under the name
        Making, // the worker makes it
        Taken,  // the name holds a file that is no copy of this model (another model's, or the user's)
        Failed, // no copy could be made (too large, a failed write); asked again, it is tried again
        None,   // nothing made yet
    };

    static ModelDragCopies& Instance();
    ~ModelDragCopies();

    // GUI thread. What stands under named for a drag of source; a copy made of an older file of the model
    // (the model was replaced since) is removed first, and None comes back.
    State StateOf(const QString& source, const QString& named);
    // Starts making the copy on the worker unless it is ready or under way. At most kMaxWaiting wait; more
    // are dropped (the next press asks again).
    void Make(const QString& source, const QString& named);
    // Removes those of the names that hold a copy made of source, or a link of it made for a drag by an
    // earlier version: its model was deleted. A name that holds anything else stays.
    void RemoveCopies(const QString& source, const QStringList& names);

    // Removes the copies of this run whose model was downloaded again or removed since they were made: a
    // model file has just been written. One look at each recorded model's metadata.
    void RemoveStaleCopies();

    // The largest model copied for a drag; a larger one is dragged as it is.
    static constexpr qint64 kMaxCopyBytes = 4LL * 1024 * 1024 * 1024;
    // The largest file under a model's name that is read to tell whether it holds the model's bytes.
    static constexpr qint64 kMaxCompareBytes = 64LL * 1024 * 1024;
    static constexpr int kMaxWaiting = 8;
    static constexpr qint64 kChunkBytes = 1024 * 1024;

private:
    ModelDragCopies();
    // What identifies a file's contents for the records: device, inode, size and modification time.
    struct FileId {
        qint64 device = -1;
        qint64 inode = -1;
        qint64 size = -1;
        qint64 modifiedNs = -1;
        bool operator==(const FileId& o) const {
            return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
        }
        bool SameFile(const FileId& o) const { return device == o.device && inode == o.inode; }
    };
    struct Record {
        QString source;
        FileId model; // the model's file when it was copied
        FileId copy;
    };
    // The id of a regular file (links not followed); false when there is none.
    static bool Identify(const QString& path, FileId* out);
    // Whether the file under the name says it is a copy made of source.
    static bool MarkedAsCopyOf(const QString& named, const QString& source);
    // Worker: decides about the name and makes the copy.
    void Run(const QString& source, const QString& named);
    State MakeCopy(const QString& source, const QString& named, const FileId& model);
    static QString DecisionKey(const QString& source, const QString& named) { return named + u'\n' + source; }

    QMutex m_mutex;
    QHash<QString, Record> m_records; // by name
    QSet<QString> m_making;           // names under way
    QHash<QString, State> m_decided;  // the worker's Taken or Failed, by DecisionKey
    QThreadPool* m_worker = nullptr;
    std::atomic<bool> m_stopping{false};
};
