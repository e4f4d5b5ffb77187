// The bounded read of JSON whose width a sender decides: within the bound exactly the usual read; past it,
// shallow levels first, only of well-formed text.
#include "BoundedJson.h"
#include "JsonParse.h"

#include <QSet>
#include <QTest>

#include <json/value.h>
#include <json/writer.h>

namespace {

std::string Compact(const Json::Value& v) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, v);
}

QString Nested(int depth, const QString& inner = QString()) {
    return QString(depth, QLatin1Char('[')) + inner + QString(depth, QLatin1Char(']'));
}

} // namespace

class TestBoundedJson : public QObject {
    Q_OBJECT

private slots:
    // Within the bound the text is read as ParseJsonText reads it, lenient forms and refusals alike, and
    // every value is counted.
    void withinTheBoundReadsAsUsual_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("values");
        QTest::newRow("object") << "{\"a\":[1,2,{\"b\":3}],\"c\":\"]},[\"}" << qsizetype(7);
        QTest::newRow("array of objects") << "[{\"id\":1},{\"id\":2}]" << qsizetype(5);
        QTest::newRow("empty containers") << "{\"a\":[],\"b\":{}}" << qsizetype(3);
        QTest::newRow("byte order mark") << QStringLiteral("\uFEFF[1,2]") << qsizetype(3);
        QTest::newRow("comments") << "[1, // one\n 2 /* two, ] */]" << qsizetype(3);
        QTest::newRow("text after the root") << "[1] trailing, [ ]" << qsizetype(2);
        QTest::newRow("escaped quotes") << "[\"a\\\"],[\", \"b\"]" << qsizetype(3);
        QTest::newRow("commas before closing brackets") << "[1, {\"a\":2,}, ]" << qsizetype(4);
        QTest::newRow("not json") << "<html>" << qsizetype(1);
        QTest::newRow("empty") << "" << qsizetype(0);
        QTest::newRow("5,000 levels") << Nested(5000, "1") << qsizetype(5001);
    }
    void withinTheBoundReadsAsUsual() {
        QFETCH(QString, text);
        QFETCH(qsizetype, values);
        Json::Value usual(7);
        const bool usualOk = ParseJsonText(text, usual);
        Json::Value bounded(7);
        const BoundedJsonRead read = ParseJsonTextBounded(text, 10000, bounded);
        QCOMPARE(read.ok, usualOk);
        QCOMPARE(read.values, values);
        QCOMPARE(read.kept, usualOk ? values : 0);
        QCOMPARE(Compact(bounded), Compact(usual));
    }

    // Past the bound: the levels that fit whole, then the first values of the next in the text's order; an
    // array below the cut comes out empty, and an entry of a list at the cut is kept whole or not at all.
    void widerTextsKeepShallowLevelsFirst_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("maxValues");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qsizetype>("values");
        QTest::addColumn<qsizetype>("kept");
        const QString tree =
            "{\"data\":[{\"id\":1,\"sub\":[{\"id\":11},{\"id\":12}]},{\"id\":2,\"sub\":[{\"id\":21}]}]}";
        QTest::newRow("flat list") << "[1, 2, 3, 4, 5]" << qsizetype(4) << "[1,2,3]" << qsizetype(6)
                                   << qsizetype(4);
        QTest::newRow("tree, cut in the third level")
            << tree << qsizetype(10) << "{\"data\":[{\"id\":1,\"sub\":[{\"id\":11}]},{\"id\":2,\"sub\":[]}]}"
            << qsizetype(14) << qsizetype(10);
        QTest::newRow("tree, two levels whole")
            << tree << qsizetype(8) << "{\"data\":[{\"id\":1,\"sub\":[]},{\"id\":2,\"sub\":[]}]}"
            << qsizetype(14) << qsizetype(8);
        QTest::newRow("tree, an entry that does not fit whole")
            << tree << qsizetype(4) << "{\"data\":[]}" << qsizetype(14) << qsizetype(2);
        QTest::newRow("list of entries, the one at the cut left out whole")
            << "[{\"id\":1,\"p\":0},{\"id\":2,\"p\":1}]" << qsizetype(5) << "[{\"id\":1,\"p\":0}]"
            << qsizetype(7) << qsizetype(4);
        QTest::newRow("wide object") << "{\"a\":1,\"b\":[2],\"c\":3}" << qsizetype(2) << "{\"a\":1}"
                                     << qsizetype(5) << qsizetype(2);
        QTest::newRow("brackets and escapes in strings")
            << "[\"a]\\\"[\", \"b,c\", \"d\\u0041\"]" << qsizetype(3) << "[\"a]\\\"[\",\"b,c\"]"
            << qsizetype(4) << qsizetype(3);
        QTest::newRow("comments and a byte order mark")
            << QStringLiteral("\uFEFF[1, /* 2, 3 */ 4, // 5\n 6]") << qsizetype(2) << "[1]" << qsizetype(4)
            << qsizetype(2);
        // The reader takes a comma before a closing bracket under the bound; past it, so does the cut.
        QTest::newRow("comma before the end of a list")
            << "[1, 2, 3, 4,]" << qsizetype(3) << "[1,2]" << qsizetype(5) << qsizetype(3);
        QTest::newRow("commas before the ends of an entry and its list")
            << "[{\"id\":1,\"p\":0,},{\"id\":2,},]" << qsizetype(5) << "[{\"id\":1,\"p\":0}]" << qsizetype(6)
            << qsizetype(4);
    }
    void widerTextsKeepShallowLevelsFirst() {
        QFETCH(QString, text);
        QFETCH(qsizetype, maxValues);
        QFETCH(QString, expected);
        QFETCH(qsizetype, values);
        QFETCH(qsizetype, kept);
        Json::Value out;
        const BoundedJsonRead read = ParseJsonTextBounded(text, maxValues, out);
        QVERIFY(read.ok);
        QCOMPARE(read.values, values);
        QCOMPARE(read.kept, kept);
        Json::Value wanted;
        QVERIFY(ParseJsonText(expected, wanted));
        QCOMPARE(Compact(out), Compact(wanted));
    }

    // Past the bound only well-formed text is read, a fault in the part left out included; `out` stays.
    void widerTextsMustBeWellFormed_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("comma alone") << "[1, 2, 3, ,]";
        QTest::newRow("two commas") << "[1, 2, 3,, 4]";
        QTest::newRow("unknown word") << "[1, 2, 3, nothing]";
        QTest::newRow("leading zero") << "[1, 2, 3, 01]";
        QTest::newRow("bad escape") << "[1, 2, 3, \"\\q\"]";
        QTest::newRow("short unicode escape") << "[1, 2, 3, \"\\u12\"]";
        QTest::newRow("unclosed") << "[1, 2, 3, 4";
        QTest::newRow("unclosed string") << "[1, 2, 3, \"4]";
        QTest::newRow("key without quotes") << "[1, 2, {a: 3}]";
        QTest::newRow("missing colon") << "[1, 2, {\"a\" 3}]";
        QTest::newRow("mismatched bracket") << "[1, 2, {\"a\": 3]]";
        QTest::newRow("100,000 levels") << "[1, 2, " + Nested(100000) + "]";
    }
    void widerTextsMustBeWellFormed() {
        QFETCH(QString, text);
        Json::Value out(7);
        const BoundedJsonRead read = ParseJsonTextBounded(text, 2, out);
        QVERIFY(!read.ok);
        QCOMPARE(read.kept, qsizetype(0));
        QCOMPARE(out, Json::Value(7));
    }

    // A key written again replaces its value, as the reader has it: an entry at the cut that writes one key
    // 300,000 times costs what it keeps, and the entries after it are read too.
    void keysWrittenAgainCostWhatIsKept() {
        QString text = QStringLiteral("[{\"id\":1");
        for (int i = 0; i < 300000; ++i)
            text += i % 2 ? QStringLiteral(",\"x\":0") : QStringLiteral(",\"\\u0078\":[0,0]");
        text += QStringLiteral(",\"x\":7},{\"id\":2},{\"id\":3}]");
        Json::Value out;
        const BoundedJsonRead read = ParseJsonTextBounded(text, 20, out);
        QVERIFY(read.ok);
        QCOMPARE(read.kept, qsizetype(1 + 3 + 2 + 2));
        Json::Value whole;
        QVERIFY(ParseJsonText(text, whole));
        QCOMPARE(Compact(out), Compact(whole));
    }

    // A flat list whose entries name their parents, past the bound: cut by the levels the parents make, the
    // first levels whole, then entries of the next in the text's order; never a child without its parent.
    void flatTreeListsAreCutByLevel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("maxValues");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("wholeLevels");
        QTest::addColumn<qsizetype>("partKept");
        const QString list = "[{\"id\":1,\"parent\":0},{\"id\":11,\"parent\":1},{\"id\":111,\"parent\":11},"
                             "{\"id\":2,\"parent\":0},{\"id\":21,\"parent\":\"2\"},{\"id\":22,\"parent\":2}]";
        QTest::newRow("within the bound: as read") << list << qsizetype(19) << list << 3 << qsizetype(0);
        QTest::newRow("first level whole, one child")
            << list << qsizetype(10)
            << "[{\"id\":1,\"parent\":0},{\"id\":11,\"parent\":1},{\"id\":2,\"parent\":0}]" << 1
            << qsizetype(1);
        QTest::newRow("two levels whole, no grandchild")
            << list << qsizetype(17)
            << "[{\"id\":1,\"parent\":0},{\"id\":11,\"parent\":1},{\"id\":2,\"parent\":0},"
               "{\"id\":21,\"parent\":\"2\"},{\"id\":22,\"parent\":2}]"
            << 2 << qsizetype(0);
        QTest::newRow("parents in a loop are left out")
            << "[{\"id\":1,\"parent\":2},{\"id\":2,\"parent\":1},{\"id\":3,\"parent\":0},]" << qsizetype(9)
            << "[{\"id\":3,\"parent\":0}]" << 1 << qsizetype(0);
    }
    void flatTreeListsAreCutByLevel() {
        QFETCH(QString, text);
        QFETCH(qsizetype, maxValues);
        QFETCH(QString, expected);
        QFETCH(int, wholeLevels);
        QFETCH(qsizetype, partKept);
        Json::Value out;
        const BoundedTreeListRead read =
            ParseTreeListBounded(text, maxValues, QStringLiteral("id"), QStringLiteral("parent"), out);
        QVERIFY(read.ok);
        Json::Value wanted;
        QVERIFY(ParseJsonText(expected, wanted));
        QCOMPARE(Compact(out), Compact(wanted));
        QCOMPARE(read.keptEntries, qsizetype(wanted.size()));
        if (read.entries != read.keptEntries) {
            QCOMPARE(read.wholeLevels, wholeLevels);
            QCOMPARE(read.partKept, partKept);
        }
    }

    // 1,000 categories of 300 children each, every one followed by its children: all 1,000 are kept, and
    // children only as far as the bound goes. The parent of the first level is not in the list.
    void wideFlatTreeKeepsEveryParent() {
        QString text = QStringLiteral("[");
        for (int p = 1001; p <= 2000; ++p) {
            text +=
                QStringLiteral("%1{\"id\":%2,\"name\":\"p\",\"parent\":597}").arg(p > 1001 ? "," : "").arg(p);
            for (int c = 0; c < 300; ++c)
                text += QStringLiteral(",{\"id\":%1,\"name\":\"c\",\"parent\":%2}").arg(p * 1000 + c).arg(p);
        }
        text += QLatin1Char(']');
        Json::Value out;
        const BoundedTreeListRead read =
            ParseTreeListBounded(text, 200000, QStringLiteral("id"), QStringLiteral("parent"), out);
        QVERIFY(read.ok);
        QCOMPARE(read.entries, qsizetype(301000));
        QCOMPARE(read.levels, 2);
        QCOMPARE(read.wholeLevels, 1);
        QCOMPARE(read.partEntries, qsizetype(300000));
        QCOMPARE(read.keptEntries, qsizetype(out.size()));
        QCOMPARE(read.partKept, qsizetype((200000 - 1 - 4000) / 4));
        QSet<int> parents;
        for (const Json::Value& e : out)
            if (e["parent"].asInt() == 597)
                parents.insert(e["id"].asInt());
        QCOMPARE(parents.size(), 1000);
        for (const Json::Value& e : out)
            QVERIFY(e["parent"].asInt() == 597 || parents.contains(e["parent"].asInt()));
        QVERIFY(read.kept <= 200000);
    }

    // A list as wide as the reply limit allows is read into the bound, its entries whole.
    void aVeryWideListCostsTheBound() {
        QString text = QStringLiteral("[");
        const int entries = 800000;
        for (int i = 0; i < entries; ++i)
            text += QStringLiteral("%1{\"id\":%2,\"name\":\"n%2\"}").arg(i ? "," : "").arg(i);
        text += QLatin1Char(']');
        Json::Value out;
        const BoundedJsonRead read = ParseJsonTextBounded(text, 30001, out);
        QVERIFY(read.ok);
        QCOMPARE(read.values, qsizetype(1 + 3 * entries));
        QCOMPARE(read.kept, qsizetype(30001));
        QCOMPARE(out.size(), Json::ArrayIndex(10000));
        QCOMPARE(out[9999]["name"].asString(), std::string("n9999"));
    }
};

QTEST_GUILESS_MAIN(TestBoundedJson)
#include "tst_bounded_json.moc"
