#include "Cache_DataDriver.h"
#include "EditorsTestSupport.h"
#include "IntPopupModelUpdateEditor.h"
#include "MyHttpPicQlabel.h"

#include <QBuffer>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextEdit>

// The update editor in a bare window, shown the way the container shows it, against the test service's
// model records: 7 with two pictures and SU2015 and SU2016 checked, 8 with nothing checked and no pictures;
// every other id is unknown.
class TestUpdateEditor : public EditorsTestBase {
    Q_OBJECT

    static constexpr const char* kModelPath = "/api/model/getPvModelById";
    static constexpr const char* kUpdatePath = "/api/model/updateModel";
    QWidget* window = nullptr;
    IntPopupModelUpdateEditor* editor = nullptr;

    // Shows the form for the model and waits for the model's load.
    void Open(const QString& args) {
        editor->Slot_ReloadThisUI(QStringLiteral("PopupModelUpdateEditor"), args);
        QVERIFY(WorkerCallsSettled());
    }

    static QJsonObject Version(const char* name, bool checked) {
        return QJsonObject{{"name", QString::fromLatin1(name)}, {"isCheck", checked}};
    }
    QJsonObject StoredPicture(int id) const {
        return QJsonObject{{"id", id},
                           {"urlPrefix", service.roleBase(QStringLiteral("static"))},
                           {"thumb", QStringLiteral("pics/%1_t.png").arg(id)},
                           {"image", QStringLiteral("pics/%1.png").arg(id)},
                           {"cloudFileId", id * 10},
                           {"isDelete", 0},
                           {"sortIndex", id - 71},
                           {"content", ""}};
    }
    QJsonObject Model(int id) const {
        if (id == 7)
            return QJsonObject{
                {"thumb", service.roleBase(QStringLiteral("static")) + QStringLiteral("pics/7.png")},
                {"skp", service.roleBase(QStringLiteral("static")) + QStringLiteral("models/chair-7.skp")},
                {"name", "Chair"},
                {"content", "A chair\nof oak"},
                {"label", "chair,oak"},
                {"versions",
                 QJsonArray{Version("SU8.0", false), Version("SU2015", true), Version("SU2016", true)}},
                {"imageContent", QJsonArray{StoredPicture(71), StoredPicture(72)}}};
        return QJsonObject{{"thumb", ""},
                           {"name", "Table"},
                           {"content", ""},
                           {"label", ""},
                           {"versions", QJsonArray{Version("SU8.0", false)}},
                           {"imageContent", QJsonArray{}}};
    }

    void ServeModels() {
        service.setHandler(kModelPath, [this](const TestService::Request& r) {
            const int id = r.formFields().value(QStringLiteral("id")).toInt();
            const QJsonObject answer = id == 7 || id == 8
                                           ? QJsonObject{{"success", true}, {"data", Model(id)}}
                                           : QJsonObject{{"success", false}, {"message", "no such model"}};
            return TestService::Reply::json(QJsonDocument(answer).toJson(QJsonDocument::Compact));
        });
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        service.setPrefixHandler("/static/pics/", [png](const TestService::Request&) {
            return TestService::Reply::raw(png, "image/png");
        });
    }

    static bool ShowsPicture(QLabel* label) { return !label->pixmap().isNull(); }

private slots:
    void initTestCase() { QVERIFY(StartSignedIn()); }

    void init() {
        Forget();
        ServeFileStore();
        ServeModels();
        service.setReply(kUpdatePath, TestService::Reply::json(R"({"success":true})"), "POST");
        for (int id : {7, 8})
            Cache_DataDriver::Instance()->RemoveEditedItem(id);
        window = new QWidget;
        editor = new IntPopupModelUpdateEditor(window);
        connect(editor, &IntPopupModelUpdateEditor::signal_close_clicked, this,
                [this] { events << "close form"; });
        window->show();
    }
    void cleanup() { delete window; }

