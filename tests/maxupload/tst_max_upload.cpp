// libgsf's headers come first: GLib names a struct member "signals", which Qt defines as a macro.
#include "MaxSceneFixture.h"

#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "FileHelpers.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MainPageUploadToModelLibMenu.h"
#include "MainPageUploadToModelLibMenu_FirstLevel.h"
#include "MenuItemDataModel.h"
#include "ModalBoxAnswerer.h"
#include "PathGlobals.h"
#include "RecordingFileChooser.h"
#include "RecordingUiNotifier.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "TestFiles.h"
#include "UploadServiceRole.h"
#include "WindowUploadModel.h"
#include "WorkerCallsSettled.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Made the current album in initTestCase, so a finished upload is expected at the service under
// "album/12".
constexpr int kAlbum = 12;
// Id of the leaf category the tests choose; the upload form must carry it as the text "4101".
constexpr int kCategory = 4101;

// Stands in for "7zr": records its arguments and the files of the folder it packs, then writes an archive.
const char kArchiver[] = R"SH(#!/bin/sh
rec="$FAKE7Z_DIR"
: > "$rec/args"
for a in "$@"; do printf '%s\n' "$a" >> "$rec/args"; done
cat > "$rec/stdin"
(cd "$4" && find . -type f | sort) > "$rec/files"
if [ "$1" = a ]; then echo packed > "$3"; fi
exit 0
)SH";

QString Md5Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The name must be the object name of a line edit inside the window: findChild gives null
// otherwise, and the callers use the result without a check.
QLineEdit* Edit(QWidget* window, const char* name) {
    return window->findChild<QLineEdit*>(QLatin1String(name));
}

bool Enabled(QWidget* window, const char* name) {
    return window->findChild<QWidget*>(QLatin1String(name))->isEnabled();
}

} // namespace

class TestMaxUpload : public SignedInServiceTest {
    Q_OBJECT
    RecordingUiNotifier m_notifier;
    RecordingFileChooser m_chooser;
    UploadServiceRole m_uploads;
    QTemporaryDir m_work;
    // The archiver script writes its arguments, its input and the packed file list here; it learns
    // the path from FAKE7Z_DIR.
    QTemporaryDir m_rec;
    // Passed by address to the menu slot, so it is a member that outlives each window rather than
    // a local of PrepareLocal.
    MenuItemDataModel m_leaf;
    // Numbers the export folders, so each scene gets a folder of its own: "export1/chair", then
    // "export2/chair".
    int m_models = 0;

    // g_UserDataPath is joined without a separator, so it has to end with a slash already.
    QString TempLocals() const { return g_UserDataPath + QStringLiteral("Temp_Locals/"); }

    // "<folder>/chair/chair.max" with a preview, its texture "maps/wood.jpg" and a picture outside its
    // folder.
    QString ChairScene(char sceneByte) {
        // The counter is raised here and read again for "other.jpg", which therefore lands in the
        // same export folder, one level above the model's own.
        const QString folder = m_work.filePath(QStringLiteral("export%1/chair").arg(++m_models));
        QDir().mkpath(folder + QStringLiteral("/maps"));
        // 75 and 4 are the width and height of the preview, which
        // localUploadStagesTheModelAndUploadsIt finds again in the uploaded picture.
        MaxSceneFixture::WriteMaxScene(folder + QStringLiteral("/chair.max"), 75, 4, sceneByte);
        WriteFile(folder + QStringLiteral("/maps/wood.jpg"), "wood texture");
        WriteFile(m_work.filePath(QStringLiteral("export%1/other.jpg").arg(m_models)), "elsewhere");
        return folder + QStringLiteral("/chair.max");
    }

