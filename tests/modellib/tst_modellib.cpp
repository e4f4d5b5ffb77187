// The batch upload of a folder of OBJ models to the model library, against the test service.
#include "IF_UiNotifier.h"
#include "Kiv_ModelLib_DataDriver.h"
#include "LogTail.h"
#include "ModelLibraryService.h"
#include "OnWorker.h"
#include "RecordingUiNotifier.h"
#include "SignedInServiceTest.h"
#include "TestFiles.h"
#include "TransferHistory_DataDriver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

using Types = QMap<int, QString>;

Kiv_ModelLib_DataDriver* Driver() {
    return Kiv_ModelLib_DataDriver::Instance();
}

QString Md5(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// A task as "name|thumbnail|file,file" with paths relative to the root.
QString Describe(const UploadTask& task, const QString& root) {
    const QDir dir(root);
    QStringList files;
    for (const QString& f : task.files)
        files << dir.relativeFilePath(f);
    return QStringList{task.name, task.thumbFile.isEmpty() ? QString() : dir.relativeFilePath(task.thumbFile),
                       files.join(QLatin1Char(','))}
        .join(QLatin1Char('|'));
}

// The progress signals as "done/total:text", with paths cut to their file names.
QStringList Progress(const QSignalSpy& spy) {
    QStringList out;
    for (const QList<QVariant>& args : spy) {
        const QString text = args.at(2).toString();
        out << QStringLiteral("%1/%2:%3")
                   .arg(args.at(0).toInt())
                   .arg(args.at(1).toInt())
                   .arg(text.contains(QLatin1Char('/')) ? QFileInfo(text).fileName() : text);
    }
    return out;
}

} // namespace

class TestModelLib : public SignedInServiceTest {
    Q_OBJECT
private:
    ModelLibraryService library;
    RecordingUiNotifier notifier;
    QTemporaryDir work;

    // A folder of files, each holding its own name as content unless given.
    QString MakeFolder(const QString& name, const QStringList& files) {
        const QString root = work.filePath(name);
        for (const QString& f : files)
            WriteFile(root + "/" + f, f.toUtf8());
        return root;
    }

    QList<ModelLibraryService::Creation> CreationsAt(const QString& path) const {
        QList<ModelLibraryService::Creation> out;
        for (const auto& c : library.creations())
            if (c.path == path)
                out << c;
        return out;
    }

    // Prepares the batch of the folder with the types given.
    void Prepare(const QString& root, const QMap<int, QString>& types, bool subFolders = false) {
        library.setFileTypes(types);
        OnWorker([] { return Driver()->InitPictureTypes(); });
        Driver()->SetIncludeSubFolders(subFolders);
        Driver()->SetFolder(root);
        Driver()->SetCategory(42);
        OnWorker([&] { return Driver()->CheckUploadList(); });
    }

    // Runs the batch until the timer has stopped.
    void RunBatch() {
        Driver()->slot_StartLoopFilesUpload();
        QTRY_COMPARE(Driver()->GetTimerId(), 0);
    }

private slots:
    void initTestCase() {
        QVERIFY(work.isValid());
        IF_UiNotifier::Register(&notifier);
        QVERIFY(EnterSignedIn());
        library.install(service);
    }
    void cleanupTestCase() { IF_UiNotifier::Register(nullptr); }
    void init() {
        Driver()->StopTimer();
        Driver()->ResetUploadLoop();
        Driver()->SetIncludeSubFolders(false);
        library.clear();
        service.clearRequests();
    }

    // The first scan loads the file types first, so its suffixes are known.
    void typesLoadedBeforeFirstScan() {
        QVERIFY(Driver()->GetAcceptedSuffixes().isEmpty());
        library.setFileTypes({{1, "obj"}, {2, "mtl"}});
        Driver()->SetFolder(MakeFolder("first", {"chair.obj"}));
        OnWorker([&] { return Driver()->CheckUploadList(); });
        QCOMPARE(service.requestsTo("/design//model/api/fileType/list").size(), 1);
        QCOMPARE(service.requestsTo("/design//model/api/fileType/list").first().header("authorization"),
                 "Token  " + Token());
        QCOMPARE(Driver()->GetAcceptedSuffixes(),
                 (QStringList{"obj", "mtl", "jpg", "jpeg", "bmp", "png", "tiff", "zip", "rar"}));
        QCOMPARE(Driver()->GetPictureSuffixes(), (QStringList{"jpg", "jpeg", "bmp", "png", "tiff"}));
        QCOMPARE(Driver()->GetTasks().size(), 1);
    }

