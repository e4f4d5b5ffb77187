/*
 * Drives modal dialogs from Qt Test: a message box, an upload dialog and a chooser that opens its
 * own. A modal call blocks the test function until the dialog closes, so each such test first arms
 * AnswerDialog, whose timer fires inside the dialog's event loop and clicks, accepts or rejects
 * there. Control then returns to the test, which compares the returned value and whatever the
 * answer recorded while the dialog was up. Widgets are looked up by object name, so renaming a
 * child in a dialog breaks these tests.
 */
#include "IF_UiPageHost.h"
#include "KitTestSupport.h"
#include "MyButtonAlphaBack.h"
#include "MyMsgBox_A.h"
#include "MyUploadFilesDialog.h"
#include "My_button.h"
#include "UiFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace kit;

namespace {

// Stands in for the page host with a position the test sets by hand; until then `at` is (0, 0).
class FakePageHost : public IF_UiPageHost {
public:
    QPoint at;
    QPoint MainWindowGlobalPos() const override { return at; }
};

// Runs `answer` on the modal dialog as soon as it is up.
void AnswerDialog(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    // `answer` is captured by value because AnswerDialog returns before the dialog exists. Answers
    // that capture test locals by reference rely on the modal call keeping the test function on
    // the stack.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        // An early tick may find no modal widget, or one not yet shown; the timer simply tries
        // again 10 ms later.
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before `answer` runs, so that events processed during the answer cannot trigger
        // a second one. Deletion is deferred because the timer is still emitting its signal.
        poll->stop();
        poll->deleteLater();
        answer(dialog);
    });
    poll->start(10);
}

QWidget* Button(QWidget* box, const QString& name) {
    return box->findChild<QWidget*>(name);
}

// Reads the text of the "caption" label inside the named button; both must exist, as neither
// lookup is checked.
QString Caption(QWidget* box, const char* button) {
    return Button(box, QLatin1String(button))->findChild<QLabel*>(QStringLiteral("caption"))->text();
}

