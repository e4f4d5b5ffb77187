// The value records of model items, page choices and transfers: defaults, copies, resets and the
// category expansion of the local searches.
#include "CacheItemState.h"
#include "FilterMenuValue.h"
#include "ShowItemDataModel.h"
#include "TransferHistoryRecord.h"
#include "UI_DataFilterArgs.h"

#include <QTest>

#include <json/value.h>

// The slots build records in memory and read them back through their getters, with no store or
// network behind them. A slot whose name has a _data twin runs once per row of that twin, and each
// run builds its own records, so no slot depends on another.
class TestItemRecords : public QObject {
    Q_OBJECT
private slots:
    // A fresh record is checked first, then a filled one is reset and compared with the same
    // defaults. The dates and the goods list are filled too, because Reset has to leave those
    // standing.
    void itemStateDefaultsAndReset() {
        const CacheItemState fresh;
        QCOMPARE(fresh.GetKind(), 0);
        QCOMPARE(fresh.GetId(), 0);
        QVERIFY(fresh.GetName().isEmpty());
        QCOMPARE(fresh.GetPrice(), 0.0);
        QVERIFY(!fresh.IsSkpLoaded() && !fresh.IsMaxLoaded() && !fresh.IsUe4Loaded());
        QVERIFY(fresh.GetJson().isNull());

        // The values set here differ from the defaults, so a field that Reset forgot would show up
        // below with its old value.
        CacheItemState r;
        r.SetKind(1);
        r.SetId(42);
        r.SetName(QStringLiteral("沙发 sofa"));
        r.SetContent(QStringLiteral("c"));
        r.SetCategoryId(5);
        r.SetThumb200(QStringLiteral("s.png"));
        r.SetThumb(QStringLiteral("b.png"));
        r.SetSkpModel(QStringLiteral("m.skp"));
        r.SetMaxModel(QStringLiteral("m.max"));
        r.SetUe4Model(QStringLiteral("m.pak"));
        r.SetPrice(12.5);
        r.SetUserName(QStringLiteral("u"));
        r.SetIsGoods(1);
        r.InsertGoods(3, QStringLiteral("http://127.0.0.1/g3"));
        r.SetCreateDate(QStringLiteral("2019-01-02"));
        r.SetModifiedDate(QStringLiteral("2019-01-03"));
        r.SetSkpLoaded(true);
        r.SetUe4Loaded(true);
        Json::Value j;
        j["id"] = 42;
        r.SetJson(j);

        r.Reset();
        QCOMPARE(r.GetKind(), 0);
        QCOMPARE(r.GetId(), 0);
        QVERIFY(r.GetName().isEmpty() && r.GetContent().isEmpty() && r.GetThumb().isEmpty());
        QVERIFY(r.GetSkpModel().isEmpty() && r.GetMaxModel().isEmpty() && r.GetUe4Model().isEmpty());
        QCOMPARE(r.GetCategoryId(), 0);
        QCOMPARE(r.GetPrice(), 0.0);
        QCOMPARE(r.GetIsGoods(), 0);
        QVERIFY(r.GetUserName().isEmpty());
        QVERIFY(!r.IsSkpLoaded() && !r.IsUe4Loaded());
        QVERIFY(r.GetJson().isNull());
        // What Reset leaves alone:
        QCOMPARE(r.GetCreateDate(), QStringLiteral("2019-01-02"));
        QCOMPARE(r.GetModifiedDate(), QStringLiteral("2019-01-03"));
        QCOMPARE(r.GetGoods().value(3), QStringLiteral("http://127.0.0.1/g3"));
    }

    // Copies must not share their JSON tree: an item handed to another holder may be edited there
    // without the first one changing.
    void itemStateCopyOwnsItsJson() {
        CacheItemState a;
        Json::Value j;
        j["name"] = "chair";
        j["tags"].append("x");
        a.SetJson(j);
        a.SetName(QStringLiteral("chair"));

        CacheItemState b = a;
        // The tree goes through a local copy, is changed at the top level and inside the nested
        // array, and is then set on b alone. A shared nested array would give a's "tags" a size of
        // 2.
        Json::Value changed = b.GetJson();
        changed["name"] = "table";
        changed["tags"].append("y");
        b.SetJson(changed);
        b.SetName(QStringLiteral("table"));
        QCOMPARE(QString::fromStdString(a.GetJson()["name"].asString()), QStringLiteral("chair"));
        QCOMPARE(a.GetJson()["tags"].size(), 1u);
        QCOMPARE(a.GetName(), QStringLiteral("chair"));

        // The declaration of b above used the copy constructor in spite of its equals sign. This
        // one goes through the assignment operator, which has to copy the tree as well.
        CacheItemState c;
        c = a;
        QCOMPARE(QString::fromStdString(c.GetJson()["name"].asString()), QStringLiteral("chair"));
    }

