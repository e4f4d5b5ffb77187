/*
 * Exercises a DataCache that keeps two stores, texts and JSON trees, both addressed by a group and
 * a key. The single-threaded cases fix what a lookup gives for a missing entry, that a later set
 * replaces an earlier one, and that neither store sees the other's entries. The last case works
 * one cache from eight threads with values that carry their own expected length, so a reader can
 * judge a value without knowing which thread wrote it. Each case builds its own cache, so none
 * depends on another having run.
 */
#include "DataCache.h"

#include <QAtomicInt>
#include <QTest>
#include <QThread>

#include <json/value.h>

class TestDataCache : public QObject {
    Q_OBJECT
private slots:
    void absentEntries_data() {
        QTest::addColumn<bool>("groupSet");
        QTest::newRow("group never set") << false;
        QTest::newRow("group set, key never set") << true;
    }
    void absentEntries() {
        QFETCH(bool, groupSet);
        DataCache cache;
        if (groupSet) {
            // The neighbour key makes the group exist in both stores, so the lookups below get
            // past the group and must miss on the key.
            cache.SetString(QStringLiteral("g"), QStringLiteral("other"), QStringLiteral("x"));
            cache.SetJson(QStringLiteral("g"), QStringLiteral("other"), Json::Value(1));
        }
        QCOMPARE(cache.GetString(QStringLiteral("g"), QStringLiteral("k")), QString());
        QVERIFY(cache.GetJson(QStringLiteral("g"), QStringLiteral("k")).isNull());
        QVERIFY(!cache.HasJson(QStringLiteral("g"), QStringLiteral("k")));
    }

    void laterSetWinsAndStoresAreIndependent() {
        DataCache cache;
        const QString g = QStringLiteral("ClientApiGetUnreadMessage");
        const QString k = QStringLiteral("MsgNum");
        cache.SetString(g, k, QStringLiteral("3"));
        cache.SetString(g, k, QStringLiteral("17"));
        QCOMPARE(cache.GetString(g, k), QStringLiteral("17"));
        // A text does not make a JSON entry, and the reverse.
        QVERIFY(!cache.HasJson(g, k));
        Json::Value tree(Json::objectValue);
        tree["name"] = "中文";
        cache.SetJson(g, k, tree);
        // The number replaces an object, so an entry may change its JSON type between sets.
        cache.SetJson(g, k, Json::Value(42));
        QVERIFY(cache.HasJson(g, k));
        QCOMPARE(cache.GetJson(g, k).asInt(), 42);
        QCOMPARE(cache.GetString(g, k), QStringLiteral("17"));
        // An empty text is a value like any other.
        cache.SetString(g, k, QString());
        QCOMPARE(cache.GetString(g, k), QString());
        QCOMPARE(cache.GetJson(g, k).asInt(), 42);
    }

    // Values go in and out as copies: changing what was given or what came back leaves the store alone.
    void valuesAreCopies() {
        DataCache cache;
        Json::Value tree(Json::arrayValue);
        tree.append("a");
        cache.SetJson(QStringLiteral("g"), QStringLiteral("k"), tree);
        tree.append("b");
        Json::Value out = cache.GetJson(QStringLiteral("g"), QStringLiteral("k"));
        QCOMPARE(out.size(), Json::ArrayIndex(1));
        out.append("c");
        // An in-place change leaves the size alone, so the text of element 0 is checked below as
        // well.
        out[0] = "changed";
        const Json::Value again = cache.GetJson(QStringLiteral("g"), QStringLiteral("k"));
        QCOMPARE(again.size(), Json::ArrayIndex(1));
        QCOMPARE(QString::fromStdString(again[0].asString()), QStringLiteral("a"));
    }

    // Writers and readers on many threads: no torn values, every thread's last write survives, and using
    // both stores from the same threads never deadlocks.
    void concurrentUse() {
        DataCache cache;
        constexpr int kThreads = 8;
        constexpr int kRounds = 3000;
        // Workers count mismatches here because a failing QVERIFY would merely return from the
        // lambda.
        QAtomicInt bad;
        QList<QThread*> threads;
        for (int t = 0; t < kThreads; ++t)
            threads << QThread::create([&cache, &bad, t] {
                const QString mine = QStringLiteral("thread%1").arg(t);
                for (int n = 0; n < kRounds; ++n) {
                    // Seven keys shared by eight threads make the writers collide.
                    const QString shared = QStringLiteral("shared%1").arg(n % 7);
                    // The length of the tail follows from n: thread 3 at n = 120 writes "3:120:"
                    // and 20 times x, as 120 % 50 is 20.
                    const QString text =
                        QStringLiteral("%1:%2:").arg(t).arg(n) + QString(n % 50, QLatin1Char('x'));
                    cache.SetString(QStringLiteral("common"), shared, text);
                    cache.SetString(mine, QStringLiteral("last"), QString::number(n));

                    Json::Value v(Json::objectValue);
                    v["n"] = n;
                    v["payload"] = std::string(size_t(n % 50), 'y');
                    cache.SetJson(QStringLiteral("common"), shared, v);

                    const QString got = cache.GetString(QStringLiteral("common"), shared);
                    const QStringList parts = got.split(QLatin1Char(':'));
                    // Another thread may have replaced the text since the set above, so it is
                    // checked against the n it carries, not against this round's text.
                    if (parts.size() != 3 || parts[2].size() != parts[1].toInt() % 50)
                        bad.fetchAndAddRelaxed(1);
                    const Json::Value back = cache.GetJson(QStringLiteral("common"), shared);
                    if (!back.isObject() ||
                        back["payload"].asString().size() != size_t(back["n"].asInt() % 50))
                        bad.fetchAndAddRelaxed(1);
                    // Nothing here removes entries, so after this thread's own set the key must
                    // exist.
                    if (!cache.HasJson(QStringLiteral("common"), shared))
                        bad.fetchAndAddRelaxed(1);
                }
            });
        for (QThread* th : threads)
            th->start();
        for (QThread* th : threads) {
            QVERIFY(th->wait(StateWaitMs()));
            delete th;
        }
        QCOMPARE(bad.loadRelaxed(), 0);
        // Each of these groups has a single writer, so the value of its last round, 2999, must
        // remain.
        for (int t = 0; t < kThreads; ++t)
            QCOMPARE(cache.GetString(QStringLiteral("thread%1").arg(t), QStringLiteral("last")),
                     QString::number(kRounds - 1));
    }
};

QTEST_GUILESS_MAIN(TestDataCache)
#include "tst_datacache.moc"
