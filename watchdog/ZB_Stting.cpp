/*
 * Keeps the settings record in memory and writes it out as one Boost text archive. The setters
 * copy text into four fixed-size buffers, and the getters build strings from them up to the first
 * zero byte. writesetting copies three of the buffers into the std::string members that the
 * archive takes. The constructor derives its paths from g_ProtecterDataPath, so that global has to
 * be set before a record is built.
 */
#include "ZB_Stting.h"

#include "CopyStringBounded.h"
#include "ProtecterPaths.h"

#include <QFile>

#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>

#include <cstring>
#include <fstream>

namespace {

// Zero filling lets a getter return an empty string before its setter has run.
std::unique_ptr<char[]> newBuffer() {
    auto b = std::make_unique<char[]>(ZB_Stting::kBufferSize);
    std::memset(b.get(), 0, ZB_Stting::kBufferSize);
    return b;
}

} // namespace

ZB_Stting::ZB_Stting()
    : s_lasteml(newBuffer()), s_lastpassword(newBuffer()), s_ipMac(newBuffer()), s_IOS(newBuffer()) {
    // Paths are joined by plain concatenation, so the data path must end with a separator: "D:/x/"
    // gives "D:/x/LOG_TEXT", then "D:/x/LOG_TEXT/log.zb". The folder comes first because the log
    // files are built from it.
    m_logFolder = g_ProtecterDataPath + QStringLiteral("LOG_TEXT");
    m_logFile = m_logFolder + QStringLiteral("/log.zb");
    m_errorLogFile = m_logFolder + QStringLiteral("/error.zb");
    m_fatalErrorLogFile = m_logFolder + QStringLiteral("/fatal_error.zb");
    m_headImageFolder = g_ProtecterDataPath + QStringLiteral("HeadImage/");
    m_imagesFolder = g_ProtecterDataPath + QStringLiteral("Images/");
    m_tempImagesFolder = g_ProtecterDataPath + QStringLiteral("Temp_Images/");
    m_tempLocalsFolder = g_ProtecterDataPath + QStringLiteral("Temp_Locals/");
    m_printerListFile = m_logFolder + QStringLiteral("/printerlist.zb");
    m_pipelineListFile = m_logFolder + QStringLiteral("/pipelinelist.zb");
    m_testLogFile = m_logFolder + QStringLiteral("/test_log.zb");
}

ZB_Stting::~ZB_Stting() = default;

std::string ZB_Stting::GetLastEmail() const { return s_lasteml.get(); }
void ZB_Stting::SetLastEmail(std::string text) { CopyStringBounded(s_lasteml.get(), text.c_str(), kBufferSize); }
std::string ZB_Stting::GetLastPassword() const { return s_lastpassword.get(); }
void ZB_Stting::SetLastPassword(std::string text) {
    CopyStringBounded(s_lastpassword.get(), text.c_str(), kBufferSize);
}
std::string ZB_Stting::GetIpMac() const { return s_ipMac.get(); }
void ZB_Stting::SetIpMac(std::string text) { CopyStringBounded(s_ipMac.get(), text.c_str(), kBufferSize); }
std::string ZB_Stting::GetIOS() const { return s_IOS.get(); }
void ZB_Stting::SetIOS(std::string text) { CopyStringBounded(s_IOS.get(), text.c_str(), kBufferSize); }

bool ZB_Stting::writesetting() {
    const QString path = g_ProtecterDataPath + m_settingFileName;
    m_lasteml = s_lasteml.get();
    m_ipMac = s_ipMac.get();
    m_IOS = s_IOS.get();
    // The slot keeps its place in the archive so that readers of the layout stay in step.
    m_lastpassword.clear();
    try {
        std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::out | std::ios::trunc);
        if (!out)
            return false;
        {
            // The archive's destructor can still write to the stream, so this block ends it before
            // the flush and the final check.
            boost::archive::text_oarchive ar(out);
            // A text archive stores no field names: the order and types here are the format, and a
            // reader must extract them in the same sequence.
            ar << V_versionNUM << isAutoLogin << m_lasteml << m_lastpassword << isAutoAddFriend << m_ipMac
               << m_IOS << IOS_W << isAutoStart << isRegister << LANmemberNumber << s_filepath << isfrist_start
               << showhelp << isfrist_print << isfrist_int_warehouse << auto_sync_setting_code;
        }
        out.flush();
        // A write error, such as a full disk, may show only after the flush.
        return static_cast<bool>(out);
    } catch (const std::exception&) {
        return false;
    }
}
