/*
 * Drives the batch upload page through its own slots and compares what the page shows with what a
 * test role of the service received. A run goes from ChooseFolder and PickCategory to StartUpload,
 * which waits for the scan; only then does the pause button of the progress page start the
 * sending. Each test gets a new page in init(), while the file chooser, the service role and the
 * driver singleton outlive it, so init() and cleanup() bring them back to a known state. Labels
 * and buttons are found by object name, so renaming a widget in the pages breaks tests here.
 */
#include "IF_FileChooser.h"
#include "Kiv_ModelLib_DataDriver.h"
#include "MainPageUploadToModelLib.h"
#include "MainPageUploadToModelLibMenu.h"
#include "MainPageUploadToModelLibMenu_FirstLevel.h"
#include "MenuItemDataModel.h"
#include "ModalBoxAnswerer.h"
#include "MyButtonAlphaBack.h"
#include "MyCheckBox.h"
#include "OnWorker.h"
#include "PageUploadToModelLibMenuChoosedDisplay.h"
#include "PageUploadToModelLib_Doing.h"
#include "RecordingFileChooser.h"
#include "sidebar/SideBarFilterMenu.h"
#include "SignedInServiceTest.h"
#include "TestFiles.h"
#include "UploadServiceRole.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The driver outlives every page made here, so its folder depth, tasks and failures carry over to
// the next test unless they are reset.
Kiv_ModelLib_DataDriver* Driver() {
    return Kiv_ModelLib_DataDriver::Instance();
}

// A missing label gives an empty string, so the caller's comparison fails with a readable mismatch
// instead of a crash on a null pointer.
QString TextOf(QWidget* page, const char* name) {
    if (auto* label = page->findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    return QString();
}

// A category of the tree: a leaf unless it has a child.
struct Category {
    // Owned here; PickCategory hands the page only the raw pointer, so a Category has to live as
    // long as the page may use it.
    std::unique_ptr<MenuItemDataModel> entry = std::make_unique<MenuItemDataModel>();
    Category(int id, const QString& name, int level, bool withChild = false) {
        entry->SetId(id);
        entry->SetName(name);
        entry->SetLevel(level);
        // One blank child is enough to turn the entry into a branch, which the upload then refuses
        // as a category.
        if (withChild)
            entry->AddChild(new MenuItemDataModel);
    }
};

} // namespace

class TestBatchUpload : public SignedInServiceTest {
    Q_OBJECT
    UploadServiceRole m_uploads;
    // Registered by address in initTestCase(), so init() assigns a fresh value to it instead of
    // making a new object.
    RecordingFileChooser m_chooser;
    // One folder for the whole class; the numbered subfolders keep the tests apart inside it.
    QTemporaryDir m_work;
    // Parent of m_page: resetting it deletes the page as well, so m_page must not be used between
    // cleanup() and the next init().
    std::unique_ptr<QWidget> m_host;
    MainPageUploadToModelLib* m_page = nullptr;
    // A valid choice: no children, at level 2. Its id 4101 is what the service must later receive
    // as the model's category.
    Category m_leaf{4101, QStringLiteral("住宅"), 2};
    Category m_branch{4100, QStringLiteral("居住建筑"), 1, true};
    int m_folders = 0;

    MainPageUploadToModelLibMenu* Menu() const { return m_page->GetMenu(); }
    PageUploadToModelLib_Doing* Doing() const { return m_page->GetDoingPage(); }

    // chair.obj with its picture and material, table.obj with its picture, and sub/lamp.obj one level down
    // (a model is created with its picture).
    QString FixtureFolder() {
        // The counter rises before use, so the first call makes "models1". A new folder per call
        // lets a test delete its own without touching another's.
        const QString folder = m_work.filePath(QStringLiteral("models%1").arg(++m_folders));
        // Each file's content names the file, so a test can tell from the received bytes which
        // file was sent.
        for (const char* name :
             {"chair.obj", "chair.jpg", "chair.mtl", "table.obj", "table.png", "sub/lamp.obj"})
            WriteFile(folder + QLatin1Char('/') + QLatin1String(name), QByteArray("content of ") + name);
        return folder;
    }

    void ChooseFolder(const QString& folder) {
        // The answer has to be in place before the slot runs, because the slot asks the chooser
        // for the folder.
        m_chooser.answers = {folder};
        m_page->slot_btn_choose_dir_clicked();
    }

