/*
 * Pins down how the kit's buttons and labels answer the mouse: the frame or style they show, the
 * signals they emit and their order, and the events that climb to the parent. The tests send
 * enter, leave, press and release events straight to a widget through the kit helpers, then read
 * the result from frame colours, signal spies, order lists and the counters of a RecordingParent.
 * Badges and box shadows are checked by comparing rendered pictures. HomeTest's initTestCase runs
 * first and provides the temporary folder for the files the tests use.
 */
#include "BoxShadowEffect.h"
#include "C_TextButton.h"
#include "C_TextButton_A.h"
#include "Clickable_QLabel.h"
#include "HJ_QLabel.h"
#include "KitTestSupport.h"
#include "MyButtonAlphaBack.h"
#include "My_QLabel.h"
#include "My_button.h"
#include "My_button_Style_B.h"

#include <QApplication>
#include <QGridLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace kit;

namespace {

// A held-look subclass counts its hover hooks, as the SMS-code and login buttons use them.
class CountingAlphaButton : public MyButtonAlphaBack {
public:
    using MyButtonAlphaBack::MyButtonAlphaBack;
    // Both counters run from construction, so a test compares totals. The hooks do not call the
    // base version.
    int hoverIns = 0;
    int hoverOuts = 0;
    void OnHoverIn() override { ++hoverIns; }
    void OnHoverOut() override { ++hoverOuts; }
};

// Returns the picture of a button with one 30 x 30 frame of a single colour, so that two results
// can differ only by their badges. The pixmap is returned by value and outlives the local button.
QPixmap BadgedFrame(int badge, bool onPicture) {
    My_button button(1);
    button.SetImage(Strip({Qt::darkCyan}, 30));
    button.SetBadgeCount(badge, onPicture);
    return button.pixmap();
}

} // namespace

// A slot ending in _data fills a table for the test of the same name, which then runs once per
// row. Each test builds its own widgets, but the log file and the kept shadows live on from one
// test to the next.
class TestButtons : public kit::HomeTest {
    Q_OBJECT

private slots:
    // Each number is the frame expected after that step, counted from 1. With three frames the
    // walk is 2 on hover, 3 while pressed, 2 again after the release because the mouse is still
    // over the button, and 1 after leaving. With two frames there is no pressed picture, so 2
    // stays.
    void framesFollowTheMouse_data() {
        QTest::addColumn<int>("stateCount");
        QTest::addColumn<int>("onHover");
        QTest::addColumn<int>("whilePressed");
        QTest::addColumn<int>("afterRelease");
        QTest::addColumn<int>("afterLeave");
        QTest::newRow("one frame never changes") << 1 << 1 << 1 << 1 << 1;
        QTest::newRow("two frames keep hover while pressed") << 2 << 2 << 2 << 2 << 1;
        QTest::newRow("three frames show the pressed frame") << 3 << 2 << 3 << 2 << 1;
        QTest::newRow("a fourth frame only on request") << 4 << 2 << 3 << 2 << 1;
    }
    void framesFollowTheMouse() {
        QFETCH(int, stateCount);
        My_button button(stateCount);
        // Four states give a strip of 40 x 10, which the button cuts into 10 x 10 frames; its size
        // is that of one frame, not of the strip.
        button.SetImage(Strip(FrameColours().mid(0, stateCount), 10));
        QCOMPARE(button.size(), QSize(10, 10));
        QCOMPARE(FrameShown(&button), 1);
        QSignalSpy in(&button, &My_button::mouseIn);
        QSignalSpy out(&button, &My_button::mouseOut);
        QSignalSpy down(&button, &My_button::dowm_clicked);
        QSignalSpy clicked(&button, &My_button::clicked);

        Enter(&button);
        QTEST(FrameShown(&button), "onHover");
        Press(&button);
        QTEST(FrameShown(&button), "whilePressed");
        Release(&button);
        QTEST(FrameShown(&button), "afterRelease");
        Leave(&button);
        QTEST(FrameShown(&button), "afterLeave");
        // The signals do not depend on the number of frames: in each row one round of the mouse
        // gives one of each.
        QCOMPARE(in.count(), 1);
        QCOMPARE(out.count(), 1);
        QCOMPARE(down.count(), 1);
        QCOMPARE(clicked.count(), 1);
    }

