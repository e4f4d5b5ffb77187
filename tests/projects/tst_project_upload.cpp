// A SketchUp file with its thumbnail uploaded to a component as the multipart form of "prj/api/skp/".
#include "AccountSession.h"
#include "OnWorker.h"
#include "ProjectsTestSupport.h"

#include "Kiv_UserProject_Uploader.h"
#include "TransferHistory_DataDriver.h"

#include <QDir>
#include <QTest>

namespace {

const QString kPicked = QStringLiteral("pick");

// The newest transfer-history record with that title; an empty record when there is none.
TransferHistoryRecord RecordNamed(const QString& title) {
    QMap<int, TransferHistoryRecord> records;
    TransferHistory_DataDriver::Instance()->GetRecords(records);
    TransferHistoryRecord newest;
    for (const TransferHistoryRecord& r : records)
        if (r.GetName() == title)
            newest = r;
    return newest;
}

int RecordCount() {
    QMap<int, TransferHistoryRecord> records;
    TransferHistory_DataDriver::Instance()->GetRecords(records);
    return records.size();
}

} // namespace

class TestProjectUpload : public ProjectServiceTest {
    Q_OBJECT
private:
    int project = 0;
    int component = 0;

    QMap<QString, QString> Names() const {
        return {{"main_component_name", "House"}, {"component_name", "Kitchen"}};
    }

    // The component page's steps: the file dialog and the checks on the GUI thread, then the upload on a
    // worker.
    bool UploadComponent() {
        QString skp;
        QString picture;
        if (!Driver()->ChooseComponentSkp(project, Names(), &skp, &picture))
            return false;
        const AccountSession::Id session = AccountSession::Current();
        return OnWorker(
            [&] { return Driver()->UploadComponentSkp(component, Names(), skp, picture, session); });
    }

    // A model and, unless pictureName is empty, a picture beside it, with their modification times.
    QString Place(const QString& folder, const QString& modelName, const QString& pictureName,
                  qint64 pictureAge) {
        const QString dir = WorkPath(folder) + "/";
        QDir().mkpath(dir);
        WriteFile(dir + modelName, "MODEL-" + folder.toUtf8());
        SetModified(dir + modelName, -100);
        if (!pictureName.isEmpty()) {
            WriteFile(dir + pictureName, "PICTURE");
            SetModified(dir + pictureName, -100 - pictureAge);
        }
        return dir + modelName;
    }

private slots:
    void initTestCase() {
        QVERIFY(StartSignedIn());
        project = team.addProject(QStringLiteral("House"));
        team.addComponent(project, QStringLiteral("House"), 1);
        component = team.addComponent(project, QStringLiteral("Kitchen"), 0);
    }
    void cleanupTestCase() { StopRecording(); }
    void init() {
        ForgetRecordings();
        team.forgetForms();
    }

