// Models put into the model library: the files as the file store receives them, and the save and update
// forms with their picture lists as the service receives them.
#include "JsonParse.h"
#include "CallExecutor.h"
#include "FileStoreReplies.h"
#include "ItemDriverTestSupport.h"
#include "Kiv_Item_DataDriver.h"
#include "OnWorker.h"
#include "ReplyText.h"
#include "StringConvert.h"
#include "TestFiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <json/value.h>

#include <atomic>
#include <memory>

namespace {

// These paths serve both to set the service's routes and to look up the requests it received, so a
// test's handlers and its checks cannot drift apart. The query part of an address is checked
// separately.
const QByteArray kUploadPath = "/api/file/fileUpload";
const QByteArray kSavePath = "/api/model/saveModel";
const QByteArray kUpdatePath = "/api/model/updateModel";

// The result of the parse is not checked here, so callers test the shape of the value, by
// isArray() or its size, before or instead of reading single pictures from it.
Json::Value Parsed(const QString& text) {
    Json::Value v;
    ParseJsonText(text, v);
    return v;
}

// The cast picks the array index overload of operator[]. On a const list an index past the end
// gives a null value instead of throwing, which is why saveModel compares the size first.
Json::Value PictureAt(const Json::Value& list, int i) {
    return list[Json::ArrayIndex(i)];
}

// Present pictures of a model, ids 70 to 73.
Json::Value CurrentPictures() {
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < 4; ++i) {
        Json::Value p(Json::objectValue);
        // The numbers are tied to the position so that a picture can be recognised later: i = 2
        // gives id 72, cloudFileId 702 and sortIndex 2. updateModel checks this as id - 70 and id
        // + 630; change the formulas together.
        p["id"] = 70 + i;
        p["image"] = QStringLiteral("http://files/old%1").arg(i).toStdString();
        p["cloudFileId"] = 700 + i;
        p["thumb"] = "t";
        p["isDelete"] = 0;
        // Present pictures go in flagged as new, while updateModel reads a true flag in the sent
        // list as an added picture with id 0. A present picture sent back with this flag unchanged
        // therefore fails there.
        p["isNewObj"] = true;
        p["sortIndex"] = i;
        p["content"] = "c";
        list.append(p);
    }
    return list;
}

} // namespace

// Each test sets routes on the service, calls the driver, and then reads the recorded requests, so
// the checks are on what really went out. The session, the temporary folder and its four files are
// made once and shared by all tests; routes, recorded requests, refused names and the idle limit
// are set back by init().
class TestModelUpload : public QObject {
    Q_OBJECT
    ItemDriverSession m_session;
    // The folder and everything in it are removed when the test object is destroyed.
    QTemporaryDir m_files;
    // Base names of files the file store refuses; read on the service's thread.
    std::shared_ptr<QStringList> m_refused = std::make_shared<QStringList>();

    TestService& service() { return m_session.service; }
    Kiv_Item_DataDriver* driver() { return Kiv_Item_DataDriver::Instance(); }
    // Only builds a path: the file need not exist, which unreadableFileSendsNothing makes use of.
    QString file(const QString& name) const { return m_files.filePath(name); }

    // The file store stores every file but the refused ones; each known file has its own cloud id.
    void serveFileStore() {
        // The handler holds its own reference to the list instead of the test object. It sees
        // names put in later, so a test may call this first and fill *m_refused afterwards, as
        // long as that happens before the upload starts.
        const std::shared_ptr<QStringList> refused = m_refused;
        service().setHandler(kUploadPath, [refused](const TestService::Request& r) {
            // The part carries the whole path, so it is cut to its base name before it is compared
            // with the refused and known names.
            const QString base = QFileInfo(UploadedFileName(r.body)).fileName();
            if (refused->contains(base))
                return TestService::Reply::json(R"({"isSuccess":false,"files":[]})");
            // The order of this list sets the cloud ids: model.skp 101, thumb.png 102, p1.JPG 103,
            // p2.png 104. Any other name has index -1 and gets 100. saveModel expects 101, 103 and
            // 104, so add new names at the end.
            static const QStringList known{QStringLiteral("model.skp"), QStringLiteral("thumb.png"),
                                           QStringLiteral("p1.JPG"), QStringLiteral("p2.png")};
            return TestService::Reply::json(StoredFileAnswer(base, 101 + int(known.indexOf(base))));
        });
        service().setReply(kSavePath, TestService::Reply::json(R"({"success":true})"), "POST");
        service().setReply(kUpdatePath, TestService::Reply::json(R"({"success":true})"), "POST");
    }

