/*
 * Checks the old clickable rows, cards, tabs, picture buttons, menus and message windows through
 * the signals they send and the pictures, colours and texts they show. Most tests build a widget
 * without a parent, send it kit mouse steps and count signals with a spy. Make hides the differing
 * classes of the selectable family behind Selectable, so one data table can drive them all.
 * Picture checks compare the background brush with a registered resource, which the base class
 * makes available before a test runs. Animations and deferred deletions are driven to their end
 * instead of being waited for with fixed delays.
 */
#include "C_Button_Text.h"
#include "C_Icon_Button.h"
#include "C_Icon_Label.h"
#include "C_Icon_Label_A.h"
#include "C_Icon_Label_B.h"
#include "C_Icon_Label_C.h"
#include "C_Londing.h"
#include "C_MemuListFrom.h"
#include "C_RightMsg.h"
#include "C_TBar.h"
#include "C_select_card.h"
#include "C_showMessage.h"
#include "My_button.h"
#include "OldSetTestSupport.h"

#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace oldset;

namespace {

const QString kSelected = QStringLiteral(":/images/button_A_select.png");
// None of the selectable rows expects this picture; it serves the tab test as one that differs
// from the tab's default.
const QString kOut = QStringLiteral(":/images/button_A_out.png");
const QString kOn = QStringLiteral(":/images/button_A_on.png");

// A selectable member of the family as one interface, so that one table covers them all.
struct Selectable {
    // Owns the widget, while the two functions hold a raw pointer to it, so they may be called
    // only as long as this member lives. Moving the struct is fine, because the widget itself
    // stays at its address.
    std::unique_ptr<QWidget> widget;
    std::function<void()> select;
    std::function<void()> unselect;
};

// Builds the widget for a table row and binds its selection calls. The card gets a branch of its
// own because it is handled by its own type, while the B and C rows go through a C_Icon_Label_A
// pointer. A kind other than "card", "A" or "B" yields a C row, so a misspelt name goes unnoticed.
// The id is what clicked(int) later reports.
Selectable Make(const QString& kind, int id) {
    Selectable s;
    if (kind == QLatin1String("card")) {
        auto* card = new C_select_card(nullptr, id);
        s.widget.reset(card);
        s.select = [card] { card->Select(); };
        s.unselect = [card] { card->Unselect(); };
        return s;
    }
    C_Icon_Label_A* row = nullptr;
    if (kind == QLatin1String("A"))
        row = new C_Icon_Label_A(QStringLiteral("分组"), nullptr, id);
    else if (kind == QLatin1String("B"))
        row = new C_Icon_Label_B(QStringLiteral("分组"), nullptr, id);
    else
        row = new C_Icon_Label_C(QStringLiteral("分组"), nullptr, id);
    s.widget.reset(row);
    s.select = [row] { row->Select(); };
    s.unselect = [row] { row->Unselect(); };
    return s;
}

// Must match the overlay's markup to the character, leading spaces included, because the tests
// compare whole strings.
const char* const kLoadingWrap = "<div style='  font-weight:600; font-size:12px;'><b>%1</b></div>";

QString Wrapped(const QString& text) {
    return QString::fromLatin1(kLoadingWrap).arg(text);
}

} // namespace

