#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QThreadPool;

// The copies of downloaded model files that drags hand over under the model's name, beside the file.
//
// A drag never hands over the downloaded file under another name (a second link of it): a program that saves
// the dropped file in place would change the downloaded model as well. Each name is a file of its own, made
// on one worker ahead of the drag (when the row is pressed): a clone of the file where the file system can
// share its blocks, a copy otherwise, written under a passing name and given its name only when whole, and
// only when the name is still free.
// Copying, hashing and every removal run on that worker; what the GUI thread asks reads only the files'
// metadata.
//
// The client removes or replaces only a copy it can prove it made, and only while it holds what was made:
// - an extended attribute on the copy, where the file system keeps one, says which file it was copied from,
//   that file's version, the MD5 of the bytes copied and the copy's own inode, size, modification and birth
//   time; it survives a restart, so a copy of an earlier run is still known as the client's;
// - a record kept in the data folder says the same and the copy's change time, for folders that keep no
//   attribute; a copy that was put back from a backup (cp -a) has the times and the mark, never the birth
//   or change time.
// A file with the model's bytes proves nothing (the user's backup, another model's download), nor does a
// link of the model; a copy that a program changed since is the user's, even with its size and times put
// back. Whatever else stands under a name (a file, a link, a folder) is left as it is and the drag takes the
// next name.
// A copy is removed in steps that cannot reach a file put under its name meanwhile: it is renamed to a
// passing name of the client's beside it, the renamed file is checked (its ids and its bytes' MD5) and then
// deleted; a file that fails the check goes back under its name, or stays under the passing name when
// something has taken the name since: nothing is overwritten.
class ModelDragCopies {
public:
    enum class State {
        Ready,  // a copy of the model as it is now stands under the name
        Making, // the worker makes it, or removes what stands there
        Taken,  // the name holds something that is no copy of this model (another model's, or the user's)
        Failed, // no copy could be made (too large, a failed write); asked again, it is tried again
        None,   // nothing made yet, or a copy of an older file of the model, which the making replaces
    };
    // The steps of a removal, each followed by a call of the step hook (tests change the folder there):
    // the name's file checked by its ids, renamed to the passing name, and that file checked by its bytes.
    enum class Step { Checked, SetAside, Verified };

    // The client's copies, recorded in the data folder's "drag_copies.json".
    static ModelDragCopies& Instance();
    // A new run of the client: it knows its copies by their marks and by the records in recordFile (none
    // when empty).
    explicit ModelDragCopies(const QString& recordFile = QString());
    ~ModelDragCopies();
    ModelDragCopies(const ModelDragCopies&) = delete;
    ModelDragCopies& operator=(const ModelDragCopies&) = delete;

    // GUI thread. What stands under named for a drag of source.
    State StateOf(const QString& source, const QString& named);
    // Starts making the copy on the worker unless it is under way. At most kMaxWaiting wait; more are dropped
    // (the next press asks again).
    void Make(const QString& source, const QString& named);
    // GUI thread. The file a drag of source hands over: the copy under the first of names that holds no
    // one else's file, once ready; empty while it is made (the first ask starts it); source itself when
    // no copy can be had.
    QString ForDrag(const QString& source, const QStringList& names);
    // Removes, on the worker, those of the names that hold a copy made of source: its model was deleted. A
    // name that holds anything else stays.
    void RemoveCopies(const QString& source, const QStringList& names);
    // Removes, on the worker, the copies whose model was downloaded again or removed since they were made: a
    // model file has just been written.
    void RemoveStaleCopies();

    // Whether the folders keep the mark (tests stand for a file system without extended attributes).
    void SetMarksAvailable(bool available) { m_marks = available; }
    // Called on the worker after each step of a removal, with the path the file has then.
    void SetStepHook(std::function<void(Step, const QString& path)> hook);
    // Waits until the worker has nothing left to do (tests).
    bool WaitForIdle(int timeoutMs);

    // The largest model copied for a drag; a larger one is dragged as it is.
    static constexpr qint64 kMaxCopyBytes = 4LL * 1024 * 1024 * 1024;
    static constexpr int kMaxWaiting = 8;
    static constexpr qint64 kChunkBytes = 1024 * 1024;
    // The longest mark read: the path of the model, eight numbers and the MD5.
    static constexpr int kMaxMarkBytes = 4096 + 256;
    // The records kept, and the longest record file read.
    static constexpr int kMaxRecords = 1000;
    static constexpr qint64 kMaxRecordFileBytes = 2 * 1024 * 1024;

private:
    // What tells one file from another: inode, size, modification and birth time (-1 where the file system
    // keeps none), and the change time (-1 where it is not known).
    struct FileId {
        qint64 inode = -1;
        qint64 size = -1;
        qint64 modifiedNs = -1;
        qint64 bornNs = -1;
        qint64 changedNs = -1;
    };
    // The same file as it was: every id but the change time, which a rename changes.
    static bool SameFile(const FileId& a, const FileId& b) {
        return a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs && a.bornNs == b.bornNs;
    }
    // The same version of a model file: a download writes it anew in place.
    static bool SameVersion(const FileId& a, const FileId& b) {
        return a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs;
    }
    // What a copy was made of, and what it was made as.
    struct Record {
        QString source;
        FileId model;
        FileId copy;
        QByteArray md5; // hexadecimal, of the bytes copied
    };
    // The id of a regular file (links not followed), of an open file; false when there is none.
    static bool Identify(const QString& path, FileId* out);
    static bool IdentifyOpen(int fd, FileId* out);
    static QByteArray MarkOf(const Record& record);
    // The record the mark on named gives, when it says it is the file present.
    static bool ReadMark(const QString& named, const FileId& present, Record* record);
    // Whether named, a regular file of that id, is a copy this client made and has not changed since; what
    // it was made as in record. Called with the mutex held.
    bool Ours(const QString& named, const FileId& present, Record* record) const;
    // Worker: makes the copy when the name is free or holds an older copy of the model.
    void Run(const QString& source, const QString& named);
    State MakeCopy(const QString& source, const QString& named, const FileId& model, Record* made);
    // Worker: removes named when it still is the copy recorded, in steps that never reach another file.
    bool RemoveIfOurs(const QString& named, const Record& expected);
    // Worker: the record of named when it holds a copy of source (of any source when source is empty).
    bool OurCopyAt(const QString& named, const QString& source, Record* record);
    void Forget(const QString& named, const Record& record);
    // The file under named is no copy of the client's whatever its mark says, for the rest of this run.
    void Disown(const QString& named, const FileId& file);
    void AfterStep(Step step, const QString& path);
    void LoadRecords();
    // Worker: writes the records when they changed.
    void SaveRecords();
    static QString DecisionKey(const QString& source, const QString& named) { return named + u'\n' + source; }

    const QString m_recordFile;
    QMutex m_mutex;
    QHash<QString, Record> m_records; // by name
    bool m_recordsChanged = false;
    QSet<QString> m_making;   // names under way
    QSet<QString> m_removing; // names whose file is set aside and checked
    QSet<QString> m_failed;   // the worker's failures not said yet, by DecisionKey
    QHash<QString, FileId> m_disowned; // by name: files whose mark the check of their bytes proved wrong
    std::function<void(Step, const QString&)> m_stepHook;
    std::atomic<bool> m_marks{true};
    QThreadPool* m_worker = nullptr;
    std::atomic<bool> m_stopping{false};
};
