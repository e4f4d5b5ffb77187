/*
 * Drives the local catalogue store through its public calls and checks the outcome either through
 * the store's own reads or with plain SQL on a separate handle. JSON items shaped like service
 * answers go in singly or as a page, become rows of the models and textures tables, and come back
 * as filtered results, newest id first. One store instance and one temporary home serve the whole
 * run, so these two tables are emptied before each test. Categories and update times live in other
 * tables, which the tests concerned bring to a known state themselves.
 */
#include "FilterMenuValue.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "RawStoreDb.h"
#include "ShowItemDataModel.h"
#include "TestHome.h"
#include "UI_DataFilterArgs.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <json/value.h>

#include <list>

namespace {

// Looks at the same tables as the store but bypasses its methods, so a wrong write cannot be
// hidden by a matching wrong read. Tests also use it to force column values, such as the loaded
// flags, before the next store call.
struct RawDb : RawStoreDb {
    RawDb() : RawStoreDb(QStringLiteral("catalogue-raw")) {}
};

LocalStoreDataDriver* Store() { return LocalStoreDataDriver::Instance(); }

// Keys follow the service and not the table: roomtype_ids, for instance, ends up in the column
// space_ids. There is no goodsList here, so a plain item also covers the case of a model without
// goods. The three file names are parameters because an update compares them with the stored ones
// to decide which loaded flag to reset.
Json::Value Model(int id, const char* name, const char* thumb = "t.jpg", const char* skp = "m.skp",
                  const char* max = "m.max") {
    Json::Value v(Json::objectValue);
    v["id"] = id;
    v["name"] = name;
    v["type"] = 0;
    v["category"] = 1;
    v["roomtype_ids"] = "1,2";
    v["style_ids"] = "3";
    v["color"] = 0;
    v["thumb"] = thumb;
    v["max_model"] = max;
    v["skp_model"] = skp;
    v["third_model_category"] = 0;
    v["is_del"] = 0;
    return v;
}

// The category travels as skin_category and is stored as skin_ctg_id. The space list is a plain
// comma-separated text, which matters to the search test because it is matched as text.
Json::Value Texture(int id, const char* name, int category, const char* spaces, const char* thumb = "t.jpg") {
    Json::Value v(Json::objectValue);
    v["id"] = id;
    v["name"] = name;
    v["length"] = 600;
    v["width"] = 300;
    v["color"] = 0;
    v["skin_category"] = category;
    v["roomtype_ids"] = spaces;
    v["style_ids"] = "";
    v["thumb"] = thumb;
    v["third_model_category"] = 0;
    v["is_del"] = 0;
    return v;
}

Json::Value Array(std::initializer_list<Json::Value> items) {
    Json::Value a(Json::arrayValue);
    for (const Json::Value& v : items)
        a.append(v);
    return a;
}

// A search result is a map from position to item, so its keys must run 0, 1, 2 without a gap. QMap
// iterates in key order, which makes the returned list the result order. Keys 0 and 2 alone would
// give {-1}, a value that matches no expected list, instead of passing as a two-item result.
QList<int> Ids(const QMap<int, ShowItemDataModel>& results) {
    QList<int> ids;
    int expectedKey = 0;
    for (auto it = results.cbegin(); it != results.cend(); ++it, ++expectedKey) {
        if (it.key() != expectedKey)
            return {-1};
        ids << it.value().GetId();
    }
    return ids;
}

} // namespace

// Test functions run in the order they are declared, and init() runs before each of them and
// before each data row. A test may therefore rely on empty models and textures, but not on an
// empty model_category or soft_info.
class TestCatalogueStore : public QObject {
    Q_OBJECT
    TemporaryHome m_home;

    // A failing QVERIFY returns from this helper only, but the failure is recorded, and Qt Test
    // then skips the test function that init() was preparing.
    void ClearCatalogue() {
        RawDb raw;
        QVERIFY(raw.Exec(QStringLiteral("delete from models")));
        QVERIFY(raw.Exec(QStringLiteral("delete from textures")));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        // The temporary home is entered before the first Store() call of the run, so the store is
        // first reached with that home already in place. Moving a Store() call above this line
        // would break that order.
        m_home.Enter();
        QVERIFY(Store()->IsTableExist(QStringLiteral("models")));
    }
    void init() { ClearCatalogue(); }