    // The record fills the form under the loading mask: the last checked version is chosen, the stored
    // thumbnail and the two stored pictures are shown in the first two slots, which stay unchosen and show
    // "点击上传" only under the pointer; the model's stored file is named where a new one would be.
    void loadFillsTheForm() {
        Open(QStringLiteral("7"));
        QCOMPARE(events, (QStringList{"start", "close"}));
        QCOMPARE(service.requestsTo(kModelPath).size(), 1);
        QCOMPARE(service.requestsTo(kModelPath).first().formFields().value("id"), QStringLiteral("7"));
        QCOMPARE(Child<QLabel>(editor, "title")->text(), QStringLiteral("编辑模型"));
        QCOMPARE(Child<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("Chair"));
        QCOMPARE(Child<QLineEdit>(editor, "tagsEdit")->text(), QStringLiteral("chair,oak"));
        QCOMPARE(Child<QTextEdit>(editor, "contentEdit")->toPlainText(), QStringLiteral("A chair\nof oak"));
        QCOMPARE(Child<QComboBox>(editor, "versionBox")->currentText(), QStringLiteral("SU2016"));
        QCOMPARE(Child<QComboBox>(editor, "versionBox")->count(), 7);
        QTRY_VERIFY(ShowsPicture(Slot(editor, 0)) && ShowsPicture(Slot(editor, 1)));
        QTRY_COMPARE(service.requestsTo("/static/pics/7.png").size(), 1);
        QCOMPARE(service.requestsTo("/static/pics/71_t.png").size(), 1);
        QCOMPARE(service.requestsTo("/static/pics/72_t.png").size(), 1);
        QVERIFY(!ShowsPicture(Slot(editor, 2)));
        QVERIFY(!ShowsPicture(Slot(editor, 3)));
        QCOMPARE(PicturesText(editor), QStringLiteral("|||"));
        auto uploadShown = [this](int slot) {
            return Slot(editor, slot)->findChild<QWidget*>(QStringLiteral("uploadLabel"))->isVisible();
        };
        QCOMPARE((QList<bool>{uploadShown(0), uploadShown(1), uploadShown(2), uploadShown(3)}),
                 (QList<bool>{false, false, true, true}));
        Hover(Slot(editor, 1), true);
        QVERIFY(uploadShown(1));
        Hover(Slot(editor, 1), false);
        QVERIFY(!uploadShown(1));
        QCOMPARE(Child<QLabel>(editor, "fileStatus")->text(), QStringLiteral("chair-7.skp"));

        // Opened again before a save, the model comes from the cache.
        Open(QStringLiteral("7"));
        QCOMPARE(service.requestsTo(kModelPath).size(), 1);
        QCOMPARE(Child<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("Chair"));
    }

