/*
 * Polls for a named process from a hidden widget and closes the widget once that process is gone.
 * StartDetached puts the polling loops on their own threads, which sleep, count processes and hand
 * the ending to the widget's thread by a queued call or signal. The online-time path loads the
 * stored record, posts an earlier day's total, then counts minutes and adds them at the end. The
 * close path clears temporary files, uploads the fatal log, then the system details and the dump,
 * and quits through CloseAndQuit. The constructor sets the folder prefix that the record and log
 * paths depend on.
 */
#include "SoftWatchStart.h"

#include "Md5.h"
#include "ProcessCounter.h"
#include "ProtecterPaths.h"
#include "ReportService.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCodec>

#include <boost/thread/thread.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

// These settings are shared by all instances and read by detached threads while another thread may
// set them, hence the atomics. The loops read their pause again on each round, so a change applies
// from the next sleep.
std::atomic<int> g_watchIntervalMs{5000};
std::atomic<int> g_onlineTickMs{5000};
std::atomic<int> g_finalWaitMs{50000};
std::atomic<int> g_helperWaitMs{30000};
std::atomic<bool> g_exitOnClose{true};

const char kFormType[] = "application/x-www-form-urlencoded";

void out(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void out(const std::string& line) { out(QString::fromStdString(line)); }

void out(const char* line) { out(QString::fromUtf8(line)); }

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

QTextCodec* gbk() { return QTextCodec::codecForName("GBK"); }

// Qt may have no GBK codec, in which case the lookup gives null and the platform's local 8-bit
// encoding is used instead.
QByteArray toGbk(const QString& text) {
    QTextCodec* codec = gbk();
    return codec ? codec->fromUnicode(text) : text.toLocal8Bit();
}

QString fromGbk(const QByteArray& bytes) {
    QTextCodec* codec = gbk();
    return codec ? codec->toUnicode(bytes) : QString::fromLocal8Bit(bytes);
}

std::string today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

} // namespace

SoftWatchStart::SoftWatchStart(QWidget* parent, const std::string& /*processName*/) : QWidget(parent) {
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    const QString dataFolder = home + QStringLiteral("/ZorBelData");
    out(QStringLiteral("用户目录文件路径为：") + dataFolder);
    // This must come before the log paths below, which copy the prefix; changing it later would
    // not move them.
    g_ProtecterDataPath = dataFolder + QStringLiteral("/");

    ZB_Stting fresh;
    m_versionNumber = fresh.V_versionNUM;

    m_logFolderName = QStringLiteral("LOG_TEXT");
    m_logPath = g_ProtecterDataPath + m_logFolderName + QStringLiteral("/log.zb");
    m_errorLogPath = g_ProtecterDataPath + m_logFolderName + QStringLiteral("/error.zb");
    m_fatalErrorLogPath = g_ProtecterDataPath + m_logFolderName + QStringLiteral("/fatal_error.zb");
    m_dumpPath = g_ProtecterDataPath + m_logFolderName + QStringLiteral("/MiniDump.dmp");

    // Qt picks the delivery when the signal is emitted: signal_close comes from the online-time
    // thread, so slot_close is queued and runs in the thread that owns the widget.
    connect(this, &SoftWatchStart::signal_close, this, &SoftWatchStart::slot_close);
    connect(this, &SoftWatchStart::signal_close_to_update, this, &SoftWatchStart::finishedSlot);
}

// A zero pause would make the watcher loop spin without rest, so it falls back to the default.
void SoftWatchStart::SetWatchIntervalMs(int ms) { g_watchIntervalMs.store(ms > 0 ? ms : 5000); }
int SoftWatchStart::WatchIntervalMs() { return g_watchIntervalMs.load(); }
void SoftWatchStart::SetOnlineTickMs(int ms) { g_onlineTickMs.store(ms > 0 ? ms : 5000); }
// Zero is accepted here because this wait happens once at the end of a thread, outside its loop.
void SoftWatchStart::SetFinalWaitMs(int ms) { g_finalWaitMs.store(ms >= 0 ? ms : 50000); }
void SoftWatchStart::SetHelperWaitMs(int ms) { g_helperWaitMs.store(ms > 0 ? ms : 30000); }
void SoftWatchStart::SetExitOnClose(bool on) { g_exitOnClose.store(on); }

