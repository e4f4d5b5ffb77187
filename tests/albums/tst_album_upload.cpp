// Uploads into albums at the test service: the pre-check, the multipart upload of one file with its
// transfer record, the answers and signals, the clean-up after a 3ds Max upload, and the emptying of the
// plug-in script folder.
#include "AlbumTestSupport.h"
#include "Cache_DataDriver.h"
#include "Kiv_UserProject_Uploader.h"
#include "OnWorker.h"
#include "RegisterTransferRoles.h"
#include "TransferHistory_DataDriver.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

using Records = QMap<int, TransferHistoryRecord>;
using Rejected = QMap<QString, ShowItemDataModel>;

// The length is given because the embedded zero byte would otherwise end the data after "SKP". The
// text has 24 characters and the literal's own closing zero makes 25, so a change to the text
// needs a new length. The line break and dashes inside resemble a multipart boundary line, which
// the upload must carry through unchanged.
const QByteArray kModelBytes("SKP\0\r\n--not a boundary\r\n", 25);

// The driver fills the map passed to it, so the result is a snapshot that later changes in the
// history do not touch. The keys are the record ids that AddedSince and RecordOf work with.
Records HistoryRecords() {
    Records records;
    TransferHistory_DataDriver::Instance()->GetRecords(records);
    return records;
}

// The records added since the snapshot.
Records AddedSince(const Records& before) {
    // The comparison is by id alone: a record that was already in the snapshot and has changed
    // since is not reported.
    Records added = HistoryRecords();
    for (int id : before.keys())
        added.remove(id);
    return added;
}

// The driver hands the new id back through the pointer. The title ends in "x" whatever file is
// uploaded, so a message that shows the model's name cannot have taken it from this record.
int NewUploadRecord(const QString& path) {
    int id = 0;
    TransferHistory_DataDriver::Instance()->AddUploadRecord(&id, QStringLiteral("我的模型上传:x"), path,
                                                            false);
    return id;
}

// An unknown id yields a default-constructed record instead of a failure, so a wrong id shows up
// only as a mismatch in the values compared afterwards.
TransferHistoryRecord RecordOf(int id) {
    return HistoryRecords().value(id);
}

} // namespace

// Drives the album driver's upload calls against the test service and compares what was sent,
// logged, signalled and recorded. Qt Test runs initTestCase once and init before each test
// function and each data row. Most tests take a snapshot of the history or the log size first, run
// the call through OnWorker, and then look only at what was added. The shared state is the
// service, the notifier, the uploader factory and the shown album, which init sets up afresh.
class TestAlbumUpload : public AlbumTestBase {
    Q_OBJECT

    QString files; // the user's files
    // A QPointer turns null when its object is destroyed, so a test can watch the worker's
    // lifetime without owning it.
    QPointer<QObject> lastWorker;

    // The folder name is appended directly, so g_AppDirPath has to end with a separator.
    QString ModFolder() const { return g_AppDirPath + QStringLiteral("Scripts/max/mod"); }
    // Returns the path so that a file can be made and passed on in one expression. A failed write
    // gives an empty string, which the calling test then passes on as its path.
    QString Make(const QString& path, const QByteArray& data = kModelBytes) {
        return WriteFile(path, data) ? path : QString();
    }

    // The real worker, remembered so a test can see when it is released.
    void RegisterRememberedUploader() {
        // Only the latest worker is remembered. The raw pointer goes to whoever asked for the
        // worker, and the fixture never deletes it.
        AlbumUploaderRole::RegisterFactory([this]() -> AlbumUploaderRole* {
            auto* worker = new Kiv_UserProject_Uploader;
            lastWorker = worker;
            return worker;
        });
    }