    // A new picture for slot 1 replaces the first stored one, the second stays; the popup closes, the
    // model's record is dropped, so the next opening asks the service again, and the my-uploads page
    // refreshes.
    void replaceFirstPicture() {
        Open(QStringLiteral("7"));
        ChooseForSlot(editor, 0, Picture(QStringLiteral("p/new.jpg")));
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral(" Oak   chair "));
        events.clear();
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList());

        QCOMPARE(Uploaded(), QStringList{"new.jpg"});
        const QMap<QString, QString> sent = SentForm(kUpdatePath);
        QCOMPARE(sent.value("id"), QStringLiteral("7"));
        QCOMPARE(sent.value("name"), QStringLiteral("Oak chair"));
        QCOMPARE(sent.value("label"), QStringLiteral("chair,oak"));
        QCOMPARE(sent.value("content"), QStringLiteral("A chair of oak"));
        QCOMPARE(sent.value("versions"), QStringLiteral("6"));
        QVERIFY(!sent.contains("thumb"));
        const Json::Value pictures = Parsed(sent.value("modelImgJson"));
        QVERIFY(pictures.isArray());
        QCOMPARE(int(pictures.size()), 3);
        // As the driver builds it: the stored picture of slot 1 marked deleted, the new one at index 0, the
        // second stored one kept at index 1.
        QCOMPARE(pictures[0]["id"].asInt(), 71);
        QCOMPARE(pictures[0]["isDelete"].asInt(), 1);
        QVERIFY(!pictures[0]["isNewObj"].asBool());
        QCOMPARE(pictures[0]["sortIndex"].asInt(), 0);
        QCOMPARE(pictures[1]["id"].asInt(), 0);
        QVERIFY(pictures[1]["isNewObj"].asBool());
        QCOMPARE(pictures[1]["sortIndex"].asInt(), 0);
        QCOMPARE(pictures[1]["cloudFileId"].asInt(), 501);
        QCOMPARE(pictures[2]["id"].asInt(), 72);
        QCOMPARE(pictures[2]["isDelete"].asInt(), 0);
        QCOMPARE(pictures[2]["sortIndex"].asInt(), 1);
        QCOMPARE(events, (QStringList{"start", "close", "close form", "refresh 708"}));

        Cache_DataDriver::Instance()->PutItemJson(8, Json::Value()); // another model's record stays cached
        Open(QStringLiteral("7"));
        QCOMPARE(service.requestsTo(kModelPath).size(), 2);
        QCOMPARE(PicturesText(editor), QStringLiteral("|||"));
        Json::Value other;
        QVERIFY(Cache_DataDriver::Instance()->GetCachedItemJson(8, other));
    }

    // No checked version: nothing is chosen and "0" is sent; a blank name is refused first.
    void noCheckedVersion() {
        Open(QStringLiteral("8"));
        QCOMPARE(Child<QComboBox>(editor, "versionBox")->currentIndex(), -1);
        QCOMPARE(Child<QComboBox>(editor, "versionBox")->count(), 7);
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("  "));
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList{"无效的名字|请输入有效的名字"});
        QVERIFY(service.requestsTo(kUpdatePath).isEmpty());
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Table"));
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList());
        QCOMPARE(SentForm(kUpdatePath).value("versions"), QStringLiteral("0"));
        QCOMPARE(SentForm(kUpdatePath).value("id"), QStringLiteral("8"));
    }

    // A thumbnail chosen for model 7 and a model file chosen too, the popup cancelled, model 8 opened and
    // saved: neither file goes with 8.
    void nothingOfOneModelReachesTheNext() {
        Open(QStringLiteral("7"));
        ChooseWith(Child<QWidget>(editor, "thumbButton"), Picture(QStringLiteral("t/seven.jpg")));
        ChooseWith(Child<QWidget>(editor, "fileButton"), ModelFile(QStringLiteral("m/seven.skp")));
        ChooseForSlot(editor, 2, Picture(QStringLiteral("p/seven.jpg")));
        Click(editor, "cancelButton");
        QCOMPARE(events.last(), QStringLiteral("close form"));

        Open(QStringLiteral("8"));
        QCOMPARE(Child<QLabel>(editor, "fileStatus")->text(),
                 QStringLiteral("还未选择素材文件(500M以内)..."));
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList());
        QCOMPARE(Uploaded(), QStringList());
        const QMap<QString, QString> sent = SentForm(kUpdatePath);
        QCOMPARE(sent.value("id"), QStringLiteral("8"));
        QVERIFY(!sent.contains("thumb"));
    }

    // The model file the update form takes is not sent: only the thumbnail goes to the file store.
    void chosenThumbnailGoesModelFileStays() {
        Open(QStringLiteral("7"));
        ChooseWith(Child<QWidget>(editor, "fileButton"), ModelFile(QStringLiteral("m/seven.skp")));
        QCOMPARE(Child<QLabel>(editor, "fileStatus")->text(), QStringLiteral("seven.skp"));
        ChooseWith(Child<QWidget>(editor, "thumbButton"), Picture(QStringLiteral("t/seven.jpg")));
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList());
        QCOMPARE(Uploaded(), QStringList{"seven.jpg"});
        QCOMPARE(SentForm(kUpdatePath).value("thumb"), QStringLiteral("http://files/seven.jpg?v=1&k=a=b"));
    }

    // A model that does not load leaves an empty form that is never sent, whatever the user types.
    void failedLoadSendsNothing_data() {
        QTest::addColumn<QString>("args");
        QTest::addColumn<int>("modelRequests");
        QTest::newRow("unknown model") << "9" << 1;
        QTest::newRow("not a number") << "7a" << 0;
        QTest::newRow("zero") << "0" << 0;
    }
    void failedLoadSendsNothing() {
        QFETCH(QString, args);
        QFETCH(int, modelRequests);
        Open(QStringLiteral("7"));
        Open(args);
        QCOMPARE(service.requestsTo(kModelPath).size(), 1 + modelRequests);
        QCOMPARE(Child<QLineEdit>(editor, "nameEdit")->text(), QString());
        QCOMPARE(Child<QComboBox>(editor, "versionBox")->currentText(), QStringLiteral("暂无"));
        QVERIFY(!ShowsPicture(Slot(editor, 0)));
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Chair"));
        ChooseForSlot(editor, 0, Picture(QStringLiteral("p/new.jpg")));
        QCOMPARE(BoxesOfClick(editor, "saveButton"),
                 QStringList{"无效的模型|模型信息未能加载，请关闭后重新打开"});
        QCOMPARE(Uploaded(), QStringList());
        QVERIFY(service.requestsTo(kUpdatePath).isEmpty());
        QVERIFY(!events.contains("close form"));
    }

    // A refused update says so and keeps the form; the record stays cached.
    void failedSaveKeepsTheForm() {
        service.setReply(kUpdatePath, TestService::Reply::json(R"({"success":false})"), "POST");
        Open(QStringLiteral("7"));
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Renamed"));
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList{"上传素材失败|上传素材失败，请重试"});
        QCOMPARE(Child<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("Renamed"));
        QVERIFY(!events.contains("close form"));
        Json::Value cached;
        QVERIFY(Cache_DataDriver::Instance()->GetCachedItemJson(7, cached));
    }
};

QTEST_MAIN(TestUpdateEditor)
#include "tst_update.moc"