    // chair.obj, chair.jpg, chair.mtl and table.obj: chair with its picture and its other files, table with
    // its ".obj" alone; the ".mtl" counts only when the service accepts it.
    void tasksAndTotals_data() {
        QTest::addColumn<Types>("types");
        QTest::addColumn<QStringList>("tasks");
        QTest::addColumn<int>("total");
        QTest::newRow("mtl accepted")
            << Types{{1, "obj"}, {2, "mtl"}}
            << QStringList{"chair|chair.jpg|chair.mtl,chair.obj", "table||table.obj"} << 3;
        QTest::newRow("mtl not accepted")
            << Types{{1, "obj"}} << QStringList{"chair|chair.jpg|chair.obj", "table||table.obj"} << 2;
    }
    void tasksAndTotals() {
        QFETCH(Types, types);
        QFETCH(QStringList, tasks);
        QFETCH(int, total);
        const QString root =
            MakeFolder("tasks", {"chair.obj", "chair.jpg", "chair.mtl", "table.obj", "notes.txt"});
        QSignalSpy progress(Driver(), &Kiv_ModelLib_DataDriver::signal_update_progress);
        Prepare(root, types);
        QStringList got;
        for (const UploadTask& t : Driver()->GetTasks())
            got << Describe(t, root);
        QCOMPARE(got, tasks);
        QCOMPARE(Driver()->GetTotalFiles(), total);
        QCOMPARE(Progress(progress), QStringList{QStringLiteral("0/%1:---").arg(total)});
    }

