// Loaded models, news, team tasks and the transfer history in the real SQLite store of a temporary HOME.
#include "CacheItemState.h"
#include "FilterMenuValue.h"
#include "ItemsTestSupport.h"
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "ShowItemDataModel.h"
#include "TestHome.h"
#include "TransferHistoryRecord.h"
#include "UI_DataFilterArgs.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <json/value.h>

namespace {
// Builds a record that SaveLoadedModel will keep: the SketchUp mark is set, and a record without a
// mark has no row. The paths are made from the id, so a test can tell from a path which row it
// came from. Type and price stay at their defaults.
CacheItemState Item(int id, const QString& name, int category, const QString& skp, int userId,
                    const QString& userName) {
    CacheItemState r;
    r.SetKind(1);
    r.SetId(id);
    r.SetName(name);
    r.SetCategoryId(category);
    r.SetThumb200(QStringLiteral("small/%1.png").arg(id));
    r.SetThumb(QStringLiteral("big/%1.png").arg(id));
    r.SetSkpModel(skp);
    r.SetMaxModel(QStringLiteral("m/%1.max").arg(id));
    r.SetUserId(userId);
    r.SetUserName(userName);
    r.SetSkpLoaded(true);
    return r;
}

// Gives the driver with its item methods. Store()->Store() is the SQL store beneath it, which the
// tests use for queries of their own.
LocalStoreDataDriver* Store() {
    return LocalStoreDataDriver::Instance();
}

// Installs a trigger that makes every insert of `table` with the marker text in `column` fail, so the
// replacing writes can be seen to keep the old row.
void FailInsertsWhere(const QString& table, const QString& column, const QString& marker) {
    // The trigger stays in the database for the rest of the run, so later tests must not use the
    // marker text in that column. Its name holds just the table, which means a second call for the
    // same table with another marker changes nothing.
    QVERIFY(Store()->ExecBound(
        QStringLiteral("create trigger if not exists fail_%1 before insert on %1 when NEW.%2 = '%3' "
                       "begin select raise(abort, 'refused by test'); end")
            .arg(table, column, marker)));
}

// A QMap is walked in key order, and the keys are result positions, so the list shows the order in
// which the search returned its rows.
QList<int> Ids(const QMap<int, ShowItemDataModel>& m) {
    QList<int> ids;
    for (const ShowItemDataModel& s : m)
        ids << s.GetId();
    return ids;
}
} // namespace

// The tests share one database and one signed-in user, and the driver limits many of its queries
// to that user. A test therefore sets the user id it needs before it calls the store, and clears
// its table or uses ids of its own. Results are checked through the driver's read methods or,
// where those do not carry a column, by SQL.
class TestItemStore : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    FakeSignedInUser m_user;
    // The search rows are written once and then serve each row of localSearch and the worker
    // thread test. Whichever runs first writes them.
    bool m_searchSeeded = false;

    // Earlier tests use the same table, so it is emptied first; a stray row would turn up in the
    // searches that have no filter.
    void SeedSearchRows() {
        QVERIFY(Store()->ExecBound(QStringLiteral("delete from loaded_models")));
        // Each row is there for a filter: 50, 51 and 52 form a chain of categories, 60 and 70 lie
        // outside it, the file endings differ for the category types, and two rows in view belong
        // to the account "me@example".
        const QList<CacheItemState> seed = {
            Item(101, QStringLiteral("Sofa one"), 50, QStringLiteral("a/101.skp"), 3,
                 QStringLiteral("other")),
            Item(102, QStringLiteral("x\\y chair"), 51, QStringLiteral("a/102.skm"), 3,
                 QStringLiteral("other")),
            Item(103, QStringLiteral("100% wool"), 52, QStringLiteral("a/103.skp"), 3,
                 QStringLiteral("other")),
            Item(104, QStringLiteral("a_b table"), 60, QStringLiteral("a/104.jpg"), 4,
                 QStringLiteral("me@example")),
            Item(105, QStringLiteral("sofa two"), 60, QStringLiteral("a/105.skp"), 4,
                 QStringLiteral("other")),
            Item(106, QStringLiteral("o'clock"), 60, QStringLiteral("a/106.jpg"), 12,
                 QStringLiteral("me@example")),
            // Never shown: a row of nobody and a deleted row.
            Item(107, QStringLiteral("sofa zero"), 50, QStringLiteral("a/107.skp"), 0, QStringLiteral("x")),
            Item(108, QStringLiteral("sofa deleted"), 50, QStringLiteral("a/108.skp"), 3,
                 QStringLiteral("me@example")),
            // Found by "%" or "_" only if they acted as wildcards.
            Item(109, QStringLiteral("axb 100 wool"), 70, QStringLiteral("a/109.obj"), 3,
                 QStringLiteral("other")),
        };
        // One minute per row makes a higher id the newer one: 101 gets 10:00 and 109 gets 10:08.
        // Newest first is then simply descending ids.
        int minute = 0;
        // The loop takes a copy of each record, since the list is const and the row for 108 still
        // has to be marked as deleted.
        for (CacheItemState r : seed) {
            if (r.GetId() == 108)
                r.SetIsDeleted(1);
            QVERIFY(Store()->SaveLoadedModel(r));
            // The date is written by SQL after the save, so the order of the results does not hang
            // on how fast the rows were saved. Two digits for the minute keep the text in time
            // order.
            QVERIFY(Store()->ExecBound(
                QStringLiteral("update loaded_models set modifiedDate=? where id=?"),
                {QStringLiteral("2024-01-01 10:%1:00").arg(minute++, 2, 10, QLatin1Char('0')), r.GetId()}));
        }
    }