    // Runs the driver call through OnWorker and returns its result. The checksum is last here so
    // that it can have a default, whereas the driver expects it between the file and the
    // thumbnail; both are strings, so the compiler would not notice a swap.
    bool Upload(int albumId, int category, const QString& name, const QString& file, const QString& thumb,
                int recordId, int fileType, const QString& md5 = QStringLiteral("0f0f")) {
        return OnWorker([&] {
            return Driver()->ApiUploadFileToAlbum(albumId, category, name, file, md5, thumb, recordId,
                                                  fileType);
        });
    }

private slots:
    // The session has to be started first, because the paths below are built from its home folder
    // and from the application folder. A failed check here makes Qt Test skip the test functions.
    void initTestCase() {
        QVERIFY(StartSignedIn());
        files = session.home.path() + QStringLiteral("/files/");
        // Left by an earlier run of the plug-in; the driver's construction empties the folder.
        QVERIFY(WriteFile(ModFolder() + QStringLiteral("/old.ms"), "x"));
        // The nested file makes sure that subfolders are emptied as well, not just the files at
        // the top.
        QVERIFY(WriteFile(ModFolder() + QStringLiteral("/sub/deep.ms"), "x"));
        // Each picture contains its own file name, so uploadPerFileType can tell from the received
        // bytes which default was sent.
        for (const char* picture : {"bg_skp_file.png", "bg_max_file.png", "bg_ue4_file.png"})
            QVERIFY(WriteFile(g_AppDirPath + QStringLiteral("etc/") + QLatin1String(picture),
                              QByteArray("PNG ") + picture));
        RegisterTransferRoles();
    }
    // The factory is registered again for every row because refusedStarts removes it, and the
    // shown album goes back to 0 because some tests set it to 7.
    void init() {
        QVERIFY(ResetService());
        RegisterRememberedUploader();
        Cache_DataDriver::Instance()->SetCurrentAlbumId(0);
    }
    void cleanupTestCase() { IF_UiNotifier::Register(nullptr); }

    // ---- The plug-in script folder ----

    void constructionEmptiesThePluginScriptFolder() {
        // The call is made for its side effect, the construction of the driver. Existence is
        // checked separately because a missing folder would also count as empty.
        Driver();
        QVERIFY(QDir(ModFolder()).exists());
        QVERIFY(QDir(ModFolder()).isEmpty());
    }

    void scriptFolderCleanUpIsCareful() {
        // Without an application folder nothing is touched, not even a folder of that name here.
        QTemporaryDir cwd;
        // The current folder and g_AppDirPath belong to the whole process, so both are saved here
        // for the tests that follow.
        const QString old = QDir::currentPath();
        const QString app = g_AppDirPath;
        QVERIFY(QDir::setCurrent(cwd.path()));
        // With an empty application path, the script folder's name becomes a relative path and
        // resolves to exactly this place under the current folder. A clean-up that did not check
        // for the empty path would delete this file.
        QVERIFY(WriteFile(cwd.filePath(QStringLiteral("Scripts/max/mod/keep.ms")), "x"));
        g_AppDirPath.clear();
        Driver()->ClearMaxScriptModFolder();
        // Both values are put back before the check below, since a failing QVERIFY leaves the
        // function at once and the later tests would run with an empty application path.
        g_AppDirPath = app;
        QDir::setCurrent(old);
        QVERIFY(QFile::exists(cwd.filePath(QStringLiteral("Scripts/max/mod/keep.ms"))));

        // What cannot be removed stays and is reported once.
        QVERIFY(WriteFile(ModFolder() + QStringLiteral("/kept/.hidden"), "x"));
        // This file lies beside the folder that cannot go, and it must still be removed: one
        // obstacle does not end the clean-up.
        QVERIFY(WriteFile(ModFolder() + QStringLiteral("/gone.ms"), "x"));
        // The log size is a starting mark, so that Warnings returns just the lines written from
        // here on.
        const qint64 from = ItemDriverSession::LogSize();
        Driver()->ClearMaxScriptModFolder();
        QVERIFY(!QFile::exists(ModFolder() + QStringLiteral("/gone.ms")));
        const QStringList warnings = Warnings(from);
        QCOMPARE(warnings.size(), 1);
        QVERIFY(warnings.at(0).startsWith(QStringLiteral("ClearMaxScriptModFolder: ")));
        QDir(ModFolder() + QStringLiteral("/kept")).removeRecursively();
    }