    // Files with the task's base name belong to it wherever they lie in the scanned levels.
    void subFolders_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("subFolders");
        QTest::addColumn<QStringList>("tasks");
        QTest::newRow("one task across folders") << QStringList{"a/chair.obj", "b/chair.png"} << true
                                                 << QStringList{"chair|b/chair.png|a/chair.obj"};
        QTest::newRow("sub-folders not scanned")
            << QStringList{"a/chair.obj", "b/chair.png"} << false << QStringList();
        QTest::newRow("same name twice")
            << QStringList{"a/bed.obj", "a/bed.mtl", "b/bed.obj"} << true
            << QStringList{"bed||a/bed.mtl,a/bed.obj,b/bed.obj", "bed||a/bed.mtl,a/bed.obj,b/bed.obj"};
        QTest::newRow("fourth level not scanned")
            << QStringList{"a/b/c/lamp.obj", "a/b/lamp.obj"} << true << QStringList{"lamp||a/b/lamp.obj"};
    }
    void subFolders() {
        QFETCH(QStringList, files);
        QFETCH(bool, subFolders);
        QFETCH(QStringList, tasks);
        const QString root = MakeFolder(QStringLiteral("sub/") + QTest::currentDataTag(), files);
        Prepare(root, {{1, "obj"}, {2, "mtl"}}, subFolders);
        QStringList got;
        for (const UploadTask& t : Driver()->GetTasks())
            got << Describe(t, root);
        QCOMPARE(got, tasks);
    }

    // A whole batch: chair is created with its name, category and picture, then its files are sent; table
    // has no picture, so the worker refuses its creation and the task is dropped, and its file still counts,
    // so the batch ends with the empty text. Every path begins with "//" after the design base.
    void batchRuns() {
        const QString root = MakeFolder("batch", {"chair.obj", "chair.jpg", "chair.mtl", "table.obj"});
        QSignalSpy progress(Driver(), &Kiv_ModelLib_DataDriver::signal_update_progress);
        Prepare(root, {{1, "obj"}, {2, "mtl"}});
        RunBatch();
        QCOMPARE(Progress(progress), (QStringList{"0/3:---", "0/3:chair.mtl", "1/3:chair.obj", "3/3:"}));

        const QList<ModelLibraryService::Creation> models = CreationsAt("create");
        QCOMPARE(models.size(), 1);
        QCOMPARE(models.first().form.names(), (QStringList{"model_category", "name", "thumb_pic"}));
        QCOMPARE(models.first().form.text("model_category"), QStringLiteral("42"));
        QCOMPARE(models.first().form.text("name"), QStringLiteral("chair"));
        QCOMPARE(models.first().form.data("thumb_pic"), QByteArray("chair.jpg"));
        const QList<ModelLibraryService::Creation> files = CreationsAt("file/create");
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(0).form.names(), (QStringList{"file_type", "model", "model_file"}));
        QCOMPARE(files.at(0).form.text("file_type"), QStringLiteral("2"));
        QCOMPARE(files.at(0).form.text("model"), QStringLiteral("501"));
        QCOMPARE(files.at(0).form.data("model_file"), QByteArray("chair.mtl"));
        QCOMPARE(files.at(1).form.text("file_type"), QStringLiteral("1"));
        QCOMPARE(
            service.requestsTo("/design//model/api/getModelIdByMd5/" + Md5("table.obj").toLatin1()).size(),
            1);
        QCOMPARE(service.requestsTo("/design//model/api/create").first().header("authorization"),
                 "Token  " + Token());
        QVERIFY(Driver()->GetTasks().isEmpty());
        QCOMPARE(Driver()->GetTotalFiles(), 0);

        // Every request has its transfer-history record; the refused creation ends failed.
        QMap<QString, int> results;
        auto read = [&] {
            QMap<int, TransferHistoryRecord> records;
            TransferHistory_DataDriver::Instance()->GetRecords(records);
            results.clear();
            for (const TransferHistoryRecord& r : records)
                results.insert(r.GetName(), r.GetResultType());
            return results.value("chair缩略图") == 2 && results.value("chair.mtl") == 2 &&
                   results.value("chair.obj") == 2 && results.value("table缩略图") == 3;
        };
        QTRY_VERIFY(read());
    }

    // A model the service knows by its ".obj" digest is not created again, and only the task's files the
    // service does not know are sent, to that model.
    void knownModel() {
        const QString root = MakeFolder("known", {"sofa.obj", "sofa.png", "sofa.mtl", "sofa.fbx"});
        library.know(Md5("sofa.obj"), 77);
        library.know(Md5("sofa.fbx"), 90);
        Prepare(root, {{1, "obj"}, {2, "mtl"}, {3, "fbx"}});
        RunBatch();
        QVERIFY(CreationsAt("create").isEmpty());
        const QList<ModelLibraryService::Creation> files = CreationsAt("file/create");
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().form.data("model_file"), QByteArray("sofa.mtl"));
        QCOMPARE(files.first().form.text("model"), QStringLiteral("77"));
    }

    // A creation answered with 403 counts as done.
    void status403IsSuccess() {
        service.setReply("/design//model/api/create",
                         TestService::Reply::json("{\"status\":403,\"id\":9}", 403));
        const QString root = MakeFolder("forbidden", {"desk.obj", "desk.jpg"});
        Prepare(root, {{1, "obj"}});
        RunBatch();
        const QList<ModelLibraryService::Creation> files = CreationsAt("file/create");
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().form.text("model"), QStringLiteral("9"));
        service.clearRoutes();
        library.install(service);
    }

    // Pausing and resuming within one tick keeps the one timer; every task is sent once. A pause that
    // lasts stops the timer at the next tick and keeps the tasks; resuming finishes them.
    void pauseAndResume() {
        const QString root = MakeFolder("pause", {"a.obj", "a.jpg", "b.obj", "b.jpg", "c.obj", "c.jpg"});
        Prepare(root, {{1, "obj"}});
        Driver()->slot_StartLoopFilesUpload();
        const int timer = Driver()->GetTimerId();
        QVERIFY(timer != 0);
        Driver()->slot_SetLoopPause(true);
        Driver()->slot_SetLoopPause(false);
        QCOMPARE(Driver()->GetTimerId(), timer);

        Driver()->slot_SetLoopPause(true);
        QTRY_COMPARE(Driver()->GetTimerId(), 0);
        const int left = int(Driver()->GetTasks().size());
        QVERIFY(left > 0);
        QCOMPARE(CreationsAt("create").size(), 3 - left);
        Driver()->slot_SetLoopPause(false);
        QTRY_COMPARE(Driver()->GetTimerId(), 0);
        QStringList created;
        for (const auto& c : CreationsAt("create"))
            created << c.form.text("name");
        QCOMPARE(created, (QStringList{"a", "b", "c"}));
        QCOMPARE(CreationsAt("file/create").size(), 3);
    }

    // A task waiting for the service holds no wait of the window: with the look-up of the batch's first
    // model held, a local loop told to end 100 ms after the look-up reached the service ends while the
    // look-up still waits. Released, the batch goes on task by task, in order, and its progress reaches the
    // driver's own thread.
    void aHeldTaskHoldsNoWaitOfTheWindow() {
        // Far longer than the test holds the call: only the release ends it.
        DataDriver::SetRequestTimeoutMs(60000);
        const QString root = MakeFolder("held", {"a.obj", "a.jpg", "b.obj", "b.jpg"});
        Prepare(root, {{1, "obj"}});
        QStringList progress;
        QList<QThread*> progressThreads;
        QObject listener; // goes with the function, and its connection with it
        connect(
            Driver(), &Kiv_ModelLib_DataDriver::signal_update_progress, &listener,
            [&](int done, int total, const QString& text) {
                progress << QStringLiteral("%1/%2:%3").arg(done).arg(total).arg(QFileInfo(text).fileName());
                progressThreads << QThread::currentThread();
            },
            Qt::DirectConnection);
        service.holdReplies("/design//model/api/getModelIdByMd5/");
        Driver()->slot_StartLoopFilesUpload();

        QEventLoop window;
        QTimer held;
        connect(&held, &QTimer::timeout, &window, [&] {
            // A batch that was never held ends the wait too, and fails below.
            if (service.heldCount() == 0 && Driver()->GetTimerId() != 0)
                return;
            held.stop();
            QTimer::singleShot(100, &window, &QEventLoop::quit);
        });
        held.start(10);
        window.exec();
        const bool taskStillWaits = service.heldCount() == 1 && Driver()->IsUploading();

        service.releaseHeld();
        QTRY_COMPARE(Driver()->GetTimerId(), 0);
        DataDriver::SetRequestTimeoutMs(StateWaitMs());
        QVERIFY2(taskStillWaits, "the local loop ended only after the task's call had come back");
        QVERIFY(!Driver()->IsUploading());
        QStringList created;
        for (const auto& c : CreationsAt("create"))
            created << c.form.text("name");
        QCOMPARE(created, (QStringList{"a", "b"}));
        QCOMPARE(CreationsAt("file/create").size(), 2);
        QCOMPARE(progress, (QStringList{"0/2:a.obj", "1/2:b.obj", "2/2:"}));
        QCOMPARE(progressThreads, QList<QThread*>(progress.size(), thread()));
    }

    // The type of a file is the first, in ascending id, whose "." + suffix occurs in the path; letter case
    // counts.
    void fileTypeOfPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("type");
        QTest::newRow("obj") << "/m/chair.obj" << 1;
        QTest::newRow("upper case") << "/m/chair.OBJ" << 0;
        QTest::newRow("first id wins") << "/m/a.mtl.obj" << 1;
        QTest::newRow("anywhere in the path") << "/m/set.mtl/readme" << 2;
        QTest::newRow("none") << "/m/chair.fbx" << 0;
    }
    void fileTypeOfPath() {
        QFETCH(QString, path);
        QFETCH(int, type);
        library.setFileTypes({{2, "mtl"}, {1, "obj"}});
        QVERIFY(OnWorker([&] { return Driver()->ApiGetFileTypeList(); }));
        QCOMPARE(Driver()->FileTypeIdOfPath(path), type);
    }
};

QTEST_MAIN(TestModelLib)
#include "tst_modellib.moc"
