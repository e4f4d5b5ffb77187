#include "Cache_DataDriver.h"
#include "EditorsTestSupport.h"
#include "IntFrontLevelWidgetsContainer.h"
#include "IntPopupModelUpdateEditor.h"
#include "IntPopupModelUploadEditor.h"

#include <QGridLayout>

namespace {

const QString kUploadKey = QStringLiteral("PopupModelUploadEditor");
const QString kUpdateKey = QStringLiteral("PopupModelUpdateEditor");

// The Interior container makes the two editors for their keys itself.
using EditorsContainer = IntFrontLevelWidgetsContainer;

} // namespace

// The editors as a page opens them: a request to the page manager, the container over a bare window.
class TestEditorsInContainer : public EditorsTestBase {
    Q_OBJECT

    QWidget* window = nullptr;
    EditorsContainer* container = nullptr;

    // Asks the page manager for the key's form; true once the container shows it.
    bool Request(const QString& key, const QString& args) {
        Manager()->Slot_ShowFormOnFrontLevelByKeyName(key, args);
        const bool shown = QTest::qWaitFor(
            [&] {
                return container->isVisible() && container->GetForm(key) &&
                       container->GetForm(key)->isVisible();
            },
            StateWaitMs());
        // The form's own load, where it has one.
        return shown && WorkerCallsSettled();
    }

private slots:
    void initTestCase() { QVERIFY(StartSignedIn()); }

    void init() {
        Forget();
        ServeFileStore();
        service.setReply("/api/model/saveModel", TestService::Reply::json(R"({"success":true})"), "POST");
        service.setReply("/api/model/getPvModelById",
                         TestService::Reply::json(R"({"success":true,"data":{"name":"Chair","label":"oak",)"
                                                  R"("content":"","versions":[],"imageContent":[]}})"),
                         "POST");
        window = new QWidget;
        window->resize(1100, 760);
        auto* grid = new QGridLayout(window);
        grid->setContentsMargins(0, 0, 0, 0);
        container = new EditorsContainer(window);
        grid->addWidget(container, 0, 0);
        window->show();
    }
    void cleanup() {
        delete window;
        Cache_DataDriver::Instance()->RemoveEditedItem(7);
    }

    // A saved upload hides the container and shows the my-uploads page; the next request starts anew.
    void uploadSavedClosesTheContainer() {
        QVERIFY(Request(kUploadKey, QString()));
        QWidget* editor = container->GetForm(kUploadKey);
        ChooseWith(Child<QWidget>(editor, "fileButton"), ModelFile(QStringLiteral("m/chair.skp")));
        ChooseWith(Child<QWidget>(editor, "thumbButton"), Picture(QStringLiteral("t/thumb.jpg")));
        Child<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Chair"));
        ChooseForSlot(editor, 0, Picture(QStringLiteral("p/one.jpg")));
        QCOMPARE(BoxesOfClick(editor, "saveButton"), QStringList());
        QVERIFY(container->isHidden());
        QCOMPARE(events.last(), QStringLiteral("refresh 708"));

        QVERIFY(Request(kUploadKey, QString()));
        QCOMPARE(Child<QLineEdit>(editor, "nameEdit")->text(), QString());
        QCOMPARE(PicturesText(editor), QStringLiteral("|||"));
    }

    // The update editor opens on the model of its request, hides the upload editor, and leaves what the
    // upload editor holds alone; its close button hides the container.
    void updateBesideUpload() {
        QVERIFY(Request(kUploadKey, QString()));
        QWidget* upload = container->GetForm(kUploadKey);
        Child<QLineEdit>(upload, "nameEdit")->setText(QStringLiteral("typed"));
        QVERIFY(Request(kUpdateKey, QStringLiteral("7")));
        QWidget* update = container->GetForm(kUpdateKey);
        QVERIFY(upload->isHidden());
        QCOMPARE(Child<QLineEdit>(update, "nameEdit")->text(), QStringLiteral("Chair"));
        QCOMPARE(Child<QLineEdit>(upload, "nameEdit")->text(), QStringLiteral("typed"));
        Click(update, "closeButton");
        QVERIFY(container->isHidden());
        QVERIFY(service.requestsTo("/api/model/updateModel").isEmpty());
    }
};

QTEST_MAIN(TestEditorsInContainer)
#include "tst_editors_in_container.moc"
