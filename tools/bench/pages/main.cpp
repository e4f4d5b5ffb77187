// One 140-item page of the API service on loopback: fetched, parsed and put into the item cache through
// the model-library driver's page query, against curl fetching the same address (its own transfer time)
// plus JsonCpp alone parsing the same bytes, the sides alternating round by round. Prints the figures of
// both sides and the ratio of their medians and of their best rounds.
// Usage: kiv-bench-pages [rounds (40)]
#include "BenchSupport.h"

#include "EndpointConstants.h"
#include "Kiv_Item_DataDriver.h"
#include "ModelQueryArgs.h"
#include "PathGlobals.h"
#include "ShowItemDataModel.h"
#include "TestService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <json/reader.h>
#include <json/value.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A page as the service sends it: Chinese names and descriptions, absolute picture addresses, a goods
// link on every fourth item.
QByteArray ServicePage(int count) {
    QJsonArray data;
    for (int i = 0; i < count; ++i) {
        const int id = 500000 + i;
        const QString stem = QStringLiteral("http://127.0.0.1:8080/static/pic/2021/05/%1").arg(id);
        QJsonObject item{
            {"id", id},
            {"name", QStringLiteral("现代简约实木餐桌椅组合 Dining set No.%1").arg(i)},
            {"content", QStringLiteral("北欧风 原木色 六人位，适用于餐厅与开放式厨房。Solid wood.")},
            {"categoryId", 300 + i % 11},
            {"thumb200", stem + QStringLiteral("_200.jpg")},
            {"thumb", stem + QStringLiteral(".jpg")},
            {"skpModel", QStringLiteral("/model/2021/05/%1.skp").arg(id)},
            {"cloudModel", QString()},
            {"maxModel", i % 2 ? QStringLiteral("/model/2021/05/%1.3vq").arg(id) : QString()},
            {"ue4Model", QString()},
            {"price", double(i % 6) * 5},
            {"status", 1},
            {"type", 1 + i % 2},
            {"sortIndex", count - i},
            {"isDeleted", 0},
            {"isFree", i % 3 ? 1 : 0},
            {"isPublic", 1},
            {"userId", 77},
            {"userName", QStringLiteral("室内设计工作室")},
            {"createUserId", 77},
            {"createUserName", QStringLiteral("室内设计工作室")},
            {"createDate", QStringLiteral("2021-05-06 07:08:09")},
            {"modifiedDate", QStringLiteral("2021-06-07 08:09:10")},
            {"isGoods", i % 4 == 0}};
        if (i % 4 == 0)
            item.insert("goods",
                        QJsonArray{QJsonObject{
                            {"id", 70000 + i},
                            {"url", QStringLiteral("http://127.0.0.1:8080/shop/%1").arg(70000 + i)}}});
        data.append(item);
    }
    const QJsonObject root{{"success", true}, {"code", 0}, {"totalItem", 98765}, {"data", data}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// curl's own transfer time (connect to last byte), so its process start is not counted against it.
bool CurlMs(const QString& url, double* ms) {
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                QStringLiteral("-w"), QStringLiteral("%{time_total}"), url});
    if (!curl.waitForFinished(60000) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0)
        return false;
    bool ok = false;
    *ms = QString::fromLatin1(curl.readAllStandardOutput()).trimmed().toDouble(&ok) * 1000.0;
    return ok;
}

double ParseMs(const QByteArray& bytes) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    QElapsedTimer t;
    t.start();
    reader->parse(bytes.constData(), bytes.constData() + bytes.size(), &root, &errors);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QString::fromLocal8Bit(argv[1]).toInt()) : 40;

    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    PathGlobals::InitUserDataPath();
    TestService service;
    if (!service.start()) {
        std::fprintf(stderr, "the test service did not start\n");
        return 2;
    }
    service.exportHostEnvironment();
    EndpointConstants::Reload();

    const QByteArray page = ServicePage(Kiv_Item_DataDriver::kPageSize);
    service.setReply("/api/model/getModelByQuery", TestService::Reply::json(page));
    ModelQueryArgs args;
    args.SetCategoryId(301);
    args.SetIsFree(1);
    args.SetPageSize(Kiv_Item_DataDriver::kPageSize);
    args.SetPage(2);
    const QString url = QString::fromStdString(URL_OLD_API) + QStringLiteral("model/getModelByQuery?") +
                        Kiv_Item_DataDriver::BuildApiQuery(args);

    Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
    auto fetchThroughDriver = [&](double* ms) {
        Kiv_Item_DataDriver::ItemMap items;
        StringMap status;
        QElapsedTimer t;
        t.start();
        const bool ok = driver->ApiGetModelByQuery(args, items, status);
        *ms = t.nsecsElapsed() / 1e6;
        return ok && items.size() == Kiv_Item_DataDriver::kPageSize;
    };

    // Every round counts, the first one too: it meets the loader, the caches and the service's first
    // connection as the client's first page does.
    std::vector<double> ours, reference;
    for (int i = 0; i < rounds; ++i) {
        for (int side = 0; side < 2; ++side) {
            double ms = 0;
            if ((i + side) % 2 == 0) {
                if (!fetchThroughDriver(&ms)) {
                    std::fprintf(stderr, "round %d failed\n", i);
                    return 3;
                }
                ours.push_back(ms);
            } else {
                if (!CurlMs(url, &ms)) {
                    std::fprintf(stderr, "round %d failed (is curl installed?)\n", i);
                    return 3;
                }
                reference.push_back(ms + ParseMs(page));
            }
        }
    }
    std::printf("page: %d items, %lld bytes, %d rounds per side, alternating\n", Kiv_Item_DataDriver::kPageSize,
                static_cast<long long>(page.size()), rounds);
    Bench::PrintFigures("driver page query (fetch, parse, item cache)", ours, "ms");
    Bench::PrintFigures("curl fetch + JsonCpp parse", reference, "ms");
    Bench::PrintRatio("ratio of the medians", ours, reference, 1.5);
    // On a busy machine the medians wander; the best rounds show what each side needs at least.
    const double best = Bench::FiguresOf(ours).min / Bench::FiguresOf(reference).min;
    std::printf("ratio of the best rounds: %.2fx\n", best);
    Bench::PrintLoad();
    return 0;
}
