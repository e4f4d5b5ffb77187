#include "ModelDragCopies.h"
#include "LogWriter.h"
#include "PathGlobals.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSaveFile>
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

// The mark on a copy: "2", the copy's inode, size, modification and birth time (ns), the model's inode,
// size and modification time when it was copied, the MD5 of the bytes copied (hexadecimal) and the model's
// path, separated by single spaces. Marks of the first form named no MD5 and prove nothing now.
constexpr char kMarkAttribute[] = "user.kiv.drag_copy";
constexpr char kMarkVersion[] = "2";
constexpr int kMarkNumbers = 7;
// Tries at a free passing name before the copy, or the removal, is given up.
constexpr int kPassingNameTries = 8;

void Log(const QString& text) {
    LogWriter::Instance()->Write(QStringLiteral("drag copy: ") + text, 2);
}

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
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

// Gives the file at from the name to unless something stands there, however it came there since it was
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

// A passing name of the client's in folder, for a file it writes or checks there.
QByteArray PassingName(const QString& folder, const char* ending) {
    return QFile::encodeName(folder + QStringLiteral("/.kiv-drag-%1.%2")
                                          .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
                                          .arg(QLatin1String(ending)));
}

qint64 Nanoseconds(const struct statx_timestamp& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool FromStatx(const struct statx& info, qint64* inode, qint64* size, qint64* modifiedNs, qint64* bornNs,
               qint64* changedNs) {
    if (!S_ISREG(info.stx_mode))
        return false;
    *inode = qint64(info.stx_ino);
    *size = qint64(info.stx_size);
    *modifiedNs = Nanoseconds(info.stx_mtime);
    *bornNs = (info.stx_mask & STATX_BTIME) ? Nanoseconds(info.stx_btime) : -1;
    *changedNs = Nanoseconds(info.stx_ctime);
    return true;
}

// The MD5 of what the open file holds, read from its start; empty when it cannot be read whole or the
// client is stopping.
QByteArray Md5Of(int fd, qint64 size, const std::atomic<bool>& stopping) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    std::vector<char> buffer(static_cast<size_t>(ModelDragCopies::kChunkBytes));
    qint64 offset = 0;
    for (;;) {
        if (stopping)
            return QByteArray();
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return QByteArray();
        if (n == 0)
            break;
        hash.addData(QByteArrayView(buffer.data(), qsizetype(n)));
        offset += n;
    }
    return offset == size ? hash.result().toHex() : QByteArray();
}

QJsonArray Numbers(std::initializer_list<qint64> numbers) {
    QJsonArray array;
    for (const qint64 n : numbers)
        array.append(QString::number(n)); // as text: JSON numbers lose digits past 2^53
    return array;
}

