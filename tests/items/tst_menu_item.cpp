// The category menu record: the empty entry, children and parents, and who frees what.
#include "MenuItemDataModel.h"

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <new>

// Every operator delete of this program is seen here while recording is on, so a test can tell which
// entries a delete freed without a sanitizer.
namespace {
std::atomic<bool> g_recording{false};
constexpr int kMaxFreed = 256;
void* g_freed[kMaxFreed];
std::atomic<int> g_freedCount{0};

void record(void* p) {
    if (!p || !g_recording.load())
        return;
    const int i = g_freedCount.fetch_add(1);
    if (i < kMaxFreed)
        g_freed[i] = p;
}

bool wasFreed(const void* p) {
    const int n = qMin(g_freedCount.load(), kMaxFreed);
    for (int i = 0; i < n; ++i)
        if (g_freed[i] == p)
            return true;
    return false;
}

struct Recording {
    Recording() {
        g_freedCount = 0;
        g_recording = true;
    }
    ~Recording() { g_recording = false; }
};

MenuItemDataModel* entry(int id, MenuItemDataModel* parent = nullptr) {
    auto* e = new MenuItemDataModel;
    e->SetId(id);
    if (parent) {
        e->SetLevel(parent->GetLevel() + 1);
        e->SetParent(parent);
        parent->AddChild(e);
    }
    return e;
}
} // namespace

void* operator new(std::size_t n) {
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    record(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    record(p);
    std::free(p);
}

class TestMenuItem : public QObject {
    Q_OBJECT
private slots:
    void emptyEntry() {
        const MenuItemDataModel e;
        QCOMPARE(e.GetKind(), 0);
        QCOMPARE(e.GetId(), 0);
        QCOMPARE(e.GetLevel(), 0);
        QVERIFY(e.GetName().isEmpty());
        QVERIFY(!e.GetName().isNull());
        QVERIFY(e.GetCountText().isEmpty());
        QVERIFY(!e.GetCountText().isNull());
        QVERIFY(e.GetChildren().isEmpty());
        QCOMPARE(e.GetChildCount(), 0);
        QCOMPARE(e.GetParent(), nullptr);
    }

    void onlyAddChildMakesAChild() {
        MenuItemDataModel parent;
        auto* loose = new MenuItemDataModel;
        loose->SetParent(&parent);
        QCOMPARE(loose->GetParent(), &parent);
        QCOMPARE(parent.GetChildCount(), 0);
        QVERIFY(parent.GetChildren().isEmpty());

        auto* a = entry(1, &parent);
        parent.AddChild(nullptr); // nothing to hold
        auto* b = entry(2, &parent);
        QCOMPARE(parent.GetChildCount(), 2);
        QCOMPARE(parent.GetChildren(), (QList<MenuItemDataModel*>{a, b}));
        QCOMPARE(b->GetLevel(), 1);
        delete loose; // never a child: the parent's list is untouched
        QCOMPARE(parent.GetChildCount(), 2);
    }

    void childrenAreACopy() {
        MenuItemDataModel parent;
        entry(1, &parent);
        QList<MenuItemDataModel*> copy = parent.GetChildren();
        MenuItemDataModel outsider;
        copy.append(&outsider);
        copy.removeFirst();
        QCOMPARE(parent.GetChildren().size(), 1);
        QCOMPARE(parent.GetChildren().first()->GetId(), 1);
        QCOMPARE(parent.GetChildCount(), 1);
    }

    // Deleting any entry of a tree frees exactly that entry and everything below it; a parent that
    // outlives a deleted child no longer holds it, so deleting the parent later frees nothing twice.
    void deletingFreesTheSubtree_data() {
        QTest::addColumn<int>("deleted"); // index into the entries below
        QTest::addColumn<QList<int>>("freed");
        // 0 root; 1, 2 under it; 3, 4 under 1; 5 under 4.
        QTest::newRow("root frees the whole tree") << 0 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("inner entry frees its branch") << 1 << QList<int>{1, 3, 4, 5};
        QTest::newRow("leaf frees itself") << 5 << QList<int>{5};
    }
    void deletingFreesTheSubtree() {
        QFETCH(int, deleted);
        QFETCH(QList<int>, freed);
        QList<MenuItemDataModel*> e;
        e << entry(100);
        e << entry(101, e[0]) << entry(102, e[0]);
        e << entry(103, e[1]) << entry(104, e[1]);
        e << entry(105, e[4]);
        MenuItemDataModel* parent = e[deleted]->GetParent();
        const int parentChildren = parent ? parent->GetChildCount() : 0;
        {
            Recording rec;
            delete e[deleted];
            for (int i = 0; i < e.size(); ++i)
                QCOMPARE(wasFreed(e[i]), freed.contains(i));
        }
        if (parent) {
            QCOMPARE(parent->GetChildCount(), parentChildren - 1);
            QVERIFY(!parent->GetChildren().contains(e[deleted]));
            Recording rec;
            delete e[0];
            for (int i = 0; i < e.size(); ++i)
                QCOMPARE(wasFreed(e[i]), !freed.contains(i));
        }
    }

    // A chain far deeper than the stack would allow a call per level goes whole, from an entry inside it and
    // from its root; the part above the inner entry stays, without the branch it no longer holds.
    void deepChainGoes() {
        constexpr int kLinks = 400000;
        MenuItemDataModel* root = entry(0);
        MenuItemDataModel* last = root;
        MenuItemDataModel* middle = nullptr;
        for (int i = 1; i <= kLinks; ++i) {
            last = entry(i, last);
            if (i == kLinks / 2)
                middle = last;
        }
        MenuItemDataModel* above = middle->GetParent();
        delete middle;
        QCOMPARE(above->GetChildCount(), 0);
        QVERIFY(above->GetChildren().isEmpty());
        QCOMPARE(above->GetLevel(), kLinks / 2 - 1);
        delete root;
    }
};

QTEST_GUILESS_MAIN(TestMenuItem)
#include "tst_menu_item.moc"