    // A local upload up to OK: the model chosen, textures added, a name typed; a leaf category unless not.
    void PrepareLocal(WindowUploadModel& window, const QString& model, bool withCategory) {
        window.ReloadThisUI(QString());
        // The chooser answers from this list while the slot runs, so the answer has to be in place
        // before the click.
        m_chooser.answers = {model};
        window.slot_qpb_choose_model_path_clicked();
        // Comes after the model is chosen: without one this slot shows a box instead, as
        // texturesNeedAModel checks.
        window.slot_qpb_add_texture_clicked();
        // For ".../export1/chair/chair.max" this is ".../export1/chair"; taking the absolute path
        // once more gives ".../export1", where "other.jpg" lies.
        const QString folder = QFileInfo(model).absolutePath();
        for (const QString& texture : {folder + QStringLiteral("/maps/wood.jpg"),
                                       QFileInfo(folder).absolutePath() + QStringLiteral("/other.jpg")}) {
            // One answer for each click, so the chooser is asked once per texture and its second
            // recorded call is the one for "wood.jpg".
            m_chooser.answers = {texture};
            window.slot_qpb_page_textures_add_clicked();
        }
        window.slot_qpb_page_textures_ok_clicked();
        if (withCategory) {
            window.slot_qpb_choose_model_ctg_clicked();
            window.GetMenu()->GetFirstLevel()->slot_this_clicked(0, 1);
            window.GetMenu()->slot_inner_menu_click(0, kCategory, &m_leaf);
            window.slot_qpb_page_ctg_ok_clicked();
        }
        // The blanks around the name are deliberate: the uploaded form must carry the name without
        // them.
        Edit(&window, "nameEdit")->setText(QStringLiteral(" 扶手椅 "));
    }

    // The design sign-in once more, after a sign-out.
    bool SignInAgain() {
        // The nickname comes from Login2_DataDriver, so this works after Login_DataDriver has been
        // reset. The login runs on the worker, and its result is returned.
        return OnWorker([] {
            return Login_DataDriver::Instance()->DoLogin(Login2_DataDriver::Instance()->GetNickName(),
                                                         QStringLiteral("pw"));
        });
    }

    // Clicks OK and returns the boxes shown, each as "title|text". An empty list means that OK was
    // accepted and the copying ended in time.
    QStringList Ok(WindowUploadModel& window) {
        // Has to exist before the click, because a modal box would otherwise hold the test inside
        // the slot.
        ModalBoxAnswerer answerer;
        window.slot_btn_window_mbtn_ok_clicked();
        // The window is waited for first, then the worker's calls. If either wait fails, an extra
        // entry joins the list, so a timeout fails the caller's comparison.
        const bool done =
            QTest::qWaitFor([&window] { return !window.IsBusy(); }, StateWaitMs()) && WorkerCallsSettled();
        return answerer.boxes + (done ? QStringList() : QStringList{QStringLiteral("(still copying)")});
    }

private slots:
    void initTestCase() {
        QVERIFY(m_work.isValid());
        QVERIFY(m_rec.isValid());
        QVERIFY(EnterSignedIn());
        PathGlobals::InitAppDirPath();
        QVERIFY(
            WriteFile(g_AppDirPath + QStringLiteral("config.ini"), "[archive]\npassword=test.archive.pw\n"));
        // Follows the writing of "config.ini", so that the file is in place when the settings are
        // read again.
        EndpointConstants::Reload();
        QVERIFY(WriteFile(g_AppDirPath + QStringLiteral("ext_tools/7zr"), kArchiver));
        // The script was written as a plain file. The execute bit is added to the permissions it
        // has, because the system would refuse to start it without one.
        QVERIFY(QFile::setPermissions(g_AppDirPath + QStringLiteral("ext_tools/7zr"),
                                      QFile::permissions(g_AppDirPath + QStringLiteral("ext_tools/7zr")) |
                                          QFileDevice::ExeOwner));
        // Child processes inherit the environment, which is how the script gets the folder without
        // an extra argument.
        qputenv("FAKE7Z_DIR", QFile::encodeName(m_rec.path()));
        RegisterTransferRoles();
        IF_UiNotifier::Register(&m_notifier);
        IF_FileChooser::Register(&m_chooser);
        m_uploads.Install(service);
        Cache_DataDriver::Instance()->SetCurrentAlbumId(kAlbum);
        m_leaf.SetId(kCategory);
        m_leaf.SetName(QStringLiteral("单人椅"));
        m_leaf.SetLevel(2);
    }