    // ---- The pre-check ----

    void preCheckRecordsRefusedFiles() {
        const QString disabled = QStringLiteral("dddddddddddddddddddddddddddddddd");
        const QString inAlbum = QStringLiteral("0123456789abcdef0123456789abcdef");   // model 5, album 7
        const QString elsewhere = QStringLiteral("00000000000000000000000000000030"); // model 30, album 9
        const QString fresh = QStringLiteral("ffffffffffffffffffffffffffffffff");
        // A QMap is sorted by key, whatever the order written here. By checksum the files come as
        // 0000…30, 0123…, dddd…, ffff…, and the request body and the rejected keys are expected in
        // that order.
        const QMap<QString, QString> md5ToPath{{fresh, files + "new.skp"},
                                               {inAlbum, files + "five.skp"},
                                               {disabled, files + "off.skp"},
                                               {elsewhere, files + "thirty.skp"}};
        const Records before = HistoryRecords();
        Rejected rejected;
        QVERIFY(
            OnWorker([&] { return Driver()->ApiGetModelsUploadCheckListByMd5(md5ToPath, 7, &rejected); }));
        const TestService::Request r = service.lastRequest();
        QCOMPARE(r.path, QByteArray("/design/model/api/ucheck/7"));
        QCOMPARE(r.body, ("md5s=" + QStringList{elsewhere, inAlbum, disabled, fresh}.join(',')).toUtf8());
        // The fresh checksum is missing from the result because only refused files are reported;
        // the caller may upload the rest.
        QCOMPARE(rejected.keys(), QStringList({elsewhere, inAlbum, disabled}));
        QCOMPARE(rejected.value(disabled).GetName(), QStringLiteral("disabled"));
        QCOMPARE(rejected.value(inAlbum).GetName(), QStringLiteral("exists"));
        QCOMPARE(rejected.value(inAlbum).GetId(), 5);
        QCOMPARE(rejected.value(elsewhere).GetName(), QStringLiteral("colls"));
        QCOMPARE(rejected.value(elsewhere).GetId(), 30);
        QCOMPARE(rejected.value(elsewhere).GetType(), 1);

        QMap<QString, QString> refused; // title (the file) -> local path (the group)
        // Every added record must be of type 6 with result 3. An entry for new.skp would make the
        // map differ, so this also shows that an accepted file gets no record.
        for (const TransferHistoryRecord& record : AddedSince(before)) {
            QCOMPARE(record.GetTransferType(), 6);
            QCOMPARE(record.GetResultType(), 3);
            refused.insert(record.GetName(), record.GetLocalPath());
        }
        QCOMPARE(refused, (QMap<QString, QString>{{files + "off.skp", "disabled"},
                                                  {files + "five.skp", "exists"},
                                                  {files + "thirty.skp", "colls"}}));
    }

    // A file in two groups ends in the later one and has a refused record for each.
    void preCheckFileInTwoGroups() {
        // The same checksum stands in both groups with different ids, so the id that survives
        // tells which group was handled last: 4 for colls, 5 for exists.
        service.setReply(
            "/design/model/api/ucheck/7",
            TestService::Reply::json(R"({"colls":[{"id":4,"md5":"aa"}],"exists":[{"id":5,"md5":"aa"}]})"));
        const Records before = HistoryRecords();
        Rejected rejected;
        QVERIFY(OnWorker([&] {
            return Driver()->ApiGetModelsUploadCheckListByMd5({{"aa", "/f/a.skp"}}, 7, &rejected);
        }));
        QCOMPARE(rejected.value("aa").GetName(), QStringLiteral("exists"));
        QCOMPARE(rejected.value("aa").GetId(), 5);
        const Records added = AddedSince(before);
        QCOMPARE(added.size(), 2);
        QStringList groups;
        // The map is walked by ascending record id, so the expected list also fixes the order in
        // which the two records were added: colls, then exists.
        for (const TransferHistoryRecord& record : added) {
            QCOMPARE(record.GetName(), QStringLiteral("/f/a.skp"));
            groups << record.GetLocalPath();
        }
        QCOMPARE(groups, QStringList({"colls", "exists"}));
    }

