// The depth-first walk every category tree goes through: its order, what a visit decides, and the contexts
// it hands out while its own stack grows.
#include "TreeWalk.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <vector>

namespace {

// A tree written as "1(2(3) 4) 5": ids, each followed by its children in brackets.
struct Tree {
    QList<int> roots;
    QMap<int, QList<int>> children;
};

Tree Parse(const QString& text) {
    Tree tree;
    std::vector<QList<int>*> open{&tree.roots};
    int last = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit()) {
            int j = i;
            while (j < text.size() && text.at(j).isDigit())
                ++j;
            last = text.mid(i, j - i).toInt();
            open.back()->append(last);
            i = j - 1;
        } else if (c == QLatin1Char('(')) {
            open.push_back(&tree.children[last]);
        } else if (c == QLatin1Char(')')) {
            open.pop_back();
        }
    }
    return tree;
}

// A context that knows whether it is still alive where it is read: every one alive is listed by address, so a
// walk that hands out a context from a level its stack has since moved is caught without a sanitizer.
QSet<const void*> g_alive;

struct LiveContext {
    int id = 0;
    LiveContext() { g_alive.insert(this); }
    explicit LiveContext(int i) : id(i) { g_alive.insert(this); }
    LiveContext(const LiveContext& other) : id(other.id) { g_alive.insert(this); }
    LiveContext(LiveContext&& other) noexcept : id(other.id) {
        other.id = -1;
        g_alive.insert(this);
    }
    LiveContext& operator=(const LiveContext& other) {
        id = other.id;
        return *this;
    }
    LiveContext& operator=(LiveContext&& other) noexcept {
        id = other.id;
        other.id = -1;
        return *this;
    }
    ~LiveContext() { g_alive.remove(this); }
    bool Alive() const { return g_alive.contains(this); }
};

} // namespace

class TestTreeWalk : public QObject {
    Q_OBJECT

private slots:
    // Each entry comes before its children and after its elder siblings' whole branches, with its parent's
    // context ("id<parent", 0 for the roots).
    void entriesComeBeforeTheirChildren_data() {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("visits");
        QTest::newRow("no entries") << ""
                                    << "";
        QTest::newRow("one level") << "1 2 3"
                                   << "1<0 2<0 3<0";
        QTest::newRow("nested") << "1(2(3) 4) 5(6)"
                                << "1<0 2<1 3<2 4<1 5<0 6<5";
        QTest::newRow("an entry with no children between two with") << "1(2) 3 4(5(6(7)))"
                                                                    << "1<0 2<1 3<0 4<0 5<4 6<5 7<6";
        QTest::newRow("back up several levels") << "1(2(3(4(5))) 6) 7"
                                                << "1<0 2<1 3<2 4<3 5<4 6<1 7<0";
    }
    void entriesComeBeforeTheirChildren() {
        QFETCH(QString, tree);
        QFETCH(QString, visits);
        const Tree parsed = Parse(tree);
        QStringList seen;
        const bool whole = TreeWalk::DepthFirst(parsed.roots, 0,
                                                [&](int id, int parent, QList<int>& children, int& context) {
                                                    seen << QStringLiteral("%1<%2").arg(id).arg(parent);
                                                    children = parsed.children.value(id);
                                                    context = id;
                                                    return TreeWalk::Next::Into;
                                                });
        QVERIFY(whole);
        QCOMPARE(seen.join(QLatin1Char(' ')), visits);
    }

    // Past leaves the entry's children out, End stops the whole walk and says so.
    void theVisitDecides_data() {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<int>("past");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("visits");
        QTest::addColumn<bool>("whole");
        QTest::newRow("past a branch") << "1(2(3) 4) 5(6)" << 2 << 0 << "1 2 4 5 6" << true;
        QTest::newRow("past a root") << "1(2(3) 4) 5(6)" << 1 << 0 << "1 5 6" << true;
        QTest::newRow("end deep inside") << "1(2(3) 4) 5(6)" << 0 << 3 << "1 2 3" << false;
        QTest::newRow("end at the last") << "1(2(3) 4) 5(6)" << 0 << 6 << "1 2 3 4 5 6" << false;
        QTest::newRow("end never met") << "1(2(3) 4) 5(6)" << 0 << 9 << "1 2 3 4 5 6" << true;
    }
    void theVisitDecides() {
        QFETCH(QString, tree);
        QFETCH(int, past);
        QFETCH(int, end);
        QFETCH(QString, visits);
        QFETCH(bool, whole);
        const Tree parsed = Parse(tree);
        QStringList seen;
        const bool result = TreeWalk::DepthFirst(
            parsed.roots, nullptr, [&](int id, std::nullptr_t, QList<int>& children, std::nullptr_t&) {
                seen << QString::number(id);
                if (id == end)
                    return TreeWalk::Next::End;
                children = parsed.children.value(id);
                return id == past ? TreeWalk::Next::Past : TreeWalk::Next::Into;
            });
        QCOMPARE(result, whole);
        QCOMPARE(seen.join(QLatin1Char(' ')), visits);
    }

    // The trap of a walk with a stack of its own: a reference into the stack kept across the push of a level
    // points into storage the push may have moved. Deep chains make the stack grow (and move) many times;
    // each entry but the last of a level has a younger sibling, so that after a branch the walk comes back to
    // a level it kept. Every visit must get a live context holding its parent's id, every entry once, in
    // order.
    void contextsStayWholeWhileTheStackGrows_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("width");
        QTest::newRow("a chain of 20,000") << 20000 << 1;
        QTest::newRow("a comb 5,000 deep, three wide") << 5000 << 3;
        QTest::newRow("one level of 100,000") << 1 << 100000;
    }
    void contextsStayWholeWhileTheStackGrows() {
        QFETCH(int, depth);
        QFETCH(int, width);
        // Entry ids: level * width + i; the first of each level holds the next level.
        auto levelOf = [width](int id) { return id / width; };
        auto listAt = [width](int level) {
            std::vector<int> ids;
            for (int i = 0; i < width; ++i)
                ids.push_back(level * width + i);
            return ids;
        };
        int visits = 0;
        int expected = 0; // entries are met in the order of this walk: first child, then the siblings after
        std::vector<int> order;
        int wrongParents = 0;
        int deadContexts = 0;
        const bool whole = TreeWalk::DepthFirst(
            listAt(0), LiveContext(-1),
            [&](int id, const LiveContext& parent, std::vector<int>& children, LiveContext& context) {
                ++visits;
                order.push_back(id);
                if (!parent.Alive())
                    ++deadContexts;
                const int level = levelOf(id);
                if (parent.id != (level == 0 ? -1 : (level - 1) * width))
                    ++wrongParents;
                if (id % width == 0 && level + 1 < depth) {
                    children = listAt(level + 1);
                    context = LiveContext(id);
                }
                return TreeWalk::Next::Into;
            });
        QVERIFY(whole);
        QCOMPARE(deadContexts, 0);
        QCOMPARE(wrongParents, 0);
        QCOMPARE(visits, depth * width);
        // The first entries of every level on the way down, then each level's younger siblings on the way up.
        for (int level = 0; level < depth; ++level)
            QCOMPARE(order[size_t(level)], level * width);
        for (int level = depth - 1; level >= 0; --level)
            for (int i = 1; i < width; ++i)
                QCOMPARE(order[size_t(++expected + depth - 1)], level * width + i);
        QVERIFY(g_alive.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTreeWalk)
#include "tst_tree_walk.moc"