    // The last argument of SaveModels selects the mode: false inserts the page, true updates it.
    // The id argument goes in as the caller's value and comes out as the highest id seen.
    void insertModePage() {
        Json::Value withGoods = Model(9, "sofa");
        Json::Value goods(Json::objectValue);
        goods["id"] = 77;
        goods["name"] = "shop";
        goods["url"] = "http://shop.test/77";
        // Only the first element of goodsList is stored. The second is a whole model with id 1 and
        // name "ignored", so picking the wrong element would show in the good_id and good_name
        // checks below.
        withGoods["goodsList"] = Array({goods, Model(1, "ignored")});
        Json::Value emptyGoods = Model(7, "chair");
        emptyGoods["goodsList"] = Json::Value(Json::arrayValue);

        int maxId = 6;
        // The highest id, 9, stands in the middle of the page. Taking the id of the last item
        // would give 7, and keeping the caller's value would give 6.
        QVERIFY(Store()->SaveModels(Array({Model(5, "table"), withGoods, emptyGoods}), maxId, false));
        QCOMPARE(maxId, 9);
        RawDb raw;
        QCOMPARE(raw.Ids(QStringLiteral("select id from models order by id")), (QList<int>{5, 7, 9}));
        QCOMPARE(raw.Row(QStringLiteral("select good_id,good_name,good_url from models where id=9")),
                 (QStringList{"77", "shop", "http://shop.test/77"}));
        // An empty goodsList and an absent one lead to the same row: goods id 0, and a single
        // space for both name and address. Code reading these columns has to treat " " as no
        // value.
        QCOMPARE(raw.Row(QStringLiteral("select good_id,good_name,good_url from models where id=7")),
                 (QStringList{"0", " ", " "}));
        QCOMPARE(raw.Row(QStringLiteral("select good_id,good_name,good_url from models where id=5")),
                 (QStringList{"0", " ", " "}));
        QCOMPARE(raw.Row(QStringLiteral("select name,space_ids,style_ids,is_thumb_loaded from models where id=5")),
                 (QStringList{"table", "1,2", "3", "0"}));

        // A duplicate id fails on its own row only; the rest of the page goes in.
        QVERIFY(Store()->SaveModels(Array({Model(9, "other sofa"), Model(11, "lamp")}), maxId, false));
        // The call succeeds although id 9 was rejected, and the id moves on to 11 because the item
        // after the duplicate is still processed.
        QCOMPARE(maxId, 11);
        QCOMPARE(raw.Row(QStringLiteral("select name from models where id=9")), QStringList{"sofa"});
        QCOMPARE(raw.Row(QStringLiteral("select name from models where id=11")), QStringList{"lamp"});
        // Inserted singly, a duplicate id is reported as a failure, while the page call above only
        // skips the row.
        QVERIFY(!Store()->InsertModel(Model(11, "again")));

        // An empty page writes nothing and keeps the caller's id.
        maxId = 40;
        QVERIFY(Store()->SaveModels(Json::Value(Json::arrayValue), maxId, false));
        QCOMPARE(maxId, 40);
        // Starting at -1 shows that the count is really written. The four rows are 5, 7, 9 and 11;
        // the rejected second 9 adds none.
        int count = -1;
        QVERIFY(Store()->GetModelCount(count));
        QCOMPARE(count, 4);
    }

