#include "ModelDragCopies.h"
#include "LogWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QThreadPool>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The mark on a copy: "1", the copy's inode, size and modification time (ns), the model's the same when it
// was copied, and the model's path, separated by single spaces.
constexpr char kMarkAttribute[] = "user.kiv.drag_copy";
constexpr char kMarkVersion[] = "1";
constexpr int kMarkNumbers = 6;
// Tries at a free passing name before the copy is given up.
constexpr int kPassingNameTries = 8;

void Log(const QString& text) {
    LogWriter::Instance()->Write(QStringLiteral("drag copy: ") + text, 2);
}

bool SomethingAt(const QString& path) {
    struct stat info {};
    // A name that cannot be looked at is not free either.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 || errno != ENOENT;
}

bool WriteAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Gives the passing file its name unless something stands there, however it came there since it was
// looked at; where the file system cannot rename so, the name is looked at once more just before.
bool RenameIfFree(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    struct stat info {};
    if (::lstat(to.constData(), &info) == 0 || errno != ENOENT) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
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
    out->inode = qint64(info.st_ino);
    out->size = qint64(info.st_size);
    out->modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

QByteArray ModelDragCopies::MarkOf(const FileId& copy, const Origin& origin) {
    QByteArray mark(kMarkVersion);
    for (const qint64 n : {copy.inode, copy.size, copy.modifiedNs, origin.model.inode, origin.model.size,
                           origin.model.modifiedNs})
        mark += ' ' + QByteArray::number(n);
    return mark + ' ' + QFile::encodeName(origin.source);
}

bool ModelDragCopies::ReadMark(const QString& named, const FileId& present, Origin* origin) {
    QByteArray value(kMaxMarkBytes, '\0');
    const ssize_t n =
        ::lgetxattr(QFile::encodeName(named).constData(), kMarkAttribute, value.data(), size_t(value.size()));
    if (n <= 0)
        return false;
    value.truncate(qsizetype(n));
    // The path comes last and may hold spaces itself.
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() < kMarkNumbers + 1) {
        const qsizetype space = value.indexOf(' ', from);
        if (space < 0)
            return false;
        parts << value.mid(from, space - from);
        from = space + 1;
    }
    if (parts.at(0) != kMarkVersion || from >= value.size())
        return false;
    qint64 numbers[kMarkNumbers];
    for (int i = 0; i < kMarkNumbers; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i + 1).toLongLong(&ok);
        if (!ok)
            return false;
    }
    // The mark goes with a copy of the file (cp -a, a backup tool) and stays on a copy changed in place:
    // only on the very file it was written for, unchanged, does it prove anything.
    if (!(FileId{numbers[0], numbers[1], numbers[2]} == present))
        return false;
    origin->model = FileId{numbers[3], numbers[4], numbers[5]};
    origin->source = QFile::decodeName(value.mid(from));
    return true;
}

bool ModelDragCopies::Ours(const QString& named, const FileId& present, Origin* origin) const {
    const auto record = m_records.constFind(named);
    if (record != m_records.cend() && record->copy == present) {
        *origin = record->origin;
        return true;
    }
    return ReadMark(named, present, origin);
}

