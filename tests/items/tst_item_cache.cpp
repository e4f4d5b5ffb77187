// The item state cache: downloaded marks kept in the real store and restored by a new process, the
// transfer sets with their signals, and the shared picture downloader.
#include "Cache_DataDriver.h"
#include "CacheItemState.h"
#include "ItemsTestSupport.h"
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "TestHome.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloaderRole.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {
// The driver is one object for the whole process, so what one test puts into it is still there in
// the next. Ids are therefore kept apart between tests, except where a later test builds on an
// earlier one, as reloadReplacesBothMaps does with model 210.
Cache_DataDriver* Cache() {
    return Cache_DataDriver::Instance();
}

// Builds a record as a parsed list would give it, without setting a downloaded mark. Its texts
// derive from the id, so a mixed-up record shows at once: 230 gives "model 230", "b230.png" and
// "/f/230.max".
CacheItemState Listed(int id) {
    CacheItemState r;
    r.SetKind(1);
    r.SetId(id);
    r.SetName(QStringLiteral("model %1").arg(id));
    r.SetThumb200(QStringLiteral("s%1.png").arg(id));
    r.SetThumb(QStringLiteral("b%1.png").arg(id));
    r.SetSkpModel(QStringLiteral("/f/%1.skp").arg(id));
    r.SetMaxModel(QStringLiteral("/f/%1.max").arg(id));
    r.SetUe4Model(QStringLiteral("/f/%1.pak").arg(id));
    return r;
}

// Counts rows in the store itself, past the cache's maps. A failed query gives -1, which cannot
// pass for the 0 that means no row.
int LoadedRows(int id) {
    QSqlQuery q = LocalStoreDataDriver::Instance()->Store()->NewQuery();
    if (!LocalStoreDataDriver::Instance()->Store()->ExecBoundOnQuery(
            q, QStringLiteral("select count(*) from loaded_models where id=?"), {id}) ||
        !q.next())
        return -1;
    return q.value(0).toInt();
}

// Each kind has a fixed place, so one string compares three flags: SketchUp and UE4 without 3ds
// Max is "S-U", no mark at all is "---".
QString Marks(const CacheItemState& s) {
    return QStringLiteral("%1%2%3").arg(s.IsSkpLoaded() ? "S" : "-", s.IsMaxLoaded() ? "M" : "-",
                                        s.IsUe4Loaded() ? "U" : "-");
}

// The second process of the restart test: what the after-login sequence restores from the store.
int RestartChild() {
    // The child makes no TemporaryHome of its own. It gets HOME from the parent's environment and
    // must set its data path before it reads the store.
    PathGlobals::InitUserDataPath();
    Cache()->ReloadStatesFromStore();
    // These ids must match the rows of marksSurviveARestart_data, since a row whose id is not
    // printed here fails. Models whose row has not run yet print "none", which the parent does not
    // look at.
    for (int id : QList<int>{201, 202, 203, 204, 205, 206}) {
        CacheItemState state;
        const QString marks = Cache()->GetItemState(id, state) ? Marks(state) : QStringLiteral("none");
        CacheItemState item;
        const bool listed = Cache()->GetItem(id, item);
        // After a reload the item map and the state map must agree: the same marks in both, or the
        // model in neither. A difference adds text before the line break, so the parent's search
        // for "201=S--" followed by a line break no longer matches.
        const bool same = listed ? Marks(item) == marks : marks == QStringLiteral("none");
        std::printf("%d=%s%s\n", id, qPrintable(marks), same ? "" : " (item map differs)");
    }
    // The exit code says that the child ran to its end; the verdict on the marks is in the printed
    // lines.
    return 0;
}

// Stands in for the real downloader and keeps the arguments the factory was called with. The
// numbers start at 0 and the flag at false, so a value that was not passed on differs from the
// expected 4, 130 and true.
struct RecordingDownloader : UtilityLoopDownloaderRole {
    QString temp, target;
    bool dated = false;
    int workers = 0, timeout = 0;
    QObject notifier;
    bool AddTaskWithUrl(int, const QString&, bool) override { return true; }
    QObject* Notifier() override { return &notifier; }
};
} // namespace

// The slots run in the order they are declared and share one cache and one store, so moving a test
// can change what a later one finds.
class TestItemCache : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    // Registered by address, so it is a member that lives as long as the tests do.
    FakeSignedInUser m_user;

