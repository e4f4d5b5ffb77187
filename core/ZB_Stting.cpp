/*
 * Holds the user's settings in memory and moves them between the local settings table, the
 * remembered-password store and the getters. LoadUserConfig parses the table's texts into fields,
 * then fills the fixed-size buffers that the e-mail, password, address and system getters read;
 * SaveUserConfig writes the same keys back from those buffers and fields. Texts are kept as local
 * code page bytes in memory and converted to QString at the table. The password may arrive after
 * the load, in which case m_passwordAwaited stays set until TakeAwaitedPassword or SetLastPassword
 * settles it.
 */
#include "ZB_Stting.h"
#include "FileUtility.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "RememberedPassword.h"
#include "StringConvert.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace {
// The size is passed explicitly, so the copy does not depend on a terminating zero.
std::string ToGbk(const QString& text) {
    const QByteArray bytes = ToLocal8Bit(text);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

QString FromGbk(const std::string& text) { return FromLocal8Bit(QByteArray(text.data(), qsizetype(text.size()))); }

// Copies up to the first zero byte of the text, within the buffer's size.
void CopyBounded(char* buffer, const std::string& text) {
    CopyStringBounded(buffer, text.c_str(), unsigned(ZB_Stting::kBufferSize));
}

// strnlen stops at the buffer's size, so the read stays inside it even when no zero byte is found.
std::string FromBuffer(const char* buffer) { return std::string(buffer, strnlen(buffer, ZB_Stting::kBufferSize)); }

std::unique_ptr<char[]> NewBuffer() {
    std::unique_ptr<char[]> b(new char[ZB_Stting::kBufferSize]);
    std::memset(b.get(), 0, ZB_Stting::kBufferSize);
    return b;
}

// Surrounding blanks are accepted; anything else that is not a whole int gives 0: " 42 " gives 42,
// while "", "4x" and "3000000000" give 0.
int ParseDecimal(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

} // namespace

ZB_Stting::ZB_Stting()
    : m_lastEmailBuf(NewBuffer()), m_lastPasswordBuf(NewBuffer()), m_ipMacBuf(NewBuffer()), m_osBuf(NewBuffer()) {
    versionText = QStringLiteral("3.3.3.0");
    // The paths are built once, here, so g_UserDataPath must be set before this object is
    // constructed. It must end with a slash, because the folder names are appended directly.
    logDir = g_UserDataPath + QStringLiteral("LOG_TEXT");
    logFile = logDir + QStringLiteral("/log.zb");
    errorLogFile = logDir + QStringLiteral("/error.zb");
    fatalErrorLogFile = logDir + QStringLiteral("/fatal_error.zb");
    headImageDir = g_UserDataPath + QStringLiteral("HeadImage/");
    imagesDir = g_UserDataPath + QStringLiteral("Images/");
    tempImagesDir = g_UserDataPath + QStringLiteral("Temp_Images/");
    tempLocalsDir = g_UserDataPath + QStringLiteral("Temp_Locals/");
    printerListFile = logDir + QStringLiteral("/printerlist.zb");
    pipelineListFile = logDir + QStringLiteral("/pipelinelist.zb");
    traceLogFile = logDir + QStringLiteral("/test_log.zb");
    settingsFileName = QStringLiteral("setting.zb");
}

ZB_Stting::~ZB_Stting() = default;

std::string ZB_Stting::GetLastEmail() const { return FromBuffer(m_lastEmailBuf.get()); }
void ZB_Stting::SetLastEmail(std::string v) { CopyBounded(m_lastEmailBuf.get(), v); }
std::string ZB_Stting::GetLastPassword() const { return FromBuffer(m_lastPasswordBuf.get()); }
// A password set here outranks a pending answer: clearing the flag makes TakeAwaitedPassword
// ignore whatever the secret store delivers later.
void ZB_Stting::SetLastPassword(std::string v) {
    CopyBounded(m_lastPasswordBuf.get(), v);
    m_passwordAwaited = false;
}
std::string ZB_Stting::GetIpMac() const { return FromBuffer(m_ipMacBuf.get()); }
void ZB_Stting::SetIpMac(std::string v) { CopyBounded(m_ipMacBuf.get(), v); }
std::string ZB_Stting::GetIOS() const { return FromBuffer(m_osBuf.get()); }
void ZB_Stting::SetIOS(std::string v) { CopyBounded(m_osBuf.get(), v); }

void ZB_Stting::CreateImageDirs() {
    for (const QString& dir : {imagesDir, tempImagesDir, tempLocalsDir}) {
        // mkdir creates a single level, so the data folder itself must already exist.
        if (!QFileInfo::exists(dir))
            QDir().mkdir(dir);
    }
}

// With a drive letter the downloads go to that drive's root: "D:/KIV_Data/" gives
// "D:/ZBDownloads". Without one, "/home/u/KIV_Data/" gives "/home/u/ZBDownloads".
QString ZB_Stting::DefaultDownloadDir() {
    static const QRegularExpression drive(QStringLiteral("^([A-Za-z]):"));
    const QRegularExpressionMatch m = drive.match(g_UserDataPath);
    if (m.hasMatch())
        return m.captured(1) + QStringLiteral(":/ZBDownloads");
    // The data folder is "<home>/KIV_Data/": the downloads go beside it.
    QString home = QDir::homePath();
    if (!g_UserDataPath.isEmpty()) {
        QDir dataDir(g_UserDataPath);
        // When the parent folder cannot be entered, the home folder chosen above stays in use.
        if (dataDir.cdUp())
            home = dataDir.absolutePath();
    }
    return QDir::cleanPath(home + QStringLiteral("/ZBDownloads"));
}

// Reads the table, writing the current values first when it is empty, then overwrites the fields
// and finally the buffers. Unsaved changes to the settings read here are lost when the table has
// content.
void ZB_Stting::LoadUserConfig() {
    const QString defaultDownloadDir = DefaultDownloadDir();
    LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
    StringMap map;
    store->LoadUserSettings(map);
    if (map.isEmpty()) {
        // A first start stores the record's own values, with starting along with the desktop session on. The
        // switches show the stored flag, so the session gets the entry now, not only once the switch is
        // toggled; an entry that cannot be written leaves the flag off.
        if (m_autoStart && !WriteAutoStartRunKey())
            m_autoStart = false;
        // Saved only after the flag is settled, so the table records whether the start entry was
        // really written.
        SaveUserConfig();
        // Read back so that a first start goes through the same parsing and folder check as later
        // ones.
        store->LoadUserSettings(map);
    }
    // Still nothing stored: the fields and buffers keep their present values.
    if (map.isEmpty())
        return;
    // The fallback serves only a missing key; a key stored with an empty text returns that empty
    // text.
    auto text = [&map](const char* key, const QString& fallback) {
        const QString k = QString::fromLatin1(key);
        return map.contains(k) ? map.value(k) : fallback;
    };
    // A missing key gives the fallback, but a stored text that does not parse gives 0: for
    // "IOS_W", missing means 32 and "abc" means 0.
    auto number = [&](const char* key, const char* fallback) {
        return ParseDecimal(text(key, QString::fromLatin1(fallback)));
    };

    number("V_versionNUM", "10000"); // the version always comes from the program, never from storage
    m_autoLogin = number("isAutoLogin", "0") != 0;
    m_lastEmailLoaded = ToGbk(text("s_lasteml", QString()));
    // A value left in the table by an older store is still honoured once; the next save clears it. The
    // secret store holds a password only while it is remembered: otherwise it is not asked at all. Its answer
    // may come later (TakeAwaitedPassword).
    QString password = text(PasswordKey(), QString());
    // Each load decides this afresh. It is set only when the table holds no password, automatic
    // login is on and the secret store has no answer yet.
    m_passwordAwaited = false;
    if (password.isEmpty() && m_autoLogin)
        m_passwordAwaited = !RememberedPassword::Instance()->Known(password);
    m_lastPasswordLoaded = ToGbk(password);
    m_autoAddFriend = number("isAutoAddFriend", "0") != 0;

    m_ipMacLoaded.clear();
    m_osLoaded.clear();
    m_osWidth = 32;
    m_autoStart = false;
    m_registered = false;
    m_lanMemberNumber = 0;
    m_downloadDir = ToGbk(defaultDownloadDir);
    m_firstStart = true;
    m_showHelp = true;

    m_ipMacLoaded = ToGbk(text("s_ipMac", QString()));
    m_osLoaded = ToGbk(text("s_IOS", QString()));
    m_osWidth = number("IOS_W", "32");
    m_autoStart = number("isAutoStart", "0") != 0;
    m_registered = number("isRegister", "0") != 0;
    m_lanMemberNumber = number("LANmemberNumber", "0");
    m_downloadDir = ToGbk(text("s_filepath", defaultDownloadDir));
    // The flag was set to true above, so only a stored value that parses to 0 clears it.
    if (number("isfrist_start", "1") == 0)
        m_firstStart = false;
    if (number("showhelp", "1") == 0)
        m_showHelp = false;
    if (number("isfrist_print", "1") == 0)
        m_firstPrint = false;
    m_firstIntWarehouse = true;
    if (number("isfrist_int_warehouse", "1") == 0)
        m_firstIntWarehouse = false;
    m_autoSyncSettingCode = number("auto_sync_setting_code", "0");

    // The stored folder may have been removed or replaced by a file since the last run; either way
    // the default takes its place.
    const QFileInfo downloadDir(FromGbk(m_downloadDir));
    if (!downloadDir.exists() || !downloadDir.isDir())
        m_downloadDir = ToGbk(defaultDownloadDir);

    // The getters and SaveUserConfig read the buffers, not the loaded strings, so the loaded
    // values take effect only with these copies.
    CopyBounded(m_lastEmailBuf.get(), m_lastEmailLoaded);
    // Copied directly rather than through SetLastPassword, which would clear m_passwordAwaited and
    // so drop an answer still to come.
    CopyBounded(m_lastPasswordBuf.get(), m_lastPasswordLoaded);
    CopyBounded(m_ipMacBuf.get(), m_ipMacLoaded);
    CopyBounded(m_osBuf.get(), m_osLoaded);
}

// Writes every setting on each call, switches as "1" or "0". The password's table entry is
// emptied, and the password goes to RememberedPassword instead.
void ZB_Stting::SaveUserConfig() {
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    StringMap map;
    map.insert(QStringLiteral("V_versionNUM"), QString::number(versionNumber));
    map.insert(QStringLiteral("isAutoLogin"), flag(m_autoLogin));
    // Taken from the buffer, so a change made through SetLastEmail is saved, not the value last
    // loaded.
    map.insert(QStringLiteral("s_lasteml"), FromGbk(GetLastEmail()));
    map.insert(QString::fromLatin1(PasswordKey()), QString()); // the password itself goes to the secret store
    map.insert(QStringLiteral("isAutoAddFriend"), flag(m_autoAddFriend));
    map.insert(QStringLiteral("s_ipMac"), FromGbk(GetIpMac()));
    map.insert(QStringLiteral("s_IOS"), FromGbk(GetIOS()));
    map.insert(QStringLiteral("IOS_W"), QString::number(m_osWidth));
    map.insert(QStringLiteral("isAutoStart"), flag(m_autoStart));
    map.insert(QStringLiteral("isRegister"), flag(m_registered));
    map.insert(QStringLiteral("LANmemberNumber"), QString::number(m_lanMemberNumber));
    map.insert(QStringLiteral("s_filepath"), FromGbk(m_downloadDir));
    map.insert(QStringLiteral("isfrist_start"), flag(m_firstStart));
    map.insert(QStringLiteral("showhelp"), flag(m_showHelp));
    map.insert(QStringLiteral("isfrist_print"), flag(m_firstPrint));
    map.insert(QStringLiteral("isfrist_int_warehouse"), flag(m_firstIntWarehouse));
    map.insert(QStringLiteral("auto_sync_setting_code"), QString::number(m_autoSyncSettingCode));
    LocalStoreDataDriver::Instance()->SaveUserSettings(map);
    // A record still waiting for the secret store's answer does not know the password: it leaves it as it is.
    if (!m_passwordAwaited)
        RememberedPassword::Instance()->Keep(FromGbk(GetLastPassword()));
}

// Meant to be called again until the answer is there. It returns true once per awaited password,
// since SetLastPassword clears the flag.
bool ZB_Stting::TakeAwaitedPassword() {
    QString password;
    // The flag is tested first, so the secret store is not asked when nothing is awaited.
    if (!m_passwordAwaited || !RememberedPassword::Instance()->Known(password))
        return false;
    SetLastPassword(ToGbk(password));
    return true;
}