    void cleanupTestCase() {
        // The registered objects are members of this fixture, so both pointers are dropped before
        // it is destroyed.
        IF_FileChooser::Register(nullptr);
        IF_UiNotifier::Register(nullptr);
        QFile::remove(g_AppDirPath + QStringLiteral("ext_tools/7zr"));
        QFile::remove(g_AppDirPath + QStringLiteral("config.ini"));
    }

    void init() {
        // Runs before every data row too. A row that signed out and failed before signing in again
        // leaves the token empty, and the next row must not suffer from it.
        if (Login_DataDriver::Instance()->GetToken().isEmpty())
            QVERIFY(SignInAgain());
        m_notifier.Clear();
        m_uploads.Clear();
        // Assigning a fresh value clears answers and calls but keeps the address, so the
        // registration stays valid.
        m_chooser = RecordingFileChooser();
    }

    // The plug-in's message fills the model, thumbnail and version and fixes them; the full paths show.
    void pluginMessageFillsTheForm_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("versionIndex");
        QTest::newRow("a version of the box") << "2014" << 7;
        QTest::newRow("a version the box does not list") << "2017" << -1;
    }
    void pluginMessageFillsTheForm() {
        QFETCH(QString, version);
        QFETCH(int, versionIndex);
        WindowUploadModel window;
        // The message has four parts: a first one not checked here, the version, the model and its
        // picture.
        window.ReloadThisUI(QStringLiteral("[x,%1,/exp/chair/chair.max,/exp/chair/chair.png]").arg(version));
        QCOMPARE(Edit(&window, "modelEdit")->text(), QStringLiteral("/exp/chair/chair.max"));
        QCOMPARE(Edit(&window, "modelEdit")->toolTip(), QStringLiteral("/exp/chair/chair.max"));
        QCOMPARE(Edit(&window, "thumbEdit")->text(), QStringLiteral("/exp/chair/chair.png"));
        QCOMPARE(window.GetArguments().value(QStringLiteral("file_from")), QStringLiteral("inner"));
        // For "2017" this is "max2017" although the box has no current entry, so the version is
        // kept apart from the box's selection.
        QCOMPARE(window.GetArguments().value(QStringLiteral("version")), "max" + version);
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("versionBox"))->currentIndex(), versionIndex);
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("texturesBox"))->currentText(),
                 QStringLiteral("有贴图"));
        for (const char* fixed : {"modelEdit", "modelButton", "addTexturesButton", "thumbEdit", "thumbButton",
                                  "versionBox", "texturesBox"})
            QVERIFY2(!Enabled(&window, fixed), fixed);
        // A local upload afterwards opens them again.
        window.ReloadThisUI(QString());
        for (const char* open : {"modelEdit", "modelButton", "addTexturesButton", "thumbEdit", "thumbButton"})
            QVERIFY2(Enabled(&window, open), open);
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("texturesBox"))->currentText(),
                 QStringLiteral("无贴图"));
    }

    // OK never hides the window, or announces an upload, for what the upload routine would not take.
    void okRefusals_data() {
        // "setup" picks the branch in okRefusals, and "box" is the one message expected, as
        // "title|text".
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("box");
        QTest::newRow("a message of three parts")
            << "three parts"
            << "无效的模型来源|未能识别模型的来源，请从3ds Max重新导出或选择本地模型";
        QTest::newRow("local without a category") << "no category"
                                                  << "提示|请继续选择分类。(分类必须选择到最后一级)";
        QTest::newRow("a model that vanished") << "vanished"
                                               << "无效的模型文件|请填入有效的模型文件";
        QTest::newRow("a name of blanks") << "blank name"
                                          << "无效的模型名称|请填入有效的模型名称";
        QTest::newRow("no model file") << "no model"
                                       << "无效的模型文件|请填入有效的模型文件";
        // The plug-in's message also opens the window at the login window: an upload is an account's.
        QTest::newRow("nobody signed in") << "signed out"
                                          << "提示|未登录";
    }
    void okRefusals() {
        QFETCH(QString, setup);
        QFETCH(QString, box);
        WindowUploadModel window;
        // A window that was never shown is not visible either, so without this the visibility
        // check below could not pass.
        window.show();
        const QString model = ChairScene('S');
        if (setup == QLatin1String("three parts")) {
            // The model exists and is named in the message, so the number of parts is what gets it
            // refused.
            window.ReloadThisUI(QStringLiteral("[x,%1,%2]").arg(model, model));
            Edit(&window, "nameEdit")->setText(QStringLiteral("扶手椅"));
        } else if (setup == QLatin1String("signed out")) {
            // Cleared before the sign-out, so the request list read at the end covers just what
            // followed it.
            service.clearRequests();
            Login_DataDriver::Instance()->Reset();
            // A complete message with an existing file: the missing sign-in is the one thing left
            // to refuse.
            window.ReloadThisUI(QStringLiteral("[x,2014,%1,%2]").arg(model, model));
            Edit(&window, "nameEdit")->setText(QStringLiteral("扶手椅"));
        } else if (setup == QLatin1String("no model")) {
            window.ReloadThisUI(QString());
            Edit(&window, "nameEdit")->setText(QStringLiteral("扶手椅"));
        } else {
            PrepareLocal(window, model, setup != QLatin1String("no category"));
            // Removed after it was chosen, so the file has to be checked again at OK, not just
            // when it is picked.
            if (setup == QLatin1String("vanished"))
                QVERIFY(QFile::remove(model));
            if (setup == QLatin1String("blank name"))
                Edit(&window, "nameEdit")->setText(QStringLiteral("   "));
        }
        // Exactly one box: a refusal ends the attempt, with no second message after it.
        QCOMPARE(Ok(window), QStringList{box});
        QVERIFY(window.isVisible());
        QVERIFY(m_notifier.Calls().isEmpty());
        // Relies on no earlier test having staged "chair". Qt Test runs the slots in the order of
        // their declaration, and the tests that stage it come later.
        QVERIFY(!QFileInfo::exists(TempLocals() + QStringLiteral("chair")));
        if (setup == QLatin1String("signed out")) {
            // Signed in again, the account sends nothing of what was refused.
            QVERIFY(SignInAgain());
            // Waits for the worker first, since a call still under way could start the timer or
            // send a request after the checks.
            QVERIFY(WorkerCallsSettled());
            QVERIFY(!Kiv_UserCollections_DataDriver::Instance()->IsUploadTimerRunning());
            for (const TestService::Request& r : service.requests())
                QVERIFY2(!r.path.contains("/model/api/"), r.path.constData());
        }
    }

    void texturesNeedAModel() {
        WindowUploadModel window;
        window.ReloadThisUI(QString());
        ModalBoxAnswerer answerer;
        window.slot_qpb_add_texture_clicked();
        QCOMPARE(answerer.boxes, QStringList{"选择的模型不存在|选择的模型不存在，请重新选择"});
    }

    // A local model goes through an emptied "Temp_Locals/chair/" with its texture below its path less the
    // drive, a preview made from the scene, and reaches the album as the new file even where an earlier
    // model of the same name left its copy.
    void localUploadStagesTheModelAndUploadsIt() {
        // The two leftovers show different things: the old "chair.max" would give a wrong digest
        // if it were kept, and "old.txt" would appear in the packed list.
        QVERIFY(WriteFile(TempLocals() + QStringLiteral("chair/chair.max"), "an earlier chair"));
        QVERIFY(WriteFile(TempLocals() + QStringLiteral("chair/old.txt"), "left over"));
        const QString model = ChairScene('N');
        WindowUploadModel window;
        window.show();
        PrepareLocal(window, model, true);
        // "other.jpg" was offered as well, but it lies outside the model's folder and is left out.
        QCOMPARE(window.GetTextures(),
                 QStringList{QFileInfo(model).absolutePath() + QStringLiteral("/maps/wood.jpg")});
        QCOMPARE(window.findChild<QComboBox*>(QStringLiteral("texturesBox"))->currentText(),
                 QStringLiteral("有贴图"));
        QCOMPARE(Edit(&window, "categoryEdit")->text(), QStringLiteral("单人椅"));
        QVERIFY(m_chooser.calls.first().startsWith(QStringLiteral("file|选择模型文件|")));
        QVERIFY(m_chooser.calls.first().endsWith(QStringLiteral("|3DSMAX files (*.max)")));
        // The third part is the model's folder, so the texture dialog opens beside the model.
        QCOMPARE(m_chooser.calls.at(1), "files|选择贴图文件-按住Ctrl多选|" + QFileInfo(model).absolutePath() +
                                            "|Images (*.png *.jpeg *.jpg)");

        QCOMPARE(Ok(window), QStringList());
        QVERIFY(window.isHidden());
        QVERIFY(m_notifier.Calls().contains(QStringLiteral("collection:准备上传模型，开始压缩模型数据...")));
        const QString packed = QString::fromUtf8(ReadAll(m_rec.filePath(QStringLiteral("files"))));
        // mid(1) drops the leading slash: a model in "/tmp/w/export1/chair" has its texture at
        // "./tmp/w/export1/chair/maps/wood.jpg" in the staged folder.
        const QString textureCopy =
            QStringLiteral("./") + QFileInfo(model).absolutePath().mid(1) + QStringLiteral("/maps/wood.jpg");
        QCOMPARE(packed.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{"./chair.max", textureCopy}));

        // The upload goes on after the window has closed, so its arrival is polled for.
        QTRY_COMPARE(m_uploads.ReceivedAt(QStringLiteral("album/%1").arg(kAlbum)).size(), 1);
        const MultipartForm form = m_uploads.ReceivedAt(QStringLiteral("album/")).first().form;
        QCOMPARE(form.text(QStringLiteral("name")), QStringLiteral("扶手椅"));
        QCOMPARE(form.text(QStringLiteral("category")), QString::number(kCategory));
        // The digest is that of the chosen scene, not of the archive.
        QCOMPARE(form.text(QStringLiteral("max_md5")), Md5Of(ReadAll(model)));
        // The text the archiver script echoes into its output file, so the archive itself was
        // sent.
        QCOMPARE(form.data(QStringLiteral("max_model")), QByteArray("packed\n"));
        // The preview of the scene, made beside the copy, is the upload's picture.
        QCOMPARE(QImage::fromData(form.data(QStringLiteral("thumb"))).size(), QSize(75, 4));
    }

    // "Temp_Locals/chair" as a link to another folder: staging "chair.max" removes the link, not the other
    // folder's files, and writes nothing through it.
    void stagingReplacesALinkedFolderWithoutEmptyingIt() {
        const QString other = m_work.filePath(QStringLiteral("someone-elses"));
        QVERIFY(WriteFile(other + QStringLiteral("/keep.txt"), "keep"));
        // A file one level down catches a delete that descends through the link.
        QVERIFY(WriteFile(other + QStringLiteral("/sub/deep.txt"), "deep"));
        QDir().mkpath(TempLocals());
        // An earlier test may have left a real folder here, and QFile::link does not replace an
        // existing name.
        DeleteDirectory(TempLocals() + QStringLiteral("chair"));
        QVERIFY(QFile::link(other, TempLocals() + QStringLiteral("chair")));
        const QString model = ChairScene('L');
        WindowUploadModel window;
        window.show();
        PrepareLocal(window, model, true);
        QCOMPARE(Ok(window), QStringList());
        QCOMPARE(ReadAll(other + QStringLiteral("/keep.txt")), QByteArray("keep"));
        QCOMPARE(ReadAll(other + QStringLiteral("/sub/deep.txt")), QByteArray("deep"));
        QVERIFY(!QFileInfo(TempLocals() + QStringLiteral("chair")).isSymLink());
        QVERIFY(!QFileInfo::exists(other + QStringLiteral("/chair.max")));
        // Also keeps the test from ending before the upload has reached the service, while the
        // archiver script is still needed.
        QTRY_COMPARE(m_uploads.ReceivedAt(QStringLiteral("album/%1").arg(kAlbum)).size(), 1);
    }
};

QTEST_MAIN(TestMaxUpload)
#include "tst_max_upload.moc"