    // Each loaded flag belongs to one file name. An update clears a flag only when its own file
    // name changes, so a file already fetched is not fetched again because of a new title.
    void updateModeResetsChangedFiles() {
        int maxId = 0;
        QVERIFY(Store()->SaveModels(Array({Model(3, "bed"), Model(4, "desk")}), maxId, false));
        RawDb raw;
        // New rows start with their flags at 0, so they are raised first; otherwise a reset could
        // not be told from a flag that was never set.
        QVERIFY(raw.Exec(QStringLiteral(
            "update models set is_thumb_loaded=1,is_max_model_loaded=1,is_skp_model_loaded=1")));

        // A new thumbnail, same files: only the thumbnail is fetched again.
        QVERIFY(Store()->SaveModels(Array({Model(3, "bed 2", "t2.jpg"), Model(4, "desk", "t.jpg", "m2.skp"),
                                           Model(8, "unknown so far")}),
                                    maxId, true));
        // Id 8 is not in the table yet. Update mode inserts such an item, and it counts towards
        // the highest id, which rises from 4 to 8.
        QCOMPARE(maxId, 8);
        QCOMPARE(raw.Row(QStringLiteral(
                     "select name,thumb,is_thumb_loaded,is_max_model_loaded,is_skp_model_loaded from models where id=3")),
                 (QStringList{"bed 2", "t2.jpg", "0", "1", "1"}));
        QCOMPARE(raw.Row(QStringLiteral(
                     "select skp_model,is_thumb_loaded,is_max_model_loaded,is_skp_model_loaded from models where id=4")),
                 (QStringList{"m2.skp", "1", "1", "0"}));
        QCOMPARE(raw.Row(QStringLiteral("select name,is_thumb_loaded from models where id=8")),
                 (QStringList{"unknown so far", "0"}));

        // The same item again changes nothing.
        QVERIFY(Store()->UpdateModel(Model(4, "desk", "t.jpg", "m2.skp")));
        // The skp flag is still 0 from the page update, where a wrong reset would go unnoticed. It
        // is raised here so that the identical update on the next line has something to lose.
        QVERIFY(raw.Exec(QStringLiteral("update models set is_skp_model_loaded=1 where id=4")));
        QVERIFY(Store()->UpdateModel(Model(4, "desk", "t.jpg", "m2.skp")));
        QCOMPARE(raw.Row(QStringLiteral("select is_skp_model_loaded from models where id=4")), QStringList{"1"});
        // Only the max file differs now, so its flag drops to 0 while the skp flag keeps the 1 set
        // above.
        QVERIFY(Store()->UpdateModel(Model(4, "desk", "t.jpg", "m2.skp", "m2.max")));
        QCOMPARE(raw.Row(QStringLiteral("select is_max_model_loaded,is_skp_model_loaded from models where id=4")),
                 (QStringList{"0", "1"}));
    }

    // The name mixes characters with a meaning in SQL, in LIKE patterns and in QString::arg
    // placeholders. It passes through the insert and update statements of models and the insert of
    // textures, and has to come back byte for byte.
    void awkwardTextsStoredLiterally() {
        const char* name = "O'Brien's \"50%\" chair_1 %1 \\ ;drop table models;--";
        QVERIFY(Store()->InsertModel(Model(21, name)));
        // The changed thumbnail name carries a quote as well, so the update has two awkward values
        // in one statement.
        QVERIFY(Store()->UpdateModel(Model(21, name, "it's.jpg")));
        QVERIFY(Store()->InsertTexture(Texture(21, name, 1, "1")));
        RawDb raw;
        QCOMPARE(raw.Row(QStringLiteral("select name,thumb from models where id=21")),
                 (QStringList{QString::fromUtf8(name), "it's.jpg"}));
        QCOMPARE(raw.Row(QStringLiteral("select name from textures where id=21")), QStringList{QString::fromUtf8(name)});
    }

