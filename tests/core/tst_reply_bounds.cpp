// Every reply is read within the bounds of its kind of call, in bytes as in values, and each of its texts
// within what its field holds: a reply past a bound is refused unread, a text past its field is cut to it,
// each with one log line naming the call.
#include "BoundedJson.h"
#include "JsonParse.h"
#include "LogTail.h"
#include "ReplyBounds.h"
#include "TestHome.h"

#include <QTest>

#include <json/value.h>

namespace {

// JSON written with ' for ", which moc and the eye read more easily than raw strings.
QString J(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// The value at a path of member names and element indices; null when there is none.
const Json::Value* At(const Json::Value& root, const QStringList& path) {
    const Json::Value* v = &root;
    for (const QString& step : path) {
        if (v->isArray() && step.toUInt() < v->size())
            v = &(*v)[Json::ArrayIndex(step.toUInt())];
        else if (v->isObject() && v->isMember(step.toStdString()))
            v = &(*v)[step.toStdString()];
        else
            return nullptr;
    }
    return v;
}

QString TextAt(const Json::Value& root, const QStringList& path) {
    const Json::Value* v = At(root, path);
    return v && v->isString() ? QString::fromStdString(v->asString()) : QStringLiteral("(none)");
}

// The envelope with "%1" replaced by a text of "é" (two bytes in UTF-8, one character) and at most one "a",
// so that the reply has the given bytes, and half as many characters.
QString ReplyOfBytes(const QString& envelope, qsizetype bytes) {
    const qsizetype fill = bytes - (Utf8Size(envelope) - 2);
    QString text(fill / 2, QChar(0xE9));
    if (fill % 2)
        text += QLatin1Char('a');
    return QString(envelope).replace(QLatin1String("%1"), text);
}

const QString kCutLine =
    QStringLiteral("texts of a reply, longer than their fields hold, are read cut to them");

} // namespace

class TestReplyBounds : public QObject {
    Q_OBJECT

private:
    TemporaryHome m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
    }