// ---- watcher ---------------------------------------------------------------------------------------------

bool SoftWatchStart::StartWatch(const std::string& processName) {
    StartDetached(&SoftWatchStart::WatchProcess, processName);
    return true;
}

void SoftWatchStart::StartDetached(void (SoftWatchStart::*run)(const std::string&),
                                   const std::string& processName) {
    // Counted before the thread exists, so RunningThreads() cannot read 0 between this call's
    // return and the thread's first step.
    m_runningThreads.fetch_add(1);
    try {
        boost::thread thread([this, run, processName] {
            // Being a local of the thread body, this outlives the call to run, and its destructor
            // lowers the count only after the loop function has returned.
            const ThreadEnd end{this};
            (this->*run)(processName);
        });
        thread.detach();
    } catch (...) {
        // When no thread could be made, no ThreadEnd will lower the count, so it is taken back
        // here before the error goes on to the caller.
        m_runningThreads.fetch_sub(1);
        throw;
    }
}

SoftWatchStart::ThreadEnd::~ThreadEnd() {
    owner->m_runningThreads.fetch_sub(1);
}

void SoftWatchStart::WatchProcess(const std::string& processName) {
    for (;;) {
        // The pause comes before the first check, so a client that is still starting has one
        // interval, 5 s by default, to appear before a count of 0 ends the watch.
        sleepMs(g_watchIntervalMs.load());
        if (ProcessCounter(processName).Count() == 0) {
            // The widget lives on the GUI thread: hand the close over instead of touching it here.
            QMetaObject::invokeMethod(this, &SoftWatchStart::finishedSlot, Qt::QueuedConnection);
            return;
        }
        qDebug("kiv还在");
    }
}

void SoftWatchStart::finishedSlot() { CloseAndQuit(); }

// The exit call is queued even when already on the right thread, so the slot that led here can
// return before the event loop ends. The result tells only whether the widget accepted the close.
bool SoftWatchStart::CloseAndQuit() {
    const bool closed = close();
    // Closing a window that was never shown does not end the event loop by itself.
    if (g_exitOnClose.load())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                  Qt::QueuedConnection);
    return closed;
}

// ---- online-time reporter ---------------------------------------------------------------------------------

bool SoftWatchStart::StartOnlineRecord(const std::string& processName) {
    m_onlineMinutes.store(0);
    out("acdefg11");
    // A damaged record is started afresh (and rewritten at the save below), not kept for ever.
    if (!m_loadTime.Load() && !m_loadTime.IsCorrupt()) {
        out("异常关闭了");
        return false;
    }
    out("acdefg22");
    const std::string now = today();
    // A newly created or damaged record has an empty day, which also differs from today, so it
    // takes this branch with a total of 0. On a second start the same day the branch is skipped
    // and the stored time keeps growing.
    if (now != m_loadTime.GetDay()) {
        out("上传咯");
        // The old total and day are taken before the setters below overwrite them; 2 hours and 5
        // minutes give 125.
        const int utime = m_loadTime.GetHours() * 60 + m_loadTime.GetMinutes();
        const std::string reportedDay = m_loadTime.GetDay();
        m_loadTime.SetHours(0);
        m_loadTime.SetMinutes(0);
        m_loadTime.SetDay(now);
        // Saving before the post means that, once written, a restart later the same day finds
        // today's date and does not report the old day twice.
        m_loadTime.Save();

        const QByteArray body = ReportService::EncodeForm({
            {"clientIdentifie", QByteArray::fromStdString(m_setting.GetIpMac())},
            {"utime", QByteArray::number(utime)},
            {"day", QByteArray::fromStdString(reportedDay)},
        });
        auto* manager = new QNetworkAccessManager(this);
        connect(manager, &QNetworkAccessManager::finished, this, &SoftWatchStart::finishedSlot_A);
        // Without a request the finished signal never comes, so finishedSlot_A cannot release the
        // manager and it is released here.
        if (!ReportService::Post(manager, QStringLiteral("/SoftRecord/utime"), body, kFormType)) {
            manager->deleteLater();
            out("report host not configured");
        }
        out(QStringLiteral("post数据:") + fromGbk(body));
    }
    StartDetached(&SoftWatchStart::OnlineTimeThread, processName);
    return true;
}

