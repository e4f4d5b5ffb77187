#include "EditorsTestSupport.h"
#include "IntPopupModelUploadEditor.h"

#include <QComboBox>
#include <QTextEdit>

// The upload editor in a bare window, shown the way the container shows it, against the test service.
class TestUploadEditor : public EditorsTestBase {
    Q_OBJECT

    static constexpr const char* kSavePath = "/api/model/saveModel";
    QWidget* window = nullptr;
    IntPopupModelUploadEditor* editor = nullptr;

    void Open() { editor->Slot_ReloadThisUI(QStringLiteral("PopupModelUploadEditor"), QString()); }

    // Model file, thumbnail and name chosen: only the extra pictures are left to the test.
    void FillAllButPictures(const QString& name) {
        ChooseWith(Child<QWidget>(editor, "fileButton"), ModelFile(QStringLiteral("m/chair.skp")));
        ChooseWith(Child<QWidget>(editor, "thumbButton"), Picture(QStringLiteral("t/thumb.jpg")));
        Child<QLineEdit>(editor, "nameEdit")->setText(name);
    }

private slots:
    void initTestCase() { QVERIFY(StartSignedIn()); }

    void init() {
        Forget();
        ServeFileStore();
        service.setReply(kSavePath, TestService::Reply::json(R"({"success":true})"), "POST");
        window = new QWidget;
        editor = new IntPopupModelUploadEditor(window);
        connect(editor, &IntPopupModelUploadEditor::signal_close_clicked, this,
                [this] { events << "close form"; });
        window->show();
        Open();
    }
    void cleanup() { delete window; }

