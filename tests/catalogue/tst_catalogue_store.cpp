#include "FilterMenuValue.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <json/value.h>

#include <list>

namespace {

// A connection of the test's own to the store's file, for setting up rows and reading them back.
class RawDb {
public:
    RawDb() {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("catalogue-raw"));
        m_db.setDatabaseName(g_UserDataPath + QStringLiteral("u"));
        m_db.open();
    }
    ~RawDb() {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("catalogue-raw"));
    }
    QStringList Row(const QString& sql) {
        QStringList out;
        QSqlQuery q(m_db);
        if (q.exec(sql) && q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << q.value(i).toString();
        return out;
    }
    QList<int> Ids(const QString& sql) {
        QList<int> out;
        QSqlQuery q(m_db);
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toInt();
        return out;
    }
    bool Exec(const QString& sql) {
        QSqlQuery q(m_db);
        return q.exec(sql);
    }

private:
    QSqlDatabase m_db;
};

LocalStoreDataDriver* Store() { return LocalStoreDataDriver::Instance(); }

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

} // namespace

class TestCatalogueStore : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;

    void ClearCatalogue() {
        RawDb raw;
        QVERIFY(raw.Exec(QStringLiteral("delete from models")));
        QVERIFY(raw.Exec(QStringLiteral("delete from textures")));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        PathGlobals::InitUserDataPath();
        QVERIFY(Store()->IsTableExist(QStringLiteral("models")));
    }
    void init() { ClearCatalogue(); }

    void insertModePage() {
        Json::Value withGoods = Model(9, "sofa");
        Json::Value goods(Json::objectValue);
        goods["id"] = 77;
        goods["name"] = "shop";
        goods["url"] = "http://shop.test/77";
        withGoods["goodsList"] = Array({goods, Model(1, "ignored")});
        Json::Value emptyGoods = Model(7, "chair");
        emptyGoods["goodsList"] = Json::Value(Json::arrayValue);

        int maxId = 6;
        QVERIFY(Store()->SaveModels(Array({Model(5, "table"), withGoods, emptyGoods}), maxId, false));
        QCOMPARE(maxId, 9);
        RawDb raw;
        QCOMPARE(raw.Ids(QStringLiteral("select id from models order by id")), (QList<int>{5, 7, 9}));
        QCOMPARE(raw.Row(QStringLiteral("select good_id,good_name,good_url from models where id=9")),
                 (QStringList{"77", "shop", "http://shop.test/77"}));
        QCOMPARE(raw.Row(QStringLiteral("select good_id,good_name,good_url from models where id=7")),
                 (QStringList{"0", " ", " "}));
        QCOMPARE(raw.Row(QStringLiteral("select good_id,good_name,good_url from models where id=5")),
                 (QStringList{"0", " ", " "}));
        QCOMPARE(raw.Row(QStringLiteral("select name,space_ids,style_ids,is_thumb_loaded from models where id=5")),
                 (QStringList{"table", "1,2", "3", "0"}));

        // A duplicate id fails on its own row only; the rest of the page goes in.
        QVERIFY(Store()->SaveModels(Array({Model(9, "other sofa"), Model(11, "lamp")}), maxId, false));
        QCOMPARE(maxId, 11);
        QCOMPARE(raw.Row(QStringLiteral("select name from models where id=9")), QStringList{"sofa"});
        QCOMPARE(raw.Row(QStringLiteral("select name from models where id=11")), QStringList{"lamp"});
        QVERIFY(!Store()->InsertModel(Model(11, "again")));

        // An empty page writes nothing and keeps the caller's id.
        maxId = 40;
        QVERIFY(Store()->SaveModels(Json::Value(Json::arrayValue), maxId, false));
        QCOMPARE(maxId, 40);
        int count = -1;
        QVERIFY(Store()->GetModelCount(count));
        QCOMPARE(count, 4);
    }

    void updateModeResetsChangedFiles() {
        int maxId = 0;
        QVERIFY(Store()->SaveModels(Array({Model(3, "bed"), Model(4, "desk")}), maxId, false));
        RawDb raw;
        QVERIFY(raw.Exec(QStringLiteral(
            "update models set is_thumb_loaded=1,is_max_model_loaded=1,is_skp_model_loaded=1")));

        // A new thumbnail, same files: only the thumbnail is fetched again.
        QVERIFY(Store()->SaveModels(Array({Model(3, "bed 2", "t2.jpg"), Model(4, "desk", "t.jpg", "m2.skp"),
                                           Model(8, "unknown so far")}),
                                    maxId, true));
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
        QVERIFY(raw.Exec(QStringLiteral("update models set is_skp_model_loaded=1 where id=4")));
        QVERIFY(Store()->UpdateModel(Model(4, "desk", "t.jpg", "m2.skp")));
        QCOMPARE(raw.Row(QStringLiteral("select is_skp_model_loaded from models where id=4")), QStringList{"1"});
        QVERIFY(Store()->UpdateModel(Model(4, "desk", "t.jpg", "m2.skp", "m2.max")));
        QCOMPARE(raw.Row(QStringLiteral("select is_max_model_loaded,is_skp_model_loaded from models where id=4")),
                 (QStringList{"0", "1"}));
    }

    void awkwardTextsStoredLiterally() {
        const char* name = "O'Brien's \"50%\" chair_1 %1 \\ ;drop table models;--";
        QVERIFY(Store()->InsertModel(Model(21, name)));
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
        QVERIFY(Store()->SaveTextures(Array({Texture(6, "dup", 8, "4"), Texture(10, "slate", 8, "4")}), maxId, false));
        QCOMPARE(maxId, 10);
        RawDb raw;
        QCOMPARE(raw.Row(QStringLiteral("select name,length,width,skin_ctg_id from textures where id=6")),
                 (QStringList{"tile", "600", "300", "8"}));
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
        QVERIFY(Store()->GetTextureThumb(99, thumb));
        QCOMPARE(thumb, QStringLiteral("kept"));
        std::list<int> ids{1000};
        QVERIFY(Store()->GetTextureIdsWithoutThumb(ids, 2));
        QCOMPARE(ids, (std::list<int>{1000, 12, 10}));
    }

    void readsAndMarks() {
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
        QCOMPARE(ids, (std::list<int>{42, 7, 6, 5, 4, 3}));

        QMap<int, QString> thumbs;
        QVERIFY(Store()->GetModelsWithoutThumb(thumbs));
        QCOMPARE(thumbs.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));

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
        QCOMPARE(text, QStringLiteral(" "));
        text = QStringLiteral("kept");
        QVERIFY(Store()->GetModelSkpFile(404, text));
        QCOMPARE(text, QStringLiteral("kept"));
    }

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
        QVERIFY(Store()->SaveModelCategoryMap({}));
        QCOMPARE(raw.Ids(QStringLiteral("select id from model_category")), QList<int>{});
    }
};

QTEST_GUILESS_MAIN(TestCatalogueStore)
#include "tst_catalogue_store.moc"