    // A reply of a few values whose one text makes it a byte longer than its kind of call holds is refused
    // unread, with one log line naming the call, and nothing of it is read; at the bound it is read, the text
    // cut to what its field holds. The bound is of bytes: the reply has half as many characters.
    void oneHugeTextIsRefusedByItsBytes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("envelope");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("call");
        QTest::newRow("album list") << int(ReplyKind::Page)
                                    << J("{'count':1,'results':[{'id':1,'title':'%1','model_num':3}]}")
                                    << QStringList{"results", "0", "title"} << "/album/api/topList";
        QTest::newRow("a model's record")
            << int(ReplyKind::Record) << J("{'success':true,'data':{'id':5,'name':'%1','price':'0'}}")
            << QStringList{"data", "name"} << "ApiGetPvModelById";
        QTest::newRow("version manifest")
            << int(ReplyKind::Record)
            << J("{'standAloneVersion':[{'ver':{'Major':3},'note':'%1','files':[]}]}")
            << QStringList{"standAloneVersion", "0", "note"} << "pub/published/";
        QTest::newRow("poll") << int(ReplyKind::Fields) << J("{'msg_num':1,'remain_points':2,'detail':'%1'}")
                              << QStringList{"detail"} << "ClientApiGetUnreadMessage";
        QTest::newRow("banner list") << int(ReplyKind::List) << J("[{'order':5,'url':'%1'}]")
                                     << QStringList{"0", "url"} << "ApiGetClientNavBanners";
    }
    void oneHugeTextIsRefusedByItsBytes() {
        QFETCH(int, kind);
        QFETCH(QString, envelope);
        QFETCH(QStringList, path);
        QFETCH(QString, call);
        const qsizetype bound = ReplyByteBound(ReplyKind(kind));
        const qsizetype fieldBound = FieldCharBound(FieldKindOf(path.last()));
        for (const qsizetype bytes : {bound, bound + 1}) {
            const QString reply = ReplyOfBytes(envelope, bytes);
            QCOMPARE(Utf8Size(reply), bytes);
            QVERIFY(reply.size() < bound);
            Json::Value out(7);
            const qint64 from = LogSize();
            const ReplyRead read = ReadReply(ReplyKind(kind), call, reply, out);
            const QString log = LogFrom(from);
            if (bytes == bound) {
                QCOMPARE(read, ReplyRead::Read);
                const QString text = TextAt(out, path);
                QCOMPARE(text.size(), fieldBound);
                QCOMPARE(text, QString(fieldBound, QChar(0xE9)));
                QCOMPARE(log.count(call + QStringLiteral(": 1 ") + kCutLine), 1);
                QVERIFY2(!log.contains(QStringLiteral("refused")), qPrintable(log));
            } else {
                QCOMPARE(read, ReplyRead::PastBound);
                QCOMPARE(out, Json::Value(7));
                QCOMPARE(
                    log.count(call + QStringLiteral(": a reply of %1 bytes, past the %2 its call can hold, "
                                                    "is refused unread")
                                         .arg(bytes)
                                         .arg(bound)),
                    1);
                QVERIFY2(!log.contains(kCutLine), qPrintable(log));
            }
        }
    }

    // Within its bytes, each text of a reply is cut to what its field holds (a name a line, an address, a
    // description and any field not named), counted in characters as written, never splitting one; the rest
    // is read as sent. One log line says what was cut, none when nothing was.
    void textsAreCutToWhatTheirFieldsHold_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("expected");
        const QString chinese(3000, QChar(0x76F8));
        QString escapes;
        for (int i = 0; i < 400; ++i)
            escapes += QStringLiteral("\\u00e9");
        const QString faces =
            QStringLiteral("a") + QString(600, QChar()).replace(QChar(), QStringLiteral("\U0001F600"));
        QTest::newRow("a name") << J("{'count':1,'results':[{'id':1,'title':'") + QString(5000, u'a') +
                                       J("'}]}")
                                << QStringList{"results", "0", "title"} << QString(1000, u'a');
        QTest::newRow("an address") << J("{'id':1,'thumb':'") + QString(10000, u'x') + J("'}")
                                    << QStringList{"thumb"} << QString(8192, u'x');
        QTest::newRow("a description") << J("{'id':1,'content':'") + QString(30000, u'c') + J("'}")
                                       << QStringList{"content"} << QString(20000, u'c');
        QTest::newRow("a field not named") << J("{'id':1,'zz':'") + QString(30000, u'z') + J("'}")
                                           << QStringList{"zz"} << QString(20000, u'z');
        QTest::newRow("a list under its field") << J("{'cover':['a','") + QString(9000, u'p') + J("']}")
                                                << QStringList{"cover", "1"} << QString(8192, u'p');
        QTest::newRow("at its bound") << J("{'title':'") + QString(1000, u'a') + J("','id':2}")
                                      << QStringList{"title"} << QString(1000, u'a');
        QTest::newRow("a name of three-byte characters")
            << J("{'name':'") + chinese + J("'}") << QStringList{"name"} << chinese.left(1000);
        QTest::newRow("escapes") << J("{'title':'") + escapes + J("'}") << QStringList{"title"}
                                 << QString(166, QChar(0xE9));
        QTest::newRow("characters of two units")
            << J("{'title':'") + faces + J("'}") << QStringList{"title"} << faces.left(999);
    }
    void textsAreCutToWhatTheirFieldsHold() {
        QFETCH(QString, reply);
        QFETCH(QStringList, path);
        QFETCH(QString, expected);
        Json::Value out;
        const qint64 from = LogSize();
        QCOMPARE(ReadReply(ReplyKind::Record, QStringLiteral("a call"), reply, out), ReplyRead::Read);
        QCOMPARE(TextAt(out, path), expected);
        Json::Value whole;
        QVERIFY(ParseJsonText(reply, whole));
        const bool cut = TextAt(whole, path) != expected;
        QCOMPARE(LogFrom(from).count(QStringLiteral("a call: 1 ") + kCutLine), cut ? 1 : 0);
        // Everything else as sent.
        *const_cast<Json::Value*>(At(whole, path)) = Json::Value(expected.toStdString());
        QCOMPARE(out, whole);
    }
};

QTEST_GUILESS_MAIN(TestReplyBounds)
#include "tst_reply_bounds.moc"
