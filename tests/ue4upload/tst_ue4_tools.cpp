/*
 * Fills the two upload tools' forms as a user would, presses their test and upload buttons, and
 * follows the package from the staging folder through the zip to a local service and the transfer
 * history. Message boxes are answered and recorded by ModalBoxAnswerer, window notices by
 * RecordingUiNotifier, requests by UploadServiceRole. One signed-in session and one project serve
 * all tests, and staging folders pile up in vr_tmp, so a run is recognised by comparing the
 * folders before and after it. The remaining tests check the form's refusals, the material pages
 * and drops without uploading.
 */
#include "Cache_DataDriver.h"
#include "IF_UiNotifier.h"
#include "ModalBoxAnswerer.h"
#include "PathGlobals.h"
#include "RecordingUiNotifier.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "StringConvert.h"
#include "TestFiles.h"
#include "TransferHistoryRecord.h"
#include "TransferHistory_DataDriver.h"
#include "Ue4ProjectFixture.h"
#include "UploadServiceRole.h"
#include "WindowUE4UploadMatTool.h"
#include "WindowUE4UploadTool.h"
#include "WindowUE4UploadTool_MatEdit.h"
#include "WindowUE4UploadTool_MatInput.h"
#include "WindowUE4UploadTool_SelectBatchPathEdit.h"
#include "WindowUE4UploadTool_SelectPathLineEdit.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>

#include <algorithm>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <json/reader.h>

#include <algorithm>
#include <functional>

namespace {

// Made the current album in initTestCase() and expected again in the request path, "album/12".
constexpr int kAlbum = 12;

// Finds a row by its object name at any depth below the tool. The result is used without a null
// check, so a row renamed in a tool has to be renamed here too.
WindowUE4UploadTool_SelectPathLineEdit* RowOf(QWidget* tool, const char* name) {
    return tool->findChild<WindowUE4UploadTool_SelectPathLineEdit*>(QLatin1String(name));
}

void SetRow(QWidget* tool, const char* name, const QString& text) {
    RowOf(tool, name)->SetText(text);
}

// Selects by position, not by text. Entry 0 is the prompt, and in the second box the number n
// stands at n + 1: "0" is entry 1 and "2" is entry 3.
void SetBox(QWidget* tool, const char* name, int index) {
    tool->findChild<QComboBox*>(QLatin1String(name))->setCurrentIndex(index);
}

// Drags the files onto the widget and drops them as the desktop's file manager would; the drop reaches a
// widget that took the drag.
void Drop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns only after the widget has handled the event, so the mime data and both
    // events can live on the stack.
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

void DropFile(QWidget* target, const QString& path) {
    Drop(target, {QUrl::fromLocalFile(path)});
}

// The manifest is GBK text.
Json::Value Parse(const QByteArray& text) {
    // The bytes become a QString first and then UTF-8 for the reader. Strings taken from the
    // result are therefore UTF-8, which is what QString::fromStdString() expects.
    Json::Value value;
    Json::Reader().parse(FromLocal8Bit(text).toStdString(), value, false);
    return value;
}

} // namespace

class TestUe4Tools : public SignedInServiceTest {
    Q_OBJECT
    RecordingUiNotifier m_notifier;
    // Installed into the base class's service, where it keeps the uploads it receives so that
    // tests can look at their form fields.
    UploadServiceRole m_uploads;
    QTemporaryDir m_work;
    // Made once and shared. Files that a test adds to its content folder stay there for the tests
    // after it.
    Ue4ProjectFixture m_project;
    // Numbers the folders of odd files in formChecks(), one for each data row.
    int m_runs = 0;

    QString vrTmp() const { return g_UserDataPath + QStringLiteral("vr_tmp/"); }

