#include "ModelDragCopies.h"
#include "LogWriter.h"

#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QThreadPool>

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// The mark on a copy: the path of the file it was copied from.
constexpr char kCopyOfAttribute[] = "user.kiv.drag_copy_of";

void Log(const QString& text) {
    LogWriter::Instance()->Write(QStringLiteral("drag copy: ") + text, 2);
}

// Whether both files hold the same bytes, read a chunk at a time.
bool SameBytes(const QString& a, const QString& b, const std::atomic<bool>& stopping) {
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    std::vector<char> x(static_cast<size_t>(ModelDragCopies::kChunkBytes));
    std::vector<char> y(static_cast<size_t>(ModelDragCopies::kChunkBytes));
    for (;;) {
        if (stopping)
            return false;
        const qint64 n = first.read(x.data(), qint64(x.size()));
        const qint64 m = second.read(y.data(), qint64(y.size()));
        if (n != m || n < 0)
            return false;
        if (n == 0)
            return true;
        if (std::memcmp(x.data(), y.data(), size_t(n)) != 0)
            return false;
    }
}

} // namespace

ModelDragCopies& ModelDragCopies::Instance() {
    static ModelDragCopies copies;
    return copies;
}

ModelDragCopies::ModelDragCopies() : m_worker(new QThreadPool) {
    m_worker->setMaxThreadCount(1);
}

ModelDragCopies::~ModelDragCopies() {
    // A copy under way stops at its next chunk; its passing file goes with it.
    m_stopping = true;
    m_worker->clear();
    m_worker->waitForDone();
    delete m_worker;
}

