/*
 * Checks what download items and the detail popup inherit from their base classes, using minimal
 * concrete subclasses. In a drag test the cursor is placed first, then Dragged builds an item and
 * starts the drag; RecordingDrag captures the payload, FakeMaxHost keeps the typed lines, and
 * SentRecords turns the dispatcher by hand until the usage records reach the test service. The two
 * doubles are installed once and shared by the tests, so init resets them before each one. The
 * remaining tests cover the choice of file by type and the popup slots called by name.
 */
#include "DispatcherTestSupport.h"
#include "DragExec.h"
#include "FakeMaxHost.h"
#include "detail/IF_PopupDetailAndDownload.h"
#include "detail/IF_UiDownloadItem.h"
#include "PathGlobals.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "UiDriverManager.h"

#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace DispatcherTest;

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// Records what a drag would have carried and returns at once, as if the user dropped it.
class RecordingDrag : public DragExec {
public:
    int runs = 0;
    QList<QUrl> urls;
    bool hasFormats = false;
    QImage picture;
    QPoint hotSpot;
    Qt::DropActions supported;

    // Everything is copied out of the drag, because the tests look at it after the item and its
    // drag may be gone. The mime data is read without a check, so even a drag without a file must
    // have a QMimeData object set.
    Qt::DropAction Exec(QDrag* drag, Qt::DropActions actions, Qt::DropAction) override {
        ++runs;
        urls = drag->mimeData()->urls();
        // Tells a truly empty payload from one that has no addresses but offers some other format.
        hasFormats = !drag->mimeData()->formats().isEmpty();
        picture = drag->pixmap().toImage();
        hotSpot = drag->hotSpot();
        supported = actions;
        return Qt::CopyAction;
    }
};

// The smallest concrete item: the base's own behaviour is under test.
class TestDownloadItem : public IF_UiDownloadItem {
public:
    // InitThisUI is called here because a virtual call from the base constructor would not reach
    // this class's override.
    TestDownloadItem(QWidget* parent, int fileType) : IF_UiDownloadItem(parent, fileType) { InitThisUI(); }
    void InitThisUI() override {}
    void RevealDownloadedFile(QString) override {}
    void RefreshState() override {}
    void ShowDownloadingState() override {}
    void ShowNotDownloadedState() override {}
    // Fills the inherited fields that the base reads when it picks a file or starts a drag.
    void SetItemData(int key, ShowItemDataModel data) override {
        itemKey = key;
        item = data;
    }
};

class TestDetailPopup : public IF_PopupDetailAndDownload {
public:
    // The slot calls in the order they arrive, each with its arguments as text, such as "finished
    // 4711 2"; a bool is written as 1 or 0.
    QStringList calls;
    explicit TestDetailPopup(QWidget* container) : IF_PopupDetailAndDownload(container) { InitThisUI(); }
    void InitThisUI() override {}
    void SetTitle(QString) override {}
    void LoadModel(int) override {}
    void ShowDetailImage(QString, QString) override {}
    void ShowItem(ShowItemDataModel) override {}
    void OnItemFinishedLoading(int modelId, int fileType) override {
        calls << QStringLiteral("finished %1 %2").arg(modelId).arg(fileType);
    }
    void slot_clicked_this_close() override {}
    void Slot_loadStarted() override { calls << QStringLiteral("started"); }
    void Slot_loadFinished(bool ok) override { calls << QStringLiteral("loaded %1").arg(ok); }
    void slot_mbtn_close_clicked() override {}
};

constexpr int kModelId = 4711;
const QString kAppDir = QStringLiteral("/opt/kiv/");
// The script folder as the line carries it: every "/" of the application folder's "Scripts/max" doubled
// into two backslashes.
const QString kScriptsInLine = QStringLiteral("\\\\opt\\\\kiv\\\\Scripts\\\\max");

// The three addresses differ in their extension, so a test can tell which one an item picked. No
// downloaded flag is set here; tests that need one set it on their copy.
ShowItemDataModel Model() {
    ShowItemDataModel model;
    model.SetId(kModelId);
    model.SetSkpFile(QStringLiteral("http://static/m/chair.skp"));
    model.SetMaxFile(QStringLiteral("http://static/m/chair.max"));
    model.SetUe4File(QStringLiteral("http://static/m/chair.zip"));
    return model;
}

} // namespace

class TestDownloadItemBase : public SignedInServiceTest {
    Q_OBJECT

    RecordingDrag m_drag;
    FakeMaxHost m_host;
    QWidget m_mainWindow;
    QWidget m_popup;
    // Read through the cursor source installed in initTestCase, so a test must set it before it
    // calls Dragged.
    QPoint m_cursor;

