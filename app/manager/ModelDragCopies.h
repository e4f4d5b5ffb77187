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
// share its blocks, a copy otherwise, written under a passing name and given its name only when whole, and
// only when the name is still free.
// Copying never runs on the GUI thread; what the GUI thread asks reads only the files' metadata.
//
// The client removes or replaces only a copy it can prove it made, and only while it is as it was made:
// - an extended attribute on the copy, where the file system keeps one, says which file it was copied from,
//   that file's version and the copy's own inode, size and modification time; it survives a restart, so a
//   copy of an earlier run is still known as the client's;
// - a record of this run says the same where the file system keeps no attribute.
// A file with the model's bytes proves nothing (the user's backup, another model's download), nor does a
// link of the model; a copy that a program changed since is the user's. Whatever else stands under a name
// (a file, a link, a folder) is left as it is and the drag takes the next name.
class ModelDragCopies {
public:
    enum class State {
        Ready,  // a copy of the model as it is now stands under the name
        Making, // the worker makes it
        Taken,  // the name holds something that is no copy of this model (another model's, or the user's)
        Failed, // no copy could be made (too large, a failed write); asked again, it is tried again
        None,   // nothing made yet
    };

    // The client's copies. Another object starts as a new run of the client would: with no record, knowing
    // its copies by their marks alone.
    static ModelDragCopies& Instance();
    ModelDragCopies();
    ~ModelDragCopies();
    ModelDragCopies(const ModelDragCopies&) = delete;
    ModelDragCopies& operator=(const ModelDragCopies&) = delete;

    // GUI thread. What stands under named for a drag of source; a copy made of an older file of the model
    // (the model was replaced since) is removed first, and None comes back.
    State StateOf(const QString& source, const QString& named);
    // Starts making the copy on the worker unless it is under way. At most kMaxWaiting wait; more are dropped
    // (the next press asks again).
    void Make(const QString& source, const QString& named);
    // Removes those of the names that hold a copy made of source: its model was deleted. A name that holds
    // anything else stays.
    void RemoveCopies(const QString& source, const QStringList& names);

    // Removes the copies of this run whose model was downloaded again or removed since they were made: a
    // model file has just been written. One look at each recorded model's metadata.
    void RemoveStaleCopies();

    // The largest model copied for a drag; a larger one is dragged as it is.
    static constexpr qint64 kMaxCopyBytes = 4LL * 1024 * 1024 * 1024;
    static constexpr int kMaxWaiting = 8;
    static constexpr qint64 kChunkBytes = 1024 * 1024;
    // The longest mark read: the path of the model and seven numbers.
    static constexpr int kMaxMarkBytes = 4096 + 256;

private:
    // What tells one version of a file from another: inode, size and modification time.
    struct FileId {
        qint64 inode = -1;
        qint64 size = -1;
        qint64 modifiedNs = -1;
        bool operator==(const FileId& o) const {
            return inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
        }
    };
    // What a copy was made of: the model's file and its version then.
    struct Origin {
        QString source;
        FileId model;
    };
    struct Record {
        Origin origin;
        FileId copy;
    };
    // The id of a regular file (links not followed); false when there is none.
    static bool Identify(const QString& path, FileId* out);
    static QByteArray MarkOf(const FileId& copy, const Origin& origin);
    // Whether the mark on named says it is the copy present, and of what.
    static bool ReadMark(const QString& named, const FileId& present, Origin* origin);
    // Whether named, a regular file of that id, is a copy this client made and has not been changed since;
    // what it was made of in origin. Called with the mutex held.
    bool Ours(const QString& named, const FileId& present, Origin* origin) const;
    // Worker: makes the copy when the name is free.
    void Run(const QString& source, const QString& named);
    State MakeCopy(const QString& source, const QString& named, const FileId& model);
    static QString DecisionKey(const QString& source, const QString& named) { return named + u'\n' + source; }

    QMutex m_mutex;
    QHash<QString, Record> m_records; // by name
    QSet<QString> m_making;           // names under way
    QSet<QString> m_failed;           // the worker's failures not said yet, by DecisionKey
    QThreadPool* m_worker = nullptr;
    std::atomic<bool> m_stopping{false};
};
