/*
 * Checks the old framed windows, their title bars, the move box and the table bar by sending mouse
 * events and timer ticks by hand, then comparing extents, positions, sizes and signal counts.
 * Folding needs no real time: the fixture switches WidgetTime to manual ticks around the tests,
 * and RunFold ticks a panel until it rests while its parent, a FoldListener, records the reported
 * extents. Drags go through Mouse with separate local and global positions, so a window moving
 * under the pointer can be imitated. Data tables hold the cases that differ by kind or by limit.
 */
#include "My_button.h"
#include "OldSetTestSupport.h"
#include "QDialogtopbar.h"
#include "QDialogtopbar_A.h"
#include "WidgetTime.h"
#include "ZB_From.h"
#include "ZB_From_A.h"
#include "ZB_MoveBox.h"
#include "ZB_tableBar.h"

#include <QLabel>
#include <QLayout>
#include <QList>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace oldset;

namespace {

// The windows leave their content to a subclass; this one also notes the kind-2 button hooks.
class Panel : public ZB_From {
public:
    using ZB_From::ZB_From;
    // Counters rather than flags, so a test can tell one call from two and one hook from the
    // other.
    int showAs = 0;
    int showBs = 0;
    void FillContent() override {}
    void showA() override { ++showAs; }
    void showB() override { ++showBs; }
};

class Dialog : public ZB_From_A {
public:
    using ZB_From_A::ZB_From_A;
    void FillContent() override {}
};

// A parent that offers the slot a foldable panel reports to, and notes the extent at every step.
class FoldListener : public QWidget {
    Q_OBJECT
public:
    QList<int> extents;
public slots:
    // The panel finds this slot by its name, so renaming it cuts the report off. sender() is set
    // only while a signal is being delivered, so a direct call would dereference null, and the
    // cast presumes that the sender is a ZB_From.
    void m_FTPlistREF() { extents.append(static_cast<ZB_From*>(sender())->GetFoldExtent()); }
};

// Ticks the fold timer until the animation ends; the number of ticks is bounded so a fault cannot hang.
void RunFold(ZB_From& panel) {
    // A full run between 0 and 200 takes 26 ticks, so the bound of 100 cuts no regular animation
    // short.
    for (int i = 0; i < 100 && panel.IsAnimating(); ++i)
        WidgetTime::Tick(&panel);
}

} // namespace

class TestFrames : public OldSetTest {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and each data row. The switch is
    // static, so cleanup has to turn it back for whatever runs next.
    void init() { WidgetTime::SetManualTicks(true); }
    void cleanup() { WidgetTime::SetManualTicks(false); }

    void foldsAndUnfoldsInShrinkingSteps() {
        FoldListener parent;
        Panel panel(300, 240, &parent, 2);
        QCOMPARE(panel.GetFoldExtent(), 0);

        panel.ToggleFold();
        RunFold(panel);
        // A step is a twentieth of the remaining distance plus 4, in whole numbers: from 0 it is
        // 200 / 20 + 4 = 14, from 14 it is 186 / 20 + 4 = 13, which gives 27. Near the end only
        // the 4 is left, so 196 lands exactly on 200.
        const QList<int> unfold{14,  27,  39,  51,  62,  72,  82,  91,  100, 109, 117, 125, 132,
                                139, 146, 152, 158, 164, 169, 174, 179, 184, 188, 192, 196, 200};
        QCOMPARE(parent.extents, unfold);
        QVERIFY(!panel.IsAnimating());

        parent.extents.clear();
        panel.m_close();
        RunFold(panel);
        // The same rule with the distance to 0, which makes this list the mirror of the first: 200
        // - 14 = 186, 200 - 27 = 173, and so on down to 0.
        const QList<int> fold{186, 173, 161, 149, 138, 128, 118, 109, 100, 91, 83, 75, 68,
                              61,  54,  48,  42,  36,  31,  26,  21,  16,  12, 8,  4,  0};
        QCOMPARE(parent.extents, fold);
    }

    void aToggleDuringTheAnimationTurnsItRound() {
        FoldListener parent;
        Panel panel(300, 240, &parent, 2);
        panel.ToggleFold();
        for (int i = 0; i < 3; ++i)
            WidgetTime::Tick(&panel);
        // Three ticks from 0 add 14, 13 and 12.
        QCOMPARE(panel.GetFoldExtent(), 39);
        panel.ToggleFold();
        // Still the one timer, now folding.
        QCOMPARE(WidgetTime::Tick(&panel), 1);
        // 39 / 20 is 1 in whole numbers, so the step is 5 and the extent 34. The step comes from
        // the distance to the new target, not from where the animation began.
        QCOMPARE(panel.GetFoldExtent(), 39 - (39 / 20 + 4));
        RunFold(panel);
        QCOMPARE(panel.GetFoldExtent(), 0);
        QCOMPARE(parent.extents.last(), 0);
    }