ModelDragCopies::State ModelDragCopies::StateOf(const QString& source, const QString& named) {
    FileId model;
    if (!Identify(source, &model))
        return State::Failed;
    QMutexLocker lock(&m_mutex);
    if (m_making.contains(named))
        return State::Making;
    // A failure is said once; the next ask tries again.
    if (m_failed.remove(DecisionKey(source, named)))
        return State::Failed;
    if (!SomethingAt(named)) {
        m_records.remove(named);
        return State::None;
    }
    FileId present;
    Origin origin;
    if (!Identify(named, &present) || !Ours(named, present, &origin)) {
        m_records.remove(named);
        return State::Taken;
    }
    if (origin.source != source)
        return State::Taken;
    if (origin.model == model)
        return State::Ready;
    // The model was downloaded again since: the copy of the older file is no longer needed.
    ::unlink(QFile::encodeName(named).constData());
    m_records.remove(named);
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
    for (const QString& named : names) {
        if (m_making.contains(named))
            continue; // the worker's copy is recorded when done, and found stale at the next ask
        FileId present;
        Origin origin;
        if (!Identify(named, &present) || !Ours(named, present, &origin) || origin.source != source)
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
        if (m_making.contains(it.key()) ||
            (Identify(it->origin.source, &model) && model == it->origin.model)) {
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
    if (m_stopping) {
        result = State::Failed;
    } else if (!Identify(source, &model)) {
        Log(QStringLiteral("the model %1 is gone").arg(source));
    } else if (model.size > kMaxCopyBytes) {
        Log(QStringLiteral("the model %1 is larger than %2 bytes: dragged as it is")
                .arg(source)
                .arg(kMaxCopyBytes));
    } else if (SomethingAt(named)) {
        // Came there since the name was asked about: it is not ours to replace.
        result = State::Taken;
    } else {
        result = MakeCopy(source, named, model);
    }

    QMutexLocker lock(&m_mutex);
    m_making.remove(named);
    if (result == State::Failed)
        m_failed.insert(DecisionKey(source, named));
    if (result != State::Ready)
        return;
    Record record;
    record.origin = Origin{source, model};
    if (!Identify(named, &record.copy))
        return;
    // A copy of the same model under another name (the model was renamed) is no longer needed.
    for (auto it = m_records.begin(); it != m_records.end();) {
        FileId other;
        if (it.key() != named && it->origin.source == source && Identify(it.key(), &other) &&
            other == it->copy) {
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
    // Written under a passing name of its own beside the target, made here and so never another's.
    const QString folder = QFileInfo(named).absolutePath();
    QByteArray passing;
    int fd = -1;
    for (int i = 0; i < kPassingNameTries && fd < 0; ++i) {
        passing = QFile::encodeName(
            folder + QStringLiteral("/.kiv-drag-%1.part")
                         .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        fd = ::open(passing.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        Log(QStringLiteral("%1 cannot be written: %2")
                .arg(named, QString::fromLocal8Bit(std::strerror(errno))));
        return State::Failed;
    }
    const auto fail = [&](const QString& why) {
        if (!why.isEmpty())
            Log(QStringLiteral("%1 cannot be written: %2").arg(named, why));
        ::close(fd);
        ::unlink(passing.constData());
        return State::Failed;
    };
    // Where the file system shares blocks between files, the clone costs nothing and is still a file of its
    // own: a write to it copies the blocks it changes.
    if (::ioctl(fd, FICLONE, in.handle()) != 0) {
        std::vector<char> buffer(static_cast<size_t>(kChunkBytes));
        for (;;) {
            if (m_stopping)
                return fail(QString());
            const qint64 n = in.read(buffer.data(), qint64(buffer.size()));
            if (n < 0) {
                Log(QStringLiteral("the model %1 cannot be read: %2").arg(source, in.errorString()));
                return fail(QString());
            }
            if (n == 0)
                break;
            if (!WriteAll(fd, buffer.data(), n))
                return fail(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    struct stat info {};
    if (::fsync(fd) != 0 || ::fstat(fd, &info) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    const FileId copy{qint64(info.st_ino), qint64(info.st_size),
                      qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    // Kept where the file system can keep it; the record of this run serves where it cannot.
    const QByteArray mark = MarkOf(copy, Origin{source, model});
    ::fsetxattr(fd, kMarkAttribute, mark.constData(), size_t(mark.size()), 0);
    FileId after;
    if (!Identify(source, &after) || !(after == model) || copy.size != model.size) {
        // The model changed while it was copied: the copy is of no one file; the next ask starts again.
        return fail(QString());
    }
    if (!RenameIfFree(passing, QFile::encodeName(named))) {
        const int error = errno;
        fail(QString());
        // Something came under the name meanwhile, and stays.
        if (error == EEXIST)
            return State::Taken;
        Log(QStringLiteral("%1 cannot be written: %2")
                .arg(named, QString::fromLocal8Bit(std::strerror(error))));
        return State::Failed;
    }
    ::close(fd);
    return State::Ready;
}
