#include "LoadTimeRecord.h"

#include "ProtecterPaths.h"

#include <QFile>
#include <QFileInfo>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>

#include <cstdio>
#include <fstream>

namespace {

void out(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool writeArchive(const std::string& path, int hours, int minutes, const std::string& day, int flag) {
    std::ofstream os(path, std::ios::out | std::ios::trunc);
    if (!os)
        return false;
    {
        boost::archive::text_oarchive ar(os);
        ar << hours << minutes << day << flag;
    }
    os.flush();
    return static_cast<bool>(os);
}

} // namespace

std::string LoadTimeRecord::FilePath() {
    return QFile::encodeName(g_ProtecterDataPath + QStringLiteral("loadtime.zb")).toStdString();
}

bool LoadTimeRecord::Load() {
    const std::string path = FilePath();
    try {
        if (!QFileInfo::exists(QFile::decodeName(path.c_str()))) {
            out(path + "文件不存在");
            m_hours = 0;
            m_minutes = 0;
            m_day.clear();
            if (!writeArchive(path, m_hours, m_minutes, m_day, m_flag))
                return false;
            out("文件不存在");
            return true;
        }
        out(path + "文件存在");
        std::ifstream is(path);
        if (!is)
            return false;
        int hours = 0, minutes = 0, flag = 0;
        std::string day;
        {
            boost::archive::text_iarchive ar(is);
            ar >> hours >> minutes >> day >> flag;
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
    if (!QFileInfo::exists(QFile::decodeName(path.c_str()))) {
        out("文件不存在");
        return true;
    }
    out("文件存在");
    bool written = false;
    try {
        written = writeArchive(path, m_hours, m_minutes, m_day, 0);
    } catch (const std::exception&) {
        written = false;
    }
    out(written ? "文件写入成功" : "文件写入失败");
    return written;
}
