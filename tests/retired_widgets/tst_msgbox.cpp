/*
 * Drives the message boxes and the two-state button through Qt Test on an offscreen screen of
 * fixed size, so that positions can be checked to the pixel. main() writes the description of that
 * screen before it creates the application, and initTestCase() confirms that it took effect. The
 * boxes learn where the main window is from the registered page host, whose position a placement
 * case sets before it builds its box. Data-driven cases take their expected values from the _data
 * function of the same name.
 */
#include "IF_UiPageHost.h"
#include "KitTestSupport.h"
#include "MyButtonAlphaBack.h"
#include "MyMsgBox.h"
#include "MyMsgBox_A_Radio.h"
#include "My_button.h"
#include "My_button_Style_A.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kit;

namespace {

// The screen every case here runs on (the offscreen platform's default is smaller than a main window).
const QSize kScreen(1280, 800);

// Lets a case move the main window without building one: the value of at when a box is constructed
// decides where that box opens.
class FakePageHost : public IF_UiPageHost {
public:
    QPoint at;
    QPoint MainWindowGlobalPos() const override { return at; }
};

// The event goes straight to the widget, whichever child lies under the point, and is handled
// before the call returns, so a case can check the outcome on its next line.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint global) {
    // Worked out anew for each event: the widget moves during a drag, and the same global point
    // then has another local position.
    const QPointF local = widget->mapFromGlobal(QPointF(global));
    // The buttons of a mouse event give the state after it, so a release reports none held.
    QMouseEvent event(type, local, local, QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Looks through the whole tree below parent, so a name used more than once has to be searched from
// a nearer widget.
template <typename T> T* Child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

class TestRetiredMsgBox : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    FakePageHost m_host;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        // The positions expected below are worked out for this screen; if it differs, Qt Test
        // skips the cases instead of running them against wrong numbers.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kScreen);
        IF_UiPageHost::Register(&m_host);
    }
    // The host is a member of this object, so it is withdrawn before the object goes.
    void cleanupTestCase() { IF_UiPageHost::Register(nullptr); }