    void preCheckFailure() {
        service.setReply("/design/model/api/ucheck/7", TestService::Reply::json("{}", 500));
        const Records before = HistoryRecords();
        const qint64 from = ItemDriverSession::LogSize();
        Rejected rejected;
        QVERIFY(!OnWorker([&] {
            return Driver()->ApiGetModelsUploadCheckListByMd5({{"aa", "/f/a.skp"}}, 7, &rejected);
        }));
        QVERIFY(rejected.isEmpty());
        QVERIFY(AddedSince(before).isEmpty());
        // The log line carries the body of the answer, here "{}", after the full stop. The message
        // shown to the user ends at the full stop.
        QCOMPARE(Warnings(from), QStringList{"操作失败:ApiGetModelsUploadCheckListByMd5.{}"});
        QCOMPARE(notifier.Calls(), QStringList{"task:操作失败:ApiGetModelsUploadCheckListByMd5."});
    }

    // ---- The upload ----

    void uploadPerFileType_data() {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ownThumb");
        QTest::addColumn<QString>("fileField");
        QTest::addColumn<QString>("md5Field");
        QTest::addColumn<QString>("picture"); // the default picture sent when there is no thumbnail
        QTest::addColumn<QString>("sentCategory");
        QTest::addColumn<QString>("sentName");
        // Without a name the file's base name is sent, so "椅子 a&b.skp" becomes "椅子 a&b". Category
        // 0 is replaced by 597.
        QTest::newRow("SketchUp, no name, no category") << 1 << 0 << QString() << false << "skp_model"
                                                        << "md5"
                                                        << "bg_skp_file.png"
                                                        << "597"
                                                        << "椅子 a&b";
        QTest::newRow("3ds Max with its category") << 2 << 12 << "沙发" << false << "max_model"
                                                   << "max_md5"
                                                   << "bg_max_file.png"
                                                   << "12"
                                                   << "沙发";
        // Every category below 1 becomes 597, negative ones included. The last row sends category
        // 1, the lowest value that is passed on as it is.
        QTest::newRow("UE4, category below 1") << 3 << -4 << "场景" << false << "ue4_model"
                                               << "ue4_md5"
                                               << "bg_ue4_file.png"
                                               << "597"
                                               << "场景";
        // Type 7 is none of the three types above and gets the field names and the default picture
        // of SketchUp.
        QTest::newRow("any other type as SketchUp") << 7 << 5 << "x" << false << "skp_model"
                                                    << "md5"
                                                    << "bg_skp_file.png"
                                                    << "5"
                                                    << "x";
        QTest::newRow("own thumbnail") << 1 << 1 << "y" << true << "skp_model"
                                       << "md5" << QString() << "1"
                                       << "y";
    }
    void uploadPerFileType() {
        QFETCH(int, fileType);
        QFETCH(int, category);
        QFETCH(QString, name);
        QFETCH(bool, ownThumb);
        QFETCH(QString, fileField);
        QFETCH(QString, md5Field);
        QFETCH(QString, picture);
        QFETCH(QString, sentCategory);
        QFETCH(QString, sentName);

        // The space, the ampersand and the Chinese characters must survive when the name is
        // derived from the path and sent as a form field.
        const QString file = Make(files + QStringLiteral("椅子 a&b.skp"));
        const QString thumb = ownThumb ? Make(files + QStringLiteral("own.png"), "own picture") : QString();
        const int recordId = NewUploadRecord(file);
        bool aliveAtEnd = false;
        // Declared after the variables that the lambda captures by reference, so it is destroyed
        // before them and the slot cannot run with dangling references.
        QObject watch; // ends the connection with the test
        connect(TransferHistory_DataDriver::Instance(),
                &TransferHistory_DataDriver::signal_File_Finishedloading, &watch, [&](int key, bool) {
                    // The signal is emitted for any record, so other ids are ignored. Whether the
                    // worker still exists has to be noted at this very moment; after the call it
                    // could not be told any more.
                    if (key == recordId)
                        aliveAtEnd = !lastWorker.isNull();
                });

        QVERIFY(Upload(7, category, name, file, thumb, recordId, fileType, QStringLiteral("c0ffee")));

        QCOMPARE(albums.Uploads().size(), 1);
        const AlbumServiceRole::Upload up = albums.Uploads().at(0);
        QCOMPARE(up.status, 201);
        QCOMPARE(up.user, kUser);
        QCOMPARE(up.album, 7);
        // The whole map is compared, so an additional field fails the test as much as a missing
        // one. This catches a checksum sent under the field name of another file type as well.
        QCOMPARE(up.fields, (QMap<QString, QString>{
                                {"name", sentName}, {"category", sentCategory}, {md5Field, "c0ffee"}}));
        QCOMPARE(up.files.size(), 2);
        QVERIFY(up.files.contains(fileField));
        QCOMPARE(up.files.value(fileField).data, kModelBytes);
        if (ownThumb) {
            QCOMPARE(up.files.value("thumb").data, QByteArray("own picture"));
        } else {
            // The file name is compared as text, so the slash before "etc" must be there even
            // though the same file was written above without it.
            QCOMPARE(up.files.value("thumb").fileName,
                     (g_AppDirPath + QStringLiteral("/etc/") + picture).toUtf8());
            QCOMPARE(up.files.value("thumb").data, "PNG " + picture.toUtf8());
        }
        const TestService::Request r = service.lastRequest();
        // The double slash in the path and the two spaces after "Token" are part of what is
        // expected; the prepared answers in the answers test are registered under the same double
        // slash.
        QCOMPARE(r.path, QByteArray("/design//model/api/album/7"));
        QCOMPARE(r.header("authorization"), QByteArray("Token  demo-design-token"));
        QCOMPARE(albums.ContentsOf(7).size(), 3); // the new model is in the album

        QVERIFY(notifier.Calls().contains(QStringLiteral("task:我的模型上传:%1,成功").arg(sentName)));
        QVERIFY(notifier.Calls().contains(QStringLiteral("history page:3:0")));
        // The record takes the end before the worker is released.
        QTRY_VERIFY_WITH_TIMEOUT(lastWorker.isNull(), 20000);
        QVERIFY(aliveAtEnd);
        // A finished upload ends as type 4 with result 2, whereas a record fresh from the worker
        // has type 3 and result 0, as workerBindsATransferRecord shows.
        QCOMPARE(RecordOf(recordId).GetTransferType(), 4);
        QCOMPARE(RecordOf(recordId).GetResultType(), 2);
    }