    void texturesInsertAndUpdate() {
        int maxId = 0;
        QVERIFY(Store()->SaveTextures(Array({Texture(2, "oak", 7, "3"), Texture(6, "tile", 8, "4")}), maxId, false));
        QCOMPARE(maxId, 6);
        // Id 6 exists already, so its second version is dropped and the row stays "tile", while id
        // 10 is stored. This is the same rule as for a page of models.
        QVERIFY(Store()->SaveTextures(Array({Texture(6, "dup", 8, "4"), Texture(10, "slate", 8, "4")}), maxId, false));
        QCOMPARE(maxId, 10);
        RawDb raw;
        QCOMPARE(raw.Row(QStringLiteral("select name,length,width,skin_ctg_id from textures where id=6")),
                 (QStringList{"tile", "600", "300", "8"}));
        // Both flags are raised before the update. Texture 2 then gets only a new name and keeps
        // its 1, while texture 6 gets a new thumbnail and falls back to 0.
        QVERIFY(Store()->SetTextureThumbLoaded(2));
        QVERIFY(Store()->SetTextureThumbLoaded(6));
        QVERIFY(Store()->SaveTextures(Array({Texture(2, "oak 2", 7, "3"), Texture(6, "tile", 8, "4", "new.jpg"),
                                             Texture(12, "new", 9, "1")}),
                                      maxId, true));
        QCOMPARE(maxId, 12);
        QCOMPARE(raw.Row(QStringLiteral("select name,is_thumb_loaded from textures where id=2")),
                 (QStringList{"oak 2", "1"}));
        QCOMPARE(raw.Row(QStringLiteral("select thumb,is_thumb_loaded from textures where id=6")),
                 (QStringList{"new.jpg", "0"}));
        int count = 0;
        QVERIFY(Store()->GetTextureCount(count));
        QCOMPARE(count, 4);
        int top = 0;
        QVERIFY(Store()->GetMaxTextureId(top));
        QCOMPARE(top, 12);
        QString thumb = QStringLiteral("kept");
        QVERIFY(Store()->GetTextureThumb(6, thumb));
        QCOMPARE(thumb, QStringLiteral("new.jpg"));
        thumb = QStringLiteral("kept");
        // An id without a row is no error: the call succeeds and leaves the caller's text alone. A
        // caller must therefore preset the text to recognise this case.
        QVERIFY(Store()->GetTextureThumb(99, thumb));
        QCOMPARE(thumb, QStringLiteral("kept"));
        // Found ids are appended behind what the list already holds. Textures 6, 10 and 12 lack a
        // thumbnail, and a limit of 2 with the newest first leaves 12 and 10.
        std::list<int> ids{1000};
        QVERIFY(Store()->GetTextureIdsWithoutThumb(ids, 2));
        QCOMPARE(ids, (std::list<int>{1000, 12, 10}));
    }

    void readsAndMarks() {
        // Unlike the text getters, the highest-id getter overwrites its argument when nothing is
        // stored: 123 becomes 0.
        int maxId = 123;
        QVERIFY(Store()->GetMaxModelId(maxId));
        QCOMPARE(maxId, 0); // empty table

        Json::Value items(Json::arrayValue);
        for (int id = 1; id <= 9; ++id)
            items.append(Model(id, "m", "t.jpg", "s.skp"));
        items[8u]["is_del"] = 1; // id 9 is deleted on the service
        QVERIFY(Store()->SaveModels(items, maxId, false));
        QVERIFY(Store()->SetModelThumbLoaded(8));

        std::list<int> ids{42};
        QVERIFY(Store()->GetModelIdsWithoutThumb(ids, 5));
        // Id 9 is deleted and id 8 has its thumbnail, so the list starts at 7; the limit of 5 ends
        // it at 3. The 42 that was there before stays in front.
        QCOMPARE(ids, (std::list<int>{42, 7, 6, 5, 4, 3}));

        QMap<int, QString> thumbs;
        // This variant takes no limit and returns a map, so ids 1 and 2 appear too and the keys
        // come in ascending order.
        QVERIFY(Store()->GetModelsWithoutThumb(thumbs));
        QCOMPARE(thumbs.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));

        // The highest id includes the deleted item 9, although the thumbnail queries pass over it.
        QVERIFY(Store()->GetMaxModelId(maxId));
        QCOMPARE(maxId, 9);