bool ReadNumbers(const QJsonValue& value, int count, qint64* out) {
    const QJsonArray array = value.toArray();
    if (array.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        out[i] = array.at(i).toString().toLongLong(&ok);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

ModelDragCopies& ModelDragCopies::Instance() {
    static ModelDragCopies copies(g_UserDataPath.isEmpty() ? QString()
                                                           : g_UserDataPath + QStringLiteral("drag_copies.json"));
    return copies;
}

ModelDragCopies::ModelDragCopies(const QString& recordFile) : m_recordFile(recordFile), m_worker(new QThreadPool) {
    m_worker->setMaxThreadCount(1);
    LoadRecords();
}

ModelDragCopies::~ModelDragCopies() {
    // A copy or a check under way stops at its next chunk; its passing file goes with it, or back.
    m_stopping = true;
    m_worker->clear();
    m_worker->waitForDone();
    delete m_worker;
}

void ModelDragCopies::SetStepHook(std::function<void(Step, const QString&)> hook) {
    QMutexLocker lock(&m_mutex);
    m_stepHook = std::move(hook);
}

bool ModelDragCopies::WaitForIdle(int timeoutMs) {
    return m_worker->waitForDone(timeoutMs);
}

void ModelDragCopies::AfterStep(Step step, const QString& path) {
    std::function<void(Step, const QString&)> hook;
    {
        QMutexLocker lock(&m_mutex);
        hook = m_stepHook;
    }
    if (hook)
        hook(step, path);
}

bool ModelDragCopies::Identify(const QString& path, FileId* out) {
    struct statx info {};
    if (path.isEmpty() || ::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
                                  STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return false;
    return FromStatx(info, &out->inode, &out->size, &out->modifiedNs, &out->bornNs, &out->changedNs);
}

bool ModelDragCopies::IdentifyOpen(int fd, FileId* out) {
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return false;
    return FromStatx(info, &out->inode, &out->size, &out->modifiedNs, &out->bornNs, &out->changedNs);
}

QByteArray ModelDragCopies::MarkOf(const Record& record) {
    QByteArray mark(kMarkVersion);
    for (const qint64 n : {record.copy.inode, record.copy.size, record.copy.modifiedNs, record.copy.bornNs,
                           record.model.inode, record.model.size, record.model.modifiedNs})
        mark += ' ' + QByteArray::number(n);
    return mark + ' ' + record.md5 + ' ' + QFile::encodeName(record.source);
}

bool ModelDragCopies::ReadMark(const QString& named, const FileId& present, Record* record) {
    QByteArray value(kMaxMarkBytes, '\0');
    const ssize_t n =
        ::lgetxattr(QFile::encodeName(named).constData(), kMarkAttribute, value.data(), size_t(value.size()));
    if (n <= 0)
        return false;
    value.truncate(qsizetype(n));
    // The path comes last and may hold spaces itself.
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() < kMarkNumbers + 2) {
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
    const QByteArray md5 = parts.at(kMarkNumbers + 1);
    if (md5.size() != 32)
        return false;
    // The mark goes with a copy of the file (cp -a, a backup tool) and stays on a copy changed in place:
    // only on the very file it was written for does it prove anything, and only while that file holds the
    // bytes it names, which the worker checks before it removes the file.
    const FileId marked{numbers[0], numbers[1], numbers[2], numbers[3], -1};
    if (!SameFile(marked, present))
        return false;
    record->copy = marked;
    record->model = FileId{numbers[4], numbers[5], numbers[6], -1, -1};
    record->md5 = md5;
    record->source = QFile::decodeName(value.mid(from));
    return true;
}

bool ModelDragCopies::Ours(const QString& named, const FileId& present, Record* record) const {
    const auto disowned = m_disowned.constFind(named);
    if (disowned != m_disowned.cend() && SameFile(*disowned, present))
        return false;
    const auto recorded = m_records.constFind(named);
    if (recorded != m_records.cend() && SameFile(recorded->copy, present) &&
        recorded->copy.changedNs == present.changedNs) {
        *record = *recorded;
        return true;
    }
    return m_marks && ReadMark(named, present, record);
}

ModelDragCopies::State ModelDragCopies::StateOf(const QString& source, const QString& named) {
    FileId model;
    if (!Identify(source, &model))
        return State::Failed;
    QMutexLocker lock(&m_mutex);
    if (m_making.contains(named) || m_removing.contains(named))
        return State::Making;
    // A failure is said once; the next ask tries again.
    if (m_failed.remove(DecisionKey(source, named)))
        return State::Failed;
    FileId present;
    Record record;
    if (!SomethingAt(named)) {
        m_recordsChanged |= m_records.remove(named) > 0;
        return State::None;
    }
    if (!Identify(named, &present) || !Ours(named, present, &record)) {
        m_recordsChanged |= m_records.remove(named) > 0;
        return State::Taken;
    }
    if (record.source != source)
        return State::Taken;
    return SameVersion(record.model, model) ? State::Ready : State::None;
}

void ModelDragCopies::Make(const QString& source, const QString& named) {
    QMutexLocker lock(&m_mutex);
    if (m_making.contains(named) || m_making.size() >= kMaxWaiting)
        return;
    m_making.insert(named);
    m_worker->start([this, source, named] { Run(source, named); });
}

QString ModelDragCopies::ForDrag(const QString& source, const QStringList& names) {
    for (const QString& named : names) {
        switch (StateOf(source, named)) {
        case State::Ready:
            return named;
        case State::Taken:
            continue;
        case State::Making:
            return QString();
        case State::None:
            Make(source, named);
            return QString();
        case State::Failed:
            return source;
        }
    }
    return source;
}

void ModelDragCopies::RemoveCopies(const QString& source, const QStringList& names) {
    m_worker->start([this, source, names] {
        for (const QString& named : names) {
            Record record;
            if (OurCopyAt(named, source, &record) && RemoveIfOurs(named, record))
                Forget(named, record);
        }
        SaveRecords();
    });
}

void ModelDragCopies::RemoveStaleCopies() {
    m_worker->start([this] {
        QHash<QString, Record> records;
        {
            QMutexLocker lock(&m_mutex);
            records = m_records;
        }
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            FileId model;
            if (Identify(it->source, &model) && SameVersion(model, it->model))
                continue;
            Record record;
            if (OurCopyAt(it.key(), it->source, &record) && RemoveIfOurs(it.key(), record))
                Forget(it.key(), record);
        }
        SaveRecords();
    });
}

bool ModelDragCopies::OurCopyAt(const QString& named, const QString& source, Record* record) {
    FileId present;
    if (!Identify(named, &present))
        return false;
    QMutexLocker lock(&m_mutex);
    return Ours(named, present, record) && (source.isEmpty() || record->source == source);
}

void ModelDragCopies::Disown(const QString& named, const FileId& file) {
    QMutexLocker lock(&m_mutex);
    if (m_disowned.size() >= kMaxRecords)
        m_disowned.clear();
    m_disowned.insert(named, file);
    m_recordsChanged |= m_records.remove(named) > 0;
}

void ModelDragCopies::Forget(const QString& named, const Record& record) {
    QMutexLocker lock(&m_mutex);
    const auto it = m_records.constFind(named);
    if (it != m_records.cend() && SameFile(it->copy, record.copy)) {
        m_records.erase(it);
        m_recordsChanged = true;
    }
}

bool ModelDragCopies::RemoveIfOurs(const QString& named, const Record& expected) {
    {
        QMutexLocker lock(&m_mutex);
        m_removing.insert(named);
    }
    const auto done = [this, &named](bool removed) {
        QMutexLocker lock(&m_mutex);
        m_removing.remove(named);
        return removed;
    };
    const QByteArray name = QFile::encodeName(named);
    // The file under the name now: the copy as recorded, its change time too where the record knows it.
    FileId present;
    if (!Identify(named, &present) || !SameFile(present, expected.copy) ||
        (expected.copy.changedNs >= 0 && present.changedNs != expected.copy.changedNs) || expected.md5.isEmpty())
        return done(false);
    AfterStep(Step::Checked, named);

    // Whatever stands under the name from here on is not touched: the file goes to a name of the client's,
    // and only what is found there is checked and deleted.
    const QString folder = QFileInfo(named).absolutePath();
    QByteArray aside;
    bool setAside = false;
    for (int i = 0; i < kPassingNameTries && !setAside; ++i) {
        aside = PassingName(folder, "check");
        setAside = RenameIfFree(name, aside);
        if (!setAside && errno != EEXIST)
            break;
    }
    if (!setAside) {
        // It stays, and the drags take the next name rather than ask to replace it again.
        Log(QStringLiteral("%1 cannot be set aside: %2").arg(named, ErrorText(errno)));
        Disown(named, present);
        return done(false);
    }
    const QString asidePath = QFile::decodeName(aside);
    AfterStep(Step::SetAside, asidePath);

    bool ours = false;
    FileId held;
    const int fd = ::open(aside.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        ours = IdentifyOpen(fd, &held) && SameFile(held, expected.copy) &&
               Md5Of(fd, held.size, m_stopping) == expected.md5;
        AfterStep(Step::Verified, asidePath);
        FileId there;
        ours = ours && Identify(asidePath, &there) && there.inode == held.inode;
        if (ours && ::unlink(aside.constData()) != 0) {
            Log(QStringLiteral("%1 cannot be removed: %2").arg(asidePath, ErrorText(errno)));
            ours = false;
        }
        ::close(fd);
    }
    if (ours)
        return done(true);
    // Not the copy the client made (changed since, or another file that came under the name): it goes back,
    // and where the name has been taken meanwhile both stay. Its mark proves nothing any more.
    if (held.inode >= 0)
        Disown(named, held);
    if (!RenameIfFree(aside, name))
        Log(QStringLiteral("%1 was not the copy made for a drag and its name has been taken since: kept as %2")
                .arg(named, asidePath));
    return done(false);
}

void ModelDragCopies::Run(const QString& source, const QString& named) {
    State result = State::Failed;
    FileId model;
    Record made;
    if (m_stopping) {
        result = State::Failed;
    } else if (!Identify(source, &model)) {
        Log(QStringLiteral("the model %1 is gone").arg(source));
    } else if (model.size > kMaxCopyBytes) {
        Log(QStringLiteral("the model %1 is larger than %2 bytes: dragged as it is")
                .arg(source)
                .arg(kMaxCopyBytes));
    } else if (SomethingAt(named)) {
        // Came there since the name was asked about, or a copy of an older file of the model: only that one
        // is replaced.
        Record older;
        if (!OurCopyAt(named, source, &older))
            result = State::Taken;
        else if (SameVersion(older.model, model))
            result = State::Ready;
        else if (!RemoveIfOurs(named, older))
            result = State::Taken;
        else
            result = MakeCopy(source, named, model, &made);
    } else {
        result = MakeCopy(source, named, model, &made);
    }

    QList<QPair<QString, Record>> renamed;
    {
        QMutexLocker lock(&m_mutex);
        m_making.remove(named);
        if (result == State::Failed)
            m_failed.insert(DecisionKey(source, named));
        if (result == State::Ready && made.copy.inode >= 0) {
            // A copy of the same model under another name (the model was renamed) is no longer needed.
            for (auto it = m_records.cbegin(); it != m_records.cend(); ++it)
                if (it.key() != named && it->source == source)
                    renamed.append({it.key(), *it});
            // Past the bound one record goes: its copy then stays as anyone's file would.
            if (!m_records.contains(named) && m_records.size() >= kMaxRecords)
                m_records.erase(m_records.begin());
            m_records.insert(named, made);
            m_recordsChanged = true;
        }
    }
    for (const auto& [other, record] : renamed) {
        Record present;
        if (OurCopyAt(other, source, &present) && RemoveIfOurs(other, present))
            Forget(other, present);
    }
    SaveRecords();
}

ModelDragCopies::State ModelDragCopies::MakeCopy(const QString& source, const QString& named,
                                                 const FileId& model, Record* made) {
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
        passing = PassingName(folder, "part");
        fd = ::open(passing.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        Log(QStringLiteral("%1 cannot be written: %2").arg(named, ErrorText(errno)));
        return State::Failed;
    }
    const auto fail = [&](const QString& why) {
        if (!why.isEmpty())
            Log(QStringLiteral("%1 cannot be written: %2").arg(named, why));
        ::close(fd);
        ::unlink(passing.constData());
        return State::Failed;
    };
    QByteArray md5;
    // Where the file system shares blocks between files, the clone costs nothing and is still a file of its
    // own: a write to it copies the blocks it changes. Its bytes are read back for their MD5.
    if (::ioctl(fd, FICLONE, in.handle()) == 0) {
        md5 = Md5Of(fd, model.size, m_stopping);
        if (md5.isEmpty())
            return fail(QString());
    } else {
        QCryptographicHash hash(QCryptographicHash::Md5);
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
                return fail(ErrorText(errno));
            hash.addData(QByteArrayView(buffer.data(), qsizetype(n)));
        }
        md5 = hash.result().toHex();
    }
    Record record;
    record.source = source;
    record.model = model;
    record.md5 = md5;
    if (::fsync(fd) != 0 || !IdentifyOpen(fd, &record.copy))
        return fail(ErrorText(errno));
    // Kept where the file system can keep it; the record serves where it cannot.
    if (m_marks) {
        const QByteArray mark = MarkOf(record);
        ::fsetxattr(fd, kMarkAttribute, mark.constData(), size_t(mark.size()), 0);
    }
    FileId after;
    if (!Identify(source, &after) || !SameVersion(after, model) || record.copy.size != model.size) {
        // The model changed while it was copied: the copy is of no one file; the next ask starts again.
        return fail(QString());
    }
    if (!RenameIfFree(passing, QFile::encodeName(named))) {
        const int error = errno;
        fail(QString());
        // Something came under the name meanwhile, and stays.
        if (error == EEXIST)
            return State::Taken;
        Log(QStringLiteral("%1 cannot be written: %2").arg(named, ErrorText(error)));
        return State::Failed;
    }
    // Its change time as it stays: the rename was the last change the client made to it.
    FileId kept;
    if (IdentifyOpen(fd, &kept) && SameFile(kept, record.copy))
        record.copy.changedNs = kept.changedNs;
    ::close(fd);
    *made = record;
    return State::Ready;
}

void ModelDragCopies::LoadRecords() {
    if (m_recordFile.isEmpty())
        return;
    QFile file(m_recordFile);
    if (!file.exists())
        return;
    if (file.size() > kMaxRecordFileBytes || !file.open(QIODevice::ReadOnly)) {
        Log(QStringLiteral("the records %1 are not read").arg(m_recordFile));
        return;
    }
    const QJsonArray records = QJsonDocument::fromJson(file.read(kMaxRecordFileBytes)).array();
    for (const QJsonValue& value : records) {
        if (m_records.size() >= kMaxRecords)
            break;
        const QJsonObject object = value.toObject();
        const QString named = object.value(QStringLiteral("name")).toString();
        Record record;
        record.source = object.value(QStringLiteral("source")).toString();
        record.md5 = object.value(QStringLiteral("md5")).toString().toLatin1();
        qint64 model[3];
        qint64 copy[5];
        if (named.isEmpty() || record.source.isEmpty() || record.md5.size() != 32 ||
            !ReadNumbers(object.value(QStringLiteral("model")), 3, model) ||
            !ReadNumbers(object.value(QStringLiteral("copy")), 5, copy))
            continue;
        record.model = FileId{model[0], model[1], model[2], -1, -1};
        record.copy = FileId{copy[0], copy[1], copy[2], copy[3], copy[4]};
        m_records.insert(named, record);
    }
}

void ModelDragCopies::SaveRecords() {
    if (m_recordFile.isEmpty())
        return;
    QHash<QString, Record> records;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_recordsChanged)
            return;
        m_recordsChanged = false;
        records = m_records;
    }
    // Records of names that hold something else by now prove nothing any more; the rest within the bound.
    QJsonArray array;
    for (auto it = records.cbegin(); it != records.cend() && array.size() < kMaxRecords; ++it) {
        FileId present;
        if (!Identify(it.key(), &present) || !SameFile(present, it->copy))
            continue;
        const FileId& c = it->copy;
        const FileId& m = it->model;
        array.append(QJsonObject{
            {QStringLiteral("name"), it.key()},
            {QStringLiteral("source"), it->source},
            {QStringLiteral("model"), Numbers({m.inode, m.size, m.modifiedNs})},
            {QStringLiteral("copy"), Numbers({c.inode, c.size, c.modifiedNs, c.bornNs, c.changedNs})},
            {QStringLiteral("md5"), QString::fromLatin1(it->md5)},
        });
    }
    QSaveFile file(m_recordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(array).toJson(QJsonDocument::Compact)) < 0 ||
        !file.commit())
        Log(QStringLiteral("the records %1 cannot be written: %2").arg(m_recordFile, file.errorString()));
}