    void answers_data() {
        QTest::addColumn<int>("album");
        QTest::addColumn<int>("httpStatus"); // 0: the role answers
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("tips");
        QTest::addColumn<QString>("logLine"); // "" = nothing logged
        QTest::addColumn<int>("recordResult");
        QTest::newRow("status 403 in the answer counts as success")
            << 7 << 200 << QByteArray(R"({"status":403})") << true << QStringList{"task:我的模型上传:m,成功"}
            << QString() << 2;
        // The call's result and the record's result are separate. The record follows the HTTP
        // status: 200 gives 2 even though the status inside the answer is 500 and the call returns
        // false, while 502 and the refusal with 403 give 3.
        QTest::newRow("status 500 in the answer fails without a message")
            << 7 << 200 << QByteArray(R"({"status":500})") << false << QStringList() << QString() << 2;
        QTest::newRow("an answer that is not JSON")
            << 7 << 502 << QByteArray("Bad Gateway") << false
            << QStringList{"task:操作失败:ApiUploadFileToAlbum@code=502|"}
            << "操作失败:ApiUploadFileToAlbum@code=502|Bad Gateway" << 3;
        QTest::newRow("another user's album is refused")
            << kOtherUsersAlbum << 0 << QByteArray() << false << QStringList() << QString() << 3;
    }
    void answers() {
        QFETCH(int, album);
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(bool, result);
        QFETCH(QStringList, tips);
        QFETCH(QString, logLine);
        QFETCH(int, recordResult);
        // A prepared answer replaces the service's own for album 7. With 0 nothing is prepared and
        // the request reaches the album role, which checks the owner.
        if (httpStatus)
            service.setReply("/design//model/api/album/7",
                             TestService::Reply::raw(body, "application/json", httpStatus));
        const QString file = Make(files + QStringLiteral("m.skp"));
        const int recordId = NewUploadRecord(file);
        const qint64 from = ItemDriverSession::LogSize();
        QCOMPARE(Upload(album, 0, QString(), file, QString(), recordId, 1), result);
        // The request to show the history page is no message about the answer, so it is taken out
        // of the copy before the comparison.
        QStringList shown = notifier.Calls();
        shown.removeAll(QStringLiteral("history page:3:0"));
        QCOMPARE(shown, tips);
        QCOMPARE(Warnings(from), logLine.isEmpty() ? QStringList() : QStringList{logLine});
        // The result is polled because the record may take its end only after the call has
        // returned.
        QTRY_COMPARE_WITH_TIMEOUT(RecordOf(recordId).GetResultType(), recordResult, 20000);
        if (!httpStatus) {
            // value(0) gives a default entry if no upload arrived, so the comparison fails cleanly
            // instead of reading past the end. The unchanged count of 1 shows that the refused
            // file was not stored.
            QCOMPARE(albums.Uploads().value(0).status, 403);
            QCOMPARE(albums.ContentsOf(kOtherUsersAlbum).size(), 1);
        }
    }