// Creates an empty file, truncating one left by an earlier data row. QVERIFY returns only from
// this helper, so a failed open marks the test as failed while the caller runs on.
void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestDialogs : public kit::HomeTest {
    Q_OBJECT

private slots:
    void messageBoxAnswers_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("exec");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "okButton" << 1 << 1;
        // exec() gives 1 for both buttons, so only GetResult() tells OK (1) from cancel (2).
        // Closing gives 0 for both, which is also the result before the box has run.
        QTest::newRow("cancel") << "cancelButton" << 1 << 2;
        QTest::newRow("close") << "closeButton" << 0 << 0;
    }
    void messageBoxAnswers() {
        QFETCH(QString, button);
        MyMsgBox_A box(400, 188);
        QCOMPARE(box.GetResult(), 0);
        AnswerDialog([button](QWidget* dialog) { Click(Button(dialog, button)); });
        QTEST(box.exec(), "exec");
        QTEST(box.GetResult(), "result");
    }

    void messageBoxTexts() {
        MyMsgBox_A box(400, 188);
        QCOMPARE(Caption(&box, "okButton"), QStringLiteral("确定"));
        QCOMPARE(Caption(&box, "cancelButton"), QStringLiteral("取消"));
        // An empty argument leaves that caption alone: OK keeps its default here, and the next
        // call keeps the cancel text set by this one rather than restoring the default.
        box.SetButtonTexts(QString(), QStringLiteral("上传贴图"));
        QCOMPARE(Caption(&box, "okButton"), QStringLiteral("确定"));
        QCOMPARE(Caption(&box, "cancelButton"), QStringLiteral("上传贴图"));
        box.SetButtonTexts(QStringLiteral("上传模型"), QString());
        QCOMPARE(Caption(&box, "okButton"), QStringLiteral("上传模型"));
        QCOMPARE(Caption(&box, "cancelButton"), QStringLiteral("上传贴图"));

        const QString longLine =
            QStringLiteral("模型请选择 SketchUp 文件，同名的缩略图请放在同一目录下，贴图只接受 JPG 图片。");
        box.SetMessage(QStringLiteral("请选择上传的类型："), longLine);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, StateWaitMs()));
        auto* line2 = box.findChild<QLabel*>(QStringLiteral("messageLabel2"));
        QCOMPARE(line2->text(), longLine);
        // The label is 20 less than the panel's 400, too narrow for the long text in one row, so
        // word wrap must make it at least two text lines high.
        QCOMPARE(line2->width(), 380);
        QVERIFY(line2->wordWrap());
        QVERIFY(line2->height() >= 2 * line2->fontMetrics().height());
        auto* line1 = box.findChild<QLabel*>(QStringLiteral("messageLabel1"));
        QCOMPARE(line1->text(), QStringLiteral("请选择上传的类型："));
    }

    void messageBoxLayout() {
        MyMsgBox_A box(400, 188);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, StateWaitMs()));
        // The constructor's 400 x 188 sizes the inner panel; the box itself, veil included, is
        // 1123 x 700.
        QCOMPARE(box.size(), QSize(1123, 700));
        QWidget* panel = box.findChild<QWidget*>(QStringLiteral("panel"));
        QCOMPARE(panel->size(), QSize(400, 188));
        QCOMPARE(Button(&box, "cancelButton")->geometry(), QRect(94, 120, 78, 32));
        QCOMPARE(Button(&box, "okButton")->geometry(), QRect(223, 120, 78, 32));
        QWidget* close = Button(&box, "closeButton");
        // QRect::topRight() gives the last column inside the rectangle, hence the extra 1: x = 394
        // leaves a margin of 5 in a panel 400 wide.
        QCOMPARE(close->geometry().topRight(), QPoint(400 - 5 - 1, 5));
        // The veil darkens what lies under the box; the panel is opaque.
        const QImage shot = box.grab().toImage();
        QCOMPARE(shot.pixelColor(3, 3).alpha(), 125);
        QCOMPARE(shot.pixelColor(panel->geometry().center()).alpha(), 255);
    }

    void messageBoxStandsOverTheMainWindow_data() {
        QTest::addColumn<bool>("withHost");
        QTest::addColumn<QPoint>("at");
        // The box adds (5, 6) to the host's position: (200, 100) becomes (205, 106), and without a
        // host the offset alone remains.
        QTest::newRow("host registered") << true << QPoint(205, 106);
        QTest::newRow("no host") << false << QPoint(5, 6);
    }
    void messageBoxStandsOverTheMainWindow() {
        FakePageHost host;
        host.at = QPoint(200, 100);
        QFETCH(bool, withHost);
        if (withHost)
            IF_UiPageHost::Register(&host);
        MyMsgBox_A box(400, 188);
        // Unregistered before the comparison, since a failing QTEST returns at once and would
        // leave a pointer to the local host behind. It also shows that the position is settled
        // during construction.
        IF_UiPageHost::Register(nullptr);
        QTEST(box.pos(), "at");
    }

    void uploadDialogOffersDocumentsAndDesktop() {
        MyUploadFilesDialog dialog(nullptr, QStringLiteral("选择要上传的模型文件"), m_home.path(),
                                   QStringLiteral("SketchUp Files (*.skp)"));
        QCOMPARE(dialog.size(), QSize(750, 530));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        const QList<QUrl> places = dialog.sidebarUrls();
        // Guards the index below; other places may come first, but Documents and Desktop must be
        // the last two, in that order.
        QVERIFY(places.size() >= 2);
        QCOMPARE(places.at(places.size() - 2).toLocalFile(),
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(places.last().toLocalFile(),
                 QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        // Ties the desktop to the test's home directory, so the check does not depend on the real
        // user's folders.
        QVERIFY(places.last().toLocalFile().startsWith(m_home.path()));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("选择要上传的模型文件"));
    }

    void chooserDialogs_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QStringList>("expected");
        // Must name the same directory as the test body, which creates it and its contents; here
        // the paths are only composed.
        const QString dir = QDir(m_home.path()).filePath(QStringLiteral("pick"));
        const QStringList models{dir + QStringLiteral("/a.skp"), dir + QStringLiteral("/b.skp")};
        QTest::newRow("several files") << "files" << true << models;
        QTest::newRow("several files, cancelled") << "files" << false << QStringList();
        QTest::newRow("one file") << "file" << true << QStringList{models.at(1)};
        QTest::newRow("one file, cancelled") << "file" << false << QStringList();
        QTest::newRow("one folder") << "folder" << true << QStringList{dir + QStringLiteral("/scene")};
        QTest::newRow("one folder, cancelled") << "folder" << false << QStringList();
    }
    void chooserDialogs() {
        QFETCH(QString, call);
        QFETCH(bool, accept);
        const QString dir = QDir(m_home.path()).filePath(QStringLiteral("pick"));
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/scene")));
        Touch(dir + QStringLiteral("/a.skp"));
        Touch(dir + QStringLiteral("/b.skp"));

        QString shownTitle;
        AnswerDialog([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            shownTitle = dialog->windowTitle();
            if (!accept) {
                files->reject();
                return;
            }
            // "fileNameEdit" is the name box of Qt's own file dialog; a native dialog would have
            // no such child.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Several files are entered as quoted names separated by spaces. For a folder the name
            // box stays untouched and the dialog moves into the folder to be picked.
            if (call == QLatin1String("files"))
                name->setText(QStringLiteral("\"a.skp\" \"b.skp\""));
            else if (call == QLatin1String("file"))
                name->setText(QStringLiteral("b.skp"));
            else
                files->setDirectory(dir + QStringLiteral("/scene"));
            // QFileDialog declares accept() protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(files, "accept"); // what its open button does
        });
        UiFileChooser chooser;
        QStringList chosen;
        if (call == QLatin1String("files"))
            chosen = chooser.ChooseFiles(QStringLiteral("选择模型"), dir,
                                         QStringLiteral("SketchUp Files (*.skp)"));
        else if (call == QLatin1String("file"))
            chosen =
                QStringList{chooser.ChooseFile(QStringLiteral("选择模型"), dir, QStringLiteral("*.skp"))};
        else
            chosen = QStringList{chooser.ChooseFolder(QStringLiteral("选择模型"), dir)};
        // A cancelled single choice arrives as a list holding one empty string; dropping it gives
        // the empty list the cancelled rows expect.
        chosen.removeAll(QString());
        QTEST(chosen, "expected");
        QCOMPARE(shownTitle, QStringLiteral("选择模型"));
    }

    // Each file and folder dialog belongs to the window that asks (the window of the widget that asks), or
    // to the window with the focus when the caller names none: it opens over that window and goes with it.
    void chooserDialogsBelongToTheAskingWindow_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("named"); // the caller names the asking widget
        // Each of the three calls gets a row with an asker and one without, six rows in all.
        for (const char* call : {"files", "file", "folder"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, asked by a widget").arg(QLatin1String(call))))
                << QString::fromLatin1(call) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, no asker").arg(QLatin1String(call))))
                << QString::fromLatin1(call) << false;
        }
    }
    void chooserDialogsBelongToTheAskingWindow() {
        QFETCH(QString, call);
        QFETCH(bool, named);
        QWidget asking;
        asking.setObjectName(QStringLiteral("askingWindow"));
        // The asker is a child, so the named rows check that the dialog's parent is the asker's
        // window and not the asker itself.
        auto* button = new QWidget(&asking);
        QWidget focused;
        focused.setObjectName(QStringLiteral("focusedWindow"));
        asking.show();
        focused.show();
        focused.activateWindow();
        // The other window must be active before the chooser opens: it is the expected parent
        // without an asker, and with one it proves that the asker wins over the focus.
        QTRY_COMPARE(QApplication::activeWindow(), &focused);
        QWidget* const expected = named ? &asking : &focused;

        QWidget* parent = nullptr;
        AnswerDialog([&](QWidget* dialog) {
            // The parent is noted while the dialog is open and compared only after the chooser has
            // returned.
            parent = dialog->parentWidget();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        UiFileChooser chooser;
        QObject* asker = named ? button : nullptr;
        if (call == QLatin1String("files"))
            chooser.ChooseFiles(QStringLiteral("选择模型"), m_home.path(), QStringLiteral("*.skp"), asker);
        else if (call == QLatin1String("file"))
            chooser.ChooseFile(QStringLiteral("选择模型"), m_home.path(), QStringLiteral("*.skp"), asker);
        else
            chooser.ChooseFolder(QStringLiteral("选择模型"), m_home.path(), asker);
        QCOMPARE(parent, expected);
    }

    void chooserAsksWithTheMessageBox_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        // The answers match the message box's results: 1 for the first button, 2 for the second, 0
        // when closed.
        QTest::newRow("first answer") << "okButton" << 1;
        QTest::newRow("second answer") << "cancelButton" << 2;
        QTest::newRow("closed") << "closeButton" << 0;
    }
    void chooserAsksWithTheMessageBox() {
        QFETCH(QString, button);
        QString first, second, line1;
        QSize panel;
        AnswerDialog([&](QWidget* dialog) {
            // Everything is read before the click, because the click ends the box and its children
            // may not outlive it.
            first = Caption(dialog, "okButton");
            second = Caption(dialog, "cancelButton");
            line1 = dialog->findChild<QLabel*>(QStringLiteral("messageLabel1"))->text();
            panel = dialog->findChild<QWidget*>(QStringLiteral("panel"))->size();
            Click(Button(dialog, button));
        });
        UiFileChooser chooser;
        const int answer = chooser.ChooseAnswer(400, 188, QStringLiteral("请选择上传的类型："), QString(),
                                                QStringLiteral("上传模型"), QStringLiteral("上传贴图"));
        QTEST(answer, "answer");
        QCOMPARE(first, QStringLiteral("上传模型"));
        QCOMPARE(second, QStringLiteral("上传贴图"));
        QCOMPARE(line1, QStringLiteral("请选择上传的类型："));
        QCOMPARE(panel, QSize(400, 188));
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// below.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