    // The usage records the dispatcher sent to the service: "path body".
    QStringList SentRecords() {
        // Recurring codes go back into the queue after their call, so waiting for an empty queue
        // might not end; 100 turns are the limit.
        for (int guard = 0; guard < 100 && !Dispatcher()->PendingCodes().isEmpty(); ++guard)
            if (!Turn())
                break;
        QStringList records;
        // Other calls the dispatcher made on the way are left out; only paths ending in "/record"
        // count.
        for (const TestService::Request& r : service.requests())
            if (r.path.endsWith("/record"))
                records << QString::fromUtf8(r.path + ' ' + r.body);
        return records;
    }

    // Runs one whole drag and returns what was typed into the host, or an empty string if nothing
    // was. Several lines are joined, so an unexpected second line makes the comparison fail.
    QString Dragged(int fileType, const QString& path) {
        TestDownloadItem item(&m_popup, fileType);
        item.SetItemData(0, Model());
        item.StartDragModel(path);
        const QStringList typed = m_host.typedLines();
        return typed.isEmpty() ? QString() : typed.join(QLatin1Char('\n'));
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterSignedIn());
        RegisterTransferRoles();
        Manager()->Init();
        DragExec::Install(&m_drag);
        HostWindow::Install(&m_host);
        // The window is 400 by 300 at (100, 100), which leaves the point (900, 900) used by the
        // tests outside it.
        m_mainWindow.setGeometry(100, 100, 400, 300);
        m_mainWindow.show();
        Manager()->SetMainWidget(&m_mainWindow);
        Manager()->SetCursorPositionSource([this] { return m_cursor; });
        // A fixed application folder keeps the expected script line independent of where the test
        // is built.
        g_AppDirPath = kAppDir;
    }

    // The manager and the install points hold pointers to members of this object, and the cursor
    // source captures it, so all are taken back before it is destroyed.
    void cleanupTestCase() {
        Manager()->SetCursorPositionSource({});
        Manager()->SetMainWidget(nullptr);
        DragExec::Install(nullptr);
        HostWindow::Install(nullptr);
    }

    void init() {
        Drain();
        // Cleared after Drain, so that a request made while draining is not counted for the coming
        // test.
        service.clearRequests();
        // Assigned in place: the installed pointers lead to these members and stay valid.
        m_drag = RecordingDrag();
        m_host = FakeMaxHost();
    }

    void dragByFileType_data() {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<bool>("carriesFile");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("record");

        const QString skpPicture = QStringLiteral(":/images/kiv/main/icon_drag.png");
        const QString maxPicture = QStringLiteral(":/images/kiv/download_item/bg_max_file.png");
        const QString modelRecord =
            QStringLiteral("/design/soft/api/model/record model=%1&flag=2").arg(kModelId);
        const QString mapsRecord =
            QStringLiteral("/design/soft/api/maps/record maps=%1&flag=2").arg(kModelId);
        // Only the SketchUp item carries the file itself. The 3ds Max item types a script line
        // instead, and only for a drop outside the main window, yet its use is recorded for both
        // drops. It reports to the maps address, the other two to the model address.
        QTest::newRow("SketchUp") << 1 << true << true << skpPicture << false << modelRecord;
        QTest::newRow("3ds Max dropped outside") << 2 << true << false << maxPicture << true << mapsRecord;
        QTest::newRow("3ds Max dropped inside") << 2 << false << false << maxPicture << false << mapsRecord;
        QTest::newRow("UE4") << 3 << true << false << maxPicture << false << modelRecord;
    }
    void dragByFileType() {
        QFETCH(int, fileType);
        QFETCH(bool, outside);
        QFETCH(bool, carriesFile);
        QFETCH(QString, picture);
        QFETCH(bool, typed);
        QFETCH(QString, record);
        // The inside point is the middle of the window, mapped from its actual position in case
        // the window system moved it.
        m_cursor = outside ? QPoint(900, 900) : m_mainWindow.mapToGlobal(QPoint(200, 150));
        const QString path = QStringLiteral("/home/u/KIV_Store/m/椅子 01.max");

        const QString line = Dragged(fileType, path);
        QCOMPARE(m_drag.runs, 1);
        QCOMPARE(m_drag.supported, Qt::DropActions(Qt::CopyAction));
        QCOMPARE(m_drag.urls, carriesFile ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>());
        QCOMPARE(m_drag.hasFormats, carriesFile);
        QCOMPARE(m_drag.hotSpot, QPoint(3, 3));
        // Two null images compare equal, so without this check a missing picture resource would
        // pass the next comparison.
        QVERIFY(!m_drag.picture.isNull());
        QCOMPARE(m_drag.picture, QPixmap(picture).toImage());
        // Both places are filled in one pass, so a percent sign in the first text could not be
        // taken for a place marker.
        QCOMPARE(line, typed ? QStringLiteral("filein \"%1\\\\add_model.ms\";add_model_kiv \"%2\"")
                                   .arg(kScriptsInLine, path)
                             : QString());
        // 3ds Max stays where it is: nothing raises it.
        QVERIFY(!m_host.steps.contains(QStringLiteral("top 1")));
        QCOMPARE(SentRecords(), QStringList{record});
    }

    // A path is one MAXScript string whatever it holds; a control character sends no line at all.
    void pathsStayOneString_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("argument"); // empty: no line
        QTest::newRow("quote") << QStringLiteral("/m/a\"b.max") << QStringLiteral("\"/m/a\\\"b.max\"");
        QTest::newRow("backslash") << QStringLiteral("/m/a\\b.max") << QStringLiteral("\"/m/a\\\\b.max\"");
        // Unescaped, the first quote would close the string and the rest would be read as a
        // command of its own.
        QTest::newRow("quote and command") << QStringLiteral("/m/x\";deleteFile \"y.max")
                                           << QStringLiteral("\"/m/x\\\";deleteFile \\\"y.max\"");
        QTest::newRow("tab") << QStringLiteral("/m/a\tb.max") << QString();
        QTest::newRow("line break") << QStringLiteral("/m/a\nb.max") << QString();
    }
    void pathsStayOneString() {
        QFETCH(QString, path);
        QFETCH(QString, argument);
        // Outside the window, where a 3ds Max drop types its line; inside, every row would come
        // back empty.
        m_cursor = QPoint(900, 900);
        const QString line = Dragged(2, path);
        QCOMPARE(line,
                 argument.isEmpty()
                     ? QString()
                     : QStringLiteral("filein \"%1\\\\add_model.ms\";add_model_kiv ").arg(kScriptsInLine) +
                           argument);
        // The use is reported either way.
        QCOMPARE(SentRecords().size(), 1);
    }

    void fileOfTheItemsType_data() {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("skpLoaded");
        QTest::addColumn<int>("maxLoaded");
        QTest::addColumn<int>("ue4Loaded");
        QTest::addColumn<bool>("hasFile");
        QTest::newRow("SketchUp") << 1 << QStringLiteral("http://static/m/chair.skp") << 1 << 0 << 0 << true;
        // The flags of the other two types are set and its own is not, which shows that only the
        // item's own type decides.
        QTest::newRow("3ds Max, only the SketchUp file loaded")
            << 2 << QStringLiteral("http://static/m/chair.max") << 1 << 0 << 1 << false;
        QTest::newRow("3ds Max loaded")
            << 2 << QStringLiteral("http://static/m/chair.max") << 0 << 1 << 0 << true;
        QTest::newRow("UE4") << 3 << QStringLiteral("http://static/m/chair.zip") << 1 << 1 << 0 << false;
        QTest::newRow("any other type is UE4")
            << 9 << QStringLiteral("http://static/m/chair.zip") << 0 << 0 << 1 << true;
    }
    void fileOfTheItemsType() {
        QFETCH(int, fileType);
        QFETCH(QString, file);
        QFETCH(int, skpLoaded);
        QFETCH(int, maxLoaded);
        QFETCH(int, ue4Loaded);
        QFETCH(bool, hasFile);
        ShowItemDataModel model = Model();
        model.SetSkpDownloaded(skpLoaded);
        model.SetMaxDownloaded(maxLoaded);
        model.SetUe4Downloaded(ue4Loaded);
        TestDownloadItem item(&m_popup, fileType);
        // Before any data is set the key is -1.
        QCOMPARE(item.GetItemKey(), -1);
        item.SetItemData(7, model);
        // Despite the method's name, the whole address is expected, not just its last part.
        QCOMPARE(item.GetModelFileName(), file);
        QCOMPARE(item.HasFileForType(), hasFile);
    }

    // Loading signals connected by name through the base reach the concrete popup; so does the page
    // manager's call by name.
    void detailPopupSlotsReachTheConcretePopup() {
        QWidget container;
        TestDetailPopup concrete(&container);
        IF_PopupDetailAndDownload* popup = &concrete;
        // The popup is not made a child of the container it was given, so the container does not
        // delete it; here both live on the stack.
        QVERIFY(popup->parent() == nullptr);

        // The concrete class has no Q_OBJECT, so the name is looked up in the base's meta-object
        // and the virtual call then leads to the override. invokeMethod returns false if the name
        // or arguments do not match. On the same thread it calls directly, so the result can be
        // read at once.
        QVERIFY(QMetaObject::invokeMethod(popup, "Slot_loadStarted"));
        QVERIFY(QMetaObject::invokeMethod(popup, "Slot_loadFinished", Q_ARG(bool, true)));
        QCOMPARE(concrete.calls, (QStringList{"started", "loaded 1"}));

        QVERIFY(
            QMetaObject::invokeMethod(popup, "OnItemFinishedLoading", Q_ARG(int, kModelId), Q_ARG(int, 2)));
        QCOMPARE(concrete.calls.last(), QStringLiteral("finished %1 2").arg(kModelId));
    }
};

QTEST_MAIN(TestDownloadItemBase)
#include "tst_downloaditem.moc"