    // A worker that cannot start sends nothing and never signals: the call does not wait, reports the
    // failure and ends the record as failed.
    void refusedStarts_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("registered");
        QTest::newRow("missing file") << "missing.skp" << true;
        QTest::newRow("empty file") << "empty.skp" << true;
        QTest::newRow("no upload worker") << "m.skp" << false;
    }
    void refusedStarts() {
        QFETCH(QString, file);
        QFETCH(bool, registered);
        // Both files are made for every row, and missing.skp is never written, so only the chosen
        // name and the factory decide why the start is refused.
        Make(files + QStringLiteral("m.skp"));
        Make(files + QStringLiteral("empty.skp"), QByteArray());
        if (!registered)
            AlbumUploaderRole::RegisterFactory(nullptr);
        // Upload signals are sent only for the shown album, so without this line the spy below
        // would stay empty.
        Cache_DataDriver::Instance()->SetCurrentAlbumId(7);
        QSignalSpy done(Driver(), &Kiv_UserCollections_DataDriver::signal_file_upload_done);
        const int recordId = NewUploadRecord(files + file);
        const qint64 from = ItemDriverSession::LogSize();

        QVERIFY(!Upload(7, 0, QString(), files + file, QString(), recordId, 1));
        QCOMPARE(service.requestCount(), 0);
        QVERIFY(lastWorker.isNull());
        // Read once without polling: when the start is refused, the record must already be closed
        // by the time the call returns.
        QCOMPARE(RecordOf(recordId).GetResultType(), 3);
        // The code is 0 because no HTTP answer exists, and nothing follows the bar because there
        // is no body.
        QCOMPARE(Warnings(from), QStringList{"操作失败:ApiUploadFileToAlbum@code=0|"});
        QVERIFY(notifier.Calls().contains(QStringLiteral("task:操作失败:ApiUploadFileToAlbum@code=0|")));
        // Even a refused start is announced as a pair, first false and then true, so a listener
        // that heard the start also hears the end.
        QCOMPARE(done.size(), 2);
        QCOMPARE(done.at(1).at(0).toBool(), true);
    }

    // The album being shown hears the start and the end; an upload outside any album shows the album page.
    void signalsOfTheShownAlbumAndOfNoAlbum() {
        const QString file = Make(files + QStringLiteral("s.skp"));
        Cache_DataDriver::Instance()->SetCurrentAlbumId(7);
        QSignalSpy done(Driver(), &Kiv_UserCollections_DataDriver::signal_file_upload_done);
        QSignalSpy changed(Driver(), &Kiv_UserCollections_DataDriver::signal_file_upload_list_changed);
        QSignalSpy look(Driver(), &Kiv_UserCollections_DataDriver::signal_look_album);
        QVERIFY(Upload(7, 0, QString(), file, QString(), NewUploadRecord(file), 1, QStringLiteral("md5s")));
        QCOMPARE(done.size(), 2);
        // The arguments are the finished flag, the checksum and the answer text. The text is empty
        // at the start and holds the service's JSON at the end.
        QCOMPARE(done.at(0), (QList<QVariant>{false, "md5s", QString()}));
        QCOMPARE(done.at(1).at(0).toBool(), true);
        QCOMPARE(done.at(1).at(1).toString(), QStringLiteral("md5s"));
        QVERIFY(done.at(1).at(2).toString().contains(QStringLiteral("\"status\":201")));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(look.size(), 0);

        // Album 0 is not the shown one (7): no upload signals; the service knows no album 0.
        done.clear();
        // A spy keeps adding up, so both are emptied to count the second upload alone. The look
        // spy needs no clearing, as it was just found empty.
        changed.clear();
        QVERIFY(!Upload(0, 0, QString(), file, QString(), NewUploadRecord(file), 1));
        QCOMPARE(done.size(), 0);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(look.size(), 1);
        // The signal has already arrived when the call returns, while the notifier's page call is
        // still waiting in the event loop. The check that it is absent must therefore come before
        // the polling one, which processes events.
        QCOMPARE(look.at(0).at(0).toInt(), 0);
        QVERIFY(!notifier.Calls().contains(QStringLiteral("album page:0"))); // queued to the page manager
        QTRY_VERIFY_WITH_TIMEOUT(notifier.Calls().contains(QStringLiteral("album page:0")), 20000);
    }

    // After a 3ds Max upload its staging goes; anything the flows did not make stays, with a warning.
    void maxStagingCleanUp_data() {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("thumb"); // under the temporary HOME; "<data>" = the data folder
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("folderGoes");
        QTest::addColumn<bool>("fileGoes");
        QTest::addColumn<int>("warnings");
        QTest::newRow("export staging and archive") << 2 << "exp/Sofa_etc/model_kiv.png"
                                                    << "exp/Sofa.3vq" << true << true << 0;
        QTest::newRow("plug-in staging under Temp_Locals")
            << 2 << "<data>Temp_Locals/chair/chair.png"
            << "<data>Temp_Locals/chair.3vq" << true << true << 0;
        // The folder and the file are judged separately, and each one that is kept gives one
        // warning, which makes two here. In the next row only the folder is kept, so one is
        // expected.
        QTest::newRow("the user's folder and file") << 2 << "pics/p.png"
                                                    << "work/model.max" << false << false << 2;
        QTest::newRow("Temp_Locals itself stays") << 2 << "<data>Temp_Locals/p.png"
                                                  << "exp/x.3vq" << false << true << 1;
        // The paths are those of the first row, so the file type alone makes the difference.
        // Nothing is even considered for removal, hence no warning either.
        QTest::newRow("a SketchUp task removes nothing") << 1 << "exp/Sofa_etc/model_kiv.png"
                                                         << "exp/Sofa.3vq" << false << false << 0;
    }
    void maxStagingCleanUp() {
        QFETCH(int, fileType);
        QFETCH(QString, thumb);
        QFETCH(QString, file);
        QFETCH(bool, folderGoes);
        QFETCH(bool, fileGoes);
        QFETCH(int, warnings);
        // The path is taken by value because replace changes it in place. Paths without the marker
        // are put under the session's home folder.
        auto place = [this](QString path) {
            return path.startsWith("<data>") ? path.replace("<data>", g_UserDataPath)
                                             : session.home.path() + QStringLiteral("/") + path;
        };
        const QString thumbPath = Make(place(thumb), "picture");
        const QString filePath = Make(place(file));
        // The folder at stake is the one that holds the thumbnail: for exp/Sofa_etc/model_kiv.png
        // it is exp/Sofa_etc, not exp.
        const QString folder = QFileInfo(thumbPath).absolutePath();
        const qint64 from = ItemDriverSession::LogSize();
        QVERIFY(Upload(7, 0, QStringLiteral("m"), filePath, thumbPath, NewUploadRecord(filePath), fileType));
        QCOMPARE(QFileInfo::exists(folder), !folderGoes);
        QCOMPARE(QFileInfo::exists(filePath), !fileGoes);
        QVERIFY(QFileInfo::exists(g_UserDataPath)); // never more than the staging
        QCOMPARE(Warnings(from).size(), warnings);
        for (const QString& line : Warnings(from))
            QVERIFY2(line.startsWith(QStringLiteral("ApiUploadFileToAlbum: kept ")), qPrintable(line));
        // Several rows share these folders, and some leave their files behind, so both trees are
        // cleared before the next row.
        QDir(session.home.path() + QStringLiteral("/exp")).removeRecursively();
        QDir(g_UserDataPath + QStringLiteral("Temp_Locals")).removeRecursively();
    }

    // ---- The upload worker ----

    void workerBindsATransferRecord() {
        const Records before = HistoryRecords();
        Kiv_UserProject_Uploader worker;
        // Record id 0 asks the worker to add a record of its own. The file does not exist yet,
        // which shows that binding needs only the path.
        worker.SetModelFileTask(QStringLiteral("组件:门,上传"), files + QStringLiteral("door.skp"), 0);
        const Records added = AddedSince(before);
        QCOMPARE(added.size(), 1);
        const TransferHistoryRecord record = added.first();
        QCOMPARE(worker.GetTaskId(), record.GetRecordId());
        QCOMPARE(record.GetName(), QStringLiteral("组件:门,上传"));
        QCOMPARE(record.GetLocalPath(), files + QStringLiteral("door.skp"));
        QCOMPARE(record.GetTransferType(), 3);
        QCOMPARE(record.GetResultType(), 0);
        QCOMPARE(notifier.Calls(), QStringList{"history page:3:0"});

        // Progress and end of the upload reach the record.
        QSignalSpy progress(TransferHistory_DataDriver::Instance(),
                            &TransferHistory_DataDriver::signal_DownloadProgressChanged);
        // The file is far larger than the usual 25 bytes, giving the transfer some progress to
        // report.
        const QString file = Make(files + QStringLiteral("door.skp"), QByteArray(200000, 'd'));
        // The spy is attached before the upload starts, and wait then runs the event loop that the
        // transfer needs on this thread.
        QSignalSpy quit(&worker, &iHttpUploadS::signal_loop_quit);
        QVERIFY(worker.UploadMultipart(QUrl(service.roleBase("design") + "/model/api/album/7"),
                                       {{"name", "门"}}, {{"skp_model", file}},
                                       QStringLiteral("demo-design-token")));
        QVERIFY(quit.wait(20000));
        QCOMPARE(worker.GetHttpStatus(), 201);
        QVERIFY(worker.GetAnswer().contains("\"status\":201"));
        QTRY_COMPARE_WITH_TIMEOUT(RecordOf(record.GetRecordId()).GetResultType(), 2, 20000);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toInt(), record.GetRecordId());

        // A given record is used as it is.
        Kiv_UserProject_Uploader second;
        // A second snapshot is needed because the first one lacks the record that the first worker
        // added.
        const Records before2 = HistoryRecords();
        // The id 77 is taken over without a look-up, and the empty title does not matter, as no
        // record is added.
        second.SetModelFileTask(QString(), file, 77);
        QCOMPARE(second.GetTaskId(), 77);
        QVERIFY(AddedSince(before2).isEmpty());
    }
};

// Supplies main with a GUI or core application, depending on the Qt modules linked. The moc output
// is included after it because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestAlbumUpload)
#include "tst_album_upload.moc"