    void aFoldedPanelThatFoldsAgainStaysStill() {
        FoldListener parent;
        Panel panel(300, 240, &parent, 2);
        // m_close asks for the folded state instead of toggling. The panel starts at extent 0, so
        // there is no distance to cover and the parent must hear of no step.
        panel.m_close();
        RunFold(panel);
        QVERIFY(parent.extents.isEmpty());
        QVERIFY(!panel.IsAnimating());
    }

    void aPanelWithoutTheSlotParentFoldsQuietly() {
        // Set before the panel is built, so that a warning raised by its constructor fails the
        // test too.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("No such slot")));
        QWidget plainParent;
        Panel panel(300, 240, &plainParent, 2);
        QSignalSpy steps(&panel, &ZB_From::changeform);
        panel.ToggleFold();
        RunFold(panel);
        // One changeform per step, the same 26 steps as in the lists above, whether or not the
        // parent has the slot.
        QCOMPARE(steps.count(), 26);
        // No parent at all is a case of its own, since there is no object to connect to.
        Panel orphan(300, 240, nullptr, 2);
        QCOMPARE(orphan.Kind(), 2);
    }

    void titleBarButtonsExistForTheirKinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("exists");
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("3") << 3 << true;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("4") << 4 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void titleBarButtonsExistForTheirKinds() {
        QFETCH(int, kind);
        QFETCH(bool, exists);
        QDialogtopbar bar(nullptr, 1);
        // Kinds outside 1 to 3 give a null pointer, so a caller with a computed kind has to check
        // the result.
        My_button* first = bar.GetButton(kind);
        QCOMPARE(first != nullptr, exists);
        // The same button every time: nothing is made per call.
        QCOMPARE(bar.GetButton(kind), first);
    }

    void kindTwoButtonsLeadToTheHooks() {
        QWidget parent;
        Panel panel(300, 240, &parent, 2);
        kit::Click(panel.TitleBar()->GetButton(2));
        kit::Click(panel.TitleBar()->GetButton(3));
        // Clicked twice so that the two counts differ; swapped hooks would then fail the
        // comparison.
        kit::Click(panel.TitleBar()->GetButton(3));
        QCOMPARE(panel.showAs, 1);
        QCOMPARE(panel.showBs, 2);
    }

    void onlyAKindOneBarShowsATitle() {
        QWidget parent;
        Panel dialog(300, 240, &parent, 1);
        dialog.SetTitle(QStringLiteral("标题"));
        QList<QLabel*> titled;
        for (QLabel* label : dialog.TitleBar()->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("标题"))
                titled.append(label);
        QCOMPARE(titled.size(), 1);

        Panel panel(300, 240, &parent, 2);
        panel.SetTitle(QStringLiteral("标题"));
        for (QLabel* label : panel.TitleBar()->findChildren<QLabel*>())
            QVERIFY(label->text() != QStringLiteral("标题"));
    }

    void closeButtonClosesAPlainDialog() {
        Panel dialog(300, 240, nullptr, 1);
        dialog.show();
        QList<My_button*> buttons = dialog.TitleBar()->findChildren<My_button*>();
        My_button* close = nullptr;
        // The button is found by its tooltip, so changing that text fails the test before the
        // click.
        for (My_button* button : buttons)
            if (button->toolTip() == QStringLiteral("关闭"))
                close = button;
        QVERIFY(close);
        kit::Click(close);
        QVERIFY(!dialog.isVisible());
    }

    void dialogACloseSignalsThenCloses() {
        Dialog dialog(300, 240, nullptr);
        dialog.show();
        bool visibleAtSignal = false;
        // A spy only tells that the signal came. The lambda samples the visibility during the
        // emission, which shows that listeners still meet an open dialog.
        QObject::connect(&dialog, &ZB_From_A::signalclose, [&] { visibleAtSignal = dialog.isVisible(); });
        QSignalSpy closed(&dialog, &ZB_From_A::signalclose);
        dialog.m_close();
        QCOMPARE(closed.count(), 1);
        QVERIFY(visibleAtSignal);
        QVERIFY(!dialog.isVisible());
    }

