/*
 * Tests the download item of a model in its three kinds (1 SketchUp, 2 3ds Max, 3 UE4) and the
 * import of a UE4 package into a project folder. NewItem places an item on a popup with a record;
 * the tests then click its buttons or drag it and read the result from tooltips, hidden buttons,
 * marks, spies and the disk. The import tests write a settings file and a package, call
 * ImportModelToUE4 directly and listen on a local UDP port for the message to the UE4 application.
 * Notifier, services and download folder are shared, so init resets them before each test.
 */
#include "DownloadItemTest.h"
#include "LogTail.h"
#include "ModalBoxAnswerer.h"
#include "My_button.h"
#include "RecordingUiNotifier.h"
#include "TestFiles.h"
#include "UiDownloadItem.h"
#include "UiDownloadItem_UE4.h"
#include "UiDriverManager.h"
#include "UnpackFolder.h"
#include "ZipBuilder.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUdpSocket>

namespace {

// Records the tips and lets a test act on one as it is shown.
class HookedNotifier : public RecordingUiNotifier {
public:
    // Left empty, tips are only recorded. The hook runs inside the call that shows the tip, so a
    // test can act in the middle of an import.
    std::function<void(const QString&)> onTip;
    void ShowCollectionTip(const QString& text) override {
        // Recorded before the hook runs, so a hook that counts the tips so far already finds this
        // one among them.
        RecordingUiNotifier::ShowCollectionTip(text);
        if (onTip)
            onTip(text);
    }
};

// The item's state is read from the tooltip of its download button: this text when the file is
// there, the next one when it is not.
const QString kOpenFolder = QStringLiteral("打开所在文件夹");
const QString kDownload = QStringLiteral("下载模型文件");

} // namespace

class TestRetiredDownload : public DownloadItemTest {
    Q_OBJECT

    HookedNotifier m_notifier;
    // The item NewItem made last; the helpers below work on it, so a test has to call NewItem
    // first.
    UiDownloadItem* m_item = nullptr;

    // A model with the files of all three kinds under "/static/m/".
    ShowItemDataModel Record(int price = 0) const {
        // None of the downloaded marks is set here; a test that wants a downloaded file sets the
        // mark and writes the file itself.
        ShowItemDataModel model;
        model.SetId(kModelId);
        model.SetName(QStringLiteral("椅子"));
        model.SetSkpFile(Address(QStringLiteral("/static/m/chair.skp")));
        model.SetMaxFile(Address(QStringLiteral("/static/m/chair.zip")));
        model.SetUe4File(Address(QStringLiteral("/static/m/pack.zip")));
        model.SetPrice(price);
        return model;
    }

    QString LocalFile(int kind) const {
        const ShowItemDataModel model = Record();
        // Takes the address from the same record the items get, so the file written by a test is
        // the one the item looks for.
        const QString address = kind == 1   ? model.GetSkpFile()
                                : kind == 2 ? model.GetMaxFile()
                                            : model.GetUe4File();
        return Manager()->GetItemLocalPath(address);
    }

    void NewItem(int kind, const ShowItemDataModel& model) {
        QWidget* popup = NewPopup(QSize(200, 120));
        // The UE4 item is a class of its own and takes no kind; the other two share one class and
        // are told theirs.
        m_item = kind == 3 ? new UiDownloadItem_UE4(popup) : new UiDownloadItem(popup, kind);
        popup->show();
        m_item->SetItemData(model.GetId(), model);
    }

    My_button* Button(const char* name) const { return m_item->findChild<My_button*>(QLatin1String(name)); }
    // Not the opposite of ShowsNotDownloaded: while a download runs the tooltip has a third text
    // and both are false. Each also requires the delete button to match.
    bool ShowsDownloaded() const {
        return Button("downloadButton")->toolTip() == kOpenFolder && !Button("deleteButton")->isHidden();
    }
    bool ShowsNotDownloaded() const {
        return Button("downloadButton")->toolTip() == kDownload && Button("deleteButton")->isHidden();
    }
    void Drag() {
        // The move goes twice the system's drag distance, so it is past the threshold whatever
        // that is set to: with a distance of 10 it ends at x = 60.
        SendMouse(m_item, QEvent::MouseButtonPress, QPoint(40, 60), Qt::LeftButton);
        SendMouse(m_item, QEvent::MouseMove, QPoint(40 + 2 * QApplication::startDragDistance(), 60),
                  Qt::LeftButton);
    }