        QVERIFY(Store()->SetModelSkpLoaded(3, true));
        RawDb raw;
        QCOMPARE(raw.Row(QStringLiteral("select is_skp_model_loaded from models where id=3")), QStringList{"1"});
        QVERIFY(Store()->SetModelSkpLoaded(3, false));
        QCOMPARE(raw.Row(QStringLiteral("select is_skp_model_loaded from models where id=3")), QStringList{"0"});
        QVERIFY(Store()->SetModelSkpFileLoaded(4));
        QCOMPARE(raw.Row(QStringLiteral("select is_skp_model_loaded from models where id=4")), QStringList{"1"});

        QString text = QStringLiteral("kept");
        QVERIFY(Store()->GetModelSkpFile(4, text));
        QCOMPARE(text, QStringLiteral("s.skp"));
        QVERIFY(Store()->GetModelThumb(4, text));
        QCOMPARE(text, QStringLiteral("t.jpg"));
        QVERIFY(Store()->GetModelGoodUrl(4, text));
        // No goodsList was given, so the stored placeholder of one space is handed out as it is
        // and not turned into an empty text.
        QCOMPARE(text, QStringLiteral(" "));
        text = QStringLiteral("kept");
        QVERIFY(Store()->GetModelSkpFile(404, text));
        QCOMPARE(text, QStringLiteral("kept"));
    }

    // Saving replaces the whole table, so the outcome does not depend on rows left from earlier.
    // Category 5 names 3 as its parent, and its unset child list is stored as a single space.
    void categoryMapReplaced() {
        QMap<int, FilterMenuValue> categories;
        categories.insert(3, FilterMenuValue(3, QStringLiteral("灯具"), 0));
        categories.insert(1, FilterMenuValue(1, QStringLiteral("O'Neil"), 0));
        categories.insert(5, FilterMenuValue(5, QStringLiteral("吊灯"), 3));
        QVERIFY(Store()->SaveModelCategoryMap(categories));
        RawDb raw;
        QCOMPARE(raw.Ids(QStringLiteral("select id from model_category order by id")), (QList<int>{1, 3, 5}));
        QCOMPARE(raw.Row(QStringLiteral("select name,parent_id,category_ids from model_category where id=5")),
                 (QStringList{"吊灯", "3", " "}));
        QCOMPARE(raw.Row(QStringLiteral("select name from model_category where id=1")), QStringList{"O'Neil"});

        QMap<int, FilterMenuValue> next;
        next.insert(8, FilterMenuValue(8, QStringLiteral("sofa"), 0));
        QVERIFY(Store()->SaveModelCategoryMap(next));
        QCOMPARE(raw.Ids(QStringLiteral("select id from model_category")), QList<int>{8});
        // An empty map is a valid new state: it clears the table instead of leaving category 8 in
        // place.
        QVERIFY(Store()->SaveModelCategoryMap({}));
        QCOMPARE(raw.Ids(QStringLiteral("select id from model_category")), QList<int>{});
    }

    // The third argument chooses the direction: true reads into the text, false writes from it.
    // Both times share the json_str of the soft_info row with id 0, so writing one has to keep the
    // other.
    void lastUpdateTimes() {
        RawDb raw;
        // init() does not touch soft_info. Without this delete, a row left over would break the
        // first check, which needs the row to be absent so that the caller's text survives.
        QVERIFY(raw.Exec(QStringLiteral("delete from soft_info where id=0")));
        QString value = QStringLiteral("caller's");
        Store()->LastUpdateTime(1, value, true);
        QCOMPARE(value, QStringLiteral("caller's")); // nothing stored yet

        value = QStringLiteral("2024-05-06 07:08:09");
        Store()->LastUpdateTime(1, value, false);
        QCOMPARE(raw.Row(QStringLiteral("select json_str from soft_info where id=0")).size(), 1);
        QString read;
        Store()->LastUpdateTime(1, read, true);
        QCOMPARE(read, QStringLiteral("2024-05-06 07:08:09"));
        // The element exists but holds no texture time: that reads as empty.
        read = QStringLiteral("caller's");
        Store()->LastUpdateTime(2, read, true);
        QCOMPARE(read, QString());

        // Any kind but 1 is the texture time; writing it keeps the model time.
        value = QStringLiteral("2024-06-01 00:00:00");
        // Written with kind 0 and read back with kind 2, which shows that the two kinds share one
        // slot.
        Store()->LastUpdateTime(0, value, false);
        Store()->LastUpdateTime(2, read, true);
        QCOMPARE(read, QStringLiteral("2024-06-01 00:00:00"));
        Store()->LastUpdateTime(1, read, true);
        QCOMPARE(read, QStringLiteral("2024-05-06 07:08:09"));
    }

    // Category, space and keyword must hold together. Texture 3 fails on the category, 4 on the
    // keyword, 5 on the space, and 6 is deleted. Texture 7 stays although its name is "Wood",
    // because case is ignored. That leaves 7, 2 and 1.
    void searchTexturesWorkedExample() {
        int maxId = 0;
        Json::Value deleted = Texture(6, "wood deleted", 7, "3");
        deleted["is_del"] = 1;
        QVERIFY(Store()->SaveTextures(Array({Texture(1, "oak wood", 7, "3,4"), Texture(2, "pine wood", 9, "13"),
                                             Texture(3, "wood", 10, "3"), Texture(4, "stone", 8, "3"),
                                             Texture(5, "walnut wood", 8, "5"), deleted, Texture(7, "Wood", 8, "3")}),
                                      maxId, false));
        UI_DataFilterArgs args;
        args.SetCode(2);
        args.SetCategoryId(7);
        QMap<int, FilterMenuValue> categories;
        categories.insert(7, FilterMenuValue(7, QStringLiteral("wood"), 0));
        categories.insert(8, FilterMenuValue(8, QStringLiteral("oak"), 7));
        categories.insert(9, FilterMenuValue(9, QStringLiteral("pine"), 7));
        categories.insert(10, FilterMenuValue(10, QStringLiteral("stone"), 0));
        // Entries 8 and 9 name 7 as their parent and entry 10 names 0, so the list is the chosen
        // id followed by its children.
        args.CollectChildCategories(categories);
        QCOMPARE(args.CategoryIdListText(), QStringLiteral("7,8,9"));
        args.SetSpaceId(3);
        args.SetKeyword(QStringLiteral("wood"));
        QMap<int, ShowItemDataModel> results;
        Store()->SearchLocalItems(args, results);
        // Space 3 also matches "13": the ids are matched as text, as the service stores them.
        QCOMPARE(Ids(results), (QList<int>{7, 2, 1}));
        // Position 2 holds id 1, the oldest match. value() returns a copy, and binding it to a
        // const reference keeps that copy alive to the end of the function.
        const ShowItemDataModel& oak = results.value(2);
        // GetType() gives the code the search was made with, not a column of the row.
        QCOMPARE(oak.GetType(), 2);
        QCOMPARE(oak.GetName(), QStringLiteral("oak wood"));
        QCOMPARE(oak.GetCategory(), 7);
        QCOMPARE(oak.GetSpaceIds(), QStringLiteral("3,4"));
        QCOMPARE(oak.GetThumbUrl(), QStringLiteral("t.jpg"));

        // Every choice empty: every texture that is not deleted.
        UI_DataFilterArgs all;
        all.SetCode(2);
        all.SetChildList({8}); // children count only with a category
        results.clear();
        Store()->SearchLocalItems(all, results);
        QCOMPARE(Ids(results), (QList<int>{7, 5, 4, 3, 2, 1}));
    }

    // Code 13 yields at most ten items and leaves out id 10001. The skp flag decides only when the
    // local switch is 1.
    void searchNewestLocalModels() {
        Json::Value items(Json::arrayValue);
        for (int id = 1; id <= 14; ++id)
            items.append(Model(id, "m"));
        items.append(Model(10001, "above the id limit"));
        items[3u]["is_del"] = 1; // id 4
        int maxId = 0;
        QVERIFY(Store()->SaveModels(items, maxId, false));
        RawDb raw;
        QVERIFY(raw.Exec(QStringLiteral("update models set is_skp_model_loaded=1 where id<>2")));

        UI_DataFilterArgs args;
        args.SetCode(13);
        args.SetIsLocal(1);
        QMap<int, ShowItemDataModel> results;
        Store()->SearchLocalItems(args, results);
        // From 14 down to 5 are already ten items, so neither the deleted id 4 nor the unloaded id
        // 2 is reached here.
        QCOMPARE(Ids(results), (QList<int>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5}));
        QCOMPARE(results.value(0).GetType(), 13);
        QCOMPARE(results.value(0).GetSkpDownloaded(), 1);

        args.SetIsLocal(0);
        results.clear();
        Store()->SearchLocalItems(args, results);
        QCOMPARE(results.size(), 10);
        QCOMPARE(results.value(0).GetId(), 14);

        // Now only ids 1 and 3 are loaded: id 2 never was, and those above 3 are cleared. The
        // short result shows that the local switch really filters.
        QVERIFY(raw.Exec(QStringLiteral("update models set is_skp_model_loaded=0 where id>3")));
        args.SetIsLocal(1);
        results.clear();
        Store()->SearchLocalItems(args, results);
        QCOMPARE(Ids(results), (QList<int>{3, 1}));
    }

    void searchModels_data() {
        QTest::addColumn<int>("categoryId");
        QTest::addColumn<int>("thirdCategoryId");
        QTest::addColumn<int>("colorId");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("hasLink");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QList<int>>("expected");
        // A 0 or an empty keyword switches the filter concerned off, so this row returns the seven
        // models that searchModels() stores.
        QTest::newRow("nothing chosen") << 0 << 0 << 0 << 0 << 0 << "" << QList<int>{7, 6, 5, 4, 3, 2, 1};
        // Model 1 is in category 10 itself; models 2 and 5 are in 11, which the test sets as its
        // child.
        QTest::newRow("category with children") << 10 << 0 << 0 << 0 << 0 << "" << QList<int>{5, 2, 1};
        // Colour 4 fits models 2 and 5, but only "box x" contains an x, so the conditions are
        // joined with "and".
        QTest::newRow("colour and keyword") << 0 << 0 << 4 << 0 << 0 << "x" << QList<int>{2};
        // The chosen type is the stored type plus one, which keeps 0 free for no choice.
        QTest::newRow("type 1 is stored type 0") << 0 << 0 << 0 << 1 << 0 << "" << QList<int>{6, 4, 3, 2, 1};
        QTest::newRow("type 2 is stored type 1") << 0 << 0 << 0 << 2 << 0 << "" << QList<int>{7, 5};
        QTest::newRow("goods link") << 0 << 0 << 0 << 0 << 1 << "" << QList<int>{6, 3};
        QTest::newRow("third category") << 0 << 33 << 0 << 0 << 0 << "" << QList<int>{4};
        // With the percent sign as a wildcard, "a-b 500" would match as well and the result would
        // be 6 and 5.
        QTest::newRow("percent is literal") << 0 << 0 << 0 << 0 << 0 << "50%" << QList<int>{6};
        // With the underscore as a wildcard for one character, "a-b 500" would be found besides
        // "a_b".
        QTest::newRow("underscore is literal") << 0 << 0 << 0 << 0 << 0 << "a_b" << QList<int>{7};
        QTest::newRow("quote") << 0 << 0 << 0 << 0 << 0 << "O'Brien" << QList<int>{3};
        QTest::newRow("backslash") << 0 << 0 << 0 << 0 << 0 << "c:\\" << QList<int>{4};
        // The whole keyword is compared as text, and no stored name contains it, so nothing is
        // found. Read as a condition, it would widen the result instead.
        QTest::newRow("injection attempt") << 0 << 0 << 0 << 0 << 0 << "' or 1=1 --" << QList<int>{};
    }
    void searchModels() {
        QFETCH(int, categoryId);
        QFETCH(int, thirdCategoryId);
        QFETCH(int, colorId);
        QFETCH(int, type);
        QFETCH(int, hasLink);
        QFETCH(QString, keyword);
        QFETCH(QList<int>, expected);

        // The lambda captures nothing, so its type parameter is the stored type, not the fetched
        // column of the same name.
        auto model = [](int id, const char* name, int category, int color, int type) {
            Json::Value v = Model(id, name);
            v["category"] = category;
            v["color"] = color;
            v["type"] = type;
            return v;
        };
        Json::Value withLink = model(3, "O'Brien chair", 12, 0, 0);
        Json::Value goods(Json::objectValue);
        goods["id"] = 5;
        withLink["goodsList"] = Array({goods});
        Json::Value third = model(4, "path c:\\models", 30, 0, 0);
        third["third_model_category"] = 33;
        Json::Value sale = model(6, "50% off", 30, 0, 0);
        sale["goodsList"] = Array({goods});
        int maxId = 0;
        QVERIFY(Store()->SaveModels(Array({model(1, "sofa", 10, 0, 0), model(2, "box x", 11, 4, 0), withLink, third,
                                           model(5, "a-b 500", 11, 4, 1), sale, model(7, "a_b", 30, 0, 1)}),
                                    maxId, false));

        UI_DataFilterArgs args;
        args.SetCode(1);
        args.SetCategoryId(categoryId);
        // The child list is set for each data row, but it takes effect only in the row that also
        // chooses a category.
        args.SetChildList({11});
        args.SetThirdCategoryId(thirdCategoryId);
        args.SetColorId(colorId);
        args.SetType(type);
        args.SetHasLink(hasLink);
        args.SetKeyword(keyword);
        QMap<int, ShowItemDataModel> results;
        Store()->SearchLocalItems(args, results);
        QCOMPARE(Ids(results), expected);
    }

    // The numbers differ from field to field, so two columns read in the wrong order cannot cancel
    // out: type 2, category 17, colour 5, goods id 44.
    void searchFillsModelFields() {
        Json::Value v = Model(30, "lamp", "lamp.jpg", "lamp.skp");
        v["type"] = 2;
        v["category"] = 17;
        v["color"] = 5;
        Json::Value goods(Json::objectValue);
        goods["id"] = 44;
        v["goodsList"] = Array({goods});
        QVERIFY(Store()->InsertModel(v));
        QVERIFY(Store()->SetModelSkpFileLoaded(30));

        UI_DataFilterArgs args;
        args.SetCode(5);
        QMap<int, ShowItemDataModel> results;
        ShowItemDataModel stale;
        stale.SetId(999);
        results.insert(0, stale);
        // One model matches, so the search writes key 0 only. The old entry at key 3 survives,
        // which is why the other tests clear the map before searching again.
        results.insert(3, stale);
        Store()->SearchLocalItems(args, results);
        // Keys from 0 are replaced; other entries stay.
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.value(3).GetId(), 999);
        const ShowItemDataModel item = results.value(0);
        QCOMPARE(item.GetId(), 30);
        QCOMPARE(item.GetType(), 5);
        QCOMPARE(item.GetName(), QStringLiteral("lamp"));
        // The stored type is found here, while GetType() above returns the search code 5.
        QCOMPARE(item.GetCatalogueType(), 2);
        QCOMPARE(item.GetCategory(), 17);
        QCOMPARE(item.GetSpaceIds(), QStringLiteral("1,2"));
        QCOMPARE(item.GetStyleIds(), QStringLiteral("3"));
        QCOMPARE(item.GetColorId(), 5);
        QCOMPARE(item.GetThumbUrl(), QStringLiteral("lamp.jpg"));
        QCOMPARE(item.GetSkpFile(), QStringLiteral("lamp.skp"));
        QCOMPARE(item.GetSkpDownloaded(), 1);
        // The goods id itself is returned, not a mere 0 or 1.
        QCOMPARE(item.GetIsGoods(), 44);
    }
};

// These tests need no windows, so the guiless variant is enough. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCatalogueStore)
#include "tst_catalogue_store.moc"
