// The client's pages after a fork, in a process of its own without threads: each case forks a child that ends
// at once, as a helper process's launch does before its exec.
#include "ForkedPages.h"

#include <QScopeGuard>
#include <QTest>

#include <cstdio>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr size_t kPages = 2048;

size_t PageSize() {
    return size_t(sysconf(_SC_PAGESIZE));
}

long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

bool ForkAndWait() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    if (child < 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child;
}

// Writes to every page of the block and returns the page faults that took.
long WriteEachPage(char* block, size_t pages) {
    const long before = PageFaults();
    for (size_t i = 0; i < pages; ++i)
        ++static_cast<volatile char*>(block)[i * PageSize()];
    return PageFaults() - before;
}

// The process's share of the anonymous memory it maps: a page shared with a child counts half, a copy whole.
long AnonymousShareKb() {
    FILE* rollup = std::fopen("/proc/self/smaps_rollup", "re");
    if (!rollup)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, rollup))
        if (std::sscanf(line, "Pss_Anon: %ld", &kb) == 1)
            break;
    std::fclose(rollup);
    return kb;
}

char* Map(size_t pages) {
    void* block = mmap(nullptr, pages * PageSize(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : static_cast<char*>(block);
}

} // namespace

class TestForkedPages : public QObject {
    Q_OBJECT

private slots:
    // A fork leaves each page to fault at its next write; after Unshare the writes take none, and what the
    // pages hold is as it was.
    void writesAfterAForkFaultNoMore() {
        char* shown = Map(kPages);
        char* unshared = Map(kPages);
        QVERIFY(shown && unshared);
        auto unmap = qScopeGuard([&] {
            munmap(shown, kPages * PageSize());
            munmap(unshared, kPages * PageSize());
        });
        for (size_t i = 0; i < kPages; ++i) {
            shown[i * PageSize()] = 1;
            unshared[i * PageSize()] = char(i % 100);
        }

        QVERIFY(ForkAndWait());
        const long faultsLeftAlone = WriteEachPage(shown, kPages);
        if (faultsLeftAlone < long(kPages / 2))
            QSKIP("a fork leaves no page of this system to fault at its next write");

        QVERIFY(ForkAndWait());
        const ForkedPages::Result result = ForkedPages::Unshare();
        if (result.pages == 0 && result.failed > 0)
            QSKIP("this system cannot take a page's fault in place of a write");
        QVERIFY2(result.pages >= long(kPages), qPrintable(QString::number(result.pages)));
        const long faults = WriteEachPage(unshared, kPages);
        QVERIFY2(faults < long(kPages / 20), qPrintable(QStringLiteral("%1 of %2 pages faulted").arg(faults).arg(kPages)));
        for (size_t i = 0; i < kPages; ++i)
            QCOMPARE(int(unshared[i * PageSize()]), int(i % 100) + 1);
    }

    // Pages a child still shares stay shared: made the client's own, each would be a copy.
    void pagesALivingChildSharesStayShared() {
        char* block = Map(kPages);
        QVERIFY(block);
        auto unmap = qScopeGuard([&] { munmap(block, kPages * PageSize()); });
        for (size_t i = 0; i < kPages; ++i)
            block[i * PageSize()] = 1;
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[1]);
            char byte;
            // Lives until the test closes its end.
            static_cast<void>(read(ready[0], &byte, 1));
            _exit(0);
        }
        QVERIFY(child > 0);
        close(ready[0]);
        auto reap = qScopeGuard([&] {
            close(ready[1]);
            waitpid(child, nullptr, 0);
        });
        const long before = AnonymousShareKb();
        if (before < 0)
            QSKIP("this system tells no share of the memory");
        ForkedPages::Unshare();
        const long grown = AnonymousShareKb() - before;
        QVERIFY2(grown < long(kPages * PageSize() / 1024 / 10), qPrintable(QStringLiteral("%1 kB").arg(grown)));
    }

    // Pages never touched are not made: the pass grows no memory.
    void untouchedPagesStayUntouched() {
        char* block = Map(kPages);
        QVERIFY(block);
        auto unmap = qScopeGuard([&] { munmap(block, kPages * PageSize()); });
        // Every other page touched.
        for (size_t i = 0; i < kPages; i += 2)
            block[i * PageSize()] = 1;
        QVERIFY(ForkAndWait());
        ForkedPages::Unshare();
        std::vector<unsigned char> resident(kPages);
        QCOMPARE(mincore(block, kPages * PageSize(), resident.data()), 0);
        for (size_t i = 0; i < kPages; ++i)
            QVERIFY2(bool(resident[i] & 1) == (i % 2 == 0), qPrintable(QStringLiteral("page %1").arg(i)));
    }
};

QTEST_APPLESS_MAIN(TestForkedPages)
#include "tst_forkedpages.moc"