    // The staging folders made so far, oldest first.
    QStringList StagingFolders() const {
        QStringList folders = QDir(vrTmp()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The names are counts of seconds with the same number of digits, so sorting them as text
        // puts them in order of time.
        folders.sort();
        return folders;
    }

    // The material tool's form, filled so that it passes the test.
    void FillMaterialForm(QWidget* tool) {
        SetRow(tool, "nameRow", QStringLiteral("砖墙材质"));
        SetRow(tool, "thumbnailRow", m_project.thumbnail());
        SetRow(tool, "mainRow", m_project.material());
        SetRow(tool, "iconRow", m_project.icon());
        SetRow(tool, "descriptionRow", m_project.description());
        SetRow(tool, "webLinkRow", QStringLiteral("http://example.com/wall"));
        SetBox(tool, "versionBox", 2); // "4.8.x"
        SetBox(tool, "secondBox", 8);  // "7"
    }

    // The model form has a combo row in place of the description and web link filled in for a
    // material. An empty combo is allowed here, for the test that selects a plain number as its
    // category.
    void FillModelForm(QWidget* tool, const QString& combo) {
        SetRow(tool, "nameRow", QStringLiteral("椅子"));
        SetRow(tool, "thumbnailRow", m_project.thumbnail());
        SetRow(tool, "mainRow", m_project.mesh());
        SetRow(tool, "iconRow", m_project.icon());
        SetRow(tool, "comboRow", combo);
        SetBox(tool, "versionBox", 3); // "4.9.x"
        SetBox(tool, "secondBox", 7);  // "combo"
    }

    // Runs "测试" and "上传" and returns the manifest of the run, answering the boxes.
    QByteArray TestAndUpload(WindowUE4UploadToolBase* tool, QStringList* boxes = nullptr) {
        // Remembers which folders exist, since earlier tests leave theirs behind.
        const QStringList before = StagingFolders();
        // Has to exist before the first button is pressed: a modal box blocks the call that opens
        // it, and nothing else here would close it.
        ModalBoxAnswerer answerer;
        tool->slot_btn_test_clicked();
        tool->slot_btn_ok_clicked();
        // The package is built after slot_btn_ok_clicked() has returned. The wait keeps the event
        // loop running and ends early once the tool is no longer busy.
        const bool done = QTest::qWaitFor([tool] { return !tool->IsBusy(); }, StateWaitMs());
        // A build that runs out of time is reported as one more box, so the caller's comparison of
        // boxes fails with a readable reason.
        if (boxes)
            *boxes =
                answerer.boxes + (done ? QStringList() : QStringList{QStringLiteral("(still building)")});
        const QStringList after = StagingFolders();
        // Anything but exactly one new folder means the run was refused or went wrong. The empty
        // result then fails the caller's check on the manifest.
        if (after.size() != before.size() + 1)
            return QByteArray();
        // The upload goes on after the form: its end is told in the window, and waited for here so that it
        // comes in this test and not in the next one's.
        const bool ended = QTest::qWaitFor(
            [this] {
                // init() has cleared the recorder, so a "task:" notice found here belongs to this
                // test's upload.
                const QStringList calls = m_notifier.Calls();
                return std::any_of(calls.cbegin(), calls.cend(),
                                   [](const QString& call) { return call.startsWith(QLatin1String("task:")); });
            },
            StateWaitMs());
        if (boxes && !ended)
            *boxes << QStringLiteral("(upload not ended)");
        // The new folder has the latest second and so sorts last.
        return ReadAll(vrTmp() + after.last() + QStringLiteral("/desc.txt"));
    }

private slots:
    // The session is opened first, because the upload role is installed into its service and the
    // album is set for the signed-in user's tools. The project comes last, and all tests below
    // rely on it.
    void initTestCase() {
        QVERIFY(m_work.isValid());
        QVERIFY(EnterSignedIn());
        RegisterTransferRoles();
        IF_UiNotifier::Register(&m_notifier);
        m_uploads.Install(service);
        Cache_DataDriver::Instance()->SetCurrentAlbumId(kAlbum);
        QVERIFY(m_project.Make(m_work.filePath(QStringLiteral("Proj"))));
    }

    // The notifier is a member of this object, so the registration must not outlive it.
    void cleanupTestCase() { IF_UiNotifier::Register(nullptr); }

    // Runs before every test and data row. Counts such as "exactly one notice" and the search for
    // "task:" hold only because the records start out empty.
    void init() {
        m_notifier.Clear();
        m_uploads.Clear();
    }

    // The material of the project, tested and uploaded: its package is staged with the texture it refers
    // to, described byte for byte as the service reads it, zipped beside its thumbnail and uploaded into the
    // open album.
    void materialToolUploadsIntoTheOpenAlbum() {
        WindowUE4UploadMatTool tool;
        // Refreshing empties the form, so it has to come before the filling.
        tool.RefreshThisUI();
        FillMaterialForm(&tool);
        tool.show();
        QStringList boxes;
        const QByteArray manifest = TestAndUpload(&tool, &boxes);
        // One box only: the test's pass. An upload that goes well opens no box of its own.
        QCOMPARE(boxes, QStringList{QStringLiteral("通过：|测试OK，可以上传")});
        QVERIFY(tool.isHidden());

        const QString t = StagingFolders().last();
        const QString staging = vrTmp() + t + QLatin1Char('/');
        QByteArray golden = ReadAll(QStringLiteral(UE4_GOLDEN_DIR "/material_desc.txt"));
        QVERIFY(!golden.isEmpty());
        // The product is taken in 32 bits and wraps. For t = 1700000000, t * 100 + 1 is
        // 170000000001, which leaves 2496275457 after 39 times 2^32 is taken off.
        golden.replace("@ID@", QByteArray::number(quint32(t.toUInt() * 100u + 1u)));
        golden.replace("@T@", t.toLatin1());
        // Compared as raw bytes and not as parsed JSON, so the text encoding, the order of keys
        // and the indentation count as well.
        QCOMPARE(manifest, golden);
        QStringList staged = QDir(staging).entryList(QDir::Files);
        staged.sort();
        QCOMPARE(staged, (QStringList{"M_Wall.uasset", "M_Wall_Icon.uasset", "T_Wall.uasset", "desc.txt",
                                      QStringLiteral("墙面说明.uasset")}));
        QCOMPARE(ReadAll(staging + QStringLiteral("T_Wall.uasset")), ReadAll(m_project.texture()));
        const QString zip = vrTmp() + t + QStringLiteral(".zip");
        QVERIFY(QFileInfo(zip).isFile());
        QCOMPARE(ReadAll(vrTmp() + t + QStringLiteral(".png")), ReadAll(m_project.thumbnail()));
        QCOMPARE(m_notifier.Count(QStringLiteral("collection:ue4上传工具：开始上传")), 1);

        // The request reaches the service while the event loop runs, so the check is repeated
        // until it holds or times out.
        QTRY_COMPARE(m_uploads.ReceivedAt(QStringLiteral("album/%1").arg(kAlbum)).size(), 1);
        const MultipartForm form = m_uploads.ReceivedAt(QStringLiteral("album/")).first().form;
        QVERIFY(form.isFile(QStringLiteral("ue4_model")));
        // The zip stays on disk after the upload, which is why it can be compared with what the
        // service received.
        QCOMPARE(form.data(QStringLiteral("ue4_model")), ReadAll(zip));
        // toHex() gives small letters, so the field has to be sent in small letters too.
        QCOMPARE(
            form.text(QStringLiteral("ue4_md5")),
            QString::fromLatin1(QCryptographicHash::hash(ReadAll(zip), QCryptographicHash::Md5).toHex()));
        QCOMPARE(form.data(QStringLiteral("thumb")), ReadAll(m_project.thumbnail()));
        // The name typed in the form is the model's, at the service and in the transfer history.
        QCOMPARE(form.text(QStringLiteral("name")), QStringLiteral("砖墙材质"));
        QMap<int, TransferHistoryRecord> records;
        // The history may hold uploads of other tests in this run. The loop picks this one by the
        // path of its zip, which is unique to its second.
        TransferHistory_DataDriver::Instance()->GetRecords(records);
        QStringList titles;
        for (const TransferHistoryRecord& record : std::as_const(records))
            if (record.GetLocalPath() == zip)
                titles << record.GetName();
        QCOMPARE(titles, QStringList{QStringLiteral("我的模型上传:砖墙材质")});
        // The upload ends in the window too, with its notice; on a busy machine that came during the next test.
        QTRY_COMPARE(m_notifier.Count(QStringLiteral("task:我的模型上传:砖墙材质,成功")), 1);
    }

    // Every refusal of the form, by "测试" or by "上传", in a box titled "错误："; nothing is staged.
    void formChecks_data() {
        // Names an entry in the table of changes in formChecks(), or one of the two cases handled
        // apart there.
        QTest::addColumn<QString>("change");
        // Lists only the boxes particular to the row; formChecks() adds the refusal that follows a
        // failed test.
        QTest::addColumn<QStringList>("boxes");
        const QString pass = QStringLiteral("通过：|测试OK，可以上传");
        const QString mainRefused = QStringLiteral("错误：|material文件输入不合适，请检查");
        QTest::newRow("blank name") << "blank name" << QStringList{"错误：|名字输入不合适，请检查"};
        QTest::newRow("https link") << "https link" << QStringList{"错误：|网页链接要包含http，请检查"};
        QTest::newRow("link without scheme")
            << "bare link" << QStringList{"错误：|网页链接要包含http，请检查"};
        QTest::newRow("main file with two suffixes") << "a.b.uasset" << QStringList{mainRefused};
        QTest::newRow("suffix in capitals") << "M_Wall.UASSET" << QStringList{mainRefused};
        // The folder is called Folder.uasset, so its suffix would pass and only its being a folder
        // is wrong.
        QTest::newRow("a folder as main file") << "folder" << QStringList{mainRefused};
        QTest::newRow("description of another kind")
            << "txt description" << QStringList{"错误：|描述文件输入不合适，请检查"};
        QTest::newRow("category prompt") << "category prompt" << QStringList{"错误：|请选择分类"};
        QTest::newRow("version prompt") << "version prompt" << QStringList{"错误：|请选择版本"};
        // The form is complete here. Only the missing test stands in the way, hence a single box.
        QTest::newRow("upload before a test")
            << "upload untested" << QStringList{"错误：|请先通过测试，再上传"};
        // A passed test does not vouch for later edits: the upload checks the fields again and
        // names the one that is now empty.
        QTest::newRow("a field emptied after a passed test")
            << "emptied after test" << QStringList{pass, "错误：|icon文件输入不合适，请检查"};
    }
    void formChecks() {
        QFETCH(QString, change);
        QFETCH(QStringList, boxes);
        // A folder for each row, so that the odd files can be written without regard to earlier
        // rows.
        const QString odd = m_work.filePath(QStringLiteral("odd%1").arg(++m_runs));
        QVERIFY(WriteFile(odd + QStringLiteral("/a.b.uasset"), "x"));
        QVERIFY(WriteFile(odd + QStringLiteral("/M_Wall.UASSET"), "x"));
        QVERIFY(WriteFile(odd + QStringLiteral("/notes.txt"), "x"));
        QVERIFY(QDir().mkpath(odd + QStringLiteral("/Folder.uasset")));
        WindowUE4UploadMatTool tool;
        FillMaterialForm(&tool);
        // Each entry spoils one field of a form that would otherwise pass, so the box that appears
        // has a single cause. The entries capture the tool by reference and must not be called
        // after it is gone.
        const QMap<QString, std::function<void()>> changes = {
            {"blank name", [&] { SetRow(&tool, "nameRow", QStringLiteral("   ")); }},
            {"https link", [&] { SetRow(&tool, "webLinkRow", QStringLiteral("https://example.com/wall")); }},
            {"bare link", [&] { SetRow(&tool, "webLinkRow", QStringLiteral("www.example.com/wall")); }},
            {"a.b.uasset", [&] { SetRow(&tool, "mainRow", odd + QStringLiteral("/a.b.uasset")); }},
            {"M_Wall.UASSET", [&] { SetRow(&tool, "mainRow", odd + QStringLiteral("/M_Wall.UASSET")); }},
            {"folder", [&] { SetRow(&tool, "mainRow", odd + QStringLiteral("/Folder.uasset")); }},
            {"txt description", [&] { SetRow(&tool, "descriptionRow", odd + QStringLiteral("/notes.txt")); }},
            {"category prompt", [&] { SetBox(&tool, "secondBox", 0); }},
            {"version prompt", [&] { SetBox(&tool, "versionBox", 0); }},
        };
        const QStringList before = StagingFolders();
        ModalBoxAnswerer answerer;
        if (change == QLatin1String("upload untested")) {
            tool.slot_btn_ok_clicked();
        } else if (change == QLatin1String("emptied after test")) {
            // The test has to pass before the icon is emptied; in the other order the test itself
            // would refuse and the upload would complain of a missing test.
            tool.slot_btn_test_clicked();
            SetRow(&tool, "iconRow", QString());
            tool.slot_btn_ok_clicked();
        } else {
            // A text that is not in the table yields an empty std::function, and calling that
            // throws. A new data row therefore needs an entry above or a branch of its own.
            changes.value(change)();
            tool.slot_btn_test_clicked();
            tool.slot_btn_ok_clicked();
            // A failed test leaves the tool untested, so the upload pressed after it is refused as
            // well, with this second box.
            boxes << QStringLiteral("错误：|请先通过测试，再上传");
        }
        QCOMPARE(answerer.boxes, boxes);
        // The comparison is with the state before the buttons were pressed, since other tests have
        // left folders behind.
        QCOMPARE(StagingFolders(), before);
        QVERIFY(m_notifier.Calls().isEmpty());
    }

    // "0" is a category like any other; only the prompt is refused.
    void categoryZeroPasses() {
        WindowUE4UploadMatTool tool;
        FillMaterialForm(&tool);
        // Entry 1 is the text "0", one step after the prompt at entry 0.
        SetBox(&tool, "secondBox", 1);
        ModalBoxAnswerer answerer;
        tool.slot_btn_test_clicked();
        QCOMPARE(answerer.boxes, QStringList{QStringLiteral("通过：|测试OK，可以上传")});
    }

    // A show through the page manager starts with an empty form that must pass the test again.
    void refreshClearsTheFormAndTheTest() {
        WindowUE4UploadMatTool tool;
        FillMaterialForm(&tool);
        {
            // The answerer is needed only while the box of the passed test is open; the refresh
            // below is expected to open none.
            ModalBoxAnswerer answerer;
            tool.slot_btn_test_clicked();
        }
        QVERIFY(tool.IsTested());
        tool.RefreshThisUI();
        QVERIFY(!tool.IsTested());
        QCOMPARE(RowOf(&tool, "mainRow")->GetText(), QString());
        // Position 0 is the prompt, so a refreshed form would be refused until a category is
        // chosen again.
        QCOMPARE(tool.findChild<QComboBox*>(QStringLiteral("secondBox"))->currentIndex(), 0);
    }

    // The model tool without its material page: an empty material list; the space "combo" is type 0 and
    // brings the folder of the combo file along.
    void modelToolWithoutMaterials() {
        // The combo file has a neighbour in a subfolder, so that the check at the end can tell a
        // copied folder from a single copied file.
        const QString combo = m_work.filePath(QStringLiteral("combo/scene.txt"));
        QVERIFY(WriteFile(combo, "layout"));
        QVERIFY(WriteFile(m_work.filePath(QStringLiteral("combo/parts/door.txt")), "door"));
        WindowUE4UploadTool tool;
        FillModelForm(&tool, combo);
        QStringList boxes;
        const QByteArray manifest = TestAndUpload(&tool, &boxes);
        QCOMPARE(boxes, QStringList{QStringLiteral("通过：|测试OK，可以上传")});
        // Checked in the raw text because the spacing matters here, and so does null as opposed to
        // an empty list.
        QVERIFY(manifest.contains(
            "\"material\" : {\n         \"mat_data\" : null,\n         \"mat_layer_count\" : 0\n"));
        const Json::Value package = Parse(manifest)[0];
        QCOMPARE(package["class_flag"].asInt(), 0);
        // The category text is "combo" and not a number, yet the field holds a number: 0.
        QCOMPARE(package["type"].asInt(), 0);
        QCOMPARE(package["combo"].asString(), std::string("scene.txt"));
        QCOMPARE(package["_mesh_dic"].asString(), std::string("Meshes"));
        // The form is a slash, the base name, a dot and the base name again, without folder or
        // suffix: SM_Chair.uasset gives "/SM_Chair.SM_Chair".
        QCOMPARE(package["mesh"]["file"].asString(), std::string("/SM_Chair.SM_Chair"));
        // The mesh of the project brings no references along, so both lists are null.
        QVERIFY(package["mat"].isNull());
        QVERIFY(package["tex"].isNull());
        const QString staging = vrTmp() + StagingFolders().last();
        // The combo file lies among the others, and the subfolder keeps its place below
        // "combo_files".
        QCOMPARE(FileTree(staging + QStringLiteral("/combo_files")),
                 (QMap<QString, QByteArray>{{"scene.txt", "layout"}, {"parts/door.txt", "door"}}));
    }

    // Materials entered by drops, one of them edited with its ID locked and another deleted: the package
    // lists what the page holds, with its files staged under their own names.
    void modelToolPackagesItsMaterials() {
        const QString content = m_project.content();
        QVERIFY(WriteFile(content + QStringLiteral("/Mats/Wood_Icon.uasset"), SyntheticUasset({})));
        // Refers to T_Wall, so the texture can get into the package only by a scan of the
        // material's files, not through the mesh or the page.
        QVERIFY(WriteFile(content + QStringLiteral("/Mats/Wood_Base.uasset"),
                          SyntheticUasset({QStringLiteral("/Game/Textures/T_Wall")})));
        QVERIFY(WriteFile(content + QStringLiteral("/Mats/Wood_Layer.uasset"), SyntheticUasset({})));
        QVERIFY(WriteFile(content + QStringLiteral("/Mats/Metal_Icon.uasset"), SyntheticUasset({})));
        WindowUE4UploadTool tool;
        FillModelForm(&tool, QString());
        SetBox(&tool, "secondBox", 3); // "2"
        // Opens the material page within the tool; the page is fetched only after this.
        tool.slot_click_mat_modify();
        WindowUE4UploadTool_MatEdit* page = tool.GetMatEdit();
        QVERIFY(page && page->isVisibleTo(&tool));
        page->GetLayerCountEdit()->setText(QStringLiteral("3"));

        ModalBoxAnswerer refusals;
        // Enters one material from a blank form: ID and name as text, icon and files by drops.
        // Files are dropped singly because the list takes only the first file of a drop.
        auto enter = [&](const QString& id, const QString& name, const QString& icon,
                         const QStringList& files) {
            page->slot_click_add_new();
            WindowUE4UploadTool_MatInput* input = page->GetMatInput();
            input->GetIdEdit()->setText(id);
            input->GetNameEdit()->SetText(name);
            DropFile(input->GetIconEdit(), icon);
            for (const QString& file : files)
                DropFile(input->GetFileList(), file);
            input->slot_click_ok();
        };
        enter(QStringLiteral("W1"), QStringLiteral(" 木纹 "),
              content + QStringLiteral("/Mats/Wood_Icon.uasset"),
              {content + QStringLiteral("/Mats/Wood_Base.uasset"),
               content + QStringLiteral("/Mats/Wood_Layer.uasset")});
        // Wood_Layer belongs to W1 as well. The page accepts one file in two materials.
        enter(QStringLiteral("M2"), QStringLiteral("金属"),
              content + QStringLiteral("/Mats/Metal_Icon.uasset"),
              {content + QStringLiteral("/Mats/Wood_Layer.uasset")});
        // An entry refused by the form would have left its box here, which explains a wrong count
        // on the next line.
        QCOMPARE(refusals.boxes, QStringList());
        QCOMPARE(page->GetList()->count(), 2);

        // Editing W1: its ID is locked while the form shows it, its name changes.
        page->GetList()->item(0)->setSelected(true);
        page->slot_click_modify();
        WindowUE4UploadTool_MatInput* input = page->GetMatInput();
        QVERIFY(!input->GetIdEdit()->isEnabled());
        QCOMPARE(input->GetIdEdit()->text(), QStringLiteral("W1"));
        // The field holds its files as one text in which every path, the last one too, is followed
        // by "||".
        QCOMPARE(input->GetFileList()->GetText(), content + QStringLiteral("/Mats/Wood_Base.uasset||") +
                                                      content + QStringLiteral("/Mats/Wood_Layer.uasset||"));
        input->GetNameEdit()->SetText(QStringLiteral("深色木纹"));
        input->slot_click_ok();
        // Confirming ends the editing state, so the next new material can be given an ID.
        QVERIFY(input->GetIdEdit()->isEnabled());
        // Still two rows: the edit replaced W1 where it stood and added nothing.
        QCOMPARE(page->GetList()->count(), 2);
        QCOMPARE(page->GetList()->item(0)->toolTip(), QStringLiteral("W1"));
        QVERIFY(page->GetList()->item(0)->text().contains(QStringLiteral("深色木纹")));

        // Deleting M2.
        page->GetList()->clearSelection();
        // The earlier selection is cleared first, so that the deletion concerns M2 alone.
        page->GetList()->item(1)->setSelected(true);
        page->slot_click_delete();
        QCOMPARE(page->GetMaterials().keys(), QStringList{QStringLiteral("W1")});
        // Goes back to the main page before the test and upload buttons are used.
        page->slot_click_back_index();

        const QByteArray manifest = TestAndUpload(&tool);
        const Json::Value package = Parse(manifest)[0];
        // Entry 3 of the second box is the text "2", which the manifest carries as a number.
        QCOMPARE(package["type"].asInt(), 2);
        const Json::Value& material = package["material"];
        QCOMPARE(material["mat_layer_count"].asInt(), 3);
        QCOMPARE(material["mat_data"].size(), 1u);
        const Json::Value& wood = material["mat_data"][0];
        // The name is the edited one, so the package is built from the page's present state and
        // not from what was first entered.
        QCOMPARE(QString::fromStdString(wood["mat_id"].asString()), QStringLiteral("W1"));
        QCOMPARE(QString::fromStdString(wood["mat_name"].asString()), QStringLiteral("深色木纹"));
        QCOMPARE(wood["mat_icon"].asString(), std::string("/Wood_Icon.Wood_Icon"));
        QCOMPARE(wood["path_list"].size(), 2u);
        QCOMPARE(wood["path_list"][0]["mat_path"].asString(), std::string("/Wood_Base.Wood_Base"));
        QCOMPARE(wood["path_list"][1]["mat_path"].asString(), std::string("/Wood_Layer.Wood_Layer"));
        // The texture a material file refers to is found as well.
        QCOMPARE(package["tex"][0]["file"].asString(), std::string("/Textures/T_Wall"));
        const QString staging = vrTmp() + StagingFolders().last() + QLatin1Char('/');
        for (const char* name :
             {"Wood_Icon.uasset", "Wood_Base.uasset", "Wood_Layer.uasset", "T_Wall.uasset"})
            QVERIFY2(QFileInfo(staging + QLatin1String(name)).isFile(), name);
        // The file is still in the project, but the only material that named it was deleted.
        // Wood_Layer, which M2 named too, remains because of W1.
        QVERIFY(!QFileInfo::exists(staging + QStringLiteral("Metal_Icon.uasset")));
    }

    // The entry form refuses what the package could not use, in its own boxes.
    void materialFormChecks() {
        WindowUE4UploadTool tool;
        tool.slot_click_mat_modify();
        WindowUE4UploadTool_MatEdit* page = tool.GetMatEdit();
        page->slot_click_modify(); // nothing selected: a new material
        WindowUE4UploadTool_MatInput* input = page->GetMatInput();
        QVERIFY(input->isVisibleTo(page));
        QVERIFY(input->GetIdEdit()->isEnabled());
        ModalBoxAnswerer answerer;
        // The form is confirmed four times, with one more field put right before each further try.
        // A refusal stops at the first bad field, so the boxes also show the order of the checks:
        // ID, name, icon, files.
        input->slot_click_ok();
        input->GetIdEdit()->setText(QStringLiteral("X9"));
        input->slot_click_ok();
        input->GetNameEdit()->SetText(QStringLiteral("石材"));
        // The thumbnail exists as a file but is not of the kind the icon row takes, so existence
        // alone does not pass.
        input->GetIconEdit()->SetText(m_project.thumbnail());
        input->slot_click_ok();
        input->GetIconEdit()->SetText(m_project.icon());
        input->slot_click_ok();
        QCOMPARE(answerer.boxes,
                 (QStringList{"错误：|请输入合适的ID", "错误：|名字输入不合适，请检查",
                              "错误：|icon文件输入不合适，请检查", "错误：|文件列表输入不合适，请检查"}));
        // None of the refused confirmations may have left a half-filled material in the list.
        QCOMPARE(page->GetList()->count(), 0);
        // Only letters and digits reach the ID.
        input->GetIdEdit()->clear();
        // Sent as key presses because a QLineEdit applies its validator to typing and not to
        // setText(). Of "a-1 b_" the hyphen, the blank and the underscore are dropped.
        QTest::keyClicks(input->GetIdEdit(), QStringLiteral("a-1 b_"));
        QCOMPARE(input->GetIdEdit()->text(), QStringLiteral("a1b"));
    }

    // A drop gives a file row the first dropped file when it passes the row's filter, and the batch field
    // one more line; anything else leaves them as they were.
    void drops_data() {
        // Bare names stand for files in the test's folder; a name beginning with "http" is used as
        // a web address.
        QTest::addColumn<QStringList>("dropped");
        QTest::addColumn<QString>("rowText");
        QTest::addColumn<QString>("batchText");
        QTest::newRow("one package") << QStringList{"A.uasset"} << "A.uasset"
                                     << "A.uasset||";
        // B.uasset would pass the filter too, but even the batch field takes one file per drop.
        QTest::newRow("several: the first only") << QStringList{"A.uasset", "B.uasset"} << "A.uasset"
                                                 << "A.uasset||";
        QTest::newRow("suffix in capitals") << QStringList{"C.UASSET"} << ""
                                            << "";
        // A second dot in the name is enough for a refusal, although the last suffix is right. The
        // form check treats "a.b.uasset" in the same way.
        QTest::newRow("two suffixes") << QStringList{"D.b.uasset"} << ""
                                      << "";
        QTest::newRow("a folder") << QStringList{"Folder.uasset"} << ""
                                  << "";
        // The path ends in the right suffix, but the address does not point to a local file.
        QTest::newRow("a web link") << QStringList{"http://example.com/A.uasset"} << ""
                                    << "";
    }
    void drops() {
        QFETCH(QStringList, dropped);
        QFETCH(QString, rowText);
        QFETCH(QString, batchText);
        const QString folder = m_work.filePath(QStringLiteral("drops"));
        for (const char* name : {"A.uasset", "B.uasset", "C.UASSET", "D.b.uasset"})
            QVERIFY(WriteFile(folder + QLatin1Char('/') + QLatin1String(name), "x"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Folder.uasset")));
        QList<QUrl> urls;
        for (const QString& name : dropped)
            urls << (name.startsWith(QLatin1String("http"))
                         ? QUrl(name)
                         : QUrl::fromLocalFile(folder + QLatin1Char('/') + name));
        // Puts the folder before an expected text, so "A.uasset||" keeps its end mark. An empty
        // text stays empty, because it stands for a field that the drop left alone.
        const auto inFolder = [&folder](const QString& text) {
            return text.isEmpty() ? text : folder + QLatin1Char('/') + text;
        };

        // The row gets its filter in the constructor and the batch field by SetFilter(); both have
        // to be set before the drop they are to judge.
        WindowUE4UploadTool_SelectPathLineEdit row(nullptr, QStringLiteral("UE4 Files (*.uasset)"));
        Drop(&row, urls);
        QCOMPARE(row.GetText(), inFolder(rowText));
        WindowUE4UploadTool_SelectBatchPathEdit batch(nullptr);
        batch.SetFilter(QStringLiteral("UE4 Files (*.uasset)"));
        Drop(&batch, urls);
        // The same drop goes to both widgets, so one row shows that they agree on what to accept
        // and differ only in the "||" at the end.
        QCOMPARE(batch.GetText(), inFolder(batchText));
        // A row of plain text takes no drops at all.
        WindowUE4UploadTool_SelectPathLineEdit plain(nullptr);
        // Without a filter there is no kind of file to accept, so the widget does not offer itself
        // as a drop target.
        QVERIFY(!plain.acceptDrops());
    }
};

// These tests create real widgets, which need a full application object.
QTEST_MAIN(TestUe4Tools)
#include "tst_ue4_tools.moc"