    // ---- UE4 import ----

    QString ProjectFolder() const { return QDir::home().filePath(QStringLiteral("proj")); }
    // The settings name the project's Binaries/Win32 folder, while the assets belong in Content:
    // from "proj/Binaries/Win32/" the import has to arrive at "proj/Content/".
    QString ContentFolder() const { return ProjectFolder() + QStringLiteral("/Content/"); }

    void WriteUe4Settings(const QByteArray& contPath) {
        const QString ini = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                            QStringLiteral("/KIV/KIV_vr.ini");
        // For an empty path the key is still written, with no value behind it.
        QVERIFY(WriteFile(ini, "cont_path=" + contPath + "\n"));
    }

    // The package of model 1234, type 2: a mesh with its icon, one material and one texture.
    QJsonObject Description() const {
        // The entries are named in two ways. Mesh, icons and material base are found by their last
        // name and go to the model's own folder; "mat" and "tex" keep their relative path below
        // Content, as in "Materials/wood".
        return QJsonObject{
            {"type", 2},
            {"mesh", QJsonObject{{"file", "/Game/kiv/chair.chair"}, {"icon", "/Game/kiv/chair_icon"}}},
            {"material",
             QJsonObject{
                 {"mat_data", QJsonArray{QJsonObject{
                                  {"mat_icon", "wood_icon"},
                                  {"path_list", QJsonArray{QJsonObject{{"mat_path", "wood_base"}}}}}}}}},
            {"descript", ""},
            {"mat", QJsonArray{QJsonObject{{"file", "Materials/wood"}}}},
            {"tex", QJsonArray{QJsonObject{{"file", "Textures/wood_d"}}}}};
    }
    QString WritePackage(const QJsonObject& description) {
        const QString package = LocalFile(3);
        // The description is stored as an array with this one object in it, and the import writes
        // it back in the same form.
        const QByteArray desc = QJsonDocument(QJsonArray{description}).toJson();
        QList<ZipItem> items{ZipFile("pack/desc.txt", desc)};
        // Each asset holds its own name, so a file copied to the wrong place or under the wrong
        // name is noticed by its content.
        for (const char* name : {"chair", "chair_icon", "wood_icon", "wood_base", "wood", "wood_d"})
            items << ZipFile(QStringLiteral("pack/%1.uasset").arg(QLatin1String(name)),
                             QByteArray(name) + " asset");
        QDir().mkpath(QFileInfo(package).path());
        // An empty path tells the caller that the package could not be built.
        if (!BuildZip(package, items))
            return QString();
        return package;
    }

    QStringList Tips() {
        QStringList tips;
        // The notifier records calls of several sorts in one list. Only the tips are kept, without
        // their "collection:" prefix of 11 characters.
        for (const QString& call : m_notifier.Calls())
            if (call.startsWith(QLatin1String("collection:")))
                tips << call.mid(11);
        return tips;
    }

private slots:
    void initTestCase() {
        SetUpDownloads();
        IF_UiNotifier::Register(&m_notifier);
        // The tests delete what lies in the download folder, so the items' files must really be
        // inside it.
        QVERIFY(LocalFile(1).startsWith(m_root + QLatin1Char('/')));
    }

    void cleanupTestCase() {
        TearDownDownloads();
        // The notifier is a member of this object and must be unregistered before it goes.
        IF_UiNotifier::Register(nullptr);
    }

    void init() {
        ResetDownloads();
        m_notifier.Clear();
    }