    // A first-level category picked in the list, then an entry of its tree.
    void PickCategory(int position, const Category* treeEntry) {
        // The first-level click comes first, as the tree entry is picked below it. With a null
        // treeEntry the tree is not clicked, so a test can see what becomes of an earlier pick.
        Menu()->GetFirstLevel()->slot_this_clicked(0, position);
        if (treeEntry)
            Menu()->slot_inner_menu_click(0, treeEntry->entry->GetId(), treeEntry->entry.get());
    }

    // "开始上传" with the boxes it opens.
    QStringList StartUpload() {
        // Set up before the slot is called, so that boxes opened by the call itself and those
        // opened later by the scan are both collected.
        ModalBoxAnswerer answerer;
        m_page->slot_btn_do_upload();
        // The scan may go on after the slot has returned, so the result counts only once
        // IsScanning() turns false.
        const bool done = QTest::qWaitFor([this] { return !m_page->IsScanning(); }, 30000);
        QCoreApplication::processEvents();
        // A scan that never ends adds an entry of its own. Without it, a timeout would look like
        // an upload accepted without any box.
        return answerer.boxes + (done ? QStringList() : QStringList{QStringLiteral("(still scanning)")});
    }

    // The named button must exist on the progress page; only a missing caption label is turned
    // into an empty string.
    QString Caption(const char* button) const {
        auto* label = Doing()
                          ->findChild<MyButtonAlphaBack*>(QLatin1String(button))
                          ->findChild<QLabel*>(QStringLiteral("caption"));
        return label ? label->text() : QString();
    }

    bool ButtonShown(const char* button) const {
        // isHidden() tells whether the button itself was hidden, whatever its parents do, so the
        // answer also holds while the progress page is not on screen.
        return !Doing()->findChild<MyButtonAlphaBack*>(QLatin1String(button))->isHidden();
    }

    // Waits until the driver's loop has stopped after a run.
    void WaitLoopStopped() { QTRY_COMPARE_WITH_TIMEOUT(Driver()->GetTimerId(), 0, 30000); }