    // Each file the editor takes after an earlier one of the same kind: at the limit it replaces the earlier
    // one and its folder becomes the dialogs' folder; a byte more is refused with the kind's message and
    // the earlier choice stays.
    void sizeLimits_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("refusal");
        const QString model = QStringLiteral("fileButton");
        const QString thumb = QStringLiteral("thumbButton");
        const QString slot = QStringLiteral("slot");
        QTest::newRow("model at 500M") << model << "big.skp" << qint64(524288000) << QString();
        QTest::newRow("model over 500M")
            << model << "big.skp" << qint64(524288001) << QStringLiteral("温馨提示|素材文件不能超500M");
        QTest::newRow("thumbnail at 5M") << thumb << "big.jpg" << qint64(5242880) << QString();
        QTest::newRow("thumbnail over 5M")
            << thumb << "big.jpg" << qint64(5242881) << QStringLiteral("温馨提示|图片不能超5M");
        QTest::newRow("picture at 5M") << slot << "big.png" << qint64(5242880) << QString();
        QTest::newRow("picture over 5M")
            << slot << "big.png" << qint64(5242881) << QStringLiteral("温馨提示|图片不能大于5M;");
    }
    void sizeLimits() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(qint64, bytes);
        QFETCH(QString, refusal);
        // A slot takes its file while it shows "点击上传"; the model file and the thumbnail already hold an
        // earlier choice.
        const bool isSlot = button == QLatin1String("slot");
        QWidget* opener = isSlot ? Slot(editor, 1)->findChild<QWidget*>(QStringLiteral("uploadLabel"))
                                 : Child<QWidget>(editor, button.toLatin1().constData());
        QString earlier;
        if (!isSlot) {
            earlier = button == QLatin1String("thumbButton") ? Picture(QStringLiteral("earlier/e.jpg"))
                                                             : ModelFile(QStringLiteral("earlier/e.skp"));
            ChooseWith(opener, earlier);
        }
        const QString folderBefore = NextDialogFolder();
        const QString sized = SizedFile(QStringLiteral("sized/") + name, bytes);
        QVERIFY(!sized.isEmpty());
        QCOMPARE(QFileInfo(sized).size(), bytes);

        QStringList boxes;
        {
            ModalBoxAnswerer answerer({QStringLiteral("Ok")});
            ChooseWith(opener, sized);
            boxes = answerer.boxes;
        }
        const bool taken = refusal.isEmpty();
        QCOMPARE(boxes, taken ? QStringList() : QStringList{refusal});
        // The dialog started in the folder used last; a taken file's folder is the next one's.
        QCOMPARE(chooser.calls.last().section(QLatin1Char('|'), 2, 2), folderBefore);
        QCOMPARE(NextDialogFolder(), taken ? QFileInfo(sized).absolutePath() : folderBefore);
        const QString kept = taken ? sized : earlier;
        if (isSlot) {
            QCOMPARE(Slot(editor, 1)->GetPicturePath(), kept);
            QCOMPARE(Slot(editor, 1)->GetState(), taken ? 1 : 0);
        } else if (button == QLatin1String("fileButton")) {
            QCOMPARE(Child<QLabel>(editor, "fileStatus")->text(), QFileInfo(kept).fileName());
        } else {
            // The thumbnail stands once a model file is there: the refusal after them is the name's.
            ChooseWith(Child<QWidget>(editor, "fileButton"), ModelFile(QStringLiteral("m/chair.skp")));
            QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList{"无效的名字|请输入有效的名字"});
        }
    }

    // The dialogs' captions and filters.
    void dialogs() {
        ChooseWith(Child<QWidget>(editor, "fileButton"), QString());
        ChooseWith(Child<QWidget>(editor, "thumbButton"), QString());
        ChooseForSlot(editor, 0, QString());
        QCOMPARE(chooser.calls.size(), 3);
        QCOMPARE(chooser.calls[0].section(QLatin1Char('|'), 0, 1) + "|" + chooser.calls[0].section('|', 3),
                 QStringLiteral("file|选择要上传的素材文件|Su (*.skp )"));
        QCOMPARE(chooser.calls[1].section(QLatin1Char('|'), 1, 1) + "|" + chooser.calls[1].section('|', 3),
                 QStringLiteral("选择图片文件|Images (*.jpg *.jpeg )"));
        QCOMPARE(chooser.calls[2].section(QLatin1Char('|'), 1, 1) + "|" + chooser.calls[2].section('|', 3),
                 QStringLiteral("选择图片文件|Images (*.jpg *.jpeg *.png )"));
        // Cancelled dialogs change nothing.
        QCOMPARE(Child<QLabel>(editor, "fileStatus")->text(),
                 QStringLiteral("还未选择素材文件(500M以内)..."));
        QCOMPARE(PicturesText(editor), QStringLiteral("|||"));
    }

    // The four refusals come one after the other as the form fills; a blank name and a picture chosen and
    // removed again count as missing; nothing reaches the service.
    void refusalsInOrder() {
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList{"无效的素材|请选择要上传的素材"});
        ChooseWith(Child<QWidget>(editor, "fileButton"), ModelFile(QStringLiteral("m/chair.skp")));
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList{"无效的缩略图|请选择素材的缩略图"});
        ChooseWith(Child<QWidget>(editor, "thumbButton"), Picture(QStringLiteral("t/thumb.jpg")));
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList{"无效的名字|请输入有效的名字"});
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral(" \t  "));
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList{"无效的名字|请输入有效的名字"});
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("椅子"));
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList{"未选择模型附加图|请选择模型附加图"});

        ChooseForSlot(editor, 1, Picture(QStringLiteral("p/one.jpg")));
        IntPopupModelUploadEditor_AddedPic_Item* slot = Slot(editor, 1);
        QWidget* remove = slot->findChild<QWidget*>(QStringLiteral("deleteButton"));
        QVERIFY(!remove->isVisible());
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(slot, &enter);
        QVERIFY(remove->isVisible());
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(slot->GetPicturePath(), QStringLiteral("del"));
        QCOMPARE(slot->GetState(), 0);
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList{"未选择模型附加图|请选择模型附加图"});
        QCOMPARE(service.requestCount(), 0);
        QVERIFY(!events.contains("start"));
    }

    // One picture in the third slot, a name that looks like more fields, tags and a description with runs
    // of white space: each arrives as one simplified value, under the loading mask, and the popup closes
    // before the my-uploads page is shown and refreshed.
    void saveSendsTheForm() {
        FillAllButPictures(QStringLiteral("  a&price=100  "));
        Child<QLineEdit>(editor, "tagsEdit")->setText(QStringLiteral(" 椅子,   木 "));
        Child<QTextEdit>(editor, "contentEdit")
            ->setPlainText(QStringLiteral("first line\n\n  second\tline "));
        Child<QComboBox>(editor, "versionBox")->setCurrentText(QStringLiteral("SU2015"));
        const QString picture = Picture(QStringLiteral("p/third.jpg"));
        ChooseForSlot(editor, 2, picture);
        QCOMPARE(PicturesText(editor), QStringLiteral("||") + picture + QStringLiteral("|"));

        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList());
        QCOMPARE(Uploaded(), (QStringList{"chair.skp", "thumb.jpg", "third.jpg"}));
        const QMap<QString, QString> sent = SentForm(kSavePath);
        QCOMPARE(sent.value("name"), QStringLiteral("a&price=100"));
        QCOMPARE(sent.value("price"), QStringLiteral("0"));
        QCOMPARE(sent.value("label"), QStringLiteral("椅子, 木"));
        QCOMPARE(sent.value("content"), QStringLiteral("first line second line"));
        QCOMPARE(sent.value("versions"), QStringLiteral("5"));
        QCOMPARE(sent.value("skpModel"), QStringLiteral("http://files/chair.skp?v=1&k=a=b"));
        QCOMPARE(sent.value("thumb"), QStringLiteral("http://files/thumb.jpg?v=1&k=a=b"));
        const Json::Value pictures = Parsed(sent.value("modelImgJson"));
        QCOMPARE(int(pictures.size()), 1);
        QCOMPARE(pictures[0]["sortIndex"].asInt(), 2);
        QCOMPARE(pictures[0]["cloudFileId"].asInt(), 503);
        QCOMPARE(events, (QStringList{"start", "close", "close form", "refresh 708"}));
        QCOMPARE(Manager()->GetCurrentMainPageId(), 708);
    }

    // A failed save says so and keeps the form; trying again sends the same; the next opening starts anew.
    void failedSaveKeepsTheForm_data() {
        QTest::addColumn<bool>("fileStoreRefuses");
        QTest::newRow("form refused") << false;
        QTest::newRow("model file refused") << true;
    }
    void failedSaveKeepsTheForm() {
        QFETCH(bool, fileStoreRefuses);
        service.setReply(kSavePath, TestService::Reply::json(R"({"success":false})"), "POST");
        if (fileStoreRefuses)
            service.setReply(kUploadPath, TestService::Reply::json(R"({"isSuccess":false,"files":[]})"));
        FillAllButPictures(QStringLiteral("椅子"));
        ChooseForSlot(editor, 0, Picture(QStringLiteral("p/first.jpg")));
        const QString pictures = PicturesText(editor);
        const QStringList failure{"上传素材失败|上传素材失败，请重试"};
        QCOMPARE(BoxesOfClick(editor, "saveButton"), failure);
        QVERIFY(!events.contains("close form"));
        QCOMPARE(events, (QStringList{"start", "close"}));
        QCOMPARE(Child<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("椅子"));
        QCOMPARE(Child<QLabel>(editor, "fileStatus")->text(), QStringLiteral("chair.skp"));
        QCOMPARE(PicturesText(editor), pictures);

        // Another form's request leaves this one as it is.
        editor->Slot_ReloadThisUI(QStringLiteral("PopupModelUpdateEditor"), QStringLiteral("7"));
        QCOMPARE(Child<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("椅子"));

        service.clearRequests();
        QCOMPARE(BoxesOfClick(editor, "saveButton"), failure);
        QCOMPARE(Uploaded().first(), QStringLiteral("chair.skp"));
        if (!fileStoreRefuses)
            QCOMPARE(SentForm(kSavePath).value("name"), QStringLiteral("椅子"));

        Open();
        QCOMPARE(Child<QLineEdit>(editor, "nameEdit")->text(), QString());
        QCOMPARE(Child<QLabel>(editor, "fileStatus")->text(),
                 QStringLiteral("还未选择素材文件(500M以内)..."));
        QCOMPARE(Child<QComboBox>(editor, "versionBox")->currentText(), QStringLiteral("暂无"));
        QCOMPARE(Child<QComboBox>(editor, "versionBox")->count(), 7);
        QCOMPARE(PicturesText(editor), QStringLiteral("|||"));
        QCOMPARE(Slot(editor, 0)->GetState(), 0);
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList{"无效的素材|请选择要上传的素材"});
    }

    // The close and cancel buttons close the popup; nothing is sent.
    void closeAndCancel() {
        Click(editor, "closeButton");
        Click(editor, "cancelButton");
        QCOMPARE(events, (QStringList{"close form", "close form"}));
        QCOMPARE(service.requestCount(), 0);
    }
};

QTEST_MAIN(TestUploadEditor)
#include "tst_upload.moc"