void SoftWatchStart::finishedSlot_A(QNetworkReply* reply) {
    const QByteArray answer = reply->readAll();
    out(QStringLiteral("返回数据:") + QString::fromUtf8(answer));
    // This slot runs inside the manager's own finished signal, so both objects are deleted later
    // from the event loop instead of under the emitting code. Each manager serves a single request
    // and goes with its reply.
    reply->deleteLater();
    if (QNetworkAccessManager* manager = reply->manager())
        manager->deleteLater();
}

void SoftWatchStart::OnlineTimeThread(const std::string& processName) {
    // Twelve ticks of the default 5000 ms make one minute (12 x 5 s = 60 s); changing the tick
    // length also changes what counts as a minute.
    int ticks = 12;
    for (;;) {
        sleepMs(g_onlineTickMs.load());
        if (--ticks == 0) {
            ticks = 12;
            // The minute is added before the process check, so a client found gone on the 12th
            // tick still gets it, while one found gone on the 11th adds nothing.
            const int minutes = ++m_onlineMinutes;
            out(std::to_string(minutes) + "上线分钟");
        }
        if (ProcessCounter(processName).Count() == 0)
            break;
        out("主进程还在");
    }
    // Save writes the flag as 0, so the file is read again here to pick up a 1 that was put there
    // while the client ran.
    m_loadTime.Load();
    if (m_loadTime.GetFlag() == 1) {
        // Only the sibling in the program's own folder is ever started.
        const QString sibling = QCoreApplication::applicationDirPath() + QStringLiteral("/Pelvarin");
        const QFileInfo info(sibling);
        if (info.isFile() && info.isExecutable())
            QProcess::startDetached(sibling, {});
        else
            out(QStringLiteral("not found: ") + sibling);
        emit signal_close();
    } else {
        // Only the minutes are summed first, and whole hours are carried over: a stored 1 h 50 min
        // plus 25 minutes gives 75, so the record becomes 2 h 15 min.
        const int total = m_loadTime.GetMinutes() + m_onlineMinutes.load();
        m_loadTime.SetHours(m_loadTime.GetHours() + total / 60);
        m_loadTime.SetMinutes(total % 60);
        m_loadTime.SetDay(today());
        m_loadTime.Save();
        emit signal_close();
    }
    // The close signal is only queued, so the reports run on the widget's thread while this one
    // waits and still counts in RunningThreads().
    sleepMs(g_finalWaitMs.load());
}

// ---- close-time reports -----------------------------------------------------------------------------------

void SoftWatchStart::slot_close() { ReportAndClose(); }

// Takes the digits from the highest down, keeping leading zeros: 310 gives "0.0.0.3.1.0". Digits
// above the sixth are dropped, so 1234567 gives "2.3.4.5.6.7".
std::string SoftWatchStart::VersionText(int v) {
    std::string text;
    for (int div = 100000; div >= 1; div /= 10) {
        if (!text.empty())
            text += '.';
        text += std::to_string((v / div) % 10);
    }
    return text;
}

QString SoftWatchStart::TempFolder() { return QDir::tempPath() + QStringLiteral("/KIV_Protecter"); }

bool SoftWatchStart::ReportAndClose() {
    // UploadSoftInfo sends this text and mixes it into its check value, so it has to be set before
    // the uploads.
    m_versionText = VersionText(m_versionNumber);
    ClearTempFiles();
    // The log decides the rest: if it is missing, empty, refused or cannot be removed, neither the
    // details nor the dump is sent, and the dump stays on disk.
    if (UploadErrorLog()) {
        UploadSoftInfo();
        UploadDump();
    }
    out("上传结束");
    return CloseAndQuit();
}

