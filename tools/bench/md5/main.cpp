// Times GetFileMd5 against md5sum on the same file, the first run of each counted as the others, and prints
// the ratio of the two best times. Usage: kiv-bench-md5 [size in MB (200)] [runs (3)]
#include "BenchLoad.h"
#include "Md5.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool makeFile(const QString& path, qint64 megabytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator gen(20261214);
    for (qint64 i = 0; i < megabytes; ++i) {
        gen.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        if (f.write(block) != block.size())
            return false;
    }
    return true;
}

QByteArray md5sum(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("md5sum"), {path});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().left(32);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 megabytes = args.size() > 1 ? args.at(1).toLongLong() : 200;
    const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 3;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.bin"));
    if (megabytes <= 0 || !makeFile(path, megabytes)) {
        std::fprintf(stderr, "cannot write the %lld MB test file\n", static_cast<long long>(megabytes));
        return 2;
    }
    // The file was just written: both read it from the page cache from the first run on.
    qint64 bestOurs = -1, bestTool = -1;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        const QByteArray digest = GetFileMd5(path);
        const qint64 ours = t.nsecsElapsed();
        t.start();
        const QByteArray expected = md5sum(path);
        const qint64 tool = t.nsecsElapsed();
        if (expected.size() != 32 || digest != expected) {
            std::fprintf(stderr, "digests differ or md5sum is missing\n");
            return 3;
        }
        bestOurs = bestOurs < 0 ? ours : qMin(bestOurs, ours);
        bestTool = bestTool < 0 ? tool : qMin(bestTool, tool);
    }
    const double ratio = double(bestOurs) / double(bestTool);
    std::printf("file: %lld MB, best of %d runs\n", static_cast<long long>(megabytes), runs);
    std::printf("GetFileMd5: %.1f ms\n", bestOurs / 1e6);
    std::printf("md5sum:     %.1f ms\n", bestTool / 1e6);
    std::printf("ratio: %.2f (target: at most 1.30)\n", ratio);
    Bench::PrintLoad();
    return 0;
}