    // The chosen file must be a ".skp" (letter case counts) with a same-named ".jpeg" at most 5 seconds
    // older than the model.
    void chosenFileChecks_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("pictureAge");
        QTest::addColumn<QString>("tip");
        QTest::newRow("upper-case suffix") << "A.SKP"
                                           << "A.jpeg" << 0 << QStringLiteral("错误：选择的不是skp文件");
        QTest::newRow("only a .jpg") << "Kitchen.skp"
                                     << "Kitchen.jpg" << 0
                                     << QStringLiteral("错误：该目录下没有同名jpeg缩略图文件");
        QTest::newRow("no picture") << "Kitchen.skp"
                                    << "" << 0 << QStringLiteral("错误：该目录下没有同名jpeg缩略图文件");
        QTest::newRow("picture 6 s older")
            << "Kitchen.skp"
            << "Kitchen.jpeg" << 6 << QStringLiteral("错误：上传前请先用Halvo插件为您的skp生成一张缩略图");
        QTest::newRow("picture 5 s older") << "Kitchen.skp"
                                           << "Kitchen.jpeg" << 5 << QStringLiteral("上传组件文件完成");
        QTest::newRow("picture newer") << "Kitchen.skp"
                                       << "Kitchen.jpeg" << -30 << QStringLiteral("上传组件文件完成");
        QTest::newRow("folder named .skp") << "Kitchen.skp"
                                           << "Kitchen.jpeg" << 0 << QStringLiteral("上传组件文件完成");
    }
    void chosenFileChecks() {
        QFETCH(QString, model);
        QFETCH(QString, picture);
        QFETCH(int, pictureAge);
        QFETCH(QString, tip);
        QString folder = QStringLiteral("checks/") + QTest::currentDataTag();
        folder.replace(QLatin1Char(' '), QLatin1Char('_'));
        if (QByteArray(QTest::currentDataTag()) == "folder named .skp")
            folder = QStringLiteral("checks/in.skp.d");
        chooser.answers << Place(folder, model, picture, pictureAge);
        const bool uploaded = tip == QStringLiteral("上传组件文件完成");
        QCOMPARE(UploadComponent(), uploaded);
        QCOMPARE(TaskTips(notifier), (QStringList{QStringLiteral("开始上传组件文件"), tip}));
        QCOMPARE(team.skpForms().size(), uploaded ? 1 : 0);
        if (uploaded)
            QCOMPARE(team.skpForms().first().data("skp_pic"), QByteArray("PICTURE"));
    }

    // What reaches the service, and the upload's own record in the transfer history.
    void formOnTheWire() {
        const QString model =
            Place(QStringLiteral("wire"), QStringLiteral("Kitchen.skp"), QStringLiteral("Kitchen.jpeg"), 0);
        chooser.answers << model;
        QVERIFY(UploadComponent());
        const QList<TestService::Request> sent = service.requestsTo("/design/prj/api/skp/");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("authorization"), "Token  " + Token());
        const MultipartForm form = MultipartForm::Parse(sent.first());
        QVERIFY(form.isValid());
        QCOMPARE(form.names(), (QStringList{"is_default", "md5", "prj_component", "skp_file", "skp_pic"}));
        QCOMPARE(form.text("is_default"), QStringLiteral("1"));
        QCOMPARE(form.text("md5"), TeamProjectService::md5Hex("MODEL-wire"));
        QCOMPARE(form.text("prj_component"), QString::number(component));
        QVERIFY(form.isFile("skp_file"));
        QCOMPARE(form.data("skp_file"), QByteArray("MODEL-wire"));
        QTRY_COMPARE(RecordNamed(QStringLiteral("组件:Kitchen,上传")).GetResultType(), 2);
        QCOMPARE(RecordNamed(QStringLiteral("组件:Kitchen,上传")).GetLocalPath(), model);
    }

    // A failed upload never reads as done: the failure is told once.
    void failureTold_data() {
        QTest::addColumn<TestService::Reply>("reply");
        QTest::newRow("status 500 in the body") << TestService::Reply::json("{\"status\":500}");
        QTest::newRow("not JSON") << TestService::Reply::raw("<html>bad gateway</html>", "text/html", 502);
        QTest::newRow("201 without status") << TestService::Reply::json("{\"id\":3}", 201);
    }
    void failureTold() {
        QFETCH(TestService::Reply, reply);
        service.setReply("/design/prj/api/skp/", reply, "POST");
        chooser.answers << Place(QStringLiteral("fail"), QStringLiteral("Kitchen.skp"),
                                 QStringLiteral("Kitchen.jpeg"), 0);
        QVERIFY(!UploadComponent());
        QCOMPARE(TaskTips(notifier),
                 (QStringList{QStringLiteral("开始上传组件文件"), QStringLiteral("操作失败:ApiCreateSkp.")}));
        service.clearRoutes();
        team.install(service);
    }

    // The file dialog opens in the project's folder followed by the main component's title, and without a
    // start folder while the project has none.
    void startFolder() {
        QVERIFY(!UploadComponent());
        QVERIFY(Driver()->SaveDownloadedProject(project, QStringLiteral("House"), QStringLiteral("/w/p/")));
        QVERIFY(!UploadComponent());
        const QString caption = QStringLiteral("选择要上传的SKP文件(缩略图要在同一目录下):");
        QCOMPARE(chooser.calls, (QStringList{"file|" + caption + "||skp (*.skp)",
                                             "file|" + caption + "|/w/p/House|skp (*.skp)"}));
        QVERIFY(TaskTips(notifier).isEmpty());
    }

    // Given an uploader bound to a part of a folder record, the upload makes no record of its own; the
    // part's end reaches the folder record.
    void existingUploaderKeepsItsRecord() {
        const QString model =
            Place(QStringLiteral("part"), QStringLiteral("Kitchen.skp"), QStringLiteral("Kitchen.jpeg"), 0);
        const int part = TransferHistory_DataDriver::Instance()->NextFileId();
        TransferHistory_DataDriver::Instance()->AddFolderUploadRecord({{part, 10}},
                                                                      QStringLiteral("项目:parts"), model);
        const int before = RecordCount();
        int fileId = 0;
        // Made, used and let go on the calling thread, as the project upload does.
        QVERIFY(OnWorker([&] {
            auto* uploader = new Kiv_UserProject_Uploader();
            uploader->SetFolderFileTask(part);
            const bool created =
                Driver()->ApiCreateSkp(component, QStringLiteral("Kitchen"), 1, model,
                                       QFileInfo(model).path() + "/Kitchen.jpeg", &fileId, uploader);
            uploader->deleteLater();
            return created;
        }));
        QVERIFY(fileId > 0);
        QCOMPARE(RecordCount(), before);
        QTRY_COMPARE(RecordNamed(QStringLiteral("项目:parts")).GetResultType(), 2);
    }

    // An upload the worker refuses before sending (no picture) is told once and its record ends failed
    // instead of running for ever.
    void refusedUploadEnds() {
        const QString model = Place(QStringLiteral("refused"), QStringLiteral("Shed.skp"), QString(), 0);
        int fileId = 0;
        QVERIFY(!OnWorker([&] {
            return Driver()->ApiCreateSkp(component, QStringLiteral("Shed"), 1, model, model + ".jpeg",
                                          &fileId, nullptr);
        }));
        QCOMPARE(TaskTips(notifier), QStringList{QStringLiteral("操作失败:ApiCreateSkp.")});
        QCOMPARE(service.requestsTo("/design/prj/api/skp/").size(), 0);
        QTRY_COMPARE(RecordNamed(QStringLiteral("组件:Shed,上传")).GetResultType(), 3);
    }
};

QTEST_MAIN(TestProjectUpload)
#include "tst_project_upload.moc"