bool SoftWatchStart::ClearTempFiles() {
    const QDir dir(TempFolder());
    if (!dir.exists())
        return true;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // Links are left alone, whatever they point to.
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QByteArray name = toGbk(entry.fileName());
        // The first "-_-" must start at byte 14, as in "abcdefghijklmn-_-x"; an earlier one rules
        // the file out. The offset counts GBK bytes, so seven Chinese characters in front also
        // make 14.
        if (name.indexOf("-_-") != 14)
            continue;
        out(entry.fileName() + QStringLiteral("14") + entry.absoluteFilePath());
        // A file that cannot be removed is only logged; the sweep goes on and the method still
        // returns true.
        if (!QFile::remove(entry.absoluteFilePath()))
            out("删除异常！");
    }
    return true;
}

bool SoftWatchStart::UploadErrorLog() {
    QFile log(m_fatalErrorLogPath);
    if (!log.exists())
        return false;
    out("错误日志存在");
    out(QStringLiteral("文件长度为：") + QString::number(log.size()));
    if (log.size() <= 0) {
        out("错误日志不存在");
        return false;
    }
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // The log's bytes go out as they are (8-bit GBK), only percent-encoded.
    const QByteArray text = log.readAll();
    log.close();
    const QByteArray body = ReportService::EncodeForm({
        {"clientIdentifie", QByteArray::fromStdString(m_setting.GetIpMac())},
        {"log", text},
    });
    const ReportService::Result r = ReportService::PostAndWait(QStringLiteral("/BugReport/bug_log"), body, kFormType);
    out(QStringLiteral("ErrorMsg上传：") + fromGbk(r.body));
    // The log is the only copy: keep it until the service has taken it.
    if (!r.ok())
        return false;
    // A log that was accepted but cannot be deleted also gives false, which keeps ReportAndClose
    // from sending the rest.
    return QFile::remove(m_fatalErrorLogPath);
}

bool SoftWatchStart::UploadSoftInfo() {
    out(QStringLiteral("mac:") + fromGbk(QByteArray::fromStdString(m_setting.GetIpMac())));
    out(QStringLiteral("操作系统:") + fromGbk(QByteArray::fromStdString(m_setting.GetIOS())));
    out(QStringLiteral("32/64") + QString::number(m_setting.GetIOSW()));
    out(QStringLiteral("是否开机启动:") + QString::number(m_setting.IsAutoStart() ? 1 : 0));
    out(QStringLiteral("是否注册用户:") + QString::number(m_setting.IsRegister() ? 1 : 0));
    out(QStringLiteral("注册帐号:") + fromGbk(QByteArray::fromStdString(m_setting.GetLastEmail())));
    out(QStringLiteral("局域网成员数:") + QString::number(m_setting.GetLANmemberNumber()));

    const QByteArray ver = QByteArray::fromStdString(m_versionText);
    const QByteArray ipMac = QByteArray::fromStdString(m_setting.GetIpMac());
    // The digest covers version, identifier and check text in this order with no separator between
    // them; a receiver that recomputes "code" must join them the same way.
    Md5 check;
    check.Update(ver.constData(), ver.size());
    check.Update(ipMac.constData(), ipMac.size());
    const QByteArray checkText = ReportService::CheckText();
    check.Update(checkText.constData(), checkText.size());

    // The "os" field joins the system name and the word width, so a width of 64 appends "_64b".
    const QByteArray body = ReportService::EncodeForm({
        {"ver", ver},
        {"clientIdentifie", ipMac},
        {"code", QByteArray::fromStdString(check.ToHex())},
        {"os", QByteArray::fromStdString(m_setting.GetIOS()) + '_' + QByteArray::number(m_setting.GetIOSW()) + 'b'},
        {"autoStart", m_setting.IsAutoStart() ? "1" : "0"},
        {"lanNum", QByteArray::number(m_setting.GetLANmemberNumber())},
        {"email", QByteArray::fromStdString(m_setting.GetLastEmail())},
    });
    const ReportService::Result r = ReportService::PostAndWait(QStringLiteral("/BugReport/soft_bug"), body, kFormType);
    out(QStringLiteral("ErrorInfor上传：") + fromGbk(r.body));
    return r.ok();
}

