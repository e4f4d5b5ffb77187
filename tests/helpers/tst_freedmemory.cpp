// The allocator's set-up in a process of its own: SetUpHeaps runs first, before any thread, as in main().
#include "FreedMemory.h"

#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <malloc.h>

namespace {

// The heaps the allocator has made so far, as malloc_info lists them.
int HeapCount() {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    int count = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")); ++at)
        ++count;
    std::free(text);
    return count;
}

// Blocks mapped on their own, which go back to the system when freed.
size_t OwnMappings() {
    return mallinfo2().hblks;
}

} // namespace

class TestFreedMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's allocator stands in for the C library's, whose set-up this program checks.
        QSKIP("built with AddressSanitizer: the C library's allocator is not in use");
#endif
        FreedMemory::SetUpHeaps();
    }

    // Left to itself the allocator raises its threshold to the size of each mapped block freed, and the next
    // blocks of that size stay in the heap once freed.
    void largeBlocksStayMappedOnTheirOwn() {
        const size_t size = 300 * 1024;
        for (int round = 0; round < 3; ++round) {
            const size_t before = OwnMappings();
            char* volatile block = static_cast<char*>(std::malloc(size));
            // A failed check leaves no block behind.
            auto release = qScopeGuard([&block] { std::free(block); });
            QVERIFY(block);
            std::memset(block, round, size);
            QCOMPARE(OwnMappings(), before + 1);
            std::free(block);
            block = nullptr;
            QCOMPARE(OwnMappings(), before);
        }
    }

    // Threads share the heaps instead of making one each.
    void threadsShareTwoHeaps() {
        constexpr int kThreads = 8;
        // Each holds its block until all have one, so that none finds another's heap free.
        std::atomic<int> holding{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&holding] {
                void* volatile block = std::malloc(1000);
                ++holding;
                while (holding.load() < kThreads)
                    std::this_thread::yield();
                std::free(block);
            });
        for (auto& thread : threads)
            thread.join();
        QVERIFY2(HeapCount() <= 2, QByteArray::number(HeapCount()).constData());
    }
};

QTEST_APPLESS_MAIN(TestFreedMemory)
#include "tst_freedmemory.moc"