class TestIcons : public OldSetTest {
    Q_OBJECT

private slots:
    void selectedRowsAndCards_data() {
        QTest::addColumn<QString>("kind");
        // True where a selected widget still reports presses, which here is row B alone.
        QTest::addColumn<bool>("pressWhileSelected");
        QTest::addColumn<QString>("selectedPicture");
        QTest::addColumn<QString>("hoverPicture"); // empty: hover changes nothing
        QTest::newRow("row A") << "A" << false << kSelected << kOn;
        QTest::newRow("row B") << "B" << true << kSelected << QString();
        QTest::newRow("row C") << "C" << false << kSelected << kOn;
        QTest::newRow("card") << "card" << false << QStringLiteral(":/images/select_from_card_selectbg.png")
                              << QStringLiteral(":/images/select_from_card_on_bg.png");
    }
    void selectedRowsAndCards() {
        QFETCH(QString, kind);
        QFETCH(bool, pressWhileSelected);
        QFETCH(QString, selectedPicture);
        QFETCH(QString, hoverPicture);
        Selectable s = Make(kind, 7);
        // The widget is known only as a QWidget, which has no clicked(int), so the signal is
        // looked up by its string. A wrong signature would show up at run time, not when
        // compiling.
        QSignalSpy clicked(s.widget.get(), SIGNAL(clicked(int)));

        kit::Press(s.widget.get());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 7);
        // The click belongs to the press, so the release must leave the count at 1.
        kit::Release(s.widget.get());
        QCOMPARE(clicked.count(), 1);
        if (!hoverPicture.isEmpty()) {
            kit::Enter(s.widget.get());
            QVERIFY(BackgroundIs(s.widget.get(), hoverPicture));
        }

        s.select();
        QVERIFY(BackgroundIs(s.widget.get(), selectedPicture));
        kit::Press(s.widget.get());
        // One click came before the selection. Row B adds a second one here, while the others
        // swallow the press and stay at 1.
        QCOMPARE(clicked.count(), pressWhileSelected ? 2 : 1);
        // While selected, hover keeps the selection picture.
        kit::Leave(s.widget.get());
        kit::Enter(s.widget.get());
        QVERIFY(BackgroundIs(s.widget.get(), selectedPicture));