bool SoftWatchStart::UploadDump() {
    QFile dump(m_dumpPath);
    // Having no dump to send counts as success.
    if (!dump.exists() || dump.size() <= 0)
        return true;
    QByteArray content;
    if (dump.open(QIODevice::ReadOnly)) {
        content = dump.readAll();
        dump.close();
    }
    out("开始上传dump：");

    std::srand(static_cast<unsigned>(QDateTime::currentSecsSinceEpoch()));
    const int first = std::rand();
    const int second = std::rand();
    const int third = std::rand();
    // A multipart boundary must not occur inside the dump's own bytes, hence the long run of
    // dashes followed by three random numbers.
    const QByteArray boundary = QByteArray(27, '-') + QByteArray::number(third) + QByteArray::number(second)
                                + QByteArray::number(first);
    const QByteArray crlf("\r\n");
    QByteArray body;
    // Each delimiter in the body is the boundary with "--" in front, while the content type names
    // it without. The doubled line break after a part's last header is the blank line that starts
    // its value.
    body += "--" + boundary + crlf;
    body += "Content-Disposition: form-data; name=\"name\"" + crlf;
    body += "Content-Transfer-Encoding: 8bit" + crlf + crlf;
    body += QByteArray("MiniDump.dmp");
    body += crlf + "--" + boundary + crlf;
    body += "Content-Disposition: form-data; name=\"mac\"" + crlf;
    body += "Content-Transfer-Encoding: 8bit" + crlf + crlf;
    body += QByteArray::fromStdString(m_setting.GetIpMac());
    body += crlf + "--" + boundary + crlf;
    body += "Content-Disposition: form-data; name=\"file\"; filename=\"" + toGbk(m_dumpPath) + "\"" + crlf;
    body += "Content-Transfer-Encoding: 8bit" + crlf + crlf;
    body += content;
    // The line break before the delimiter belongs to the delimiter, not to the dump, and the extra
    // "--" at the end marks the last part.
    body += crlf + "--" + boundary + "--" + crlf;

    const ReportService::Result r = ReportService::PostAndWait(
        QStringLiteral("/BugReport/upload_bug"), body, "multipart/form-data; boundary=" + boundary, this);
    out(QStringLiteral("dump上传：") + fromGbk(r.body));
    if (!r.ok())
        return false;
    return QFile::remove(m_dumpPath);
}

// ---- thumbnail helper -------------------------------------------------------------------------------------

void SoftWatchStart::CallSoftTbHelper(bool install) {
    const QString code = install ? QStringLiteral("1") : QStringLiteral("3");
    qDebug(install ? "is install" : "is uninstall");
    // Only the helper beside the program is run, never one found through the search path.
    const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/KIV_TbHelper");
    if (!QFileInfo(helper).isFile()) {
        qDebug().noquote() << QStringLiteral("not found: ") + helper;
        return;
    }
    QProcess process;
    // The arguments go as a list without a shell, so blanks in the program folder need no quoting.
    process.start(helper, {QStringLiteral("0"), code, QStringLiteral("2"), QStringLiteral("kiv")},
                  QIODevice::ReadWrite);
    // The wait blocks the calling thread and also gives false when the helper never started, so
    // the state is checked to kill only one that is still running.
    if (!process.waitForFinished(g_helperWaitMs.load()) && process.state() != QProcess::NotRunning) {
        process.kill();
        // This short wait lets the killed helper be collected before the local QProcess is
        // destroyed.
        process.waitForFinished(1000);
    }
    qDebug("done");
}
