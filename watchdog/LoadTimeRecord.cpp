#include "LoadTimeRecord.h"

#include "ProtecterPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>

#include <cctype>
#include <cstdio>
#include <sstream>

namespace {

// No record the watchdog writes comes near this: the archive header, three numbers and a "yyyy-MM-dd" day.
// A longer file, or one that declares a longer day, is not a record and is never read into memory.
constexpr qint64 kMaxFileBytes = 256;
constexpr qint64 kMaxDayBytes = 64;

void out(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Written to a temporary file that replaces the record only once it is complete, so a crash half-way leaves
// the old record.
bool writeArchive(const QString& path, int hours, int minutes, const std::string& day, int flag) {
    std::ostringstream os;
    {
        boost::archive::text_oarchive ar(os);
        ar << hours << minutes << day << flag;
    }
    const std::string text = os.str();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The day's length as the archive declares it must fit in what follows it in the file: the header's three
// words, hours, minutes, the length, one blank, then the day's bytes.
bool declaredLengthsFit(const QByteArray& text) {
    const QList<QByteArray> words = text.simplified().split(' ');
    if (words.size() < 7)
        return false;
    bool ok = false;
    const qint64 dayBytes = words.at(5).toLongLong(&ok);
    if (!ok || dayBytes < 0 || dayBytes > kMaxDayBytes)
        return false;
    qsizetype at = 0;
    for (int i = 0; i < 6; ++i) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text.at(at))))
            ++at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text.at(at))))
            ++at;
    }
    return at + 1 + dayBytes <= text.size();
}

} // namespace

std::string LoadTimeRecord::FilePath() {
    return QFile::encodeName(g_ProtecterDataPath + QStringLiteral("loadtime.zb")).toStdString();
}

void LoadTimeRecord::Clear() {
    m_hours = 0;
    m_minutes = 0;
    m_day.clear();
    m_flag = 0;
}

bool LoadTimeRecord::Load() {
    const std::string path = FilePath();
    const QString file = QFile::decodeName(path.c_str());
    m_corrupt = false;
    try {
        if (!QFileInfo::exists(file)) {
            out(path + "文件不存在");
            m_hours = 0;
            m_minutes = 0;
            m_day.clear();
            if (!writeArchive(file, m_hours, m_minutes, m_day, m_flag))
                return false;
            out("文件不存在");
            return true;
        }
        out(path + "文件存在");
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = in.read(kMaxFileBytes + 1);
        in.close();
        int hours = 0, minutes = 0, flag = 0;
        std::string day;
        bool read = text.size() <= kMaxFileBytes && declaredLengthsFit(text);
        if (read) {
            try {
                std::istringstream is(text.toStdString());
                boost::archive::text_iarchive ar(is);
                ar >> hours >> minutes >> day >> flag;
            } catch (const std::exception&) {
                read = false;
            }
        }
        if (!read) {
            // Not a record: what the next save writes is a fresh one, not a mix with whatever was held.
            out(path + "文件已损坏");
            Clear();
            m_corrupt = true;
            return false;
        }
        m_hours = hours;
        m_minutes = minutes;
        m_day = day;
        m_flag = flag;
        out("文件存在");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool LoadTimeRecord::Save() {
    const std::string path = FilePath();
    const QString file = QFile::decodeName(path.c_str());
    if (!QFileInfo::exists(file)) {
        out("文件不存在");
        return true;
    }
    out("文件存在");
    bool written = false;
    try {
        written = writeArchive(file, m_hours, m_minutes, m_day, 0);
    } catch (const std::exception&) {
        written = false;
    }
    out(written ? "文件写入成功" : "文件写入失败");
    if (written)
        m_corrupt = false;
    return written;
}