        s.unselect();
        kit::Press(s.widget.get());
        // After unselecting, presses count again for all kinds: row B goes from 2 to 3, the others
        // from 1 to 2.
        QCOMPARE(clicked.count(), pressWhileSelected ? 3 : 2);
    }

    void rowTexts() {
        C_Icon_Label_A a(QStringLiteral("<b>x</b>"), nullptr, 1);
        auto* text = a.findChild<QLabel*>(QStringLiteral("text"));
        // Given at construction, the text is plain, markup and all.
        QCOMPARE(text->textFormat(), Qt::PlainText);
        // SetText on an A row wraps the text in font markup, whereas the B row below keeps it as
        // given. Code that reads the label's text back has to expect this difference.
        a.SetText(QStringLiteral("分组"));
        QCOMPARE(
            text->text(),
            QStringLiteral("<font color='#11437d' style=' font-weight:600; font-size:14px; '>分组</font>"));
        C_Icon_Label_B b(QStringLiteral("x"), nullptr, 1);
        b.SetText(QStringLiteral("分组"));
        QCOMPARE(b.findChild<QLabel*>(QStringLiteral("text"))->text(), QStringLiteral("分组"));
        QVERIFY(BackgroundIs(&b, QStringLiteral(":/images/middle_centre_bg.png")));
        C_Icon_Label_C c(QStringLiteral("x"), nullptr, 1);
        QCOMPARE(c.width(), 125);
        QCOMPARE(c.height(), 25);
    }

    void menuEntriesAndIconButtonsClickOnPress() {
        C_Icon_Label entry(QStringLiteral("退出"), nullptr);
        QSignalSpy entryClicked(&entry, &C_Icon_Label::clicked);
        kit::Press(&entry);
        QCOMPARE(entryClicked.count(), 1);
        kit::Release(&entry);
        QCOMPARE(entryClicked.count(), 1);
        kit::Enter(&entry);
        QCOMPARE(entry.palette().color(QPalette::Window), QColor(219, 219, 219));
        kit::Leave(&entry);
        QCOMPARE(entry.palette().color(QPalette::Window), QColor(237, 237, 237));

        C_Icon_Button button(QStringLiteral("设置"), nullptr);
        QSignalSpy own(&button, &C_Icon_Button::clicked);
        // The button declares its own clicked beside the one it inherits. Only the own one may
        // fire, so a connection made through QAbstractButton hears nothing.
        QSignalSpy pushed(&button, &QAbstractButton::clicked);
        kit::Click(&button);
        QCOMPARE(own.count(), 1);
        QCOMPARE(pushed.count(), 0);
    }

    void tabClicksNeedPressAndReleaseWithoutLeaving() {
        C_TBar tab(nullptr);
        tab.SetId(4);
        QList<QString> order;
        // Both handlers write to one list, which shows the order as well as the number: clicked
        // comes before Dclicked, and the latter carries the id.
        QObject::connect(&tab, &C_TBar::clicked, [&] { order << QStringLiteral("clicked"); });
        QObject::connect(&tab, &C_TBar::Dclicked, [&](int id) { order << QStringLiteral("D%1").arg(id); });
        QSignalSpy down(&tab, &C_TBar::dowm_clicked);

        kit::Click(&tab);
        QCOMPARE(order, QList<QString>({QStringLiteral("clicked"), QStringLiteral("D4")}));

        order.clear();
        kit::Press(&tab);
        // Leaving drops the pending click, so the release that follows reports nothing.
        kit::Leave(&tab);
        kit::Release(&tab);
        QVERIFY(order.isEmpty());
        // dowm_clicked follows the press alone: one from the full click and one from the press
        // that was abandoned.
        QCOMPARE(down.count(), 2);

        // A release without a press is no click either.
        kit::Release(&tab);
        QVERIFY(order.isEmpty());

        // With clicks off the tab is silent altogether: hovering sends no mouseIn, and the count
        // of dowm_clicked stays at 2.
        tab.SetClickable(false);
        QSignalSpy in(&tab, &C_TBar::mouseIn);
        kit::Enter(&tab);
        kit::Click(&tab);
        QVERIFY(order.isEmpty());
        QCOMPARE(in.count(), 0);
        QCOMPARE(down.count(), 2);
    }

    void tabPictures_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("picture");
        QTest::newRow("normal") << 1 << 0 << QStringLiteral(":/images/transmittal_bar_b.png");
        // Id 0 has a selection picture of its own, so SetId has to come before SetState for the
        // right one to be chosen.
        QTest::newRow("first tab selected") << 0 << 2 << QStringLiteral(":/images/transmittal_bar_0.png");
        QTest::newRow("other tab selected") << 1 << 2 << QStringLiteral(":/images/transmittal_bar.png");
        QTest::newRow("state 1 keeps the picture")
            << 1 << 1 << QStringLiteral(":/images/transmittal_bar_b.png");
    }
    void tabPictures() {
        QFETCH(int, id);
        QFETCH(int, state);
        QFETCH(QString, picture);
        C_TBar tab(nullptr);
        tab.SetId(id);
        tab.SetState(state);
        // State 1 is stored like the others even though it leaves the picture alone.
        QCOMPARE(tab.State(), state);
        QVERIFY(BackgroundIs(&tab, picture));
    }

    void tabPicturesShowAtTheNextState() {
        C_TBar tab(nullptr);
        tab.SetId(3);
        tab.SetSelectedPicture(kSelected);
        // The setter only stores the picture; the tab keeps showing the old one until SetState is
        // called again.
        QVERIFY(BackgroundIs(&tab, QStringLiteral(":/images/transmittal_bar_b.png")));
        tab.SetState(2);
        QVERIFY(BackgroundIs(&tab, kSelected));
        tab.SetNormalPicture(kOut);
        tab.SetState(0);
        QVERIFY(BackgroundIs(&tab, kOut));
    }

    void pictureButtonStates_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("frame");
        QTest::newRow("0 shows 1") << 0 << 1;
        QTest::newRow("negative shows 1") << -2 << 1;
        // The strip has 3 frames, so 4 is the first state past the end and falls back to frame 1.
        QTest::newRow("above the count shows 1") << 4 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 3;
    }
    void pictureButtonStates() {
        QFETCH(int, state);
        QFETCH(int, frame);
        QTemporaryDir dir;
        const QString strip = dir.filePath(QStringLiteral("strip.png"));
        QVERIFY(kit::Strip(kit::FrameColours().mid(0, 3), 20).save(strip));
        C_Button_Text button(nullptr, 3, strip, QStringLiteral("上传"));
        // Starts from frame 2, so the fallback rows prove a real change to 1 and not a picture
        // that was merely left alone.
        button.SetState(2);
        button.SetState(state);
        QCOMPARE(kit::FrameShown(button.ImageButton()), frame);
    }

    void pictureButtonReplacesItsPicture() {
        QTemporaryDir dir;
        const QString strip = dir.filePath(QStringLiteral("strip.png"));
        QVERIFY(kit::Strip(kit::FrameColours().mid(0, 2), 20).save(strip));
        C_Button_Text button(nullptr, 2, strip, QStringLiteral("上传"));
        button.SetId(9);
        // A QPointer turns null when its object is destroyed, which is how the end of the old
        // button is seen further down.
        QPointer<My_button> first = button.ImageButton();

        // A picture that cannot be loaded is refused before anything is replaced: the result is
        // false and the old button stays in use.
        QVERIFY(!button.SetImage(dir.filePath(QStringLiteral("missing.png")), 3));
        QCOMPARE(button.ImageButton(), first.data());

        QVERIFY(button.SetImage(strip, 1));
        QVERIFY(button.ImageButton() != first.data());
        QSignalSpy clicked(&button, &C_Button_Text::clicked);
        QSignalSpy idClicked(&button, &C_Button_Text::id_clicked);
        kit::Click(button.ImageButton());
        // One click on the new button gives one signal of each sort. The id was set before the
        // swap and must survive it.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(idClicked.count(), 1);
        QCOMPARE(idClicked.at(0).at(0).toInt(), 9);
        // The old button is gone and no longer reports.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(clicked.count(), 1);

        QVERIFY(button.SetText(QStringLiteral("下载")));
        QCOMPARE(button.findChild<QLabel*>(QStringLiteral("caption"))->text(), QStringLiteral("下载"));
        QVERIFY(button.SetToolTip(QStringLiteral("提示")));
        QCOMPARE(button.ImageButton()->toolTip(), QStringLiteral("提示"));
    }

    void loadingMessages_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cancelShown");
        // The text that the unknown kinds must leave in place, as set by the first SetMessage of
        // the test.
        const QString before = Wrapped(QStringLiteral("之前"));
        QTest::newRow("0 remote data") << 0 << Wrapped(QStringLiteral("正在获取远程数据，请稍等……")) << true;
        QTest::newRow("1 signing in") << 1 << Wrapped(QStringLiteral("登录中，请稍等……")) << false;
        QTest::newRow("2 user data") << 2 << Wrapped(QStringLiteral("正在加载用户数据，请稍等……")) << false;
        QTest::newRow("3 own text") << 3 << Wrapped(QStringLiteral("文本")) << false;
        QTest::newRow("4 own text with cancel") << 4 << Wrapped(QStringLiteral("文本")) << true;
        QTest::newRow("5 changes nothing") << 5 << before << false;
        QTest::newRow("-1 changes nothing") << -1 << before << false;
    }
    void loadingMessages() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(bool, cancelShown);
        C_Londing overlay;
        QVERIFY(overlay.isHidden());
        QCOMPARE(overlay.Text(), Wrapped(QStringLiteral("正在获取远程数据，请稍等……")));
        // Kind 3 sets a known text and hides the cancel button. The next call thus starts from a
        // fixed state, and kinds 0 and 4 have to bring the button back.
        overlay.SetMessage(QStringLiteral("之前"), 3);
        overlay.SetMessage(QStringLiteral("文本"), kind);
        QCOMPARE(overlay.Text(), message);
        // The overlay is not shown, so isVisible would be false for any child. isHidden reads the
        // button's own flag instead.
        QCOMPARE(!overlay.findChild<QPushButton*>(QStringLiteral("cancel"))->isHidden(), cancelShown);
    }

    void cancelHidesTheOverlayOnce() {
        C_Londing overlay;
        overlay.show();
        // The overlay lives on the stack, so this signal may only announce the end; deleting the
        // object in response would be an error.
        QSignalSpy gone(&overlay, &C_Londing::this_delete);
        overlay.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        QCOMPARE(gone.count(), 1);
        QVERIFY(!overlay.isVisible());
    }

    void userMenuHidesWhenTheMouseLeaves() {
        QWidget parent;
        C_MemuListFrom menu(1, &parent);
        menu.ShowAtCursor();
        QVERIFY(menu.isVisible());
        const QPoint cursor = QCursor::pos();
        // The menu opens 10 pixels left of and above the cursor, so the pointer starts inside it:
        // a cursor at (500, 400) gives a corner at (490, 390). Otherwise the mouse could not leave
        // it, and leaving is what hides it.
        QCOMPARE(menu.geometry(), QRect(cursor.x() - 10, cursor.y() - 10, 100, 80));
        QCOMPARE(menu.Entry(3)->findChild<QLabel*>(QStringLiteral("text"))->text(), QStringLiteral("退出"));
        // The entries lead nowhere: the menu stays.
        for (int i = 0; i < 4; ++i)
            kit::Click(menu.Entry(i));
        QVERIFY(menu.isVisible());
        kit::Enter(&menu);
        QVERIFY(menu.isVisible());
        kit::Leave(&menu);
        QVERIFY(!menu.isVisible());
    }

    void pictureBoardShowsAndHidesItsPicture() {
        C_RightMsg panel;
        QVERIFY(panel.isHidden());
        QCOMPARE(panel.size(), QSize(220, 120));
        auto* picture = panel.findChild<QLabel*>(QStringLiteral("picture"));
        QVERIFY(!picture->pixmap().isNull());
        panel.SetPictureVisible(false);
        // The panel itself stays hidden, so the label's own flag is the one to ask.
        QVERIFY(picture->isHidden());
        panel.SetPictureVisible(true);
        QVERIFY(!picture->isHidden());
    }

    void toastFadesAndCloses() {
        C_showMessage toast;
        // The size is set before showing, because the mask checked below has to span these 160 x
        // 21 pixels.
        toast.resize(160, 21);
        toast.ShowMessage(QStringLiteral("已保存"));
        QVERIFY(toast.isVisible());
        QCOMPARE(
            toast.Text(),
            QStringLiteral("<font color='#114375' style=' font-weight:600; font-size:12px; '>已保存</font>"));
        QCOMPARE(toast.mask().boundingRect(), QRect(0, 0, 160, 21));
        QVERIFY(!toast.mask().contains(QPoint(0, 0)));
        auto* fade = toast.findChild<QPropertyAnimation*>();
        QVERIFY(fade);
        QCOMPARE(fade->duration(), 3000);
        QCOMPARE(fade->propertyName(), QByteArray("windowOpacity"));
        // Jumping to the full duration ends the animation at once, so the closing is tested
        // without waiting three seconds.
        fade->setCurrentTime(3000);
        QVERIFY(!toast.isVisible());
    }

    void countdownWithNothingToCountEndsAtOnce() {
        C_showMessage toast;
        QSignalSpy unshown(&toast, &C_showMessage::signalUnshow);
        toast.ShowCountdown();
        // No event loop runs between the call and this check, so the signal has to come from
        // within ShowCountdown itself.
        QCOMPARE(unshown.count(), 1);
        QVERIFY(toast.isVisible());
        // IsShowing is not the same as isVisible: the window is still on screen here although the
        // countdown is over.
        QVERIFY(!toast.IsShowing());
    }
};

// Runs the private slots as tests; the moc output included below is what makes them known by name.
QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