    // Names shift in this conversion: the record's kind becomes the shown type, while the record's
    // own type becomes the server type. Thumb200 turns into the list picture and Thumb into the
    // big one. Kind 1 and type 4 differ here so that a mix-up is noticed.
    void itemStateToShownItem() {
        CacheItemState r;
        r.SetKind(1);
        r.SetId(7);
        r.SetName(QStringLiteral("lamp"));
        r.SetCategoryId(9);
        r.SetThumb200(QStringLiteral("small.png"));
        r.SetThumb(QStringLiteral("big.png"));
        r.SetSkpModel(QStringLiteral("a.skp"));
        r.SetMaxModel(QStringLiteral("a.max"));
        r.SetUe4Model(QStringLiteral("a.pak"));
        r.SetIsGoods(1);
        r.SetIsFree(1);
        r.SetPrice(12.9);
        r.SetType(4);
        r.SetSkpLoaded(true);
        Json::Value j;
        j["id"] = 7;
        r.SetJson(j);

        const ShowItemDataModel m = r.ToShowItemDataModel();
        QCOMPARE(m.GetType(), 1);
        QCOMPARE(m.GetId(), 7);
        QCOMPARE(m.GetName(), QStringLiteral("lamp"));
        QCOMPARE(m.GetCategory(), 9);
        QCOMPARE(m.GetThumbUrl(), QStringLiteral("small.png"));
        QCOMPARE(m.GetBigThumbUrl(), QStringLiteral("big.png"));
        QCOMPARE(m.GetSkpFile(), QStringLiteral("a.skp"));
        QCOMPARE(m.GetMaxFile(), QStringLiteral("a.max"));
        QCOMPARE(m.GetUe4File(), QStringLiteral("a.pak"));
        QCOMPARE(m.GetIsGoods(), 1);
        QCOMPARE(m.GetIsFree(), 1);
        // The shown price is a whole number and the fraction is cut off, not rounded: 12.9 becomes
        // 12.
        QCOMPARE(m.GetPrice(), 12);
        QCOMPARE(m.GetServerType(), 4);
        // The loaded marks turn from bool into 1 or 0. Only the SketchUp mark was set above, so
        // the other two stay 0.
        QCOMPARE(m.GetSkpDownloaded(), 1);
        QCOMPARE(m.GetMaxDownloaded(), 0);
        QCOMPARE(m.GetUe4Downloaded(), 0);
        QCOMPARE(m.GetJson()["id"].asInt(), 7);
    }

