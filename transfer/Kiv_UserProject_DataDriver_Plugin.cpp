// Projects the SketchUp plug-in announces: it writes the path of a project's main model into the notice
// file "t" of the data folder; the driver checks the user (on its worker: the check asks the service), hands
// the path to the request dispatcher (code 900), and on the dispatcher's turn creates the project, its
// components and their files.
//
// The file is one for every account, so a notice is the account's signed in when it is read, and is taken
// out of the file then: from there on it is handed over, refused or dropped for that account alone, and the
// next account's sign-in finds nothing of it. A notice read while nobody is signed in stays in the file for
// the next sign-in (InitCheckRun), whose account it is then.
#include "Kiv_UserProject_DataDriver.h"
#include "AccountSession.h"
#include "AllDataDriverManager.h"
#include "CallExecutor.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserProject_Uploader.h"
#include "PathGlobals.h"
#include "ProjectFileNames.h"
#include "TransferHistory_DataDriver.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTextStream>

namespace {

constexpr int kNoticeCode = 900;
// At login a notice file is handled only when it is larger than this.
constexpr qint64 kLoginNoticeBytes = 10;
// Only the last line of the notice counts: a longer file is read from its last bytes.
constexpr qint64 kNoticeTailBytes = 64 * 1024;
// The project title and brief are each read up to this many characters.
constexpr qint64 kProjectTextChars = 64 * 1024;

const QString kClassPrefix = QStringLiteral("Kiv_UserProject_DataDriver::");
const QString kNotBusinessUser = QStringLiteral("上传新项目失败,因为不是企业用户。");
// The account signed out while its notice was checked, or before its check began: the service said nothing.
const QString kStoppedAtSignOut = QStringLiteral("上传新项目已停止,因为账号已退出登录。");

void Tip(const QString& text) {
    UiNotify::ShowTaskTip(text);
}

qint64 PlainFileSize(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

} // namespace

void Kiv_UserProject_DataDriver::InitNoticeWatcher() {
    m_noticePath = g_UserDataPath + QStringLiteral("t");
    if (!QFile::exists(m_noticePath)) {
        QFile created(m_noticePath);
        created.open(QIODevice::WriteOnly);
    }
    m_noticeWatcher = new QFileSystemWatcher(this);
    connect(m_noticeWatcher, &QFileSystemWatcher::fileChanged, this,
            &Kiv_UserProject_DataDriver::slot_noticefileChanged);
    m_noticeWatcher->addPath(m_noticePath);
}

void Kiv_UserProject_DataDriver::InitCheckRun() {
    if (QFileInfo(m_noticePath).size() > kLoginNoticeBytes)
        slot_noticefileChanged(QStringLiteral("InitCheckRun!"));
}

bool Kiv_UserProject_DataDriver::ReadNoticeLastLine(QString* lastLine) {
    QFile file(m_noticePath);
    if (!file.open(QIODevice::ReadOnly)) {
        Tip(QStringLiteral("上传新项目失败:error 0"));
        Log(kClassPrefix + QStringLiteral("slot_noticefileChanged:open file error -0."), 2);
        return false;
    }
    if (file.size() > kNoticeTailBytes) {
        file.seek(file.size() - kNoticeTailBytes);
        file.readLine(kNoticeTailBytes); // the cut first line
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString last;
    while (!in.atEnd()) {
        last = in.readLine();
        qDebug().noquote() << last;
    }
    if (file.error() != QFileDevice::NoError) {
        Tip(QStringLiteral("上传新项目失败:error 1"));
        Log(kClassPrefix + QStringLiteral("slot_noticefileChanged:read file error -1"), 2);
        return false;
    }
    *lastLine = last;
    return true;
}

void Kiv_UserProject_DataDriver::slot_noticefileChanged(const QString& path) {
    Log(kClassPrefix + QStringLiteral("slot_noticefileChanged:%1").arg(path), 0);
    if (path.size() < 3)
        return;
    // A writer that replaces the file by a rename ends the watch on the old file: watch the new one.
    if (m_noticeWatcher && !m_noticeWatcher->files().contains(m_noticePath) && QFile::exists(m_noticePath))
        m_noticeWatcher->addPath(m_noticePath);

    // The file is read first: the change that emptying it causes, and a last line left empty, end here
    // without telling the user or asking the service anything.
    QString last;
    if (!ReadNoticeLastLine(&last))
        return;
    Log(kClassPrefix + QStringLiteral("slot_noticefileChanged:_recent_txt=") + last, 2);
    if (last.isEmpty())
        return;

    // Nobody to check it for: no request could pass without an account, so it waits for the next sign-in.
    if (AccountSession::OfThisWork().IsNone()) {
        Log(kClassPrefix + QStringLiteral("slot_noticefileChanged:nobody signed in, kept for the next sign-in"),
            2);
        return;
    }
    EmptyNotice();
    Tip(QStringLiteral("开始上传新项目..."));
    // The business check asks the service: on the driver's worker, so the GUI thread never waits for it, in
    // the session of this account (the worker's post carries it). Notices are handed over in the order they
    // came.
    m_noticeWorker->Post([this, last] { HandOverNotice(last); });
}

void Kiv_UserProject_DataDriver::EmptyNotice() {
    QFile emptied(m_noticePath);
    emptied.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void Kiv_UserProject_DataDriver::HandOverNotice(const QString& last) {
    const AccountSession::Id session = AccountSession::OfThisWork();
    // Its account signed out before the check began or while it waited (the sign-out cuts it): the notice
    // goes with that account, told as stopped (a tip of an ended session reaches nobody; the log keeps it).
    const auto stopped = [&] {
        Tip(kStoppedAtSignOut);
        Log(kClassPrefix + QStringLiteral("HandOverNotice:") + kStoppedAtSignOut + last, 2);
    };
    if (AccountSession::HasEnded(session.serial))
        return stopped();
    int bizStatus = 0;
    const bool answered = ApiIsBizUser(&bizStatus);
    if (AccountSession::HasEnded(session.serial))
        return stopped();
    if (!answered || bizStatus != 1) {
        Tip(kNotBusinessUser);
        Log(kClassPrefix + QStringLiteral("HandOverNotice:") + kNotBusinessUser + last, 2);
        return;
    }
    // Posted as this account's code: a turn of another account drops it (AllDataDriverManager).
    AllDataDriverManager* dispatcher = AllDataDriverManager::Instance();
    dispatcher->slot_setRequestArgs(kNoticeCode, {{QStringLiteral("main_skp_path"), last}});
    dispatcher->slot_data_refresh_request_from_ui(kNoticeCode, true);
}

bool Kiv_UserProject_DataDriver::CreateMyProjectFromSkPlugin(const QString& mainSkpPath) {
    const QString prefix = kClassPrefix + QStringLiteral("CreateMyProjectFromSkPlugin:");
    const auto fail = [&](const QString& tip, const QString& log) {
        Tip(tip);
        Log(prefix + log, 2);
        return false;
    };

    QString mainPath = mainSkpPath;
    mainPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo mainInfo(mainPath);
    const QString base = mainInfo.completeBaseName();
    const QString folder = mainInfo.absolutePath();
    const QString componentDir = QStringLiteral("%1/%2").arg(folder, base);
    const QString textPath = QStringLiteral("%1/%2/%3.txt").arg(folder, base, base);

    QString title;
    QString brief;
    QFile text(textPath);
    if (!text.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("上传新项目失败:error 2"), QStringLiteral("open file error -0"));
    QTextStream in(&text);
    in.setEncoding(QStringConverter::Utf8);
    if (!in.atEnd())
        title = in.readLine(kProjectTextChars);
    if (!in.atEnd())
        brief = in.readLine(kProjectTextChars);
    if (text.error() != QFileDevice::NoError)
        return fail(QStringLiteral("上传新项目失败:error 3"), QStringLiteral("read file error -1"));
    text.close();

    const QDir dir(componentDir);
    if (!dir.exists())
        return fail(QStringLiteral("上传新项目失败:error 4,无效的组件目录"),
                    QStringLiteral("read file error -3"));
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    if (entries.isEmpty())
        return fail(QStringLiteral("上传新项目失败:error 5,无效的组件"),
                    QStringLiteral("read file error -4"));
    QMap<QString, int> models;
    for (const QFileInfo& entry : entries)
        if (entry.suffix().compare(QLatin1String("skp"), Qt::CaseInsensitive) == 0)
            models.insert(entry.absoluteFilePath(), 0);
    models.insert(mainPath, 1);
    if (title.isEmpty() || brief.isEmpty())
        return fail(QStringLiteral("上传新项目失败:error 6,无效的标题(或简介)"),
                    QStringLiteral("read file error -5"));

    SaveUploadingProject(0, title, mainPath);
    const bool ok = UploadProjectToServer(title, brief, mainPath, models);
    if (ok) {
        CancelUploadingProject(title);
    } else {
        Tip(QStringLiteral("上传新项目失败:error 8"));
        UpdateUploadingProjectStatus(title, 1);
    }
    return ok;
}

bool Kiv_UserProject_DataDriver::UploadProjectToServer(const QString& title, const QString& brief,
                                                       const QString& mainSkpPath,
                                                       const QMap<QString, int>& models) {
    int projectId = 0;
    if (!ApiCreateProject(title, brief, &projectId)) {
        Log(QStringLiteral("ApiCreateProject:fail"), 0);
        return false;
    }
    SaveUploadingProject(projectId, title, mainSkpPath);

    // One upload entry per model, under the id of its part of the folder upload record.
    QMap<int, QMap<QString, QString>> entries;
    for (auto it = models.constBegin(); it != models.constEnd(); ++it) {
        const QString& modelPath = it.key();
        const QString componentTitle = QFileInfo(modelPath).baseName();
        int componentId = 0;
        if (!ApiCreateComponent(projectId, it.value(), componentTitle, &componentId)) {
            Log(QStringLiteral("ApiCreateComponent:fail"), 0);
            return false;
        }
        const int recordId = TransferHistory_DataDriver::Instance()->NextFileId();
        entries.insert(recordId, {{QStringLiteral("component_id"), QString::number(componentId)},
                                  {QStringLiteral("componet_name"), componentTitle},
                                  {QStringLiteral("is_main"), QString::number(it.value())},
                                  {QStringLiteral("skp_path"), modelPath},
                                  {QStringLiteral("jpeg_path"),
                                   ProjectFileNames::ThumbnailPathOf(modelPath, Qt::CaseInsensitive)}});
    }

    QMap<int, qint64> sizes;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        sizes.insert(it.key(), PlainFileSize(it->value(QStringLiteral("skp_path"))) +
                                   PlainFileSize(it->value(QStringLiteral("jpeg_path"))));
    TransferHistory_DataDriver::Instance()->AddFolderUploadRecord(sizes, QStringLiteral("项目:%1").arg(title),
                                                                  mainSkpPath);

    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        auto* uploader = new Kiv_UserProject_Uploader();
        uploader->SetFolderFileTask(it.key());
        int fileId = 0;
        const bool ok = ApiCreateSkp(
            it->value(QStringLiteral("component_id")).toInt(), it->value(QStringLiteral("componet_name")), 1,
            it->value(QStringLiteral("skp_path")), it->value(QStringLiteral("jpeg_path")), &fileId, uploader);
        // Its end has reached the transfer history before the wait ended.
        uploader->deleteLater();
        if (!ok) {
            Log(QStringLiteral("ApiCreateSkp:fail"), 0);
            return false;
        }
    }

    SaveDownloadedProject(projectId, title, QFileInfo(mainSkpPath).absolutePath() + QLatin1Char('/'));
    return true;
}