    void sizesFollowSetSize() {
        Panel panel(300, 240, nullptr, 1);
        QCOMPARE(panel.size(), QSize(300, 240));
        // The bar's height is not constant: it is 30 after construction, but SetSize makes it 23
        // here and 35 in a ZB_From_A. Only its width follows the window.
        QCOMPARE(panel.TitleBar()->size(), QSize(300, 30));
        panel.SetSize(320, 200);
        QCOMPARE(panel.size(), QSize(320, 200));
        QCOMPARE(panel.TitleBar()->size(), QSize(320, 23));
        // Corners are cut: the corner pixel lies outside the mask, the middle inside.
        QVERIFY(!panel.mask().contains(QPoint(0, 0)));
        QVERIFY(panel.mask().contains(QPoint(160, 100)));

        Dialog dialog(300, 240, nullptr);
        QCOMPARE(dialog.TitleBar()->size(), QSize(300, 30));
        dialog.SetSize(320, 200);
        QCOMPARE(dialog.TitleBar()->size(), QSize(320, 35));
    }

    void draggingTheTitleBar_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("dragBy");
        QTest::addColumn<QPoint>("whileDragging");
        QTest::addColumn<QPoint>("afterRelease");
        // Kind 0 stands for the ZB_From_A dialog, which always moves.
        QTest::newRow("plain dialog moves") << 1 << QPoint(50, 30) << QPoint(150, 130) << QPoint(150, 130);
        // (100, 100) + (20, -160) = (120, -60). A negative y is allowed during the drag; the
        // release lifts it to 0 and keeps x.
        QTest::newRow("plain dialog above the screen comes back to y 0")
            << 1 << QPoint(20, -160) << QPoint(120, -60) << QPoint(120, 0);
        QTest::newRow("panel never moves") << 2 << QPoint(50, 30) << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("dialog A moves") << 0 << QPoint(-30, 40) << QPoint(70, 140) << QPoint(70, 140);
        QTest::newRow("dialog A above the screen comes back to y 0")
            << 0 << QPoint(0, -150) << QPoint(100, -50) << QPoint(100, 0);
    }
    void draggingTheTitleBar() {
        QFETCH(int, kind);
        QFETCH(QPoint, dragBy);
        QFETCH(QPoint, whileDragging);
        QFETCH(QPoint, afterRelease);
        // Owns either kind of window through their common base, so it is deleted even when a
        // failed comparison returns early.
        std::unique_ptr<QWidget> window;
        QWidget* bar = nullptr;
        if (kind == 0) {
            auto* dialog = new Dialog(300, 240, nullptr);
            bar = dialog->TitleBar();
            window.reset(dialog);
        } else {
            auto* panel = new Panel(300, 240, nullptr, kind);
            bar = panel->TitleBar();
            window.reset(panel);
        }
        window->move(100, 100);
        const QPoint start(400, 300);
        Mouse(bar, QEvent::MouseButtonPress, QPoint(5, 5), start);
        Mouse(bar, QEvent::MouseMove, QPoint(5, 5) + dragBy, start + dragBy);
        QCOMPARE(window->pos(), whileDragging);
        Mouse(bar, QEvent::MouseButtonRelease, QPoint(5, 5) + dragBy, start + dragBy);
        QCOMPARE(window->pos(), afterRelease);
        // After the release a move drags nothing.
        Mouse(bar, QEvent::MouseMove, QPoint(50, 50), start + QPoint(200, 200));
        QCOMPARE(window->pos(), afterRelease);
    }

    void moveBoxStaysInsideItsArea_data() {
        QTest::addColumn<QPoint>("pressAt"); // local; (97, 97) is on the grip
        QTest::addColumn<QPoint>("dragBy");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<int>("mode");
        // The box starts at (0, 0), 100 x 100, in an area of 300 x 200.
        QTest::newRow("moves") << QPoint(50, 50) << QPoint(40, 30) << QRect(40, 30, 100, 100) << 1;
        QTest::newRow("stops at the right end")
            << QPoint(50, 50) << QPoint(500, 10) << QRect(200, 10, 100, 100) << 1;
        QTest::newRow("stops at the bottom end")
            << QPoint(50, 50) << QPoint(10, 500) << QRect(10, 100, 100, 100) << 1;
        QTest::newRow("stops at the left and top ends")
            << QPoint(50, 50) << QPoint(-80, -80) << QRect(0, 0, 100, 100) << 1;
        // The sides would become 160 and 120; the box stays square and takes 120.
        QTest::newRow("resizes to the smaller side")
            << QPoint(97, 97) << QPoint(60, 20) << QRect(0, 0, 120, 120) << 2;
        // The sides would become -50 and 5; the smaller one lies below the floor, so 10 is used.
        QTest::newRow("shrinks to 10 at least")
            << QPoint(97, 97) << QPoint(-150, -95) << QRect(0, 0, 10, 10) << 2;
        // Both sides would be 500, but from (0, 0) there is room for 300 across and 200 down, so
        // 200 wins.
        QTest::newRow("growth is cut at the area's ends")
            << QPoint(97, 97) << QPoint(400, 400) << QRect(0, 0, 200, 200) << 2;
        QTest::newRow("the outer pixel starts nothing")
            << QPoint(0, 50) << QPoint(40, 30) << QRect(0, 0, 100, 100) << 0;
        QTest::newRow("nor does the bottom pixel")
            << QPoint(50, 99) << QPoint(40, 30) << QRect(0, 0, 100, 100) << 0;
    }
    void moveBoxStaysInsideItsArea() {
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, dragBy);
        QFETCH(QRect, box);
        QFETCH(int, mode);
        QWidget area;
        // Larger than the area set below, so the box is seen to stop at 300 x 200 and not at its
        // parent's edge.
        area.resize(400, 400);
        auto* moveBox = new ZB_MoveBox(&area, 1, 2);
        moveBox->setGeometry(0, 0, 100, 100);
        moveBox->SetArea(300, 200);
        // The box is not shown, so its layout has to be run by hand to put the grip in place
        // before the press.
        moveBox->layout()->activate();
        QSignalSpy overmove(moveBox, &ZB_MoveBox::overmove);

        const QPoint global = pressAt + QPoint(1000, 1000);
        Mouse(moveBox, QEvent::MouseButtonPress, pressAt, global);
        QCOMPARE(moveBox->Mode(), mode);
        Mouse(moveBox, QEvent::MouseMove, pressAt + dragBy, global + dragBy);
        QCOMPARE(moveBox->GetBoxRect(), box);
        QCOMPARE(moveBox->geometry(), box);
        QCOMPARE(overmove.count(), 0);
        Mouse(moveBox, QEvent::MouseButtonRelease, pressAt + dragBy, global + dragBy);
        // The release is reported even in the rows where the press started neither a move nor a
        // resize.
        QCOMPARE(overmove.count(), 1);
        QCOMPARE(moveBox->Mode(), 0);
    }

    void moveBoxResizesFromWhereItWasMoved() {
        QWidget area;
        area.resize(400, 400);
        auto* moveBox = new ZB_MoveBox(&area);
        moveBox->setGeometry(0, 0, 100, 100);
        moveBox->SetArea(300, 200);
        moveBox->layout()->activate();
        const QPoint g(1000, 1000);
        Mouse(moveBox, QEvent::MouseButtonPress, QPoint(50, 50), g);
        // The local position stays the same and only the global one changes, as under a box that
        // follows the pointer. The distance therefore has to come from the global positions.
        Mouse(moveBox, QEvent::MouseMove, QPoint(50, 50), g + QPoint(150, 60));
        Mouse(moveBox, QEvent::MouseButtonRelease, QPoint(50, 50), g + QPoint(150, 60));
        QCOMPARE(moveBox->GetBoxRect(), QRect(150, 60, 100, 100));
        moveBox->layout()->activate();
        // Growing by 100 would pass the right end (300) and the bottom (200): the smaller room, 140, wins.
        Mouse(moveBox, QEvent::MouseButtonPress, QPoint(97, 97), g);
        Mouse(moveBox, QEvent::MouseMove, QPoint(97, 97), g + QPoint(100, 100));
        QCOMPARE(moveBox->GetBoxRect(), QRect(150, 60, 140, 140));
        QCOMPARE(moveBox->size(), QSize(140, 140));
    }

    void tableBarReportsEveryRelease() {
        kit::RecordingParent parent;
        auto* bar = new ZB_tableBar(0, 7);
        bar->setParent(&parent);
        QSignalSpy clicked(bar, &ZB_tableBar::clicked);
        // The bar must keep the press to itself, or the parent would record it. The two releases
        // that follow share this single press, and both count as clicks.
        kit::Press(bar);
        QCOMPARE(parent.presses, 0);
        kit::Release(bar);
        kit::Release(bar);
        QCOMPARE(clicked.count(), 2);

        const QString grey = bar->styleSheet();
        kit::Enter(bar);
        QVERIFY(bar->styleSheet().contains(QStringLiteral("rgb(219, 225, 219)")));
        kit::Leave(bar);
        QCOMPARE(bar->styleSheet(), grey);

        // This kind shows a pixmap instead of a style sheet, so hovering must not give it the
        // colour checked above.
        ZB_tableBar pictured(1);
        kit::Enter(&pictured);
        QVERIFY(pictured.styleSheet().isEmpty());
        QVERIFY(!pictured.pixmap().isNull());
    }
};

// The Q_OBJECT classes stand in this source file, so their moc output has to be included after
// them.
QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