private slots:
    // The temporary home is entered before the first use of the cache, so that the store these
    // tests write is not the one in the real home.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        SignedInUser::Register(&m_user);
    }
    // Takes back the address of m_user before the test object in main is destroyed.
    void cleanupTestCase() { SignedInUser::Register(nullptr); }

    // A mark needs a listed record to attach to. Without a PutItem before it, the call leaves no
    // state entry and no row.
    void markOfAModelNeverListed() {
        Cache()->SetItemLoaded(199, 1);
        CacheItemState s;
        QVERIFY(!Cache()->GetItemState(199, s));
        QVERIFY(!Cache()->IsSkpLoaded(199));
        QCOMPARE(LoadedRows(199), 0);
    }

    // The kinds in "set" are marked in order, then those in "cleared" are unmarked. For 205, kinds
    // 1, 2 and 7 are set, 1 and 7 cleared, and the mark of kind 2 remains: "-M-". A model whose
    // last mark goes is expected to be gone altogether, not to come back as "---".
    void marksSurviveARestart_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QList<int>>("set");
        QTest::addColumn<QList<int>>("cleared");
        QTest::addColumn<QString>("afterRestart");
        QTest::newRow("SketchUp") << 201 << QList<int>{1} << QList<int>{} << "S--";
        QTest::newRow("3ds Max") << 202 << QList<int>{2} << QList<int>{} << "-M-";
        QTest::newRow("UE4") << 203 << QList<int>{3} << QList<int>{} << "--U";
        QTest::newRow("SketchUp and 3ds Max, Max cleared")
            << 204 << QList<int>{1, 2} << QList<int>{2} << "S--";
        QTest::newRow("all three, two cleared") << 205 << QList<int>{1, 2, 7} << QList<int>{1, 7} << "-M-";
        QTest::newRow("last mark cleared") << 206 << QList<int>{1} << QList<int>{1} << "none";
    }
    void marksSurviveARestart() {
        QFETCH(int, id);
        QFETCH(QList<int>, set);
        QFETCH(QList<int>, cleared);
        QFETCH(QString, afterRestart);
        // Listing comes first, because a mark on an unlisted model is dropped.
        Cache()->PutItem(Listed(id));
        for (int kind : set)
            Cache()->SetItemLoaded(id, kind);
        for (int kind : cleared)
            Cache()->ClearItemLoaded(id, kind);
        // A model has one row however many marks it carries, and none once its last mark is
        // cleared.
        QCOMPARE(LoadedRows(id), afterRestart == QStringLiteral("none") ? 0 : 1);

        // A real second process starts with empty maps, so whatever it prints can have come from
        // the store alone. It is this same executable, sent to RestartChild by the environment
        // variable that main looks for.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("KIV_ITEMS_RESTART_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(StateWaitMs()));
        QCOMPARE(child.exitCode(), 0);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(out.contains(QStringLiteral("%1=%2\n").arg(id).arg(afterRestart)), qPrintable(out));
    }

    // Follows one model through S--, SM-, SMU and S-U, checking the state map and, at two points,
    // the stored row as well.
    void markingKeepsTheOtherMarks() {
        Cache()->PutItem(Listed(210));
        Cache()->SetItemLoaded(210, 1);
        Cache()->SetItemLoaded(210, 2);
        CacheItemState s;
        QVERIFY(Cache()->GetItemState(210, s));
        QCOMPARE(Marks(s), QStringLiteral("SM-"));
        QMap<int, CacheItemState> rows;
        // Reads the rows straight from the store, so a mark that reached the maps but was not
        // written would show here.
        QVERIFY(LocalStoreDataDriver::Instance()->GetLoadedModels(rows));
        QCOMPARE(Marks(rows.value(210)), QStringLiteral("SM-"));
        QCOMPARE(rows.value(210).GetThumb(), QStringLiteral("b210.png"));

        Cache()->SetItemLoaded(210, 3);
        Cache()->ClearItemLoaded(210, 2);
        QVERIFY(Cache()->GetItemState(210, s));
        QCOMPARE(Marks(s), QStringLiteral("S-U"));
        QVERIFY(Cache()->IsSkpLoaded(210));
        // Unmarking is a matter of the state map and the store; the item map keeps its marks.
        CacheItemState item;
        QVERIFY(Cache()->GetItem(210, item));
        QCOMPARE(Marks(item), QStringLiteral("SMU"));

        // A freshly parsed record of the same model does not lose the downloaded marks.
        Cache()->PutItem(Listed(210));
        // The new record in the item map carries no marks, so a mark built from it alone would
        // give "--U". The earlier SketchUp mark has to come from the state map.
        Cache()->SetItemLoaded(210, 3);
        QVERIFY(Cache()->GetItemState(210, s));
        QCOMPARE(Marks(s), QStringLiteral("S-U"));
        // Nor does another file of it: the UE4 mark stays in the state map and in the stored row.
        Cache()->PutItem(Listed(210));
        Cache()->SetItemLoaded(210, 2);
        QVERIFY(Cache()->GetItemState(210, s));
        QCOMPARE(Marks(s), QStringLiteral("SMU"));
        rows.clear();
        QVERIFY(LocalStoreDataDriver::Instance()->GetLoadedModels(rows));
        QCOMPARE(Marks(rows.value(210)), QStringLiteral("SMU"));
        // Leaves 210 with "S-U" and a stored row, which the next test needs.
        Cache()->ClearItemLoaded(210, 2);
    }

    // The store holds rows for marked models, so 220, listed without a mark, disappears, while 210
    // returns with the kind and name from its row. This relies on markingKeepsTheOtherMarks having
    // run before.
    void reloadReplacesBothMaps() {
        Cache()->PutItem(Listed(220)); // listed but never downloaded
        Cache()->ReloadStatesFromStore();
        CacheItemState s;
        QVERIFY(!Cache()->GetItem(220, s));
        QVERIFY(Cache()->GetItem(210, s));
        QCOMPARE(s.GetKind(), 1);
        QCOMPARE(s.GetName(), QStringLiteral("model 210"));
    }

    void fileProps_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::newRow("SketchUp") << 1 << "SK_model 230"
                                  << "/f/230.skp";
        QTest::newRow("3ds Max") << 2 << "MAX_model 230"
                                 << "/f/230.max";
        // Listed gives the model a .pak file too, yet kind 3 is answered with the name prefix and
        // address of the .max file.
        QTest::newRow("UE4 asks for the 3ds Max file") << 3 << "MAX_model 230"
                                                       << "/f/230.max";
    }
    void fileProps() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, url);
        Cache()->PutItem(Listed(230));
        QMap<QString, QString> props;
        QVERIFY(Cache()->GetItemFileProps(230, kind, props));
        QCOMPARE(props.value(QStringLiteral("name")), name);
        QCOMPARE(props.value(QStringLiteral("url")), url);
        // Starts with one entry to show that an unknown id returns false and leaves the caller's
        // map as it was.
        QMap<QString, QString> none{{QStringLiteral("k"), QStringLiteral("v")}};
        QVERIFY(!Cache()->GetItemFileProps(231, kind, none));
        QCOMPARE(none.size(), 1);
    }

    void transferSetsAndTheirSignals() {
        QSignalSpy projects(Cache(), &Cache_DataDriver::signal_DeleteDownloadingProjectId);
        QSignalSpy components(Cache(), &Cache_DataDriver::signal_DeleteUploadingComponentId);
        Cache()->AddDownloadingProject(5);
        QVERIFY(Cache()->IsDownloadingProject(5));
        Cache()->RemoveDownloadingProject(5);
        Cache()->RemoveDownloadingProject(6); // never added: announced all the same
        QVERIFY(!Cache()->IsDownloadingProject(5));
        QCOMPARE(projects.size(), 2);
        QCOMPARE(projects.at(1).at(0).toInt(), 6);

        Cache()->AddUploadingComponent(8);
        QVERIFY(Cache()->IsUploadingComponent(8));
        Cache()->RemoveUploadingComponent(8);
        QVERIFY(!Cache()->IsUploadingComponent(8));
        QCOMPARE(components.size(), 1);

        // The key joins model id and kind: 1234 and 2 give 1234 * 100 + 2 = 123402. Kind 1 of the
        // same model is 123401, so two files of one model are tracked apart.
        const int key = Cache_DataDriver::DownloadKey(1234, 2);
        QCOMPARE(key, 123402);
        Cache()->AddDownloadingModel(key);
        QVERIFY(Cache()->IsDownloadingModel(key));
        QVERIFY(!Cache()->IsDownloadingModel(Cache_DataDriver::DownloadKey(1234, 1)));
        Cache()->RemoveDownloadingModel(key);
        QVERIFY(!Cache()->IsDownloadingModel(key));

        // An entry is found by both numbers of its pair: removing (11, 5) leaves (12, 5), and
        // adding (11, 9) says nothing about (12, 9).
        Cache()->SetCollectedObjects({{qMakePair(11, 5), 5}, {qMakePair(12, 5), 5}});
        QVERIFY(Cache()->IsCollected(11, 5));
        Cache()->RemoveCollectedObject(11, 5);
        QVERIFY(!Cache()->IsCollected(11, 5));
        QVERIFY(Cache()->IsCollected(12, 5));
        Cache()->AddCollectedObject(11, 9);
        QVERIFY(Cache()->IsCollected(11, 9));
        QVERIFY(!Cache()->IsCollected(12, 9));

        Cache_DataDriver::AttributeList attrs;
        QVERIFY(!Cache()->GetAttributeList(40, attrs));
        FilterMenuGroup g;
        g.SetId(3);
        attrs.insert(3, g);
        Cache()->PutAttributeList(40, attrs);
        Cache_DataDriver::AttributeList back;
        QVERIFY(Cache()->GetAttributeList(40, back));
        QCOMPARE(back.keys(), QList<int>{3});

        Json::Value json;
        json["skp"] = "x.skp";
        Cache()->PutItemJson(50, json);
        // The result tells whether there was an entry to remove, hence true and then false.
        QVERIFY(Cache()->RemoveEditedItem(50));
        QVERIFY(!Cache()->RemoveEditedItem(50));
    }

    void modelTypeChoice() {
        QCOMPARE(Cache()->GetModelTypeChoice(), -1);
        Cache()->SetModelType(0);
        QCOMPARE(Cache()->LoadModelType(), -1); // a stored 0 means all types
        Cache()->SetModelType(3);
        QCOMPARE(Cache()->GetModelTypeChoice(), 3);
        // Starts at 0 so that the 3 read back must have come from the store.
        int stored = 0;
        LocalStoreDataDriver::Instance()->ModelType(stored, true);
        QCOMPARE(stored, 3);
        QCOMPARE(Cache()->LoadModelType(), 3);
    }

    // The null check has to come before a factory is registered, because the manager makes its
    // downloader on the first request after that and returns the same one from then on.
    void sharedPictureDownloader() {
        QVERIFY(UtilityDownloadManager::Instance()->GetLoopDownloader() == nullptr); // nothing registered yet
        int made = 0;
        RecordingDownloader* last = nullptr;
        UtilityLoopDownloaderRole::RegisterFactory(
            [&](const QString& temp, const QString& target, bool dated, int workers, int timeout) {
                ++made;
                last = new RecordingDownloader;
                last->temp = temp;
                last->target = target;
                last->dated = dated;
                last->workers = workers;
                last->timeout = timeout;
                return last;
            });
        UtilityLoopDownloaderRole* a = UtilityDownloadManager::Instance()->GetLoopDownloader();
        UtilityLoopDownloaderRole* b = UtilityDownloadManager::Instance()->GetLoopDownloader();
        QVERIFY(a != nullptr);
        QCOMPARE(a, b);
        QCOMPARE(made, 1);
        QCOMPARE(last->temp, g_UserDataPath + QStringLiteral("Temp_Images/"));
        QCOMPARE(last->target, g_UserDataPath + QStringLiteral("Images/"));
        QVERIFY(last->dated);
        QCOMPARE(last->workers, 4);
        QCOMPARE(last->timeout, 130);
        // The factory captures made and last by reference, so it is unregistered before these
        // locals go out of scope.
        UtilityLoopDownloaderRole::RegisterFactory(nullptr);
    }
};

// The variable is tested before a test object exists, so the restarted process neither makes a
// temporary home nor runs tests. Being set is enough; its value is not read.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("KIV_ITEMS_RESTART_CHILD")) {
        QCoreApplication app(argc, argv);
        return RestartChild();
    }
    QCoreApplication app(argc, argv);
    TestItemCache t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_item_cache.moc"