    // Two things vary after a reset: whether the keyword "sofa" stays and whether the local source
    // stays. Reset keeps the keyword just for code 11, the search page; ResetForKeySearch keeps
    // both for either code.
    void filterArgsReset_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("forKeySearch");
        QTest::addColumn<bool>("keywordKept");
        QTest::addColumn<int>("isLocalAfter");
        QTest::newRow("reset, search page keeps its keyword") << 11 << false << true << 0;
        QTest::newRow("reset, other page empties it") << 13 << false << false << 0;
        QTest::newRow("key search keeps keyword and source") << 13 << true << true << 1;
        QTest::newRow("key search on the search page") << 11 << true << true << 1;
    }
    void filterArgsReset() {
        QFETCH(int, code);
        QFETCH(bool, forKeySearch);
        QFETCH(bool, keywordKept);
        QFETCH(int, isLocalAfter);
        UI_DataFilterArgs a;
        a.SetCode(code);
        a.SetCategoryId(5);
        a.SetThirdCategoryId(6);
        a.SetSpaceId(1);
        a.SetStyleId(2);
        a.SetColorId(3);
        a.SetType(4);
        a.SetIsLocal(1);
        a.SetHasLink(1);
        // With -1 as the reset value of this field, 0 is a real choice and has to be replaced like
        // any other.
        a.SetIsFree(0);
        a.SetModelType(2);
        a.SetCategoryType(4);
        a.SetKeyword(QStringLiteral("sofa"));
        a.SetAttributes(QStringLiteral("1:2;3:4"));
        a.SetOrder(QStringLiteral("hot"));
        a.SetChildList({7, 9});
        if (forKeySearch)
            a.ResetForKeySearch();
        else
            a.Reset();
        // The code outlives both resets, and Reset needs it to decide about the keyword.
        QCOMPARE(a.GetCode(), code);
        QCOMPARE(a.GetCategoryId(), 0);
        QCOMPARE(a.GetThirdCategoryId(), 0);
        // The five fields were set to 1, 2, 3, 4 and 1, so one left uncleared makes the sum
        // positive.
        QCOMPARE(a.GetSpaceId() + a.GetStyleId() + a.GetColorId() + a.GetType() + a.GetHasLink(), 0);
        QCOMPARE(a.GetIsLocal(), isLocalAfter);
        QCOMPARE(a.GetIsFree(), -1);
        QCOMPARE(a.GetModelType(), -1);
        QCOMPARE(a.GetCategoryType(), 0);
        QCOMPARE(a.GetKeyword(), keywordKept ? QStringLiteral("sofa") : QString());
        QVERIFY(a.GetAttributes().isEmpty());
        QVERIFY(a.GetOrder().isEmpty());
        QCOMPARE(a.GetChildList(), (std::list<int>{7, 9})); // rebuilt before each local search, not here
    }

    // The first column is a flat list of id and parent id in turn: 5, 0, 7, 5 means category 5
    // under 0 and category 7 under 5. The text is the chosen category followed by its descendants.
    void childCategories_data() {
        QTest::addColumn<QList<int>>("idParentPairs");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("text");
        // Category 5 has the children 7 and 9, and 7 has the child 8. The walk finishes 7's branch
        // before it takes 9, hence 5,7,8,9.
        QTest::newRow("depth first, ascending ids") << QList<int>{5, 0, 7, 5, 8, 7, 9, 5} << 5 << "5,7,8,9";
        QTest::newRow("no children") << QList<int>{5, 0, 7, 5} << 7 << "7";
        // An id the map does not hold still yields itself, so a search for it stays limited to
        // that category.
        QTest::newRow("unknown category") << QList<int>{5, 0} << 99 << "99";
        QTest::newRow("children before later siblings")
            << QList<int>{1, 0, 2, 1, 3, 1, 4, 2, 10, 3, 11, 4} << 1 << "1,2,4,11,3,10";
        // Parent links may form a loop. Here 7 is a child of 5 and 5 a child of 7; the walk must
        // list 5 once and come to an end.
        QTest::newRow("two categories each other's parent") << QList<int>{5, 7, 7, 5, 8, 7} << 5 << "5,7,8";
        QTest::newRow("category its own parent") << QList<int>{5, 5, 6, 5} << 5 << "5,6";
        QTest::newRow("longer cycle through the category")
            << QList<int>{1, 4, 2, 1, 3, 2, 4, 3} << 1 << "1,2,3,4";
    }
    void childCategories() {
        QFETCH(QList<int>, idParentPairs);
        QFETCH(int, category);
        QFETCH(QString, text);
        QMap<int, FilterMenuValue> categories;
        for (int i = 0; i + 1 < idParentPairs.size(); i += 2) {
            FilterMenuValue v;
            v.SetId(idParentPairs[i]);
            v.SetMenuId(idParentPairs[i + 1]);
            categories.insert(v.GetId(), v);
        }
        UI_DataFilterArgs a;
        a.SetChildList({123}); // replaced, not extended
        a.SetCategoryId(category);
        a.CollectChildCategories(categories);
        QCOMPARE(a.CategoryIdListText(), text);
    }

    // Sizes are kept per file and summed by the getters, so a later report about one file must not
    // disturb the share of another.
    void transferSizes() {
        TransferHistoryRecord r;
        QCOMPARE(r.GetTotalSize(), qint64(0));
        QCOMPARE(r.GetRecordId(), 0);
        QVERIFY(r.GetLocalPath().isEmpty());

        // A size of 0 counts as 102400 bytes until the real one is known: with the 500 of file 2
        // the total is 102900.
        r.AddFileSize(1, 0);
        r.AddFileSize(2, 500);
        QCOMPARE(r.GetTotalSize(), qint64(102900));
        // The report brings file 1's real size, which replaces the assumed one: 2000 + 500 = 2500.
        r.UpdateFileProgress(1, 10, 2000);
        QCOMPARE(r.GetTotalSize(), qint64(2500));
        QCOMPARE(r.GetLoadedSize(), qint64(10));
        // The loaded figure is a running total, not an increment: after 10 and then 2000 the sum
        // is 2000, not 2010.
        r.UpdateFileProgress(1, 2000, 2000);
        QCOMPARE(r.GetLoadedSize(), qint64(2000));
        QCOMPARE(r.GetTotalSize(), qint64(2500));

        // A file first seen in a progress report, and sizes beyond 32 bits.
        const qint64 big = Q_INT64_C(6) * 1024 * 1024 * 1024 + 7;
        r.UpdateFileProgress(3, big - 1, big);
        QCOMPARE(r.GetTotalSize(), qint64(2500) + big);
        QCOMPARE(r.GetLoadedSize(), qint64(2000) + big - 1);
        QCOMPARE(r.GetFileSizes().value(3).value(QStringLiteral("total_size")), big);
        QCOMPARE(r.GetFileSizes().value(3).value(QStringLiteral("is_real_total_size")), qint64(1));

        TransferHistoryRecord copy = r;
        // The copy has its own size map. File 2 goes from 0 to 500 loaded there, which lifts the
        // copy's sum by 500 and leaves r's as it was.
        copy.UpdateFileProgress(2, 500, 500);
        QCOMPARE(r.GetLoadedSize(), qint64(2000) + big - 1);
        QCOMPARE(copy.GetLoadedSize(), qint64(2500) + big - 1);
    }
};

QTEST_GUILESS_MAIN(TestItemRecords)
#include "tst_item_records.moc"