    void cleanup() {
        // The project lies beside the download folder and is not emptied with it, so an import
        // left there would make the next one find its model already present.
        QDir(ProjectFolder()).removeRecursively();
        EmptyDownloadFolder();
    }

    // ---- The item's states ----

    // Every item reads and clears the downloaded mark of its own kind only: deleting one kind's file leaves
    // the marks of the others.
    void deleteClearsOnlyItsOwnKind_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("SketchUp") << 1;
        QTest::newRow("3ds Max") << 2;
        QTest::newRow("UE4") << 3;
    }
    void deleteClearsOnlyItsOwnKind() {
        QFETCH(int, kind);
        ShowItemDataModel model = Record();
        // All three marks are set, so that clearing one too many would show.
        model.SetSkpDownloaded(1);
        model.SetMaxDownloaded(1);
        model.SetUe4Downloaded(1);
        const QString file = LocalFile(kind);
        const QString unpacked = UnpackFolder::Of(file);
        QVERIFY(WriteFile(file, "archive"));
        // The SketchUp item gets such a folder too, although its file is no archive, to show that
        // deleting leaves it alone.
        QVERIFY(WriteFile(unpacked + QStringLiteral("/scene.max"), "scene"));
        NewItem(kind, model);
        QVERIFY(ShowsDownloaded());

        Click(Button("deleteButton"));
        QVERIFY(ShowsNotDownloaded());
        QVERIFY(!QFileInfo::exists(file));
        // Only the archives' items remove the unpacked folder.
        QCOMPARE(QFileInfo::exists(unpacked), kind == 1);
        // The marks are read from the item's own record; the local model still has all three set.
        const ShowItemDataModel& after = m_item->GetItem();
        QCOMPARE(after.GetSkpDownloaded(), kind == 1 ? 0 : 1);
        QCOMPARE(after.GetMaxDownloaded(), kind == 2 ? 0 : 1);
        QCOMPARE(after.GetUe4Downloaded(), kind == 3 ? 0 : 1);
        if (kind == 3)
            QVERIFY(Button("importButton")->isHidden());
    }

    void finishedDownloadMarksItsOwnKind() {
        NewItem(2, Record());
        QVERIFY(ShowsNotDownloaded());
        // The answer tells whether the finished download was this item's; another model's id gives
        // false and changes nothing.
        QVERIFY(!m_item->OnItemFinishedLoading(kModelId + 1, true));
        QVERIFY(ShowsNotDownloaded());
        QVERIFY(m_item->OnItemFinishedLoading(kModelId, true));
        QVERIFY(ShowsDownloaded());
        QCOMPARE(m_item->GetItem().GetMaxDownloaded(), 1);
        QCOMPARE(m_item->GetItem().GetSkpDownloaded(), 0);
    }

    // The unpacked folder is named by the final suffix only, beside the archive; a link is never followed.
    void deleteKeepsToTheDownloadFolder() {
        // The link stands exactly where the unpacked folder would be. Deleting through it would
        // take keep.txt along, so the file's survival shows that only the link was touched.
        const QString outside = QDir::home().filePath(QStringLiteral("outside"));
        QVERIFY(WriteFile(outside + QStringLiteral("/keep.txt"), "keep"));
        const QString file = LocalFile(2);
        QVERIFY(WriteFile(file, "archive"));
        // The archive is written first because that makes the folder the link is put in.
        QVERIFY(QFile::link(outside, UnpackFolder::Of(file)));
        ShowItemDataModel model = Record();
        model.SetMaxDownloaded(1);
        NewItem(2, model);
        Click(Button("deleteButton"));
        QVERIFY(ShowsNotDownloaded());
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
        // Removed here because cleanup does not know of this folder.
        QDir(outside).removeRecursively();
    }

    void unpackFolderNames_data() {
        // Only the last dot of the file name counts, and dots in the folders above do not. An
        // empty result means that there is no folder to use: "...zip" would leave "..", the parent
        // folder, and a delete would then hit far more than the model.
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("folder");
        QTest::newRow("zip") << "/d/m/chair.zip"
                             << "/d/m/chair";
        QTest::newRow("two dots") << "/d/m/chair.v2.3vq"
                                  << "/d/m/chair.v2";
        QTest::newRow("suffix inside the path") << "/d/zipstore/m/a.zip"
                                                << "/d/zipstore/m/a";
        QTest::newRow("no suffix") << "/d/m/chair"
                                   << "";
        QTest::newRow("only a suffix") << "/d/m/.zip"
                                       << "";
        QTest::newRow("dots only") << "/d/m/...zip"
                                   << "";
    }
    void unpackFolderNames() {
        QFETCH(QString, archive);
        QFETCH(QString, folder);
        QCOMPARE(UnpackFolder::Of(archive), folder);
    }

    void revealOpensTheFolderOrResets() {
        ShowItemDataModel model = Record();
        model.SetSkpDownloaded(1);
        const QString file = LocalFile(1);
        QVERIFY(WriteFile(file, "model"));
        NewItem(1, model);
        Click(Button("downloadButton"));
        // The folder is opened, not the file in it.
        QCOMPARE(m_launcher.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(file).absolutePath())});

        // The file went away behind the client's back: the click finds nothing and resets the item.
        QVERIFY(QFile::remove(file));
        const qint64 logStart = LogSize();
        Click(Button("downloadButton"));
        // Still the one address from the first click: nothing was opened for the missing file.
        QCOMPARE(m_launcher.urls.size(), 1);
        QVERIFY(ShowsNotDownloaded());
        QCOMPARE(m_item->GetItem().GetSkpDownloaded(), 0);
        QVERIFY(LogFrom(logStart).contains(
            QStringLiteral("UiDownloadItem::slot_this_clicked():打开目录失败-") + file));
    }

    void noDragWhileUnpacking() {
        ShowItemDataModel model = Record();
        model.SetSkpDownloaded(1);
        QVERIFY(WriteFile(LocalFile(1), "model"));
        NewItem(1, model);
        QSignalSpy warnings(m_item, &UiDownloadItem::signal_show_warning);
        // Showing the note is what marks the item as busy unpacking; a drag then starts nothing
        // and gives no warning either.
        m_item->SetUnzipLabelHidden(false);
        QVERIFY(!m_item->findChild<QLabel*>(QStringLiteral("unzipLabel"))->isHidden());
        Drag();
        QCOMPARE(m_drag.drags.size(), 0);
        QCOMPARE(warnings.count(), 0);
        m_item->SetUnzipLabelHidden(true);
        // The same gesture now starts a drag, so the note was the one thing that held it back.
        Drag();
        QCOMPARE(m_drag.drags.size(), 1);

        // A model of id 0 drags nothing; a file not on disk only warns.
        model.SetId(0);
        m_item->SetItemData(0, model);
        Drag();
        QCOMPARE(m_drag.drags.size(), 1);
        model.SetId(kModelId);
        m_item->SetItemData(kModelId, model);
        // The record still says downloaded. The drag looks at the disk as well and ends in the
        // warning, with no second drag.
        QVERIFY(QFile::remove(LocalFile(1)));
        Drag();
        QCOMPARE(m_drag.drags.size(), 1);
        QCOMPARE(warnings.count(), 1);
    }

    // ---- The download click ----

    void clickOnDownload_data() {
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("checkStatus");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("file"); // empty: the record's own
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("frontLevel");
        QTest::addColumn<bool>("started");
        // Flag 1 starts at once, flag 2 asks this question first, and flag 3 refuses with the
        // service's own text. Without a price the number in the question stays blank, which is why
        // that case fills in an empty string.
        const QString question = QStringLiteral("温馨提示:|下载该模型需花费%1积分(不会重复扣除)，是否继续?");
        QTest::newRow("free") << 0 << 200 << 1 << QString() << QStringList() << QStringList() << QString()
                              << true;
        QTest::newRow("costs points, bought") << 5 << 200 << 2 << QString() << QStringList{"Yes"}
                                              << QStringList{question.arg(5)} << QString() << true;
        QTest::newRow("no price, Cancel") << 0 << 200 << 2 << QString() << QStringList{"Cancel"}
                                          << QStringList{question.arg(QString())} << QString() << false;
        QTest::newRow("too few points, to the points centre")
            << 5 << 200 << 3 << QString() << QStringList{"去充值中心"} << QStringList{"错误提示:|积分不足"}
            << "PopupTraderCenter|pay/buy/points" << false;
        QTest::newRow("check failed")
            << 0 << 500 << 1 << QString() << QStringList()
            << QStringList{"错误提示:|下载信息获取失败，请重试。"} << QString() << false;
        // The check would allow this download; it is the ".obj" address that fits none of the
        // item's files and stops it.
        QTest::newRow("damaged address")
            << 0 << 200 << 1 << "/static/m/chair.obj" << QStringList()
            << QStringList{"温馨提示:|该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！"}
            << QString() << false;
    }
    void clickOnDownload() {
        QFETCH(int, price);
        QFETCH(int, checkStatus);
        QFETCH(int, flag);
        QFETCH(QString, file);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QString, frontLevel);
        QFETCH(bool, started);
        ModelPageService::Pay pay;
        pay.checkStatus = checkStatus;
        pay.flag = flag;
        // Set in every case, but a box shows it only for flag 3.
        pay.detail = QStringLiteral("积分不足");
        m_models.SetPay(kModelId, pay);
        ShowItemDataModel model = Record(price);
        // Replaced before the item gets the record, as the item works with what SetItemData gave
        // it.
        if (!file.isEmpty())
            model.SetSkpFile(Address(file));
        NewItem(1, model);
        QSignalSpy downloads(m_item, &UiDownloadItem::signal_this_clicked);
        QSignalSpy forms(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);
        QSignalSpy loading(Manager(), &UiDriverManager::signal_api_start_loading);
        // Has to stand ready before the click, which does not return while a modal box is open.
        ModalBoxAnswerer answerer(answers);
        Click(Button("downloadButton"));
        QCOMPARE(answerer.boxes, boxes);
        // The Generic item shows no loading mask over its calls.
        QCOMPARE(loading.size(), 0);
        // The item only announces the download by its signal and turns to its busy state; what is
        // tested here is that both happen together or not at all.
        QCOMPARE(downloads.count(), started ? 1 : 0);
        QCOMPARE(m_item->IsDownloading(), started);
        // The first two arguments of the signal joined by a bar, or an empty string when no form
        // was asked for.
        QCOMPARE(forms.isEmpty()
                     ? QString()
                     : forms.at(0).at(0).toString() + QLatin1Char('|') + forms.at(0).at(1).toString(),
                 frontLevel);
        if (!started)
            return;
        QCOMPARE(downloads.at(0), (QList<QVariant>{kModelId, 1, model.GetSkpFile()}));
        QCOMPARE(Button("downloadButton")->toolTip(), QStringLiteral("正在下载中..."));
        // A second click while it downloads asks nothing.
        service.clearRequests();
        Click(Button("downloadButton"));
        QCOMPARE(downloads.count(), 1);
        QVERIFY(service.requests().isEmpty());
    }

    // ---- UE4 import ----

    void importCopiesThePackageIntoTheProject() {
        QVERIFY(QDir().mkpath(ContentFolder()));
        WriteUe4Settings((ProjectFolder() + QStringLiteral("/Binaries/Win32/")).toUtf8());
        const QString package = WritePackage(Description());
        QVERIFY(!package.isEmpty());
        QUdpSocket ue4;
        // Bound before the import starts, because a datagram sent to a port nobody listens on is
        // lost.
        QVERIFY(ue4.bind(QHostAddress::LocalHost, UiDownloadItem_UE4::kUe4Port));

        QVERIFY(UiDownloadItem_UE4::ImportModelToUE4(1234, package));
        // The folder is built from the package's type and the model's id, 2 and 1234.
        const QString target = ContentFolder() + QStringLiteral("kiv_downloads/2/1234/");
        for (const char* name : {"chair", "chair_icon", "wood_icon", "wood_base"})
            QCOMPARE(ReadAll(target + QLatin1String(name) + QStringLiteral(".uasset")),
                     QByteArray(name) + " asset");
        // Materials and textures go straight below Content under their own relative paths, outside
        // the model's folder.
        QCOMPARE(ReadAll(ContentFolder() + QStringLiteral("Materials/wood.uasset")),
                 QByteArray("wood asset"));
        QCOMPARE(ReadAll(ContentFolder() + QStringLiteral("Textures/wood_d.uasset")),
                 QByteArray("wood_d asset"));
        const QJsonArray written =
            QJsonDocument::fromJson(ReadAll(target + QStringLiteral("desc.txt"))).array();
        // The description is not copied as it was: the model's id is added, and the mesh gets the
        // same digits with a 1 behind them, 12341.
        QCOMPARE(written.at(0)[QStringLiteral("id")].toInt(), 1234);
        QCOMPARE(written.at(0)[QStringLiteral("mesh")][QStringLiteral("id")].toInt(), 12341);

        QTRY_VERIFY(ue4.hasPendingDatagrams());
        // The path in the message is relative to the Content folder, not to the disk.
        QCOMPARE(ue4.receiveDatagram().data(),
                 QByteArray(R"([{"desc_file":"kiv_downloads/2/1234/desc.txt","type":2},"class_flag":0])"));
        QCOMPARE(Tips(), (QStringList{"正在导入到虚拟空间,请稍等。", "成功导入到虚拟空间,类型2"}));
        // The package folder is gone, the unpacked folder around it stays.
        const QString unpacked = UnpackFolder::Of(package);
        QVERIFY(QFileInfo(unpacked).isDir());
        QVERIFY(!QFileInfo::exists(unpacked + QStringLiteral("/pack")));

        // The same package again: already there, nothing sent.
        m_notifier.Clear();
        QVERIFY(!UiDownloadItem_UE4::ImportModelToUE4(1234, package));
        QCOMPARE(Tips().last(), QStringLiteral("该模型已经在虚拟空间存在了，不再重复导入。"));
        QVERIFY(!ue4.hasPendingDatagrams());
    }

    // Nothing is written outside the Content folder, and the UE4 application hears only of a whole import.
    void importRefuses_data() {
        QTest::addColumn<QByteArray>("contPath"); // relative to HOME; "" none
        QTest::addColumn<QString>("texture");
        QTest::addColumn<bool>("occupied"); // a file of another size already stands at the mesh's place
        QTest::addColumn<QString>("tip");
        const QString dataError = QStringLiteral("模型数据错误,导入到虚拟空间失败,请核查");
        const QString noProject =
            QStringLiteral("未找到虚拟空间的工程目录(cont_path),导入到虚拟空间失败,请核查");
        // From proj/Content two steps up is the home folder, so this texture would end in
        // "outside" beside the project. That is the folder checked below.
        QTest::newRow("texture above the Content folder")
            << QByteArray("proj/Binaries/Win32/") << "../../outside/evil" << false << dataError;
        QTest::newRow("no project") << QByteArray() << "Textures/wood_d" << false << noProject;
        // The "@" is a mark for the test only: it is cut off and the rest is written as it stands,
        // a relative path. Without it the path is completed with the home folder.
        QTest::newRow("relative project")
            << QByteArray("@proj/Binaries/Win32/") << "Textures/wood_d" << false << noProject;
        QTest::newRow("a copy fails") << QByteArray("proj/Binaries/Win32/") << "Textures/wood_d" << true
                                      << QStringLiteral("部分文件未能复制,导入到虚拟空间失败,请核查");
    }
    void importRefuses() {
        QFETCH(QByteArray, contPath);
        QFETCH(QString, texture);
        QFETCH(bool, occupied);
        QFETCH(QString, tip);
        QVERIFY(QDir().mkpath(ContentFolder()));
        if (contPath.startsWith('@'))
            WriteUe4Settings(contPath.mid(1));
        else
            WriteUe4Settings(contPath.isEmpty() ? QByteArray() : QDir::home().filePath(contPath).toUtf8());
        const QString mesh = ContentFolder() + QStringLiteral("kiv_downloads/2/1234/chair.uasset");
        // The package's mesh is "chair asset", 11 characters. The longer text makes sure that the
        // sizes differ and the file cannot pass for one already imported.
        if (occupied)
            QVERIFY(WriteFile(mesh, "an older, longer chair asset"));
        QJsonObject description = Description();
        // insert replaces the texture list of the standard description; everything else stays
        // valid.
        description.insert("tex", QJsonArray{QJsonObject{{"file", texture}}});
        const QString package = WritePackage(description);
        QUdpSocket ue4;
        QVERIFY(ue4.bind(QHostAddress::LocalHost, UiDownloadItem_UE4::kUe4Port));

        QVERIFY(!UiDownloadItem_UE4::ImportModelToUE4(1234, package));
        QCOMPARE(Tips().last(), tip);
        QVERIFY(!QFileInfo::exists(QDir::home().filePath(QStringLiteral("outside"))));
        QVERIFY(!QFileInfo::exists(QDir::home().filePath(QStringLiteral("store/outside"))));
        // A refusal comes before the first copy, so even the valid mesh must not have made this
        // folder. In the occupied case the test itself has made it.
        if (!occupied)
            QVERIFY(!QFileInfo::exists(ContentFolder() + QStringLiteral("kiv_downloads")));
        // A datagram sent late gets its chance to arrive before its absence is checked.
        QCoreApplication::processEvents();
        QVERIFY(!ue4.hasPendingDatagrams());
    }

    // A second import of a model while the first still runs does nothing but say it is on its way.
    void oneImportOfAModelAtATime() {
        QVERIFY(QDir().mkpath(ContentFolder()));
        WriteUe4Settings((ProjectFolder() + QStringLiteral("/Binaries/Win32/")).toUtf8());
        const QString package = WritePackage(Description());
        QUdpSocket ue4;
        QVERIFY(ue4.bind(QHostAddress::LocalHost, UiDownloadItem_UE4::kUe4Port));
        QStringList nestedTips;
        // Starts as true so that a hook that never ran fails the check below.
        bool nestedResult = true;
        // The success tip comes while the first import is still inside its call, so the model
        // counts as being imported when the hook asks for it again.
        m_notifier.onTip = [&](const QString& tip) {
            // The second condition lets the nested import run only once, should the success tip
            // come again.
            if (tip != QStringLiteral("成功导入到虚拟空间,类型2") || !nestedTips.isEmpty())
                return;
            // Tips from here on belong to the nested call.
            const int before = Tips().size();
            nestedResult = UiDownloadItem_UE4::ImportModelToUE4(1234, package);
            nestedTips = Tips().mid(before);
        };
        const bool result = UiDownloadItem_UE4::ImportModelToUE4(1234, package);
        // The hook refers to local variables and must be gone before the function ends; it is
        // cleared ahead of the checks because a failing one returns at once.
        m_notifier.onTip = nullptr;
        QVERIFY(result);
        QVERIFY(!nestedResult);
        // Just the notice that the import is under way; the tip about a model that already exists
        // would mean the nested call had gone further.
        QCOMPARE(nestedTips, QStringList{QStringLiteral("正在导入到虚拟空间,请稍等。")});
        QTRY_VERIFY(ue4.hasPendingDatagrams());
        // Takes the first import's message, after which none may be left from the nested one.
        ue4.receiveDatagram();
        QVERIFY(!ue4.hasPendingDatagrams());
    }
};

// The items are widgets, so the test needs the application object that QTEST_MAIN creates; the moc
// code follows because the class stands in this source file.
QTEST_MAIN(TestRetiredDownload)
#include "tst_retired_download.moc"