    // Lists the uploads in the order recorded, with the refused ones among them, since it reads
    // requests and not replies. The tests rely on this to check both the order of the files and
    // where the uploading stops.
    QStringList UploadedNames() {
        QStringList names;
        for (const TestService::Request& r : service().requestsTo(kUploadPath))
            names << QFileInfo(UploadedFileName(r.body)).fileName();
        return names;
    }

    // Gives the form only if exactly one request came to the path. None or several give an empty
    // map, so a form sent twice shows up as missing values.
    QMap<QString, QString> SentForm(const QByteArray& path) {
        const QList<TestService::Request> sent = service().requestsTo(path);
        return sent.size() == 1 ? sent.first().formFields() : QMap<QString, QString>();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_files.isValid());
        QVERIFY(m_session.Start(QByteArray(), 2));
        DataDriver::SetRequestTimeoutMs(10000);
        // The names are those known to serveFileStore, and each file's content differs by its
        // name.
        for (const char* name : {"model.skp", "thumb.png", "p1.JPG", "p2.png"})
            QVERIFY(WriteFile(file(QString::fromLatin1(name)), QByteArray("bytes of ") + name));
    }

    // Qt Test runs this before every test function and again before every data row, so no row sees
    // the requests or refusals of the one before.
    void init() {
        service().clearRoutes();
        service().clearRequests();
        m_refused->clear();
        // The limit is a static setting that outlasts a test, and stalledFileStoreFails and
        // saveStopsAtItsAccountsSignOut both change it.
        Kiv_Item_DataDriver::SetFileUploadIdleLimitMs(0);
    }

    // The multipart body byte for byte: the part names the file by the whole path it was given, in the
    // local code page, with the picture type only for ".jpg" in any case; no Authorization header.
    void fileUploadWire_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("JPG") << "shot.JPG" << QByteArray("image/jpeg");
        // The Chinese folder and file name make the conversion to the local code page visible; the
        // other rows have plain ASCII names of their own.
        QTest::newRow("jpg in a folder of Chinese name") << "图片/椅子.jpg" << QByteArray("image/jpeg");
        QTest::newRow("jpeg") << "shot.jpeg" << QByteArray("application/octet-stream");
        QTest::newRow("png") << "shot.png" << QByteArray("application/octet-stream");
        QTest::newRow("model") << "chair.skp" << QByteArray("application/octet-stream");
    }
    void fileUploadWire() {
        QFETCH(QString, name);
        QFETCH(QByteArray, type);
        const QString path = file(name);
        // The length is given because the leading zero byte would otherwise end the text at once.
        // The line break and the boundary text inside the content must come through unchanged, as
        // the body is compared byte for byte.
        const QByteArray content("\x00\x01 binary \r\n--AaB03x inside\xff", 27);
        QVERIFY(WriteFile(path, content));
        service().setReply(kUploadPath, TestService::Reply::json(StoredFileAnswer(QStringLiteral("x"), 5)));

        // The reply names a file "x" that was never uploaded, so a match shows that the driver
        // hands back the store's answer as it came.
        QCOMPARE(OnWorker([&] { return driver()->ApiUploadFileToKiv(path); }),
                 QString::fromUtf8(StoredFileAnswer(QStringLiteral("x"), 5)));

        const TestService::Request r = service().lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, kUploadPath);
        // The user is named in the query of the address, which goes with the check below that no
        // Authorization header is sent.
        QCOMPARE(r.queryItems().value(QStringLiteral("cloudFolderId")), QStringLiteral("2001"));
        QCOMPARE(r.queryItems().value(QStringLiteral("userId")), QString::number(ItemDriverSession::kUserId));
        QVERIFY(r.queryItems().contains(QStringLiteral("userName")));
        QCOMPARE(r.header("content-type"), QByteArray("multipart/form-data; boundary=AaB03x"));
        QCOMPARE(r.header("content-length"), QByteArray::number(r.body.size()));
        QVERIFY(r.header("authorization").isEmpty());
        // Only the header text goes through the code page conversion; the file's bytes are joined
        // on raw. Converting the whole body would alter binary content.
        const QByteArray expected = ToLocal8Bit(QStringLiteral("--AaB03x\r\nContent-Disposition: form-data; "
                                                               "name=\"attachment\"; filename=\"%1\"\r\n")
                                                    .arg(path)) +
                                    "Content-Type: " + type + "\r\n\r\n" + content + "\r\n--AaB03x--\r\n";
        QCOMPARE(r.body, expected);
    }

    // A name holding a quote or a line break cannot end the part header early.
    void fileUploadNameCannotBreakTheHeader() {
        const QString path = file(QStringLiteral("a\"b\r\nX-Injected: 1.png"));
        QVERIFY(WriteFile(path, "x"));
        service().setReply(kUploadPath, TestService::Reply::json(StoredFileAnswer(QStringLiteral("x"), 5)));
        QVERIFY(!OnWorker([&] { return driver()->ApiUploadFileToKiv(path); }).isEmpty());
        const QByteArray body = service().lastRequest().body;
        // The quote, the carriage return and the line feed are dropped and the rest of the name
        // stays, so a"b, line break, X-Injected becomes abX-Injected on one line.
        QVERIFY(body.contains(ToLocal8Bit(file(QStringLiteral("abX-Injected: 1.png")))));
        // Six line breaks belong to the format: after the opening boundary, after each of the two
        // part headers, the empty line, before the closing boundary and after it. The content "x"
        // adds none, so a seventh would come from the name.
        QCOMPARE(body.count("\r\n"), 6);
    }

    void unreadableFileSendsNothing() {
        QCOMPARE(OnWorker([&] { return driver()->ApiUploadFileToKiv(file(QStringLiteral("missing.skp"))); }),
                 QString());
        // Counts requests to any path, so the driver has to notice the unreadable file before it
        // contacts the service at all.
        QCOMPARE(service().requestCount(), 0);
    }

    // A file store that takes the body and never answers fails the upload after the idle limit, and the
    // model is not created.
    void stalledFileStoreFails() {
        Kiv_Item_DataDriver::SetFileUploadIdleLimitMs(800);
        TestService::Reply never;
        // The service records the request but sends no answer, so the upload can only end from the
        // client's side.
        never.never = true;
        service().setReply(kUploadPath, never);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(OnWorker([&] { return driver()->ApiUploadFileToKiv(file(QStringLiteral("model.skp"))); }),
                 QString());
        // An upper bound only, far above the 800 ms limit, so that a slow machine does not fail
        // the test.
        QVERIFY2(clock.elapsed() < 60000, "the idle limit ends the upload");

        // The same stall again through the whole save: the model file comes first, and without its
        // stored answer the call returns false and no save request follows.
        QMap<QString, QString> form{{QStringLiteral("name"), QStringLiteral("n")}};
        QMap<QString, QString> paths{{QStringLiteral("model_file"), file(QStringLiteral("model.skp"))}};
        QVERIFY(!OnWorker([&] { return driver()->ApiSaveModel(form, paths); }));
        QVERIFY(service().requestsTo(kSavePath).isEmpty());
    }

    // The save: model, thumbnail and the pictures at their positions, then one sorted form in which every
    // value arrives as the caller wrote it; the additions stay in the caller's form.
    void saveModel() {
        serveFileStore();
        // The values hold the characters that have a meaning in an encoded form: & = + and %. The
        // empty content and the absent measure are there to be filled in by the driver.
        QMap<QString, QString> form{{QStringLiteral("name"), QStringLiteral("a&b=c+d")},
                                    {QStringLiteral("label"), QStringLiteral("椅子 100%")},
                                    {QStringLiteral("content"), QString()},
                                    {QStringLiteral("versions"), QStringLiteral("2016")}};
        // The picture list is split at "|" and the place of an entry is its position: 0 is p1.JPG,
        // 1 is empty, 2 is "del" and 3 is p2.png. In a save the empty and "del" entries give no
        // upload and no picture.
        QMap<QString, QString> paths{{QStringLiteral("model_file"), file(QStringLiteral("model.skp"))},
                                     {QStringLiteral("thumb_file"), file(QStringLiteral("thumb.png"))},
                                     {QStringLiteral("modelImgs"), file(QStringLiteral("p1.JPG")) + "||del|" +
                                                                       file(QStringLiteral("p2.png"))}};
        QVERIFY(OnWorker([&] { return driver()->ApiSaveModel(form, paths); }));

        QCOMPARE(UploadedNames(), (QStringList{"model.skp", "thumb.png", "p1.JPG", "p2.png"}));
        const QList<TestService::Request> saved = service().requestsTo(kSavePath);
        QCOMPARE(saved.size(), 1);
        const QStringList names = FieldNames(saved.first().body);
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
        // The whole list of names is compared, so a field added to or dropped from the save fails
        // here even if no value below is checked for it.
        QCOMPARE(names, (QStringList{"categoryId", "content", "createUserId", "isFree", "label", "measure",
                                     "modelImgJson", "name", "price", "size", "skpCloudFileId", "skpModel",
                                     "status", "thumb", "versions"}));
        const QMap<QString, QString> sent = saved.first().formFields();
        QCOMPARE(sent.value("name"), QStringLiteral("a&b=c+d"));
        QCOMPARE(sent.value("label"), QStringLiteral("椅子 100%"));
        // An empty value and an absent one get the same placeholder text. A text of the caller's
        // own is kept, as saveWithRefusedFiles checks.
        QCOMPARE(sent.value("content"), QStringLiteral("暂无"));
        QCOMPARE(sent.value("measure"), QStringLiteral("暂无"));
        // None of these four is in the caller's form, so the values are the driver's defaults.
        QCOMPARE(sent.value("categoryId"), QStringLiteral("597"));
        QCOMPARE(sent.value("isFree"), QStringLiteral("0"));
        QCOMPARE(sent.value("price"), QStringLiteral("0"));
        QCOMPARE(sent.value("status"), QStringLiteral("1"));
        QCOMPARE(sent.value("createUserId"), QString::number(ItemDriverSession::kUserId));
        QCOMPARE(sent.value("skpCloudFileId"), QStringLiteral("101"));
        // The local file holds only 18 bytes, "bytes of " and "model.skp" with 9 each, so the size
        // sent is not measured from it.
        QCOMPARE(sent.value("size"), QStringLiteral("1010"));
        // The stored address has & and = of its own. It arrives whole only if it is encoded as a
        // form value.
        QCOMPARE(sent.value("skpModel"), QStringLiteral("http://files/model.skp?v=1&k=a=b"));
        QCOMPARE(sent.value("thumb"), QStringLiteral("http://files/thumb.png?v=1&k=a=b"));

        const Json::Value pictures = Parsed(sent.value("modelImgJson"));
        QVERIFY(pictures.isArray());
        QCOMPARE(int(pictures.size()), 2);
        const Json::Value first = PictureAt(pictures, 0);
        QCOMPARE(first["sortIndex"].asInt(), 0);
        // A new picture has no id in the service yet and is sent with 0; cloudFileId carries the
        // id the file store gave it.
        QCOMPARE(first["id"].asInt(), 0);
        QCOMPARE(first["cloudFileId"].asInt(), 103);
        QCOMPARE(QString::fromStdString(first["image"].asString()),
                 QStringLiteral("http://files/p1.JPG?v=1&k=a=b"));
        QCOMPARE(QString::fromStdString(first["thumb"].asString()), QStringLiteral("http://files/t/p1.JPG"));
        QCOMPARE(first["isDelete"].asInt(), 0);
        QVERIFY(first["isNewObj"].asBool());
        QCOMPARE(first["content"].asString(), std::string());
        // The second picture keeps its place in the caller's list, 3, and is not renumbered to 1
        // after the skipped entries.
        QCOMPARE(PictureAt(pictures, 1)["sortIndex"].asInt(), 3);
        QCOMPARE(PictureAt(pictures, 1)["cloudFileId"].asInt(), 104);
        // The caller's form keeps what the call added.
        QCOMPARE(form.value("modelImgJson"), sent.value("modelImgJson"));
        QCOMPARE(form.value("skpModel"), sent.value("skpModel"));
    }

    // Files the store refuses: no model file means no model; a refused thumbnail or picture is only left
    // out, and with no picture the list is the text "null" and a line break.
    void saveWithRefusedFiles_data() {
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("hasThumb");
        QTest::addColumn<QString>("pictureJson");
        // With the model refused the test returns early, so the last two columns are not used in
        // this row.
        QTest::newRow("model refused") << QStringList{"model.skp"} << false << false << QString();
        QTest::newRow("thumbnail refused") << QStringList{"thumb.png"} << true << false << QString();
        QTest::newRow("every picture refused")
            << QStringList{"p1.JPG", "p2.png"} << true << true << QStringLiteral("null\n");
    }
    void saveWithRefusedFiles() {
        QFETCH(QStringList, refused);
        QFETCH(bool, saved);
        QFETCH(bool, hasThumb);
        QFETCH(QString, pictureJson);
        serveFileStore();
        *m_refused = refused;
        QMap<QString, QString> form{{QStringLiteral("name"), QStringLiteral("n")},
                                    {QStringLiteral("content"), QStringLiteral("own text")}};
        QMap<QString, QString> paths{{QStringLiteral("model_file"), file(QStringLiteral("model.skp"))},
                                     {QStringLiteral("thumb_file"), file(QStringLiteral("thumb.png"))},
                                     {QStringLiteral("modelImgs"),
                                      file(QStringLiteral("p1.JPG")) + "|" + file(QStringLiteral("p2.png"))}};
        QCOMPARE(OnWorker([&] { return driver()->ApiSaveModel(form, paths); }), saved);
        const QMap<QString, QString> sent = SentForm(kSavePath);
        if (!saved) {
            // The uploading stops at the refused model file: the thumbnail and the pictures are
            // not sent for a model that will not be saved.
            QCOMPARE(UploadedNames(), QStringList{"model.skp"});
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.contains("thumb"), hasThumb);
        QCOMPARE(sent.value("content"), QStringLiteral("own text"));
        // An empty column stands for the ordinary case, in which both pictures are stored and
        // listed.
        if (!pictureJson.isEmpty())
            QCOMPARE(sent.value("modelImgJson"), pictureJson);
        else
            QCOMPARE(int(Parsed(sent.value("modelImgJson")).size()), 2);
    }

    // The update over four present pictures with "p1||del|p2": picture 1 stays, 0, 2 and 3 go, the new
    // ones come at 0 and 3. A replacement the store refuses keeps the present picture instead.
    void updateModel_data() {
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QList<int>>("deletedIds");
        QTest::addColumn<QList<int>>("keptIds");
        QTest::addColumn<QList<int>>("newAt");
        // Entry by entry: p1.JPG at 0 replaces 70, the empty entry at 1 keeps 71, "del" at 2
        // removes 72, and p2.png at 3 replaces 73.
        QTest::newRow("all stored") << QStringList() << QList<int>{70, 72, 73} << QList<int>{71}
                                    << QList<int>{0, 3};
        // Only the outcome at position 0 changes: 70 is not marked deleted and no new picture
        // comes at 0. Deleting it before the replacement is stored would lose a picture.
        QTest::newRow("first replacement refused")
            << QStringList{"p1.JPG"} << QList<int>{72, 73} << QList<int>{70, 71} << QList<int>{3};
    }
    void updateModel() {
        QFETCH(QStringList, refused);
        QFETCH(QList<int>, deletedIds);
        QFETCH(QList<int>, keptIds);
        QFETCH(QList<int>, newAt);
        serveFileStore();
        *m_refused = refused;
        QMap<QString, QString> form{{QStringLiteral("id"), QStringLiteral("88")},
                                    {QStringLiteral("name"), QStringLiteral("x&y")}};
        QMap<QString, QString> paths{{QStringLiteral("thumb_file"), file(QStringLiteral("thumb.png"))},
                                     {QStringLiteral("modelImgs"), file(QStringLiteral("p1.JPG")) + "||del|" +
                                                                       file(QStringLiteral("p2.png"))}};
        QVERIFY(OnWorker([&] { return driver()->ApiUpdateModel(form, paths, CurrentPictures()); }));

        // The same three names are expected in both rows, because a refused file has still been
        // sent, and the pictures after it are still tried.
        QCOMPARE(UploadedNames(), (QStringList{"thumb.png", "p1.JPG", "p2.png"}));
        const QMap<QString, QString> sent = SentForm(kUpdatePath);
        // Unlike the save, the update does not fill in a default category, which would move the
        // model out of the one it has.
        QVERIFY(!sent.contains("categoryId"));
        QCOMPARE(sent.value("name"), QStringLiteral("x&y"));
        QCOMPARE(sent.value("isFree"), QStringLiteral("0"));
        QCOMPARE(sent.value("content"), QStringLiteral("暂无"));
        QCOMPARE(sent.value("thumb"), QStringLiteral("http://files/thumb.png?v=1&k=a=b"));

        const Json::Value pictures = Parsed(sent.value("modelImgJson"));
        QVERIFY(pictures.isArray());
        QList<int> deleted, kept, added;
        for (const Json::Value& p : pictures) {
            // The flag alone tells new pictures from present ones, and a new one must have id 0.
            if (p["isNewObj"].asBool()) {
                QCOMPARE(p["id"].asInt(), 0);
                added << p["sortIndex"].asInt();
                continue;
            }
            // A present picture keeps its own values and its position.
            const int id = p["id"].asInt();
            QCOMPARE(p["sortIndex"].asInt(), id - 70);
            QCOMPARE(p["cloudFileId"].asInt(), id + 630);
            (p["isDelete"].asInt() == 1 ? deleted : kept) << id;
        }
        // The lists are compared in order, so within each group the pictures must also be sent by
        // rising position. Deleted pictures stay in the sent list and are marked by isDelete 1.
        QCOMPARE(deleted, deletedIds);
        QCOMPARE(kept, keptIds);
        QCOMPARE(added, newAt);
    }

    // Without a picture list the update sends no picture field, and without a thumbnail uploads nothing.
    void updateWithoutFiles() {
        serveFileStore();
        QMap<QString, QString> form{{QStringLiteral("id"), QStringLiteral("88")}};
        QMap<QString, QString> paths;
        QVERIFY(OnWorker([&] { return driver()->ApiUpdateModel(form, paths, CurrentPictures()); }));
        QVERIFY(UploadedNames().isEmpty());
        // This has to stand before the two updates below: SentForm reads a path only while it has
        // had a single request.
        QVERIFY(!SentForm(kUpdatePath).contains("modelImgJson"));

        service().setReply(kUpdatePath, TestService::Reply::json(R"({"success":false})"), "POST");
        QVERIFY(!OnWorker([&] { return driver()->ApiUpdateModel(form, paths, CurrentPictures()); }));
        // An answer that is not JSON must count as a failed update, just like an explicit false.
        // This call also passes a null value as the present pictures.
        service().setReply(kUpdatePath, TestService::Reply::json("<html>"), "POST");
        QVERIFY(!OnWorker([&] { return driver()->ApiUpdateModel(form, paths, Json::Value()); }));
    }

    // A model an account saves, the user's click posted in its session, stops at its account's sign-out:
    // the file on its way then (the thumbnail) ends its wait at once, and nothing more goes out, the
    // pictures and the save neither with the account's user id nor with the next account's, which signs in
    // before the file store's answer comes.
    void saveStopsAtItsAccountsSignOut() {
        // Only the sign-out may end the held file's wait, not the file store's idle limit.
        Kiv_Item_DataDriver::SetFileUploadIdleLimitMs(24 * 3600 * 1000);
        serveFileStore();
        // Replaces the upload handler set just above; the save route stays, so a save sent by
        // mistake would be answered and recorded. The thumbnail's answer is held back until
        // release("thumbnail").
        service().setHandler(kUploadPath, [](const TestService::Request& r) {
            const QString base = QFileInfo(UploadedFileName(r.body)).fileName();
            TestService::Reply reply = TestService::Reply::json(StoredFileAnswer(base, 101));
            if (base == QLatin1String("thumb.png"))
                reply.heldBy = "thumbnail";
            return reply;
        });
        QMap<QString, QString> form{{QStringLiteral("name"), QStringLiteral("n")}};
        QMap<QString, QString> paths{{QStringLiteral("model_file"), file(QStringLiteral("model.skp"))},
                                     {QStringLiteral("thumb_file"), file(QStringLiteral("thumb.png"))},
                                     {QStringLiteral("modelImgs"),
                                      file(QStringLiteral("p1.JPG")) + "|" + file(QStringLiteral("p2.png"))}};
        QObject page;
        // -1 means not finished, 0 failed and 1 saved. The callback shares ownership, so the value
        // outlives this function if a check ends the test early.
        auto saved = std::make_shared<std::atomic<int>>(-1);
        // The job gets its own copies of both maps, since it may still run after this function has
        // returned. The lambda is mutable because the call writes its additions into the form.
        CallExecutor::Pool().Run(
            &page, [form, paths]() mutable { return Kiv_Item_DataDriver::Instance()->ApiSaveModel(form, paths); },
            [saved](bool ok) { *saved = ok ? 1 : 0; });
        // Waits until the thumbnail's request is at the service, which means the model file has
        // been answered and the save is in the middle of its uploads.
        QTRY_COMPARE(service().heldCount("thumbnail"), 1);
        // Taken before the sign-out, so the two uploads already made do not count as late ones.
        const qsizetype before = service().requests().size();

        Login_DataDriver::Instance()->Reset();
        // Checked while the answer is still held, so only the sign-out can have ended the wait.
        QTRY_COMPARE(saved->load(), 0);
        // The next account: another user id and design token.
        service().setReply("/login/", TestService::Reply::json(R"({"success":true,"data":{"id":5151,"name":"Bo"}})"),
                           "POST");
        service().setReply("/design/clogin/",
                           TestService::Reply::json(R"({"status":1,"token":"next-design-token","nickname":"Bo"})"),
                           "POST");
        Login2_DataDriver* account = Login2_DataDriver::Instance();
        // The order matters: the second login uses the nickname that the first one obtained.
        QVERIFY(OnWorker([account] {
            return account->DoLogin(QStringLiteral("bo"), QStringLiteral("pw")) &&
                   Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("pw"));
        }));
        // Makes sure the next account is really in place before the late answer is let go;
        // otherwise the check below could not catch a request sent in its name.
        QCOMPARE(account->GetUserId(), 5151);
        service().release("thumbnail");

        // Looks only at what came after the sign-out. On a failure the message shows the query
        // too, which holds the user id the request was sent with.
        for (const TestService::Request& r : service().requests().mid(before))
            QVERIFY2(r.path != kUploadPath && r.path != kSavePath, (r.path + '?' + r.query).constData());
        // Removes the next account's login replies and signs the test user in again, as the
        // session is shared by the whole class.
        service().clearRoutes();
        QVERIFY(m_session.SignIn(2));
    }
};

// Runs the tests on a core application without a GUI, so they need no display.
QTEST_GUILESS_MAIN(TestModelUpload)
#include "tst_model_upload.moc"