private slots:
    // The home is entered and the user registered before the driver is first asked for, so that
    // the store opens under the temporary folder and finds a user from the start.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        SignedInUser::Register(&m_user);
        QVERIFY(Store()->Store()->IsConnected());
    }
    // The registered pointer leads to a member of this object, so it is taken back before the
    // object goes away.
    void cleanupTestCase() { SignedInUser::Register(nullptr); }

    // A row lives as long as one of its file marks is set. The same save call adds the row,
    // changes it and, once no mark is left, removes it.
    void loadedModelRowFollowsTheMarks() {
        CacheItemState r =
            Item(7, QStringLiteral("lamp"), 3, QStringLiteral("a/7.skp"), 1, QStringLiteral("u"));
        QVERIFY(Store()->SaveLoadedModel(r));
        QMap<int, CacheItemState> rows;
        QVERIFY(Store()->GetLoadedModels(rows));
        QVERIFY(rows.contains(7));
        QCOMPARE(rows[7].GetKind(), 1);
        QCOMPARE(rows[7].GetName(), QStringLiteral("lamp"));
        QCOMPARE(rows[7].GetCategoryId(), 3);
        QCOMPARE(rows[7].GetThumb200(), QStringLiteral("small/7.png"));
        QCOMPARE(rows[7].GetThumb(), QStringLiteral("big/7.png"));
        QCOMPARE(rows[7].GetSkpModel(), QStringLiteral("a/7.skp"));
        QCOMPARE(rows[7].GetMaxModel(), QStringLiteral("m/7.max"));
        QVERIFY(rows[7].IsSkpLoaded() && !rows[7].IsMaxLoaded() && !rows[7].IsUe4Loaded());

        r.SetMaxLoaded(true);
        QVERIFY(Store()->SaveLoadedModel(r));
        // The map is emptied before each new read, so that what is found in it afterwards comes
        // from that read.
        rows.clear();
        QVERIFY(Store()->GetLoadedModels(rows));
        QVERIFY(rows[7].IsSkpLoaded() && rows[7].IsMaxLoaded());

        r.SetSkpLoaded(false);
        r.SetMaxLoaded(false);
        // Saving without a mark counts as a success although it takes the row away; false is kept
        // for writes that did not happen.
        QVERIFY(Store()->SaveLoadedModel(r));
        rows.clear();
        QVERIFY(Store()->GetLoadedModels(rows));
        QVERIFY(!rows.contains(7));
    }

    // The marks are stored as JSON text whose quotes each have a backslash before them, and the
    // raw strings show it just as it stands in the column.
    void loadedModelMarksInStoredRows_data() {
        QTest::addColumn<QString>("expandJson");
        QTest::addColumn<bool>("skp");
        QTest::addColumn<bool>("max");
        QTest::addColumn<bool>("ue4");
        // A row without any mark is still a loaded model, so it is read as a SketchUp one. The
        // same holds for a mark of "0" and for text that cannot be parsed.
        QTest::newRow("no mark counts as SketchUp")
            << R"({\"thumb_big\" : \"b.png\"})" << true << false << false;
        QTest::newRow("ue4 only") << R"({\"thumb_big\" : \"b.png\", \"ue4\" : \"1\"})" << false << false
                                  << true;
        QTest::newRow("max only") << R"({\"max\" : \"1\"})" << false << true << false;
        QTest::newRow("ue4 0 counts as SketchUp") << R"({\"ue4\" : \"0\"})" << true << false << false;
        QTest::newRow("unreadable counts as SketchUp") << "not json" << true << false << false;
    }
    void loadedModelMarksInStoredRows() {
        QFETCH(QString, expandJson);
        QFETCH(bool, skp);
        QFETCH(bool, max);
        QFETCH(bool, ue4);
        // A row of the table that fails leaves the test before its last line, so a record 900 left
        // by it is removed first.
        QVERIFY(Store()->ExecBound(QStringLiteral("delete from loaded_models where id=900")));
        // Plain SQL goes around SaveLoadedModel, which would write the column in its own form and
        // leave the fallbacks of the reader untested.
        QVERIFY(Store()->ExecBound(
            QStringLiteral(
                "insert into loaded_models "
                "(id,name,ctg_id,thumb,skp_model,cloud_model,max_model,price,status,"
                "type,sortIndex,is_del,isFree,isPublic,userId,userName,createUserId,createUserName,"
                "createDate,modifiedDate,content,has_goods,expand_json) "
                "values (900,'n',1,'t','s','c','m',0,0,0,0,0,0,0,1,'u',0,'','','','',0,?)"),
            {expandJson}));
        QMap<int, CacheItemState> rows;
        QVERIFY(Store()->GetLoadedModels(rows));
        QCOMPARE(rows[900].IsSkpLoaded(), skp);
        QCOMPARE(rows[900].IsMaxLoaded(), max);
        QCOMPARE(rows[900].IsUe4Loaded(), ue4);
        QVERIFY(Store()->DeleteLoadedModel(900));
    }

    void expandJsonRoundTrip() {
        StringMap in;
        // Quotes, backslashes and a character outside ASCII are what the extra layer of escaping
        // could damage on the way out or back.
        in.insert(QStringLiteral("thumb_big"), QStringLiteral("http://127.0.0.1/a \"b\" \\c\\ 图.png"));
        in.insert(QStringLiteral("skp"), QStringLiteral("1"));
        QString text;
        LocalStoreDataDriver::StringMapToJson(in, text);
        // In the stored text a backslash stands before each quote, the same form as in the rows of
        // the test above.
        QVERIFY(text.contains(QStringLiteral("\\\"skp\\\" : \\\"1\\\"")));
        StringMap out;
        LocalStoreDataDriver::JsonToStringMap(out, text);
        QCOMPARE(out, in);

        QString empty;
        LocalStoreDataDriver::StringMapToJson(StringMap(), empty);
        // An empty map becomes the JSON null with a line end, and not an empty object.
        QCOMPARE(empty, QStringLiteral("null\n"));
    }

    // A save that replaces a row must not lose the old one when its insert fails.
    void failedReplacementKeepsTheRow() {
        CacheItemState r =
            Item(31, QStringLiteral("keep"), 3, QStringLiteral("a.skp"), 1, QStringLiteral("u"));
        QVERIFY(Store()->SaveLoadedModel(r));
        // The trigger comes after the first save and fires on the name alone, so the save below
        // fails at its insert, the point where an old row taken out earlier would be missing.
        FailInsertsWhere(QStringLiteral("loaded_models"), QStringLiteral("name"), QStringLiteral("refused"));
        r.SetName(QStringLiteral("refused"));
        r.SetMaxLoaded(true);
        QVERIFY(!Store()->SaveLoadedModel(r));
        QMap<int, CacheItemState> rows;
        QVERIFY(Store()->GetLoadedModels(rows));
        QCOMPARE(rows.value(31).GetName(), QStringLiteral("keep"));
        // Neither of the two changes may show: the row is the old one as a whole, not a mixture.
        QVERIFY(!rows.value(31).IsMaxLoaded());
        QVERIFY(Store()->DeleteLoadedModel(31));
    }

    // A record read back from the store holds only the columns it was read with: written back (a retry from
    // the transfer history of a model downloaded at an earlier sign-in) it changes those and keeps the row's
    // type, owner and price. Once the row has gone (the model deleted while the retry was on its way) it
    // writes no row, rather than one of type, owner and price 0.
    void aRecordReadBackWritesItsOwnRowOrNone() {
        // Type 1, owner 5 and price 12 are the values a record read back does not carry, and none
        // of them is 0, so a save that overwrote them with defaults would show.
        CacheItemState whole = Item(41, QStringLiteral("vase"), 3, QStringLiteral("a/41.skp"), 5, QStringLiteral("u"));
        whole.SetType(1);
        whole.SetPrice(12);
        QVERIFY(Store()->SaveLoadedModel(whole));
        // Reads the columns by SQL, because a record from GetLoadedModels would not show them. An
        // empty list means that there is no row.
        const auto rowOf41 = [] {
            QSqlQuery q = Store()->Store()->NewQuery();
            if (!Store()->Store()->ExecBoundOnQuery(
                    q, QStringLiteral("select type,userId,price,max_model from loaded_models where id=41")) ||
                !q.next())
                return QStringList();
            return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString()};
        };
        QMap<int, CacheItemState> rows;
        QVERIFY(Store()->GetLoadedModels(rows));
        CacheItemState readBack = rows.value(41);
        // This flag tells a record read from the table from one built whole, and so decides
        // whether a save may create a row.
        QVERIFY(readBack.IsFromStoreRow());
        readBack.SetMaxModel(QStringLiteral("m/41-again.max"));
        readBack.SetMaxLoaded(true);
        QVERIFY(Store()->SaveLoadedModel(readBack));
        // The first three values are still those of the whole record, and just the file path is
        // the one set after reading.
        QCOMPARE(rowOf41(), (QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("12"),
                                         QStringLiteral("m/41-again.max")}));

        QVERIFY(Store()->DeleteLoadedModel(41));
        // The same record saved a moment ago; now its row is gone, so the save reports failure and
        // inserts nothing.
        QVERIFY(!Store()->SaveLoadedModel(readBack));
        QCOMPARE(rowOf41(), QStringList());
        rows.clear();
        QVERIFY(Store()->GetLoadedModels(rows));
        QVERIFY(!rows.contains(41));
    }

    // A row names the page code, the filters and the ids expected, newest first. The list {-1}
    // stands for a search that must be refused, which is not the same as an empty result.
    void localSearch_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("categoryType");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QList<int>>("expected"); // newest first

        // Rows 107, whose user is 0, and 108, marked as deleted, are missing here and from each
        // other search. Category 0 means no limit: 109 is found although category 70 is not in the
        // map.
        QTest::newRow("everything of the users")
            << 0 << 0 << 0 << QString() << QList<int>{109, 106, 105, 104, 103, 102, 101};
        // The chain 50, 51, 52 is followed to its end, so grandchildren are found too.
        QTest::newRow("category with its children") << 0 << 50 << 0 << QString() << QList<int>{103, 102, 101};
        QTest::newRow("child category alone") << 0 << 51 << 0 << QString() << QList<int>{103, 102};
        QTest::newRow("SketchUp files") << 0 << 0 << 1 << QString() << QList<int>{105, 103, 101};
        // Three rows have such files: 102, 104 and 106. Only 102 lies below category 50, so the
        // alternatives for the file ending must be bracketed together before the category is added
        // as a condition.
        QTest::newRow("skm and jpg, still in the category") << 0 << 50 << 4 << QString() << QList<int>{102};
        QTest::newRow("skm and jpg anywhere") << 0 << 0 << 4 << QString() << QList<int>{106, 104, 102};
        QTest::newRow("keyword") << 0 << 0 << 0 << "sofa" << QList<int>{105, 101};
        // Case does not matter: "SOFA" matches "Sofa one". The other match, 105, is in category 60
        // and drops out.
        QTest::newRow("keyword and category") << 0 << 50 << 1 << "SOFA" << QList<int>{101};
        // Row 109 contains "100" without a percent sign, so a "%" that acted as a wildcard would
        // bring it in as well.
        QTest::newRow("percent is literal") << 0 << 0 << 0 << "100%" << QList<int>{103};
        // An underscore that stood for any character would also match "axb" in row 109.
        QTest::newRow("underscore is literal") << 0 << 0 << 0 << "a_b" << QList<int>{104};
        QTest::newRow("quote is literal") << 0 << 0 << 0 << "o'clock" << QList<int>{106};
        QTest::newRow("backslash is literal") << 0 << 0 << 0 << "x\\y" << QList<int>{102};
        QTest::newRow("injection text finds nothing") << 0 << 0 << 0 << "' or 1=1 --" << QList<int>{};
        // The match goes by account name and not by user id: row 104 has owner 4 while the
        // signed-in user is 12, and it is still found.
        QTest::newRow("my models by account") << 13 << 0 << 0 << QString() << QList<int>{106, 104};
        QTest::newRow("textures are not searched here") << 2 << 0 << 0 << QString() << QList<int>{-1};
    }
    void localSearch() {
        QFETCH(int, code);
        QFETCH(int, category);
        QFETCH(int, categoryType);
        QFETCH(QString, keyword);
        QFETCH(QList<int>, expected);

        m_user.userId = 12;
        m_user.account = QStringLiteral("me@example");
        if (!m_searchSeeded) {
            SeedSearchRows();
            m_searchSeeded = true;
        }

        QMap<int, FilterMenuValue> categories;
        // The second number is the parent, so 52 lies below 51 and 51 below 50.
        for (const auto& [id, parent] : QList<QPair<int, int>>{{50, 0}, {51, 50}, {52, 51}, {60, 0}})
            categories.insert(id, FilterMenuValue(id, QString(), parent));
        UI_DataFilterArgs args;
        args.SetCode(code);
        args.SetCategoryId(category);
        args.SetCategoryType(categoryType);
        args.SetKeyword(keyword);
        // The search takes its categories from the list built here, so this has to follow
        // SetCategoryId and come before the search.
        args.CollectChildCategories(categories);

        QMap<int, ShowItemDataModel> found;
        const bool ok = Store()->SearchLoadedModels(args, found);
        if (expected == QList<int>{-1}) {
            QVERIFY(!ok);
            QVERIFY(found.isEmpty());
            return;
        }
        QVERIFY(ok);
        QCOMPARE(Ids(found), expected);
        // Positions must run from 0 without a gap, since the page fills its places by them. For
        // three results the keys are 0, 1 and 2.
        QCOMPARE(found.keys(), [&] {
            QList<int> positions;
            for (int i = 0; i < expected.size(); ++i)
                positions << i;
            return positions;
        }());
        for (const ShowItemDataModel& s : found) {
            // The shown type is the code of the page that asked, not the kind 1 with which the
            // rows were saved.
            QCOMPARE(s.GetType(), code);
            QCOMPARE(s.GetSkpDownloaded(), 1);
            QCOMPARE(s.GetBigThumbUrl(), QStringLiteral("big/%1.png").arg(s.GetId()));
            QCOMPARE(s.GetThumbUrl(), QStringLiteral("small/%1.png").arg(s.GetId()));
        }
    }

    void localSearchOnAListWorkerThread() {
        // Page fills search from the list's reload thread, which has a connection of its own.
        m_user.userId = 12;
        if (!m_searchSeeded) {
            SeedSearchRows();
            m_searchSeeded = true;
        }
        UI_DataFilterArgs args;
        args.SetKeyword(QStringLiteral("sofa"));
        QMap<int, ShowItemDataModel> found;
        bool ok = false;
        // The thread writes to ok and found by reference, so they may be read only after the wait
        // below has returned.
        QThread* worker = QThread::create([&] { ok = Store()->SearchLoadedModels(args, found); });
        worker->start();
        QVERIFY(worker->wait(StateWaitMs()));
        delete worker;
        QVERIFY(ok);
        QCOMPARE(Ids(found), (QList<int>{105, 101}));
    }

    void recentLoadedThumbs() {
        // The ids go in out of order to show that the result is sorted by the query. It comes back
        // as 9 and 3; 5 is left out because its picture is not marked as loaded.
        for (int id : {3, 9, 5}) {
            QVERIFY(Store()->ExecBound(
                QStringLiteral(
                    "insert into models (id,name,type,model_ctg_id,space_ids,style_ids,color_id,thumb,"
                    "max_model,skp_model,third_model_category_id,is_del,is_thumb_loaded) "
                    "values (?,'n',1,1,'','',0,?,'','',0,0,?)"),
                {id, QStringLiteral("t%1.png").arg(id), id == 5 ? 0 : 1}));
        }
        QMap<int, ShowItemDataModel> thumbs;
        QVERIFY(Store()->GetRecentLoadedThumbs(thumbs));
        QCOMPARE(Ids(thumbs), (QList<int>{9, 3}));
        QCOMPARE(thumbs.value(0).GetThumbUrl(), QStringLiteral("t9.png"));
        // The rows hold type 1, but a recent picture is shown with type 0.
        QCOMPARE(thumbs.value(1).GetType(), 0);
    }

    // News is kept by id, and the first version of a message wins: saving the same id again
    // returns false and leaves the row alone.
    void newsRows() {
        Json::Value m;
        m["id"] = 501;
        m["title"] = "新消息 'quoted'";
        m["summary"] = "s1";
        m["url"] = "http://127.0.0.1/n/501";
        m["pic"] = "p.png";
        int before = -1;
        // Counts are compared with this starting value, so news already in the table does no harm.
        QVERIFY(Store()->GetUserNewsCount(before));
        QVERIFY(Store()->SaveUserNews(m));
        Json::Value again = m;
        again["title"] = "replaced?";
        QVERIFY(!Store()->SaveUserNews(again)); // the first one stays
        Json::Value other;
        // The service may send the id as text; it has to end up under the same kind of integer
        // key, 502.
        other["id"] = "502"; // an id given as text
        other["title"] = "second";
        other["url"] = "u";
        QVERIFY(Store()->SaveUserNews(other));

        int count = -1;
        QVERIFY(Store()->GetUserNewsCount(count));
        QCOMPARE(count, before + 2);
        QMap<int, StringMap> news;
        QVERIFY(Store()->GetUserNews(news));
        QCOMPARE(news[501].value(QStringLiteral("id")), QStringLiteral("501"));
        QCOMPARE(news[501].value(QStringLiteral("title")), QStringLiteral("新消息 'quoted'"));
        QCOMPARE(news[501].value(QStringLiteral("url")), QStringLiteral("http://127.0.0.1/n/501"));
        QCOMPARE(news[501].value(QStringLiteral("pic")), QStringLiteral("p.png"));
        // The messages carried no time, so the store supplied this one while saving.
        QCOMPARE(news[501].value(QStringLiteral("time")).size(), 16); // "yyyy-MM-dd hh:mm"
        QCOMPARE(news[502].value(QStringLiteral("title")), QStringLiteral("second"));

        // Reading a message takes it out of both the count and the list, which therefore cover
        // unread news alone.
        QVERIFY(Store()->SetUserNewsRead(501));
        QVERIFY(Store()->GetUserNewsCount(count));
        QCOMPARE(count, before + 1);
        news.clear();
        QVERIFY(Store()->GetUserNews(news));
        QVERIFY(!news.contains(501));
        QVERIFY(news.contains(502));
    }

    void taskRows() {
        m_user.userId = 12;
        const QString title = QStringLiteral("Villa 'A' 100%");
        // The upload starts with no project id but with its folder. The second save brings id 55
        // and an empty path: it must update the same row and keep the folder already stored.
        QVERIFY(Store()->MyTasks_SaveUploadingProject(0, title, QStringLiteral("/tmp/villa")));
        QVERIFY(Store()->MyTasks_SaveUploadingProject(55, title, QString()));
        QVERIFY(Store()->MyTasks_UpdateUploadingProjectStatus(title, 1));
        QSqlQuery q = Store()->Store()->NewQuery();
        QVERIFY(Store()->Store()->ExecBoundOnQuery(
            q,
            QStringLiteral("select pid,is_fail,local_path,uid from my_tasks "
                           "where type=0 and title=?"),
            {title}));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 55);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(q.value(2).toString(), QStringLiteral("/tmp/villa"));
        QCOMPARE(q.value(3).toInt(), 12);
        // A second row would mean that the later save had inserted instead of updating.
        QVERIFY(!q.next());

        // Another user's upload of the same title is a different row.
        m_user.userId = 13;
        QVERIFY(Store()->MyTasks_SaveUploadingProject(0, title, QStringLiteral("/tmp/other")));
        // Cancelling goes by title and signed-in user, so each of the two uploads is cancelled
        // under its own user. After both, no row of type 0 may remain.
        QVERIFY(Store()->MyTasks_CancelUploadingProject(title));
        m_user.userId = 12;
        QVERIFY(Store()->MyTasks_CancelUploadingProject(title));
        QSqlQuery left = Store()->Store()->NewQuery();
        QVERIFY(Store()->Store()->ExecBoundOnQuery(
            left, QStringLiteral("select count(*) from my_tasks where type=0")));
        QVERIFY(left.next());
        QCOMPARE(left.value(0).toInt(), 0);

        // Downloads: replaced per project and user; a failed replacement keeps the earlier folder.
        QString path = QStringLiteral("untouched");
        // An unknown project is no error: the call returns true and leaves the caller's text as it
        // was. A caller has to set a starting value and test that, not the result.
        QVERIFY(Store()->MyTasks_GetProjectDownLoadLocalPathById(77, path));
        QCOMPARE(path, QStringLiteral("untouched"));
        QVERIFY(Store()->MyTasks_SaveDownloadedProject(77, QStringLiteral("p"), QStringLiteral("/d/one")));
        QVERIFY(Store()->MyTasks_SaveDownloadedProject(77, QStringLiteral("p"), QStringLiteral("/d/two")));
        QVERIFY(Store()->MyTasks_GetProjectDownLoadLocalPathById(77, path));
        QCOMPARE(path, QStringLiteral("/d/two"));
        FailInsertsWhere(QStringLiteral("my_tasks"), QStringLiteral("local_path"),
                         QStringLiteral("/d/refused"));
        QVERIFY(
            !Store()->MyTasks_SaveDownloadedProject(77, QStringLiteral("p"), QStringLiteral("/d/refused")));
        QVERIFY(Store()->MyTasks_GetProjectDownLoadLocalPathById(77, path));
        QCOMPARE(path, QStringLiteral("/d/two"));
        m_user.userId = 13;
        // Since a missing row leaves the text alone, it is emptied first; otherwise the folder of
        // user 12 would still be in it and look like a find.
        path.clear();
        QVERIFY(Store()->MyTasks_GetProjectDownLoadLocalPathById(77, path));
        QVERIFY(path.isEmpty());
        m_user.userId = 12;
    }

    // Reading an empty table succeeds, clears what the map held and sets the highest id to 0,
    // replacing the -5 put there.
    void transferHistoryEmptyTable() {
        QVERIFY(Store()->ExecBound(QStringLiteral("delete from my_transfer_history")));
        QMap<int, TransferHistoryRecord> out;
        out.insert(1, TransferHistoryRecord());
        int maxId = -5;
        QVERIFY(Store()->ReadTransferHistoryData(out, maxId));
        QVERIFY(out.isEmpty());
        QCOMPARE(maxId, 0);
    }

    // Types 1 and 3 are transfers still under way when stored, and after a restart nothing is
    // running any more. A stored 0 or 1 is therefore read as 3, failed, while a type 1 stored with
    // result 2 is read as 0. The types 2, 4 and 6 keep their result.
    void transferHistoryReload_data() {
        QTest::addColumn<int>("transferType");
        QTest::addColumn<int>("storedResult");
        QTest::addColumn<int>("readResult");
        QTest::newRow("download interrupted") << 1 << 1 << 3;
        QTest::newRow("download waiting") << 1 << 0 << 3;
        QTest::newRow("download stored finished") << 1 << 2 << 0;
        QTest::newRow("upload interrupted") << 3 << 0 << 3;
        QTest::newRow("download finished") << 2 << 2 << 2;
        QTest::newRow("upload failed") << 4 << 3 << 3;
        QTest::newRow("refused upload") << 6 << 0 << 0;
    }
    void transferHistoryReload() {
        QFETCH(int, transferType);
        QFETCH(int, storedResult);
        QFETCH(int, readResult);
        QVERIFY(Store()->ExecBound(QStringLiteral("delete from my_transfer_history")));
        m_user.userId = 12;
        // 5 GB and 3 bytes, 5368709123, does not fit into 32 bits, so a narrowing on the way to
        // the column or back would change it.
        const qint64 big = Q_INT64_C(5) * 1024 * 1024 * 1024 + 3; // above 4 GB
        TransferHistoryRecord r;
        // The key and the record id 40 differ on purpose, so the test can tell which of them comes
        // back in which field.
        r.SetId(1234502); // a model download key
        r.SetName(QStringLiteral("模型 'x'"));
        r.SetRecordId(40);
        r.SetFileType(0);
        r.SetTransferType(transferType);
        r.SetResultType(storedResult);
        r.SetTotalSize64(big);
        r.SetLoadedSize(17);
        r.SetLocalPath(QStringLiteral("/home/u/ZBDownloads/a b/x.skp"));
        QVERIFY(Store()->SaveTransferHistoryData(r));

        QMap<int, TransferHistoryRecord> out;
        int maxId = 0;
        QVERIFY(Store()->ReadTransferHistoryData(out, maxId));
        QCOMPARE(out.size(), 1);
        const TransferHistoryRecord back = out.value(40);
        QCOMPARE(back.GetRecordId(), 40);
        QCOMPARE(back.GetId(), 40); // the key comes back as the record id; the stored key is in expandJson
        QCOMPARE(back.GetExpandJson(), QStringLiteral("1234502"));
        QCOMPARE(back.GetName(), QStringLiteral("模型 'x'"));
        QCOMPARE(back.GetLocalPath(), QStringLiteral("/home/u/ZBDownloads/a b/x.skp"));
        QCOMPARE(back.GetTotalSize(), big);
        // The 17 bytes loaded are not restored; a record read from the history starts at 0 while
        // its total stays.
        QCOMPARE(back.GetLoadedSize(), qint64(0));
        QCOMPARE(back.GetTransferType(), transferType);
        QCOMPARE(back.GetResultType(), readResult);
        QCOMPARE(maxId, 40);
    }

    void transferHistoryPerUser() {
        QVERIFY(Store()->ExecBound(QStringLiteral("delete from my_transfer_history")));
        // The record names no user. The row belongs to whoever is signed in when the lambda runs,
        // so m_user is set before each group of calls. Type 2 with result 2 is read back
        // unchanged.
        auto save = [](int recordId, const QString& title) {
            TransferHistoryRecord r;
            r.SetId(recordId);
            r.SetRecordId(recordId);
            r.SetName(title);
            r.SetTransferType(2);
            r.SetResultType(2);
            return Store()->SaveTransferHistoryData(r);
        };
        m_user.userId = 12;
        QVERIFY(save(3, QStringLiteral("mine 3")));
        QVERIFY(save(5, QStringLiteral("mine 5")));
        QVERIFY(save(5, QStringLiteral("mine 5 again"))); // replaces
        m_user.userId = 13;
        QVERIFY(save(90, QStringLiteral("someone else's")));
        m_user.userId = 12;

        QMap<int, TransferHistoryRecord> out;
        out.insert(77, TransferHistoryRecord()); // cleared by a successful read
        int maxId = 0;
        QVERIFY(Store()->ReadTransferHistoryData(out, maxId));
        // The record of user 13 is not listed, and the two saves under id 5 left one entry.
        QCOMPARE(out.keys(), (QList<int>{3, 5}));
        QCOMPARE(out[5].GetName(), QStringLiteral("mine 5 again"));
        QCOMPARE(maxId, 90); // over every user's rows, so new ids never collide

        // A failed replacement keeps the old row; deleting takes only this user's row.
        FailInsertsWhere(QStringLiteral("my_transfer_history"), QStringLiteral("title"),
                         QStringLiteral("refused"));
        QVERIFY(!save(5, QStringLiteral("refused")));
        QVERIFY(Store()->ReadTransferHistoryData(out, maxId));
        QCOMPARE(out[5].GetName(), QStringLiteral("mine 5 again"));
        // Deleting a record that is not this user's returns true, so the result alone does not
        // tell whether a row went.
        QVERIFY(Store()->DeleteTransferHistoryData(90)); // not this user's: nothing goes
        QVERIFY(Store()->DeleteTransferHistoryData(3));
        QVERIFY(Store()->ReadTransferHistoryData(out, maxId));
        QCOMPARE(out.keys(), (QList<int>{5}));
        // Still 90, which shows that the other user's row has survived the attempt to delete it.
        QCOMPARE(maxId, 90);
    }
};

QTEST_GUILESS_MAIN(TestItemStore)
#include "tst_item_store.moc"