    void stateOutsideTheStripShowsFrameOne_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("frame");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("count + 1") << 4 << 1;
        QTest::newRow("negative") << -2 << 1;
        QTest::newRow("last") << 3 << 3;
    }
    void stateOutsideTheStripShowsFrameOne() {
        QFETCH(int, state);
        My_button button(3);
        button.SetImage(Strip(FrameColours().mid(0, 3), 10));
        // Moves off frame one first; otherwise the rows that expect frame 1 would pass even if the
        // next call did nothing.
        button.SetState(2);
        button.SetState(state);
        QTEST(FrameShown(&button), "frame");
        // The state is kept as given even when no frame matches it: -2 shows frame 1 but still
        // reads back as -2.
        QCOMPARE(button.GetState(), state);
    }

    // A button whose look is an opaque rounded box draws its shadow from that box: the same picture as Qt's
    // own drop shadow of the rendered button, within a few levels of a colour in the shadow's faint edge, with and
    // without hover.
    void opaqueBoxShadowLooksAsQtsOwn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("blur");
        QTest::addColumn<bool>("hovered");
        QTest::newRow("tag") << QStringLiteral("某个标签") << 5 << false;
        QTest::newRow("hovered tag") << QStringLiteral("标签") << 5 << true;
        QTest::newRow("wide blur") << QStringLiteral("标签名") << 8 << false;
    }
    void opaqueBoxShadowLooksAsQtsOwn() {
        QFETCH(QString, text);
        QFETCH(int, blur);
        QFETCH(bool, hovered);
        // Renders the same button on a new stage each time, so that the two pictures differ in
        // nothing but who draws the shadow.
        const auto shot = [&](bool box) {
            QWidget stage;
            stage.setStyleSheet(QStringLiteral("background: white;"));
            stage.resize(160, 60);
            auto* button = new MyButtonAlphaBack(&stage, 1, true);
            button->SetStyleSheets(
                QStringLiteral(".MyButtonAlphaBack{background: rgb(181,187,217);border:1px solid "
                               "rgb(145,169,196);border-radius: 3px;}"),
                QStringLiteral(".MyButtonAlphaBack{background: rgb(251,252,253);border:1px solid "
                               "rgb(223,223,223);border-radius: 3px;}"));
            button->SetShadowOffset(1, 3);
            button->SetShadowBlur(blur);
            button->SetText(text);
            button->SetHover(hovered);
            // The 3 repeats the border-radius of both style sheets, so that the shadow's corners
            // follow those of the box.
            if (box)
                button->SetShadowOfOpaqueBox(3);
            // The width follows the text: four characters give 70, two give 40. Set last, it
            // overrides a size the calls above may have chosen.
            button->setGeometry(20, 12, 15 * int(text.size()) + 10, 28);
            // Grabs the stage and not the button, because the shadow falls outside the button's
            // rectangle.
            return stage.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage qts = shot(false);
        const QImage drawn = shot(true);
        QCOMPARE(drawn.size(), qts.size());
        int worst = 0;
        for (int y = 0; y < qts.height(); ++y)
            for (int x = 0; x < qts.width(); ++x) {
                const QRgb a = qts.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                // Keeps the largest gap in a single channel over all pixels: (250,250,250) against
                // (246,250,241) counts as 9, not as the sum 13.
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        // The shadow is there at all: below the button, darker than the stage.
        QVERIFY(qGray(drawn.pixel(30, 12 + 28 + 1)) < 250);
        // This comparison alone would not do: two pictures that both lacked a shadow would differ
        // by 0 and pass, hence the check before it.
        QVERIFY2(worst <= 16, qPrintable(QStringLiteral("differs by %1").arg(worst)));
    }

    // The shadows kept for later paints stay within a few MiB while a shadowed box is drawn at one large size
    // after another (a box the user resizes), a size drawn again looks as it did, and a shadow too large to
    // keep is drawn all the same.
    void opaqueBoxShadowsKeptAreBounded() {
        QWidget stage;
        stage.setStyleSheet(QStringLiteral("background: white;"));
        stage.resize(1200, 1200);
        auto* button = new MyButtonAlphaBack(&stage, 1, true);
        button->SetStyleSheets(
            QStringLiteral(".MyButtonAlphaBack{background: rgb(181,187,217);border-radius: 3px;}"),
            QStringLiteral(".MyButtonAlphaBack{background: rgb(251,252,253);border-radius: 3px;}"));
        button->SetShadowBlur(5);
        button->SetShadowOfOpaqueBox(3);
        const auto shot = [&](int side) {
            // The same button is resized in place, so each new side asks for a shadow of a new
            // size.
            button->setGeometry(10, 10, side, side);
            return stage.grab().toImage();
        };
        const QImage first = shot(900);
        // Nine sizes, from 880 down to 720. At four bytes a pixel even the smallest square would
        // take about 2 MB, so pictures of that kind could not all stay within the bound of 4 MiB
        // plus 64 KiB.
        for (int side = 880; side > 700; side -= 20) {
            shot(side);
            QVERIFY2(BoxShadowEffect::CachedBytes() <= 4 * 1024 * 1024 + 64 * 1024,
                     qPrintable(QStringLiteral("%1 bytes kept").arg(BoxShadowEffect::CachedBytes())));
        }
        // Must match exactly, whether the first shadow was still kept or had to be drawn anew
        // after the sizes in between.
        QCOMPARE(shot(900), first);
        // At four bytes a pixel, 1100 x 1100 comes to 4,840,000 bytes, more than the 4,259,840
        // allowed. The shadow must show below the button all the same, and the bound must still
        // hold.
        const QImage large = shot(1100);
        QVERIFY(qGray(large.pixel(30, 10 + 1100 + 1)) < 250);
        QVERIFY(BoxShadowEffect::CachedBytes() <= 4 * 1024 * 1024 + 64 * 1024);
    }

    void badges() {
        // A count of 0 draws no badge in either place, so this bare frame is what the others are
        // held against.
        const QPixmap plain = BadgedFrame(0, true).copy();
        QCOMPARE(BadgedFrame(0, false).toImage(), plain.toImage());
        // On the picture the number stops at "99"; on the disc it does not.
        QCOMPARE(BadgedFrame(100, true).toImage(), BadgedFrame(99, true).toImage());
        QVERIFY(BadgedFrame(99, true).toImage() != plain.toImage());
        QVERIFY(BadgedFrame(100, false).toImage() != BadgedFrame(99, false).toImage());
        QVERIFY(BadgedFrame(5, false).toImage() != BadgedFrame(5, true).toImage());

        // One button now goes from 12 back to 0. The plain frame has to return, so a badge must
        // not be painted for good into the picture the button works from.
        My_button button(1);
        button.SetImage(Strip({Qt::darkCyan}, 30));
        button.SetBadgeCount(12, false);
        QVERIFY(button.pixmap().toImage() != plain.toImage());
        button.SetBadgeCount(0, false);
        QCOMPARE(button.pixmap().toImage(), plain.toImage());
    }

    void missingStripLeavesAnEmptyButton() {
        My_button button(2);
        // Nothing writes this file into the temporary folder, so the load fails. The button must
        // then shrink to 0 x 0 instead of keeping the default size of a widget not yet shown.
        button.SetImageFile(m_home.filePath(QStringLiteral("none.png")));
        QCOMPARE(button.size(), QSize(0, 0));
        QVERIFY(button.pixmap().isNull());
    }

    void stripWithoutAStateCountIsOneFrame() {
        My_button button(0);
        // A count of 0 cannot divide the strip, so the whole 20 x 10 picture is taken as one
        // frame. Its left half is red, which FrameShown reports as 1.
        button.SetImage(Strip(FrameColours().mid(0, 2), 10));
        QCOMPARE(button.size(), QSize(20, 10));
        QCOMPARE(FrameShown(&button), 1);
    }

    void framedTextButtonKeepsItsCaption() {
        // A count of -1 gives a button that shows text and no strip: hovering adds a frame and
        // makes it 22 high, leaving takes the frame away and makes it 20.
        My_button button(-1);
        button.setText(QStringLiteral("编辑"));
        Enter(&button);
        QCOMPARE(button.frameShape(), QFrame::StyledPanel);
        QCOMPARE(button.height(), 22);
        // A QLabel holds either text or a picture, and setting a pixmap drops the text. A badge
        // count set on this kind of button must therefore not lead to a picture, or the caption
        // checked below would be gone.
        button.SetBadgeCount(3, false);
        Leave(&button);
        QCOMPARE(button.frameShape(), QFrame::NoFrame);
        QCOMPARE(button.height(), 20);
        QCOMPARE(button.text(), QStringLiteral("编辑"));
    }

    void clickSignalsInOrder() {
        My_button button(2);
        button.SetImage(Strip(FrameColours().mid(0, 2), 10));
        button.SetId(7);
        // 70000 does not fit in 16 bits, so a value narrowed that far on its way would show in the
        // recorded text.
        button.SetData(70000L);
        // The connections are direct, as sender and receiver share a thread, so the list records
        // the order of emission: id, data, then the plain click.
        QStringList order;
        connect(&button, &My_button::Iclicked, this, [&](int id) { order << QStringLiteral("I%1").arg(id); });
        connect(&button, &My_button::Dclicked, this, [&](long d) { order << QStringLiteral("D%1").arg(d); });
        connect(&button, &My_button::clicked, this, [&] { order << QStringLiteral("clicked"); });
        Click(&button);
        QCOMPARE(order, (QStringList{"I7", "D70000", "clicked"}));
        QCOMPARE(button.GetId(), 7);
    }

    void leavingBetweenPressAndReleaseIsNoClick() {
        My_button button(3);
        button.SetImage(Strip(FrameColours().mid(0, 3), 10));
        QSignalSpy clicked(&button, &My_button::clicked);
        Enter(&button);
        Press(&button);
        // Leaving drops the press, and coming back does not restore it, so the release that
        // follows is no click.
        Leave(&button);
        Enter(&button);
        Release(&button);
        QCOMPARE(clicked.count(), 0);
        // A full click afterwards still counts, which shows that the dropped press leaves nothing
        // stuck.
        Click(&button);
        QCOMPARE(clicked.count(), 1);
    }

    // The two switches are independent: passing events on does not cost the button its click, and
    // a button that is not clickable still keeps events from its parent unless told to pass them.
    // parentSees is checked for presses and releases alike.
    void passingMouseEventsToTheParent_data() {
        QTest::addColumn<bool>("clickable");
        QTest::addColumn<bool>("pass");
        QTest::addColumn<int>("parentSees");
        QTest::addColumn<int>("clicks");
        QTest::newRow("clickable, kept") << true << false << 0 << 1;
        QTest::newRow("clickable, passed") << true << true << 1 << 1;
        QTest::newRow("not clickable, passed") << false << true << 1 << 0;
        QTest::newRow("not clickable, kept") << false << false << 0 << 0;
    }
    void passingMouseEventsToTheParent() {
        QFETCH(bool, clickable);
        QFETCH(bool, pass);
        RecordingParent row;
        // The row owns the button and deletes it when it goes out of scope, so the test does not.
        auto* button = new My_button(2, &row);
        button->SetImage(Strip(FrameColours().mid(0, 2), 10));
        button->SetClickable(clickable);
        button->SetPassMouseEvents(pass);
        QCOMPARE(button->cursor().shape(), clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QSignalSpy clicked(button, &My_button::clicked);
        Click(button);
        QTEST(row.presses, "parentSees");
        QTEST(row.releases, "parentSees");
        QTEST(int(clicked.count()), "clicks");
    }

    void throwingSlotLeavesTheButtonWorking_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("My_button") << "My_button";
        QTest::newRow("My_button_Style_B") << "My_button_Style_B";
        QTest::newRow("MyButtonAlphaBack") << "MyButtonAlphaBack";
    }
    void throwingSlotLeavesTheButtonWorking() {
        QFETCH(QString, kind);
        std::unique_ptr<QWidget> button;
        int clicks = 0;
        // Throws on the first click and not on the second, so that one button shows both the
        // failure and the recovery from it.
        auto slot = [&clicks] {
            if (++clicks == 1)
                throw std::runtime_error("slot failed");
        };
        if (kind == QLatin1String("MyButtonAlphaBack")) {
            auto* b = new MyButtonAlphaBack(nullptr, 1, false);
            connect(b, &MyButtonAlphaBack::clicked, this, slot);
            button.reset(b);
        } else {
            // My_button_Style_B derives from My_button, so both kinds can share one pointer type
            // and one connection.
            auto* b = kind == QLatin1String("My_button") ? new My_button(1) : new My_button_Style_B(1);
            b->SetImage(Strip({Qt::red}, 10));
            connect(b, &My_button::clicked, this, slot);
            button.reset(b);
        }
        // The log is shared by the rows and tests of this run, so the test compares how much it
        // grew and not its total.
        const int before = LogText().count("catch_error");
        // The exception has to be caught inside the button and logged as one catch_error entry; if
        // it came out of Click, the checks below would not be reached.
        Click(button.get());
        QCOMPARE(clicks, 1);
        QCOMPARE(LogText().count("catch_error"), before + 1);
        Click(button.get());
        QCOMPARE(clicks, 2);
        // The second slot call succeeds, so the count must stay where the first click left it.
        QCOMPARE(LogText().count("catch_error"), before + 1);
    }

    void styleBNeverCarriesAnIdAndAlwaysPassesTheRelease() {
        RecordingParent box;
        auto* tick = new My_button_Style_B(2, &box);
        tick->SetImage(Strip(FrameColours().mid(0, 2), 10));
        tick->SetData(9L);
        QSignalSpy ids(tick, &My_button::Iclicked);
        QSignalSpy data(tick, &My_button::Dclicked);
        QSignalSpy clicked(tick, &My_button::clicked);
        Enter(tick);
        // Unlike My_button with two frames, which goes to frame 2 on hover, this one keeps its
        // picture.
        QCOMPARE(FrameShown(tick), 1);
        Press(tick);
        Leave(tick);
        Release(tick); // leaving does not clear the press here
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(data.count(), 1);
        // The first index picks the emission, the second its argument.
        QCOMPARE(data.at(0).at(0).value<long>(), 9L);
        QCOMPARE(ids.count(), 0);
        // The two halves of a click part ways here: the press stays with the button while the
        // release climbs to the parent, without SetPassMouseEvents having been called.
        QCOMPARE(box.presses, 0);
        QCOMPARE(box.releases, 1);
        QCOMPARE(FrameShown(tick), 1);
    }

    void alphaBackHeldIgnoresHoverAndClicks() {
        CountingAlphaButton button(nullptr, 1, false);
        button.SetClickId(12);
        QStringList order;
        connect(&button, &MyButtonAlphaBack::clicked, this, [&] { order << QStringLiteral("clicked"); });
        connect(&button, &MyButtonAlphaBack::Iclicked, this,
                [&](int id) { order << QStringLiteral("I%1").arg(id); });
        // The style sheet in force tells the normal look from the hovered one, so it is taken
        // before the first event.
        const QString normal = button.styleSheet();

        Enter(&button);
        QVERIFY(button.styleSheet() != normal);
        Leave(&button);
        QCOMPARE(button.styleSheet(), normal);
        QCOMPARE(button.hoverIns, 1);
        QCOMPARE(button.hoverOuts, 1);

        // From here the look is held: until SetHover(false), mouse events must neither change it
        // nor cause a click.
        button.SetHover(true);
        const QString held = button.styleSheet();
        QVERIFY(held != normal);
        Leave(&button);
        Enter(&button);
        Click(&button);
        QCOMPARE(button.styleSheet(), held);
        QVERIFY(order.isEmpty());
        // Since the first round the hooks ran once more for in and not at all for out, although a
        // Leave and an Enter both arrived: a held look counts as a single hover.
        QCOMPARE(button.hoverIns, 2);
        QCOMPARE(button.hoverOuts, 1);

        button.SetHover(false);
        QCOMPARE(button.styleSheet(), normal);
        Click(&button);
        // The plain click comes first here and the id second, the reverse of My_button's order.
        // Code that listens to both must not assume one order for all kinds.
        QCOMPARE(order, (QStringList{"clicked", "I12"}));
    }

    // The switch governs the press alone. The release reaches the parent in both rows, so a parent
    // may see a release without its press.
    void alphaBackReleaseReachesTheParent_data() {
        QTest::addColumn<bool>("pass");
        QTest::addColumn<int>("presses");
        QTest::newRow("kept") << false << 0;
        QTest::newRow("passed") << true << 1;
    }
    void alphaBackReleaseReachesTheParent() {
        RecordingParent parent;
        QFETCH(bool, pass);
        auto* button = new MyButtonAlphaBack(&parent, 1, true);
        button->SetPassMouseEvents(pass);
        QSignalSpy clicked(button, &MyButtonAlphaBack::clicked);
        Click(button);
        QCOMPARE(clicked.count(), 1);
        QTEST(parent.presses, "presses");
        QCOMPARE(parent.releases, 1);
    }

    // Kinds 1 and 3 set icon and caption side by side, 2 and 0 stack them; 1 and 2 centre the
    // pair, 3 and 0 keep it in the top left corner. iconFirst swaps the order within the pair, as
    // the second row of kind 1 and of kind 0 shows.
    void alphaBackLayoutKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("iconFirst");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<bool>("centred");
        QTest::newRow("1 icon left, centred") << 1 << true << true << true;
        QTest::newRow("1 caption left") << 1 << false << true << true;
        QTest::newRow("2 icon above, centred") << 2 << true << false << true;
        QTest::newRow("3 side by side, top left") << 3 << true << true << false;
        QTest::newRow("0 stacked, top left") << 0 << true << false << false;
        QTest::newRow("0 caption above") << 0 << false << false << false;
    }
    void alphaBackLayoutKinds() {
        QFETCH(int, kind);
        QFETCH(bool, iconFirst);
        QFETCH(bool, sideBySide);
        MyButtonAlphaBack button(nullptr, kind, false, iconFirst);
        const QString icon = m_home.filePath(QStringLiteral("icon.png"));
        // SetIcon takes a path, so the 16 x 16 picture has to be on disk before the call.
        QVERIFY(Strip({Qt::red}, 16).save(icon));
        button.SetIcon(icon);
        button.SetText(QStringLiteral("上传"));
        button.setFixedSize(160, 100);
        button.show();
        // The layout places the two parts when the button is shown; geometry read earlier would
        // not yet be the final one.
        QVERIFY(QTest::qWaitForWindowExposed(&button, StateWaitMs()));
        const QRect iconRect = button.findChild<QWidget*>(QStringLiteral("iconArea"))->geometry();
        const QRect captionRect = button.findChild<QWidget*>(QStringLiteral("caption"))->geometry();
        QCOMPARE(iconRect.size(), QSize(16, 16));
        const QRect& firstRect = iconFirst ? iconRect : captionRect;
        const QRect& secondRect = iconFirst ? captionRect : iconRect;
        // right() and bottom() name the last pixel inside a rectangle, so an icon over columns 0
        // to 15 and a caption from 16 on pass: touching is allowed, overlapping is not.
        if (sideBySide)
            QVERIFY(firstRect.right() < secondRect.left());
        else
            QVERIFY(firstRect.bottom() < secondRect.top());
        const QRect both = iconRect.united(captionRect);
        QFETCH(bool, centred);
        if (centred) {
            // The button's centre is (79, 49) in whole pixels. The tolerance of 2 absorbs rounding
            // when the parts have odd sizes.
            QVERIFY(qAbs(both.center().x() - button.rect().center().x()) <= 2);
            QVERIFY(qAbs(both.center().y() - button.rect().center().y()) <= 2);
        } else {
            QCOMPARE(both.topLeft(), QPoint(0, 0));
        }
    }

    void textLinks_data() {
        QTest::addColumn<bool>("underlining");
        QTest::newRow("C_TextButton") << true;
        QTest::newRow("C_TextButton_A") << false;
    }
    void textLinks() {
        QFETCH(bool, underlining);
        // Both links are handled as C_TextButton; the flag picks the class and, further down, the
        // text expected on hover.
        std::unique_ptr<C_TextButton> link(underlining ? new C_TextButton : new C_TextButton_A);
        link->SetText(QStringLiteral("忘记密码"));
        link->SetId(4);
        QStringList order;
        connect(link.get(), &C_TextButton::clicked, this, [&] { order << QStringLiteral("clicked"); });
        connect(link.get(), &C_TextButton::Dclicked, this,
                [&](int id) { order << QStringLiteral("D%1").arg(id); });
        QSignalSpy in(link.get(), &C_TextButton::mouseIn);
        QSignalSpy out(link.get(), &C_TextButton::mouseOut);

        Enter(link.get());
        // The underline is markup put around the caption, so text() returns the tags too while the
        // mouse is over the link. Code that reads the caption has to allow for that.
        QCOMPARE(link->text(), underlining ? QStringLiteral("<u>忘记密码</u>") : QStringLiteral("忘记密码"));
        Press(link.get());
        Leave(link.get());
        QCOMPARE(link->text(), QStringLiteral("忘记密码"));
        // As with My_button, leaving has cancelled the press, so this release must emit nothing.
        Release(link.get());
        QVERIFY(order.isEmpty());
        Click(link.get());
        QCOMPARE(order, (QStringList{"clicked", "D4"}));
        QCOMPARE(in.count(), 1);
        QCOMPARE(out.count(), 1);

        // Switching clicks off silences hovering as well: the list stays at its two entries and
        // mouseIn at its one.
        link->SetClickable(false);
        Enter(link.get());
        Click(link.get());
        QCOMPARE(order.size(), 2);
        QCOMPARE(in.count(), 1);
    }

    void clickableLabel_data() {
        QTest::addColumn<bool>("pass");
        QTest::addColumn<int>("parentSees");
        QTest::newRow("passes by default") << true << 1;
        QTest::newRow("picture button keeps them") << false << 0;
    }
    void clickableLabel() {
        QFETCH(bool, pass);
        RecordingParent parent;
        auto* label = new Clickable_QLabel(&parent);
        // The setter is called for the keeping row alone, so the other row tests the default and
        // not a value it has just set.
        if (!pass)
            label->SetPassMouseEvents(false);
        label->SetId(31);
        QStringList order;
        connect(label, &Clickable_QLabel::clicked, this, [&] { order << QStringLiteral("clicked"); });
        connect(label, &Clickable_QLabel::Iclicked, this,
                [&](int id) { order << QStringLiteral("I%1").arg(id); });
        Press(label);
        Leave(label); // leaving keeps the press
        Release(label);
        QCOMPARE(order, (QStringList{"clicked", "I31"}));
        QTEST(parent.presses, "parentSees");
        QTEST(parent.releases, "parentSees");
    }

    // A handler that lets the label's row go, as a list rebuilt under a click does: the label emits nothing
    // more and the release stops there instead of climbing through the deleted row.
    void clickableLabelLetGoByItsHandler_data() {
        // Deleting the row during clicked must stop the label before Iclicked; deleting it during
        // Iclicked comes after both signals have been heard.
        QTest::addColumn<bool>("onNumbered");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("on the click") << false << QStringList{"clicked"};
        QTest::newRow("on the numbered click") << true << QStringList{"clicked", "I31"};
    }
    void clickableLabelLetGoByItsHandler() {
        QFETCH(bool, onNumbered);
        RecordingParent parent;
        // The row also owns the label, so deleting it destroys the sender in the middle of its own
        // signal. QPointer turns null at that moment, which the test checks afterwards.
        QPointer<QWidget> row = new QWidget(&parent);
        auto* label = new Clickable_QLabel(row);
        label->SetId(31);
        QStringList heard;
        connect(label, &Clickable_QLabel::clicked, this, [&] {
            heard << QStringLiteral("clicked");
            if (!onNumbered)
                delete row.data();
        });
        connect(label, &Clickable_QLabel::Iclicked, this, [&](int id) {
            heard << QStringLiteral("I%1").arg(id);
            delete row.data();
        });
        Press(label);
        Release(label);
        QVERIFY(!row);
        QTEST(heard, "heard");
        // The press was sent while the row still stood, so it climbed through it to the parent;
        // the release found its way cut off.
        QCOMPARE(parent.presses, 1);
        QCOMPARE(parent.releases, 0);
    }

    void plainLabels() {
        RecordingParent parent;
        auto* caption = new HJ_QLabel(&parent);
        caption->setText(QStringLiteral("确定"));
        Click(caption);
        QCOMPARE(parent.presses, 1);
        QCOMPARE(parent.releases, 1);
        // Declared after its parent, so it is destroyed first and takes itself off the parent's
        // list of children. In the reverse order the parent would try to delete an object on the
        // stack.
        My_QLabel see(&parent);
        QVERIFY(see.testAttribute(Qt::WA_TransparentForMouseEvents));
        HJ_QLabel orphan;
        QVERIFY(!orphan.parentWidget());
    }
};

// QTEST_MAIN creates the application object that widgets need. The moc include after it supplies
// the meta-object through which QTest finds the slots, as the class is declared in a .cpp file.
QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