    // Lists one form field of every request at a route, in the order the role returns them. Only
    // the part after the last "/" is kept: "a/b" would give "b", while "content of chair.mtl" has
    // no slash and stays whole.
    QStringList Received(const QString& route, const char* field) const {
        QStringList out;
        for (const UploadServiceRole::Received& r : m_uploads.ReceivedAt(route))
            out << QString::fromUtf8(r.form.data(QLatin1String(field))).section(QLatin1Char('/'), -1);
        return out;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_work.isValid());
        QVERIFY(EnterSignedIn());
        m_uploads.Install(service);
        // The pictures' types are not in this list, and the run test expects only .mtl and .obj
        // files at "file/create".
        m_uploads.SetFileTypes({{1, QStringLiteral("obj")}, {2, QStringLiteral("mtl")}});
        IF_FileChooser::Register(&m_chooser);
    }

    // The chooser is a member of this object, so the registered pointer must be dropped before the
    // object goes away.
    void cleanupTestCase() { IF_FileChooser::Register(nullptr); }

    void init() {
        m_uploads.Clear();
        m_chooser = RecordingFileChooser();
        m_host = std::make_unique<QWidget>();
        m_page = new MainPageUploadToModelLib(m_host.get());
        m_host->resize(900, 700);
        m_page->resize(900, 700);
        // The host has to be shown, because some tests ask isVisible(), which is false for a child
        // of a hidden parent.
        m_host->show();
    }

    void cleanup() {
        // Order matters: the loop is told to end and waited for, then the driver's memory is
        // cleared, and the page goes last, so no run is left working for a deleted page.
        Driver()->slot_SetLoopIsOver();
        WaitLoopStopped();
        // A scan of an empty folder forgets the failures of the last run.
        Driver()->SetFolder(m_work.filePath(QStringLiteral("empty")));
        OnWorker([&] { return Driver()->CheckUploadList(); });
        m_host.reset();
    }

    // The folder dialog starts in the home folder; the choice ends in one "/".
    void folderChoice() {
        const QString folder = FixtureFolder();
        ChooseFolder(folder);
        // One recorded call, with the kind, the title and the start folder separated by "|".
        QCOMPARE(m_chooser.calls, QStringList{"folder|选择目录:|" + QDir::homePath() + "|"});
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("folderField"))->text(), folder + "/");
        m_chooser.answers.clear(); // cancelled
        m_page->slot_btn_choose_dir_clicked();
        // A cancelled dialog keeps the folder chosen before.
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("folderField"))->text(), folder + "/");
    }

    // What "开始上传" refuses, and that nothing else opens then.
    void refusals_data() {
        // "setup" is a keyword that refusals() turns into steps; "box" is the expected title and
        // text joined by "|". Each row spoils one condition and leaves the others good, so the box
        // shown can have only one cause.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("box");
        const QString invalid = QStringLiteral("提示|选择的目录无效，请检查后再试");
        const QString notLeaf = QStringLiteral("提示|请继续选择分类。(分类必须选择到最后一级)");
        QTest::newRow("no folder chosen") << "no folder" << invalid;
        QTest::newRow("a folder gone since") << "gone" << invalid;
        QTest::newRow("a first-level pick without a tree pick") << "first level only" << notLeaf;
        QTest::newRow("an entry that has children") << "branch" << notLeaf;
        QTest::newRow("the leaf of another first-level category") << "other first level" << notLeaf;
        QTest::newRow("nothing to upload in the folder") << "no models"
                                                         << "提示|选择的目录中没有可以上传的模型文件(.obj)";
        QTest::newRow("no file types from the service") << "no types"
                                                        << "提示|无法获取模型文件类型列表，请检查网络后再试";
    }
    void refusals() {
        QFETCH(QString, setup);
        QFETCH(QString, box);
        QString folder = FixtureFolder();
        if (setup == QLatin1String("gone")) {
            ChooseFolder(folder);
            // Removed after the choice, so the page still holds a path that was valid when it was
            // picked.
            QVERIFY(QDir(folder).removeRecursively());
        } else if (setup == QLatin1String("no models")) {
            // FixtureFolder() has just raised m_folders, so the number is new for this row too.
            folder = m_work.filePath(QStringLiteral("notes%1").arg(m_folders));
            QVERIFY(WriteFile(folder + QStringLiteral("/readme.txt"), "no model here"));
            ChooseFolder(folder);
        } else if (setup != QLatin1String("no folder")) {
            ChooseFolder(folder);
        }
        if (setup == QLatin1String("first level only"))
            PickCategory(1, nullptr);
        else if (setup == QLatin1String("branch"))
            PickCategory(1, &m_branch);
        else if (setup == QLatin1String("other first level")) {
            // The leaf is picked below entry 1, then the list moves to entry 6, so the earlier
            // tree pick no longer belongs to the chosen first-level category.
            PickCategory(1, &m_leaf);
            PickCategory(6, nullptr);
        } else
            PickCategory(1, &m_leaf);
        // Set in every row, so a row that needs the types never inherits the failure from the one
        // before.
        m_uploads.SetFileTypesFail(setup == QLatin1String("no types"));
        QCOMPARE(StartUpload(), QStringList{box});
        QVERIFY(Doing()->isHidden());
        QVERIFY(m_uploads.ReceivedAt(QString()).isEmpty());
        m_uploads.SetFileTypesFail(false);
    }

    // Going back to the list, or picking the same first-level category again, keeps the tree pick.
    void treePickSurvivesGoingBack() {
        ChooseFolder(FixtureFolder());
        PickCategory(1, &m_leaf);
        Menu()->slot_mbtn_back_to_main_menu_clicked();
        PickCategory(1, nullptr);
        // An empty list means that no box refused the upload.
        QCOMPARE(StartUpload(), QStringList());
        QVERIFY(Doing()->isVisible());
        QCOMPARE(Menu()->GetChosenItem()->id, 4101);
    }

    // One line per level, in level order; a shallower pick hides the deeper lines.
    void displayShowsThePickedPath() {
        PageUploadToModelLibMenuChoosedDisplay* display = m_page->GetDisplay();
        PickCategory(1, &m_leaf);
        // The indent is five spaces per step: 5 for the first-level category, 10 for an entry of
        // level 1 and 15 for one of level 2.
        QTRY_COMPARE(display->GetShownLines(), (QStringList{"     建筑模型", "               住宅"}));
        PickCategory(1, &m_branch);
        QTRY_COMPARE(display->GetShownLines(), (QStringList{"     建筑模型", "          居住建筑"}));
        PickCategory(6, nullptr);
        QTRY_COMPARE(display->GetShownLines(), QStringList{"     室内空间"});
        QVERIFY(Menu()->GetTree()->isVisibleTo(Menu()));
        // Refreshing the categories leads from the tree back to the first-level list.
        m_page->slot_refresh_ctg_list();
        QVERIFY(!Menu()->GetTree()->isVisibleTo(Menu()));
        QVERIFY(Menu()->GetFirstLevel()->isVisibleTo(Menu()));
    }

    // The switch as it shows decides the depth when the run starts, whatever the driver kept from before.
    void subFolderSwitch_data() {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("driverLeftDeep");
        // Unticked, the three are chair.mtl, chair.obj and table.obj; ticked, sub/lamp.obj makes
        // four. Pictures are not counted.
        QTest::addColumn<QString>("count");
        QTest::newRow("unticked") << false << false << "0/3";
        QTest::newRow("unticked, the driver left at three levels") << false << true << "0/3";
        QTest::newRow("ticked") << true << false << "0/4";
    }
    void subFolderSwitch() {
        QFETCH(bool, ticked);
        QFETCH(bool, driverLeftDeep);
        QFETCH(QString, count);
        ChooseFolder(FixtureFolder());
        PickCategory(1, &m_leaf);
        if (ticked)
            m_page->findChild<MyCheckBox*>(QStringLiteral("subFolderSwitch"))->slot_tick_btn_clicked();
        // Set after the tick, so in two rows the driver disagrees with the switch. The expected
        // counts hold only if the start of the upload passes on the switch's state.
        Driver()->SetIncludeSubFolders(driverLeftDeep);
        QCOMPARE(StartUpload(), QStringList());
        QTRY_COMPARE(TextOf(Doing(), "countLine"), count);
        // The scan alone sends nothing: the button still offers to start.
        QCOMPARE(Caption("pauseButton"), QStringLiteral("开始"));
    }

    // 开始 → 暂停 → 继续; "终止" with Cancel goes on; the run ends with every model and file at the service.
    void runPausesContinuesAndEnds() {
        ChooseFolder(FixtureFolder());
        PickCategory(1, &m_leaf);
        QCOMPARE(StartUpload(), QStringList());
        QTRY_COMPARE(TextOf(Doing(), "countLine"), QStringLiteral("0/3"));
        // The same button starts, pauses and continues. These two presses follow each other
        // without the event loop running between them, so no timer tick can send anything.
        Doing()->slot_btn_pause_continue_clicked();
        QCOMPARE(Caption("pauseButton"), QStringLiteral("暂停"));
        Doing()->slot_btn_pause_continue_clicked();
        QCOMPARE(Caption("pauseButton"), QStringLiteral("继续"));
        // Paused before the first tick: the loop stops with nothing sent.
        WaitLoopStopped();
        QVERIFY(m_uploads.ReceivedAt(QString()).isEmpty());
        {
            ModalBoxAnswerer answerer({QStringLiteral("Cancel")});
            Doing()->slot_btn_cancel_finish_clicked();
            QCOMPARE(answerer.boxes, QStringList{"确认:|确定要终止本次上传任务?"});
        }
        // Answering Cancel while paused leaves the run paused, with no timer started again.
        QCOMPARE(Caption("pauseButton"), QStringLiteral("继续"));
        QCOMPARE(Driver()->GetTimerId(), 0);
        Doing()->slot_btn_pause_continue_clicked();
        QCOMPARE(Caption("pauseButton"), QStringLiteral("暂停"));
        {
            // Cancel while running: the run goes on.
            ModalBoxAnswerer answerer({QStringLiteral("Cancel")});
            Doing()->slot_btn_cancel_finish_clicked();
        }
        QTRY_COMPARE_WITH_TIMEOUT(TextOf(Doing(), "fileLine"), QStringLiteral("上传结束！"), 30000);
        QCOMPARE(TextOf(Doing(), "countLine"), QStringLiteral("3/3"));
        QCOMPARE(Caption("stopButton"), QStringLiteral("完成"));
        QVERIFY(!ButtonShown("pauseButton"));
        // lamp.obj is absent because the sub-folder switch was not ticked.
        QCOMPARE(Received(QStringLiteral("create"), "name"), (QStringList{"chair", "table"}));
        QCOMPARE(Received(QStringLiteral("create"), "model_category"), (QStringList{"4101", "4101"}));
        QCOMPARE(Received(QStringLiteral("file/create"), "model_file"),
                 (QStringList{"content of chair.mtl", "content of chair.obj", "content of table.obj"}));
        // After the end the stop button only closes the progress page.
        Doing()->slot_btn_cancel_finish_clicked();
        QVERIFY(Doing()->isHidden());
    }

    void stopWithYes() {
        ChooseFolder(FixtureFolder());
        PickCategory(1, &m_leaf);
        QCOMPARE(StartUpload(), QStringList());
        Doing()->slot_btn_pause_continue_clicked();
        ModalBoxAnswerer answerer({QStringLiteral("Yes")});
        Doing()->slot_btn_cancel_finish_clicked();
        // Compared without waiting: the text has to change within the slot call itself.
        QCOMPARE(TextOf(Doing(), "fileLine"), QStringLiteral("上传终止！"));
        QCOMPARE(Caption("stopButton"), QStringLiteral("完成"));
        QVERIFY(!ButtonShown("pauseButton"));
        WaitLoopStopped();
        // The tasks are checked only after the loop has stopped.
        QVERIFY(Driver()->GetTasks().isEmpty());
        Doing()->slot_btn_cancel_finish_clicked();
        QVERIFY(Doing()->isHidden());
    }

    // A model the service refuses to create still ends the run; its file is named as failed.
    void failedCreationEndsTheRunAndIsNamed() {
        m_uploads.FailCreationOf(QStringLiteral("table"));
        ChooseFolder(FixtureFolder());
        PickCategory(1, &m_leaf);
        QCOMPARE(StartUpload(), QStringList());
        Doing()->slot_btn_pause_continue_clicked();
        QTRY_VERIFY_WITH_TIMEOUT(TextOf(Doing(), "fileLine").startsWith(QStringLiteral("上传结束！")), 30000);
        // A failed file counts as done; otherwise the count would stay at 2/3 and the run would
        // never end.
        QCOMPARE(TextOf(Doing(), "countLine"), QStringLiteral("3/3"));
        QCOMPARE(TextOf(Doing(), "fileLine"), QStringLiteral("上传结束！\r\n1 个文件上传失败：table.obj"));
        // table.obj never goes out, as there is no model to attach it to.
        QCOMPARE(Received(QStringLiteral("file/create"), "model_file"),
                 (QStringList{"content of chair.mtl", "content of chair.obj"}));
    }

    void progressReports_data() {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileLine");
        const QString hundred = QString(100, QLatin1Char('n'));
        QTest::newRow("a file in hand") << 1 << 3 << "/m/chair.obj"
                                        << "正在上传：/m/chair.obj";
        QTest::newRow("forty characters end in a break")
            << 0 << 2 << QString(40, QLatin1Char('a'))
            << "正在上传：" + QString(40, QLatin1Char('a')) + "\r\n";
        // The breaks fall at positions 40 and 80 of the growing text. The first "\r\n" takes two
        // of those places, so the second piece has 40 - 2 = 38 characters and the rest starts at
        // 78.
        QTest::newRow("a hundred characters break twice")
            << 0 << 2 << hundred
            << "正在上传：" + hundred.left(40) + "\r\n" + hundred.mid(40, 38) + "\r\n" + hundred.mid(78);
        QTest::newRow("nothing to do ends at once") << 0 << 0 << "---"
                                                    << "上传结束！";
    }
    void progressReports() {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(QString, name);
        QFETCH(QString, fileLine);
        Doing()->Start(QStringLiteral("/m/"));
        // The report is fed in by hand, so the texts are tested without a scan or a run.
        Doing()->slot_update_progress(done, total, name);
        QCOMPARE(TextOf(Doing(), "fileLine"), fileLine);
        QCOMPARE(TextOf(Doing(), "countLine"), QStringLiteral("%1/%2").arg(done).arg(total));
        QCOMPARE(Doing()->findChild<QProgressBar*>(QStringLiteral("progressBar"))->value(), done);
        // The pause button stays only while work is left: shown at 1/3, hidden at 0/0.
        QCOMPARE(ButtonShown("pauseButton"), done < total);
    }
};

// The tests create widgets, so they need the main function that sets up a full application object.
QTEST_MAIN(TestBatchUpload)
#include "tst_batch_upload.moc"