bool ModelDragCopies::Identify(const QString& path, FileId* out) {
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    out->device = qint64(info.st_dev);
    out->inode = qint64(info.st_ino);
    out->size = qint64(info.st_size);
    out->modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

bool ModelDragCopies::MarkedAsCopyOf(const QString& named, const QString& source) {
    const QByteArray expected = QFile::encodeName(source);
    QByteArray value(expected.size() + 1, '\0');
    const ssize_t n = ::lgetxattr(QFile::encodeName(named).constData(), kCopyOfAttribute, value.data(),
                                  size_t(value.size()));
    return n == expected.size() && value.left(int(n)) == expected;
}

ModelDragCopies::State ModelDragCopies::StateOf(const QString& source, const QString& named) {
    FileId model;
    if (!Identify(source, &model))
        return State::Failed;
    QMutexLocker lock(&m_mutex);
    if (m_making.contains(named))
        return State::Making;
    FileId present;
    const bool exists = Identify(named, &present);
    const auto record = m_records.find(named);
    if (record != m_records.end()) {
        if (!exists || !(present == record->copy)) {
            // The copy was removed or replaced by someone else: what stands there now is decided afresh.
            m_records.erase(record);
        } else if (record->source != source) {
            return State::Taken;
        } else if (record->model == model) {
            return State::Ready;
        } else {
            // The model was downloaded again since: the copy of the older file is no longer needed.
            ::unlink(QFile::encodeName(named).constData());
            m_records.erase(record);
            return State::None;
        }
    }
    const QString key = DecisionKey(source, named);
    const auto decided = m_decided.find(key);
    if (decided != m_decided.end()) {
        const State state = decided.value();
        // A failure is said once; the next ask tries again. A taken name stays taken while its file does.
        if (state == State::Failed || !exists)
            m_decided.erase(decided);
        if (state == State::Failed || exists)
            return state;
    }
    return State::None;
}

void ModelDragCopies::Make(const QString& source, const QString& named) {
    QMutexLocker lock(&m_mutex);
    if (m_making.contains(named) || m_making.size() >= kMaxWaiting)
        return;
    m_making.insert(named);
    m_worker->start([this, source, named] { Run(source, named); });
}

void ModelDragCopies::RemoveCopies(const QString& source, const QStringList& names) {
    QMutexLocker lock(&m_mutex);
    FileId model;
    const bool modelThere = Identify(source, &model);
    for (const QString& named : names) {
        if (m_making.contains(named))
            continue; // the worker's copy is recorded when done, and found stale at the next ask
        FileId present;
        if (!Identify(named, &present))
            continue;
        // A link of the model under the name is one an earlier version made for a drag.
        const auto record = m_records.constFind(named);
        const bool ours = (modelThere && present.SameFile(model)) ||
                          (record != m_records.cend() ? record->source == source && present == record->copy
                                                      : MarkedAsCopyOf(named, source));
        if (!ours)
            continue;
        ::unlink(QFile::encodeName(named).constData());
        m_records.remove(named);
    }
}

void ModelDragCopies::RemoveStaleCopies() {
    QMutexLocker lock(&m_mutex);
    for (auto it = m_records.begin(); it != m_records.end();) {
        FileId model;
        FileId present;
        if (m_making.contains(it.key()) || (Identify(it->source, &model) && model == it->model)) {
            ++it;
            continue;
        }
        if (Identify(it.key(), &present) && present == it->copy)
            ::unlink(QFile::encodeName(it.key()).constData());
        it = m_records.erase(it);
    }
}

void ModelDragCopies::Run(const QString& source, const QString& named) {
    State result = State::Failed;
    FileId model;
    FileId present;
    if (m_stopping) {
        result = State::Failed;
    } else if (!Identify(source, &model)) {
        Log(QStringLiteral("the model %1 is gone").arg(source));
    } else if (model.size > kMaxCopyBytes) {
        Log(QStringLiteral("the model %1 is larger than %2 bytes: dragged as it is")
                .arg(source)
                .arg(kMaxCopyBytes));
    } else if (!Identify(named, &present)) {
        struct stat info {};
        // Nothing there, or something that is no file (a folder, a link): the latter is not ours to replace.
        result = ::lstat(QFile::encodeName(named).constData(), &info) == 0 ? State::Taken
                                                                           : MakeCopy(source, named, model);
    } else if (present.SameFile(model) || MarkedAsCopyOf(named, source)) {
        // A link of the model made for a drag by an earlier version, or a copy of an older file of the model.
        result = MakeCopy(source, named, model);
    } else if (present.size == model.size && model.size <= kMaxCompareBytes &&
               SameBytes(source, named, m_stopping)) {
        // A copy made by an earlier run without a mark: it serves as it is.
        result = State::Ready;
    } else {
        result = State::Taken;
    }

    QMutexLocker lock(&m_mutex);
    m_making.remove(named);
    if (result != State::Ready) {
        m_decided.insert(DecisionKey(source, named), result);
        return;
    }
    Record record;
    record.source = source;
    record.model = model;
    if (!Identify(named, &record.copy))
        return;
    // A copy of the same model under another name (the model was renamed) is no longer needed.
    for (auto it = m_records.begin(); it != m_records.end();) {
        FileId other;
        if (it.key() != named && it->source == source && Identify(it.key(), &other) && other == it->copy) {
            ::unlink(QFile::encodeName(it.key()).constData());
            it = m_records.erase(it);
        } else {
            ++it;
        }
    }
    m_records.insert(named, record);
}

ModelDragCopies::State ModelDragCopies::MakeCopy(const QString& source, const QString& named,
                                                 const FileId& model) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        Log(QStringLiteral("the model %1 cannot be read: %2").arg(source, in.errorString()));
        return State::Failed;
    }
    // Written under a passing name beside the target and given the name when whole; a link of the model
    // that held the name is replaced, never written through.
    QSaveFile out(named);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) {
        Log(QStringLiteral("%1 cannot be written: %2").arg(named, out.errorString()));
        return State::Failed;
    }
    // Where the file system shares blocks between files, the clone costs nothing and is still a file of its
    // own: a write to it copies the blocks it changes.
    if (::ioctl(out.handle(), FICLONE, in.handle()) != 0) {
        std::vector<char> buffer(static_cast<size_t>(kChunkBytes));
        for (;;) {
            if (m_stopping) {
                out.cancelWriting();
                return State::Failed;
            }
            const qint64 n = in.read(buffer.data(), qint64(buffer.size()));
            if (n < 0) {
                Log(QStringLiteral("the model %1 cannot be read: %2").arg(source, in.errorString()));
                out.cancelWriting();
                return State::Failed;
            }
            if (n == 0)
                break;
            if (out.write(buffer.data(), n) != n) {
                Log(QStringLiteral("%1 cannot be written: %2").arg(named, out.errorString()));
                out.cancelWriting();
                return State::Failed;
            }
        }
    }
    const QByteArray mark = QFile::encodeName(source);
    // Kept where the file system can keep it; the record of this run serves where it cannot.
    ::fsetxattr(out.handle(), kCopyOfAttribute, mark.constData(), size_t(mark.size()), 0);
    FileId after;
    if (!Identify(source, &after) || !(after == model)) {
        // The model changed while it was copied: the copy is of no one file; the next ask starts again.
        out.cancelWriting();
        return State::Failed;
    }
    if (!out.commit()) {
        Log(QStringLiteral("%1 cannot be written: %2").arg(named, out.errorString()));
        return State::Failed;
    }
    return State::Ready;
}