    // The box opens 361 right of and 250 below the main window's corner, then is held on the
    // screen: x from 0 to 1280 - 400 = 880, y from 0 to 800 - 200 = 600. A window at (1000, 700)
    // gives (1361, 950), cut to (880, 600); one at (700, 0) gives x 1061, cut to 880, while y
    // stays 250.
    void opensOverMainWindow_data() {
        QTest::addColumn<QPoint>("mainWindow");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("centred") << QPoint(100, 50) << QSize(400, 200) << QPoint(461, 300);
        QTest::newRow("left of and above the screen")
            << QPoint(-500, -300) << QSize(400, 200) << QPoint(0, 0);
        QTest::newRow("past right and bottom") << QPoint(1000, 700) << QSize(400, 200) << QPoint(880, 600);
        QTest::newRow("flush right") << QPoint(700, 0) << QSize(400, 200) << QPoint(880, 250);
    }
    void opensOverMainWindow() {
        QFETCH(QPoint, mainWindow);
        QFETCH(QSize, box);
        m_host.at = mainWindow;
        MyMsgBox dialog(box.width(), box.height());
        // The constructor already settles the position, before show().
        QTEST(dialog.pos(), "placed");
        // The window is the box plus 5 pixels on each side; the limits for its position count the
        // box without them.
        QCOMPARE(dialog.size(), box + QSize(10, 10));
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, StateWaitMs()));
        QCOMPARE(Child<QWidget>(&dialog, "panel")->geometry(), QRect(QPoint(5, 5), box));
        QCOMPARE(Child<QWidget>(&dialog, "titleBar")->geometry(), QRect(0, 0, box.width(), 30));
        auto* close = Child<My_button>(&dialog, "closeButton");
        // QRect counts its right edge as left + width - 1, so 394 in a box 400 wide leaves five
        // free pixels, 395 to 399.
        QCOMPARE(close->geometry().topRight(), QPoint(box.width() - 6, 5));
        QCOMPARE(Child<QWidget>(&dialog, "okButton")->size(), QSize(140, 40));
    }

    // The widths come to 16 pixels for a Chinese character (10 give 160) and 8 for an ASCII letter
    // (5 give 40). Thirty Chinese characters would need 480, more than the box has, so the label
    // stops at 340 and wraps.
    void messageWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("10 Chinese characters") << QString(10, QChar(u'模')) << 160;
        QTest::newRow("30 Chinese characters") << QString(30, QChar(u'模')) << 340;
        QTest::newRow("ASCII") << QStringLiteral("saved") << 40;
    }
    void messageWidth() {
        QFETCH(QString, text);
        MyMsgBox dialog(400, 200);
        dialog.SetMessage(text);
        auto* label = Child<QLabel>(&dialog, "messageLabel");
        QCOMPARE(label->text(), text);
        QTEST(label->width(), "width");
        QVERIFY(label->wordWrap());
    }

    void buttonsEndTheBox_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << "okButton" << int(QDialog::Accepted);
        QTest::newRow("cancel") << "cancelButton" << int(QDialog::Rejected);
        QTest::newRow("close") << "closeButton" << int(QDialog::Rejected);
    }
    void buttonsEndTheBox() {
        QFETCH(QString, button);
        MyMsgBox dialog(400, 200);
        // An empty text leaves the button's own caption in place.
        dialog.SetButtonTexts(QString(), QStringLiteral("以后再说"));
        // Both buttons have a child named caption, so each is looked up inside its button.
        QCOMPARE(Child<QLabel>(Child<QWidget>(&dialog, "okButton"), "caption")->text(),
                 QStringLiteral("确定"));
        QCOMPARE(Child<QLabel>(Child<QWidget>(&dialog, "cancelButton"), "caption")->text(),
                 QStringLiteral("以后再说"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, StateWaitMs()));
        // A dialog's result starts at 0, which is also Rejected. With -1 first, the check below
        // proves that the click set it.
        dialog.setResult(-1);
        Click(dialog.findChild<QWidget*>(button));
        QVERIFY(dialog.isHidden());
        QTEST(dialog.result(), "result");
    }

    // Each drag starts at (461, 300). Moving by (-700, -500) leads to (-239, -200), which comes to
    // rest at (0, 0); moving by (900, 700) leads to (1361, 1000), which comes to rest at (880,
    // 600).
    void dragComesToRestOnScreen_data() {
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QPoint>("rest");
        QTest::newRow("inside") << QPoint(-100, 40) << QPoint(361, 340);
        QTest::newRow("off the top left") << QPoint(-700, -500) << QPoint(0, 0);
        QTest::newRow("off the bottom right") << QPoint(900, 700) << QPoint(880, 600);
    }
    void dragComesToRestOnScreen() {
        QFETCH(QPoint, by);
        m_host.at = QPoint(100, 50);
        MyMsgBox dialog(400, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, StateWaitMs()));
        const QPoint grip = dialog.pos() + QPoint(200, 100);
        SendMouse(&dialog, QEvent::MouseButtonPress, grip);
        SendMouse(&dialog, QEvent::MouseMove, grip + by);
        // While the button is held the box follows the mouse even past the screen's edge; the
        // limits apply at the release.
        QCOMPARE(dialog.pos(), QPoint(461, 300) + by);
        SendMouse(&dialog, QEvent::MouseButtonRelease, grip + by);
        QTEST(dialog.pos(), "rest");
        // Released, the box no longer follows the mouse.
        SendMouse(&dialog, QEvent::MouseMove, grip);
        QTEST(dialog.pos(), "rest");
    }

    void radioBoxChoice() {
        MyMsgBox_A_Radio box(400, 188);
        auto* inner = Child<QRadioButton>(&box, "privateButton");
        auto* open = Child<QRadioButton>(&box, "publicButton");
        QCOMPARE(inner->text(), QStringLiteral("对内"));
        QCOMPARE(open->text(), QStringLiteral("公开"));
        QCOMPARE(inner->pos(), QPoint(454, 385));
        QCOMPARE(open->pos(), QPoint(569, 385));
        QVERIFY(inner->isChecked());
        QCOMPARE(box.ChoiceText(), QStringLiteral("对内"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, StateWaitMs()));
        // A QRadioButton takes clicks on its indicator and text, not on blank space beside them,
        // so the click goes near the left edge instead of the centre.
        QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(8, open->height() / 2));
        QVERIFY(open->isChecked());
        QVERIFY(!inner->isChecked());
        QCOMPARE(box.ChoiceText(), QStringLiteral("公开"));
        QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(8, inner->height() / 2));
        QVERIFY(!open->isChecked());
        QCOMPARE(box.ChoiceText(), QStringLiteral("对内"));
    }

    // A click turns 2 or 4 into 3, and 3 into 2; 1 stays 1 and a state never set stays -1. From 4
    // the clicks therefore give 3, then 2. A button built with the hint constructor keeps its
    // state.
    void twoStateButton_data() {
        QTest::addColumn<bool>("toggles"); // built with the constructor that connects its click
        QTest::addColumn<int>("start");    // 0: the style state is never set
        QTest::addColumn<QList<int>>("afterClicks");
        QTest::newRow("from 2") << true << 2 << QList<int>({3, 2, 3});
        QTest::newRow("from 3") << true << 3 << QList<int>({2, 3});
        QTest::newRow("from 4") << true << 4 << QList<int>({3, 2});
        QTest::newRow("from 1") << true << 1 << QList<int>({1, 1});
        QTest::newRow("never set") << true << 0 << QList<int>({-1});
        QTest::newRow("hint constructor") << false << 2 << QList<int>({2, 2});
    }
    void twoStateButton() {
        QFETCH(bool, toggles);
        QFETCH(int, start);
        QFETCH(QList<int>, afterClicks);
        RecordingParent parent;
        auto* button = toggles ? new My_button_Style_A(4, &parent)
                               : new My_button_Style_A(QStringLiteral("请先登录"), 4, &parent);
        // One colour for each state lets FrameShown() tell the frames apart; they count from 1, as
        // the states do.
        button->SetImage(Strip({Qt::red, Qt::green, Qt::blue, Qt::yellow}, 10));
        button->SetData(77);
        if (start != 0)
            button->SetStyleState(start);
        QSignalSpy data(button, &My_button::Dclicked);
        QSignalSpy pressed(button, &My_button::dowm_clicked);
        for (int expected : afterClicks) {
            Click(button);
            QCOMPARE(button->StyleState(), expected);
            // -1 has no frame, so the picture is not checked for it.
            if (expected > 0)
                QCOMPARE(FrameShown(button), expected);
        }
        // Both signals come once a click, even where the state does not change, and Dclicked
        // carries the value given to SetData().
        QCOMPARE(pressed.count(), afterClicks.size());
        QCOMPARE(data.count(), afterClicks.size());
        QCOMPARE(data.first().first().value<long>(), 77L);
        // The release also reaches the parent; hover leaves the picture alone.
        QCOMPARE(parent.releases, afterClicks.size());
        const int shown = FrameShown(button);
        QSignalSpy in(button, &My_button::mouseIn);
        Enter(button);
        Leave(button);
        QCOMPARE(in.count(), 1);
        QCOMPARE(FrameShown(button), shown);
    }
};

// Takes the place of QTEST_MAIN because the platform plugin reads its screen while QApplication is
// constructed: the file and the environment variable must be ready by then.
int main(int argc, char** argv) {
    // Declared before app, so the directory outlives it.
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("screens.json"));
    QFile json(file);
    if (!json.open(QIODevice::WriteOnly))
        return 1;
    json.write(QStringLiteral(R"({"screens":[{"name":"test","x":0,"y":0,"width":%1,"height":%2,)"
                              R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                   .arg(kScreen.width())
                   .arg(kScreen.height())
                   .toUtf8());
    // Closing writes out the buffered text, which the plugin then reads by file name.
    json.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file));
    QApplication app(argc, argv);
    TestRetiredMsgBox test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_msgbox.moc"
