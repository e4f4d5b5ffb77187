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

    // A bound of bytes cuts as the bound of values does, by level, a level's values in the text's order up to
    // the first too long for the bytes left, so that a few values holding long texts cost what is kept.
    void bytesBoundTheCutAsValuesDo_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("maxBytes");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qsizetype>("bytes");
        // Written without raw strings that end in a quote, which moc misreads.
        const QString entries = "{\"data\":[{\"id\":1,\"n\":\"a\"},{\"id\":2,\"n\":\"" + QString(40, u'b') +
                                "\"},{\"id\":3,\"n\":\"c\"}]}";
        QTest::newRow("within both bounds: as read")
            << R"(["aaaa", "bbbb"])" << qsizetype(15) << R"(["aaaa","bbbb"])" << qsizetype(15);
        QTest::newRow("a flat list, its first texts")
            << R"(["aaaa", "bbbb", "cccc"])" << qsizetype(16) << R"(["aaaa","bbbb"])" << qsizetype(22);
        QTest::newRow("a text too long ends its level, shorter ones after it too")
            << entries << qsizetype(60) << R"({"data":[{"id":1,"n":"a"}]})" << qsizetype(100);
        QTest::newRow("a root of fields and one long text")
            << "{\"id\":1,\"n\":\"" + QString(100, u'x') + "\"}" << qsizetype(50) << R"({"id":1})"
            << qsizetype(115);
        QTest::newRow("texts cost their bytes, not their characters")
            << QStringLiteral("[\"\u00e9\u00e9\u00e9\", \"ab\", \"cd\"]") << qsizetype(14)
            << QStringLiteral("[\"\u00e9\u00e9\u00e9\"]") << qsizetype(20);
    }
    void bytesBoundTheCutAsValuesDo() {
        QFETCH(QString, text);
        QFETCH(qsizetype, maxBytes);
        QFETCH(QString, expected);
        QFETCH(qsizetype, bytes);
        Json::Value out;
        const BoundedJsonRead read = ParseJsonTextBounded(text, 1000, maxBytes, out);
        QVERIFY(read.ok);
        QCOMPARE(read.bytes, bytes);
        QVERIFY2(read.keptBytes <= maxBytes, qPrintable(QString::number(read.keptBytes)));
        Json::Value wanted;
        QVERIFY(ParseJsonText(expected, wanted));
        QCOMPARE(Compact(out), Compact(wanted));
    }

    // A flat list whose entries name their parents, past a bound of bytes: the levels that fit whole, then
    // entries of the next in the text's order as their bytes fit, each whole; never a child without its
    // parent.
    void flatTreeListsAreCutByTheirBytes() {
        const QString text = "[{\"id\":1,\"parent\":0},{\"id\":11,\"parent\":1,\"n\":\"" +
                             QString(300, u'x') + "\"},{\"id\":12,\"parent\":1},{\"id\":121,\"parent\":12}]";
        Json::Value out;
        const BoundedTreeListRead read =
            ParseTreeListBounded(text, 1000, 100, QStringLiteral("id"), QStringLiteral("parent"), out);
        QVERIFY(read.ok);
        Json::Value wanted;
        QVERIFY(ParseJsonText(QStringLiteral(R"([{"id":1,"parent":0},{"id":12,"parent":1}])"), wanted));
        QCOMPARE(Compact(out), Compact(wanted));
        QCOMPARE(read.wholeLevels, 1);
        QCOMPARE(read.partEntries, qsizetype(2));
        QCOMPARE(read.partKept, qsizetype(1));
        QVERIFY(read.bytes > 300);
        QVERIFY(read.keptBytes <= 100);
    }

    // Strings longer than their field holds are cut to it, as written, and nothing else changes: member
    // names, comments, what follows the root and a text the reader refuses stay as they are.
    void longStringsAreCutToTheirFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qsizetype>("strings");
        QTest::newRow("members") << R"({"a":"abcdef","b":"ab","c":1})"
                                 << R"({"a":"abc","b":"ab","c":1})" << qsizetype(1);
        QTest::newRow("a member name is never cut") << R"({"abcdef":"x"})"
                                                    << R"({"abcdef":"x"})" << qsizetype(0);
        QTest::newRow("a field of its own") << R"({"long":"abcdefgh","a":"abcdefgh"})"
                                            << R"({"long":"abcdef","a":"abc"})" << qsizetype(2);
        QTest::newRow("lists take their member's field, at any depth")
            << R"({"long":["abcdefgh",["abcdefgh"],{"a":"abcdefgh"}],"a":"ab"})"
            << R"({"long":["abcdef",["abcdef"],{"a":"abc"}],"a":"ab"})" << qsizetype(3);
        QTest::newRow("a name written with escapes") << R"({"\u006Cong":"abcdefgh"})"
                                                     << R"({"\u006Cong":"abcdef"})" << qsizetype(1);
        QTest::newRow("outside any object") << R"(["abcdef",["abcdef"]])"
                                            << R"(["abc",["abc"]])" << qsizetype(2);
        QTest::newRow("a root of one text") << R"("abcdef")"
                                            << R"("abc")" << qsizetype(1);
        QTest::newRow("an escape is never split") << "{\"a\":\"xy\\\"z\"}"
                                                  << R"({"a":"xy"})" << qsizetype(1);
        QTest::newRow("nor a unicode escape") << R"({"long":"\u00e9\u00e9"})"
                                              << R"({"long":"\u00e9"})" << qsizetype(1);
        QTest::newRow("nor a character of two units")
            << QStringLiteral("{\"a\":\"xy\U0001F600\"}") << QStringLiteral("{\"a\":\"xy\"}") << qsizetype(1);
        QTest::newRow("nor one of two escapes") << R"({"long":"\ud83d\ude00"})"
                                                << R"({"long":""})" << qsizetype(1);
        QTest::newRow("comments and white space")
            << "{ /* \"a\":\"abcdef\" */ \"a\" : // \"abcdef\"\n \"abcdef\" }"
            << "{ /* \"a\":\"abcdef\" */ \"a\" : // \"abcdef\"\n \"abc\" }" << qsizetype(1);
        QTest::newRow("what follows the root") << R"({"a":"abcdef"} ["abcdef"])"
                                               << R"({"a":"abc"} ["abcdef"])" << qsizetype(1);
        QTest::newRow("an unclosed string after a long one")
            << "{\"a\":\"abcdef\",\"b\":\"abcdef"
            << "{\"a\":\"abc\",\"b\":\"abcdef" << qsizetype(1);
        QTest::newRow("deeper than the reader goes")
            << Nested(1001, R"("abcdef")") << Nested(1001, R"("abcdef")") << qsizetype(0);
    }
    void longStringsAreCutToTheirFields() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(qsizetype, strings);
        LongStringCut cut;
        const QString made = CutLongStrings(
            text, 3, [](const QString& field) { return field == QLatin1String("long") ? 6 : 3; }, &cut);
        QCOMPARE(made, expected);
        QCOMPARE(cut.strings, strings);
        // The reader reads the cut text where it reads the whole one.
        Json::Value whole;
        Json::Value read;
        QCOMPARE(ParseJsonText(made, read), ParseJsonText(text, whole));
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
