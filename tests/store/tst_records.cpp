/*
 * Checks the in-memory records for their values when newly made, for what their setters change and
 * for copies that stand on their own. No database or file is involved; each test fills a record,
 * copies it and reads the copy back.
 */
#include "FilterMenuGroup.h"
#include "JsonItemRecord.h"
#include "ShowItemDataModel.h"

#include <QTest>

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void shownItemThumbnailFallsBackToBigOne() {
        // The getter falls back to the big picture's address while the small one is empty, so
        // setting the small one later takes precedence.
        ShowItemDataModel item;
        QCOMPARE(item.GetThumbUrl(), QString());
        item.SetBigThumbUrl(QStringLiteral("big"));
        QCOMPARE(item.GetThumbUrl(), QStringLiteral("big"));
        item.SetThumbUrl(QStringLiteral("small"));
        QCOMPARE(item.GetThumbUrl(), QStringLiteral("small"));
    }

    void shownItemCopiesOwnTheirJson() {
        ShowItemDataModel a;
        QVERIFY(a.GetJson().isNull());
        QCOMPARE(a.GetId(), 0);
        Json::Value v(Json::objectValue);
        v["name"] = "chair";
        a.SetJson(v);
        a.SetId(5);
        a.SetPrice(12);
        a.SetSkpDownloaded(7);
        ShowItemDataModel b = a;
        // The JSON is changed in a copy and set on b only; a must still say "chair", which fails
        // if the two records share one value.
        Json::Value changed = b.GetJson();
        changed["name"] = "table";
        b.SetJson(changed);
        QCOMPARE(QString::fromStdString(a.GetJson()["name"].asString()), QStringLiteral("chair"));
        QCOMPARE(b.GetId(), 5);
        QCOMPARE(b.GetPrice(), 12);
        QCOMPARE(b.GetSkpDownloaded(), 1); // flags are 0 or 1
        b.Reset();
        QVERIFY(b.GetJson().isNull());
        QCOMPARE(b.GetPrice(), 0);
    }

    void menuAndAlbumRecords() {
        FilterMenuGroup group;
        group.SetId(3);
        group.SetName(QStringLiteral("材质"));
        QMap<int, FilterMenuValue> values;
        // Inserted as 9, then 2, but QMap keeps its keys sorted, so the copy lists 2 first. The
        // third argument comes back as the menu id.
        values.insert(9, FilterMenuValue(9, QStringLiteral("木"), 3));
        values.insert(2, FilterMenuValue(2, QStringLiteral("石"), 3));
        group.SetValues(values);
        const FilterMenuGroup copy = group;
        QCOMPARE(copy.GetValues().keys(), (QList<int>{2, 9}));
        QCOMPARE(copy.GetValues().value(9).GetMenuId(), 3);
        QCOMPARE(FilterMenuValue().GetMenuId(), 0);

        JsonItemRecord album;
        QVERIFY(!album.IsCollected());
        album.SetId(1);
        album.SetJson("{\"id\":1}");
        album.SetCollected(true);
        const JsonItemRecord albumCopy(album);
        QCOMPARE(albumCopy.GetJson(), std::string("{\"id\":1}"));
        QVERIFY(albumCopy.IsCollected());
        QCOMPARE(albumCopy.GetId(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
