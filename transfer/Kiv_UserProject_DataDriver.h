#pragma once

#include "AccountSession.h"
#include "DataDriver.h"
#include "ProjectFileEntry.h"
#include "ReplyBounds.h"
#include "SkPluginProjectRole.h"
#include "UserProjectRecord.h"
#include "VoskMibSingleton.h"

#include <QAtomicInteger>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <string>

class CallExecutor;

namespace Json {
class Value;
}
class QFileSystemWatcher;
class Kiv_UserProject_LoopDownloader;
class Kiv_UserProject_Uploader;

// The team projects of the signed-in user ("my tasks"): the project calls of the design service, the
// projects last fetched with their components and SketchUp files, the my_tasks rows of the local store,
// projects announced by the SketchUp plug-in in the notice file "t", project and component downloads
// into local folders, and component uploads. Sources by concern: _Calls (service calls), _Records
// (fetched trees), _Plugin (notice file), _Sync (downloads), _Upload (uploads).
//
// Every call is synchronous and waits in a local event loop. No lock is held across a request: trees are
// fetched into local records and swapped into the kept map under a short lock, so GetProjectsByStatus and
// UpdateProjectRecord answer at once from any thread, also while a fetch waits.
class Kiv_UserProject_DataDriver : public QObject,
                                   public DataDriver,
                                   public VoskMibSingleton<Kiv_UserProject_DataDriver>,
                                   public SkPluginProjectRole {
    Q_OBJECT
public:
    // ---- Projects (_Calls, _Records) ----
    bool ApiCreateProject(const QString& title, const QString& brief, int* projectId);
    bool ApiModifyProject(int id, const QString& title, const QString& brief, int status);
    // One "key=value" pair per field in key order.
    bool ApiModifyProjectField(int id, const QMap<QString, QString>& fields);
    // Fetches the project with its components and their files and keeps it.
    bool ApiGetProject(int id);
    // True when the reply's own "status" is 200 or 201, whatever the HTTP status; the kept record stays.
    bool ApiDeleteProject(int id);
    // Replaces every kept project by the list, each with its components but without their files.
    bool ApiGetProjectList();

    // ---- Components ----
    bool ApiCreateComponent(int projectId, int isMain, const QString& title, int* componentId);
    bool ApiModifyComponent(int id, int isMain, const QString& title, int projectId, int userId);
    // "prj" first, then one pair per field in key order.
    bool ApiModifyComponentFields(int id, int projectId, const QMap<QString, QString>& fields);
    bool ApiGetComponent(int id);
    bool ApiDeleteComponent(int id);
    // Replaces the project's components (and its main component name); withFiles also fetches their files.
    bool ApiGetComponentList(int projectId, UserProjectRecord* project, bool withFiles);

    // ---- SketchUp files of components ----
    // Uploads the file and its thumbnail as the multipart form of "prj/api/skp/"; true when the reply's
    // "status" is 200 or 201 (then *fileId is the new file's id). Without an uploader one is made and bound
    // to an upload record of its own.
    bool ApiCreateSkp(int componentId, const QString& componentTitle, int isDefault, const QString& skpPath,
                      const QString& picturePath, int* fileId, Kiv_UserProject_Uploader* uploader);
    bool ApiModifySkp(int id, const QMap<QString, QString>& fields);
    bool ApiGetSkp(int id);
    bool ApiDeleteSkp(int id);
    // Replaces the component's files.
    bool ApiGetSkpList(int componentId, UserProjectRecord* component);

    // ---- Users ----
    bool ApiGetSubUsers(QMap<int, QString>& users);
    // *status = the reply's "status"; a business user has 1.
    bool ApiIsBizUser(int* status);

    // ---- Kept projects, without a request ----
    // The JSON text of every kept project whose "prj_status" is status, by project id.
    void GetProjectsByStatus(QMap<int, std::string>& out, int status);
    // A copy of the kept project, or an empty record.
    void UpdateProjectRecord(int projectId, UserProjectRecord* record);
    // At the sign-out: the kept projects are forgotten, and a list asked for before is dropped when it
    // comes, so that a list of the next account that fails shows none of them.
    void ClearProjects();

    // ---- my_tasks rows of the signed-in user ----
    bool SaveUploadingProject(int projectId, const QString& title, const QString& localPath);
    bool CancelUploadingProject(const QString& title);
    bool UpdateUploadingProjectStatus(const QString& title, int isFail);
    // False only when the store cannot be read; an empty path when the project has no download row.
    bool GetProjectDownloadLocalPath(int projectId, QString* localPath);
    bool SaveDownloadedProject(int projectId, const QString& title, const QString& localPath);

    // ---- Projects from the SketchUp plug-in (_Plugin) ----
    // Creates the notice file when missing and watches it; called once by the constructor.
    void InitNoticeWatcher();
    // After every sign-in: a notice file larger than 10 bytes (one left while nobody was signed in) is
    // handled as if it had just changed, as the notice of the account signed in now.
    void InitCheckRun();
    // Reads the project folder the plug-in prepared around mainSkpPath and creates the project.
    bool CreateMyProjectFromSkPlugin(const QString& mainSkpPath) override;
    // models: absolute model path -> 1 for the main model, 0 for the others.
    bool UploadProjectToServer(const QString& title, const QString& brief, const QString& mainSkpPath,
                               const QMap<QString, int>& models);
    QString NoticePath() const { return m_noticePath; }

    // ---- Downloads into local folders (_Sync) ----
    // Brings the project's local folder in step with the default file of every component; true when the
    // folder was recorded for the project. ProjectDownloadRoot, ApiGetProject and StartProjectDownload in
    // turn.
    bool DownloadingProjectToLocal(int projectId);
    // The folder the project downloads into: the one recorded for it while it exists, else one the user
    // picks; "/"-ended, and empty when the store cannot be read or nothing was picked. GUI thread.
    QString ProjectDownloadRoot(int projectId);
    // After ApiGetProject: starts the download of the kept project into root and records the folder for the
    // project; true when it was recorded. GUI thread.
    bool StartProjectDownload(int projectId, const QString& root);
    // Downloads one file of a kept component, with its picture, into a folder the user picks.
    bool DownloadComponentToLocal(int projectId, int componentId, int fileId);

    // ---- Component upload (_Upload) ----
    // names: "main_component_name" and "component_name". The upload in two steps, so that the GUI thread
    // never waits for it: the file dialog and the checks of the chosen file, with their tips (GUI thread),
    // true with the model and its thumbnail when they may go; then the upload itself on ComponentUploads(),
    // which tells its end.
    bool ChooseComponentSkp(int projectId, const QMap<QString, QString>& names, QString* skpPath,
                            QString* picturePath);
    // session: the account's session of the click (AccountSession); after its end the file is not sent.
    bool UploadComponentSkp(int componentId, const QMap<QString, QString>& names, const QString& skpPath,
                            const QString& picturePath, const AccountSession::Id& session);
    // Component uploads run here, one at a time, off the service-call pool (an upload may take minutes).
    CallExecutor* ComponentUploads();

public slots:
    // The argument only guards against empty texts; the file read is always the notice file. GUI thread.
    void slot_noticefileChanged(const QString& path);
    void Slot_tasks_file_loaded(QString path);

private:
    friend class VoskMibSingleton<Kiv_UserProject_DataDriver>;
    Kiv_UserProject_DataDriver();
    ~Kiv_UserProject_DataDriver() override;

    static QString Token();
    static void Log(const QString& text, int level);
    // The JSON reply of a call that succeeds on HTTP 200/201 with a reply that parses within the bound of
    // its kind of call.
    static bool ParseOkReply(ReplyKind kind, const char* call, int status, const QString& reply,
                             Json::Value& out);
    // The three levels of the tree, from one object of a reply.
    static UserProjectRecord ProjectRecordOf(const Json::Value& object);
    static UserProjectRecord ComponentRecordOf(const Json::Value& object);
    static UserProjectRecord FileRecordOf(const Json::Value& object);

    // The upload of ApiCreateSkp; *reported tells whether a failure was already shown to the user.
    bool CreateSkp(int componentId, const QString& componentTitle, int isDefault, const QString& skpPath,
                   const QString& picturePath, int* fileId, Kiv_UserProject_Uploader* uploader,
                   bool* reported);
    // The last line of the notice file, read from its tail; false (with the user told) when it cannot be.
    bool ReadNoticeLastLine(QString* lastLine);
    // A notice taken out of the file, in the session of the account it was read for: the business check,
    // then the line to the dispatcher; refused, or stopped by the account's sign-out, it is dropped with a
    // tip and a log record. On the notice worker.
    void HandOverNotice(const QString& last);
    // Leaves the notice file empty.
    void EmptyNotice();
    // Hands a download set to a new loop downloader with one worker under targetRoot.
    void StartFolderDownload(const QString& targetRoot, const QString& title, int projectId,
                             const QMap<QString, ProjectFileEntry>& files);

    QMap<int, UserProjectRecord> m_projects;
    QMutex m_projectsMutex;
    // Project lists are fetched with no lock held, so two fetches can overlap; each takes a number when it
    // starts, and a list older than the one standing is dropped (under m_projectsMutex).
    QAtomicInteger<quint64> m_projectListsStarted = 0;
    quint64 m_projectListStanding = 0;
    QFileSystemWatcher* m_noticeWatcher = nullptr;
    QString m_noticePath;
    CallExecutor* m_componentUploads;                              // never deleted: see CallExecutor
    CallExecutor* m_noticeWorker;                                  // never deleted: see CallExecutor
    Kiv_UserProject_LoopDownloader* m_projectDownloader = nullptr; // nothing sets it
};

// Registers the driver as the dispatcher's handler of projects from the SketchUp plug-in.
void RegisterUserProjectDriver();
