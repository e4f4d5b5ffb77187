// A 140-item page reply of the API service parsed into the item cache (records, shown items, status map)
// against JsonCpp alone parsing the same bytes. The two sides alternate round by round (each round times one
// batch of pages per side, the first side switching every round, the first round counted as any other);
// prints both medians and their ratio.
#include "BenchLoad.h"
#include "Kiv_Item_DataDriver.h"
#include "ShowItemDataModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
std::string PageReply(int items) {
    Json::Value root;
    root["success"] = true;
    root["code"] = 0;
    root["totalItem"] = 12345;
    Json::Value& data = root["data"];
    for (int i = 0; i < items; ++i) {
        const int id = 100000 + i;
        Json::Value it;
        it["id"] = id;
        it["name"] = "北欧风格布艺沙发 Nordic fabric sofa " + std::to_string(i);
        it["content"] =
            "三人位 可拆洗 一段较长的描述文字，用来接近真实条目的大小。A longer description text.";
        it["categoryId"] = 120 + i % 7;
        it["thumb200"] = "http://127.0.0.1:8080/static/img/2019/01/02/" + std::to_string(id) + "_200.jpg";
        it["thumb"] = "http://127.0.0.1:8080/static/img/2019/01/02/" + std::to_string(id) + ".jpg";
        it["skpModel"] = "/model/2019/01/02/" + std::to_string(id) + ".skp";
        it["cloudModel"] = "";
        it["maxModel"] = i % 3 ? "/model/2019/01/02/" + std::to_string(id) + ".3vq" : "";
        it["ue4Model"] = "";
        it["price"] = (i % 5) * 10.0;
        it["status"] = 1;
        it["type"] = 1;
        it["sortIndex"] = i;
        it["isDeleted"] = 0;
        it["isFree"] = i % 2;
        it["isPublic"] = 1;
        it["userId"] = 42;
        it["userName"] = "设计师小王";
        it["createUserId"] = 42;
        it["createUserName"] = "设计师小王";
        it["createDate"] = "2019-01-02 03:04:05";
        it["modifiedDate"] = "2019-03-04 05:06:07";
        it["isGoods"] = i % 4 == 0;
        if (i % 4 == 0) {
            Json::Value g;
            g["id"] = 9000 + i;
            g["url"] = "http://127.0.0.1:8080/goods/" + std::to_string(9000 + i);
            it["goods"].append(g);
        }
        data.append(it);
    }
    Json::StreamWriterBuilder w;
    w["indentation"] = "";
    w["emitUTF8"] = true;
    return Json::writeString(w, root);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds per page over one batch.
template <typename F> double BatchMs(int perRound, F f) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < perRound; ++i)
        f();
    return t.nsecsElapsed() / 1e6 / perRound;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home; // a failure line would go to the log of this HOME, never the user's
    qputenv("HOME", home.path().toUtf8());

    const int perRound = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int rounds = 9;
    const std::string reply = PageReply(140);

    auto jsonOnly = [&] {
        Json::CharReaderBuilder b;
        b["collectComments"] = false;
        const std::unique_ptr<Json::CharReader> reader(b.newCharReader());
        Json::Value root;
        std::string errors;
        reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors);
    };
    auto intoCache = [&] {
        QMap<int, ShowItemDataModel> out;
        StringMap st;
        Kiv_Item_DataDriver::ParseModelListReply(reply, out, st, QStringLiteral("bench"));
    };
    std::vector<double> jsonMs, cacheMs;
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            jsonMs.push_back(BatchMs(perRound, jsonOnly));
            cacheMs.push_back(BatchMs(perRound, intoCache));
        } else {
            cacheMs.push_back(BatchMs(perRound, intoCache));
            jsonMs.push_back(BatchMs(perRound, jsonOnly));
        }
    }
    // The page really parses into 140 items (checked after the rounds, so that the first one meets the
    // parser as the client does).
    QMap<int, ShowItemDataModel> items;
    StringMap status;
    if (!Kiv_Item_DataDriver::ParseModelListReply(reply, items, status, QStringLiteral("bench")) ||
        items.size() != 140) {
        std::fprintf(stderr, "the page did not parse\n");
        return 1;
    }
    const double json = Median(jsonMs);
    const double cache = Median(cacheMs);

    std::printf("reply: %zu bytes, 140 items; %d alternating rounds of %d pages per side\n", reply.size(),
                rounds, perRound);
    std::printf("JsonCpp alone:              median %8.3f ms per page\n", json);
    std::printf("parsed into the item cache: median %8.3f ms per page\n", cache);
    std::printf("ratio of medians: %.2fx (target: at most 2x)\n", cache / json);
    Bench::PrintLoad();
    return 0;
}
