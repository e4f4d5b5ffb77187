/*
 * Runs Qt tests that build one widget at a time, drive it with simulated clicks and hand-fired
 * timer ticks, and compare its child widgets, found by object name, with the expected captions,
 * visibility and signals. Data reaches the ticker through the host object inherited from the test
 * base, and links come back through a recording launcher that is installed around each test.
 * Random picture codes become predictable because the test seeds a generator of its own with the
 * same number and repeats the draws. Seeds, messages and launcher must therefore be in place
 * before the action that reads them.
 */
#include "C_LocalImageVerificationCode.h"
#include "C_TextButton.h"
#include "Clickable_QLabel.h"
#include "FormsTestSupport.h"
#include "Launcher.h"
#include "TextHelpers.h"
#include "MyButtonAlphaBack.h"
#include "My_button_Style_B.h"
#include "UI_LocalVerifyPicCodeButton.h"
#include "UI_SendVerifyCodeButton.h"
#include "Ui_BarWidgetFrame.h"
#include "Ui_ButtonLoadingNow.h"
#include "Ui_GroupButton_Type_B.h"
#include "Ui_LongTxtEditer.h"
#include "Ui_LongTxtEditer_Detail.h"
#include "Ui_MyGifButton.h"
#include "Ui_RollMessageDisplay.h"

#include <QLabel>
#include <QMovie>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <memory>

namespace {

// Stands in for the real launcher so that a link click leaves a record instead of starting a
// browser. OpenUrl reports success; StartDetached reports failure and keeps no record.
class RecordingLauncher : public Launcher {
public:
    QList<QUrl> urls;
    bool OpenUrl(const QUrl& url) override {
        urls.append(url);
        return true;
    }
    bool StartDetached(const QString&, const QStringList&, const QString&) override { return false; }
};

// Overrides OnOk to count the calls and to note whether the frame was already hidden at that
// moment. The order of hiding and calling could not be told afterwards, when both have happened.
class RecordingFrame : public Ui_BarWidgetFrame {
public:
    using Ui_BarWidgetFrame::Ui_BarWidgetFrame;
    int oks = 0;
    bool hiddenAtOk = false;
    void OnOk() override {
        ++oks;
        hiddenAtOk = isHidden();
    }
};

// The digits a generator with this seed gives first: the code a fresh widget shows.
QString firstCode(quint32 seed) {
    // Must repeat the widget's way of drawing: one generate() call for each digit, reduced modulo
    // 10, five digits in all. A draw of 4711, for example, gives the digit 1. A leading zero
    // survives because the digits are joined as text.
    QRandomGenerator generator(seed);
    QString code;
    for (int i = 0; i < 5; ++i)
        code += QString::number(generator.generate() % 10);
    return code;
}

// Takes the first QLabel found below the button, so the button must own one and its caption must
// be in it.
QString caption(QWidget* button) {
    return button->findChild<QLabel*>()->text();
}

} // namespace

// The verification-code widgets, the framed editors, the small kit buttons and the rolling-message ticker.
class TestCodesEditors : public forms::FormsTest {
    Q_OBJECT

    RecordingLauncher m_launcher;

private slots:
    // Qt Test calls init and cleanup around each test function and each data row. The launcher is
    // a member of the test object, so it outlives the widgets built inside the tests.
    void init() { Launcher::Install(&m_launcher); }
    void cleanup() {
        // Cleanup also runs after a failed test, so neither the recording launcher nor a fixed
        // seed such as 7 is carried into the next one.
        Launcher::Install(nullptr);
        C_LocalImageVerificationCode::SetRandomSeed(0);
    }

    // ---- SMS-code button ----

    void coolDownCountsFrom60To1() {
        UI_SendVerifyCodeButton button(nullptr);
        // The six strings are markers, not real style sheets. They all differ, so the final check
        // for "l2" shows exactly which of them is in force after the countdown and the click.
        button.SetStyles("e", "l", "t", "e2", "l2", "t2");
        QSignalSpy clicks(&button, &MyButtonAlphaBack::clicked);
        button.Slot_start_cool_down();
        // The first second still takes a click.
        kit::Click(&button);
        QCOMPARE(clicks.count(), 1);

        // Tick 1 must show 60 and tick 60 must show 1, hence 61 - second. Tick 61 brings back the
        // normal caption and the clickable state, and the tick after that returns 0 because
        // nothing is running any more.
        for (int second = 1; second <= 60; ++second) {
            QCOMPARE(WidgetTime::Tick(&button), 1);
            QCOMPARE(caption(&button), QStringLiteral("%1s后重新获取").arg(61 - second));
            QVERIFY(!button.IsClickable());
            if (second == 10)
                button.Slot_start_cool_down(); // a second start keeps the first countdown
            if (second == 30) {
                // The expected message has to be announced before the click that prints it. Qt
                // Test also fails the test if the message never comes, so this checks that the
                // press was turned away in mousePressEvent.
                QTest::ignoreMessage(QtDebugMsg, "UI_SendVerifyCodeButton::mousePressEvent-NOT");
                kit::Click(&button);
                QCOMPARE(clicks.count(), 1);
            }
        }
        QCOMPARE(WidgetTime::Tick(&button), 1);
        QCOMPARE(caption(&button), QStringLiteral("获取验证码"));
        QVERIFY(button.IsClickable());
        QCOMPARE(WidgetTime::Tick(&button), 0);
        kit::Click(&button);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(button.styleSheet(), QStringLiteral("l2"));
    }

    // ---- picture code ----

    void checkCodeIsExact_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The seed here must equal the one set in checkCodeIsExact, since the table is filled
        // separately from the widget it is compared with. The rows with blanks show that typed
        // text is not trimmed, and the four-digit row that a correct beginning is not enough.
        const QString code = firstCode(20240301);
        QTest::newRow("the five digits") << code << true;
        QTest::newRow("a leading blank") << " " + code << false;
        QTest::newRow("a trailing blank") << code + " " << false;
        QTest::newRow("four of them") << code.left(4) << false;
        QTest::newRow("empty") << QString() << false;
    }
    void checkCodeIsExact() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // The seed has to be set before the button is built, because the code of a fresh button
        // comes from the first five draws.
        C_LocalImageVerificationCode::SetRandomSeed(20240301);
        UI_LocalVerifyPicCodeButton button(nullptr);
        QCOMPARE(button.CheckCode(typed), accepted);
        // Checking does not use the code up.
        QCOMPARE(button.CheckCode(typed), accepted);
    }

    void codeDigitsOnlyAndNewOnClick() {
        C_LocalImageVerificationCode::SetRandomSeed(7);
        UI_LocalVerifyPicCodeButton button(nullptr);
        button.resize(100, 34);
        auto* prompt = button.findChild<Clickable_QLabel*>("promptLabel");
        auto* view = button.findChild<C_LocalImageVerificationCode*>("codeView");
        QCOMPARE(prompt->text(), QStringLiteral("获取图片验证码"));
        QVERIFY(view->isHidden());
        const QString first = firstCode(7);
        QVERIFY(first.size() == 5 && first.toInt() >= 0);
        // The code already exists and can be checked while its picture is still hidden behind the
        // prompt.
        QVERIFY(button.CheckCode(first));

        kit::Click(prompt);
        QVERIFY(prompt->text().isEmpty());
        QVERIFY(!view->isHidden());
        QVERIFY(!prompt->isHidden());
        // The next five draws of the same generator make the new code.
        QRandomGenerator generator(7);
        for (int i = 0; i < 5; ++i)
            generator.generate();
        QString second;
        for (int i = 0; i < 5; ++i)
            second += QString::number(generator.generate() % 10);
        QVERIFY(button.CheckCode(second));
        // Two draws of five digits may happen to be equal, so the old code is expected to fail
        // only if it differs from the new one.
        QCOMPARE(button.CheckCode(first), first == second);

        button.Slot_ClearUI();
        QCOMPARE(prompt->text(), QStringLiteral("获取图片验证码"));
        QVERIFY(view->isHidden());
    }

    // ---- framed editors ----

    void barFrameButtons() {
        RecordingFrame frame(400, 200, QStringLiteral("标题"), QStringLiteral(":images/kiv/tasks/popup/"),
                             nullptr);
        // A top-level widget that was never shown also counts as hidden. Without this call, and
        // the second one before the OK click, the isHidden checks would pass even if the buttons
        // did nothing.
        frame.show();
        kit::Click(frame.findChild<MyButtonAlphaBack*>("closeButton"));
        QVERIFY(frame.isHidden());
        QCOMPARE(frame.oks, 0);
        frame.show();
        kit::Click(frame.findChild<MyButtonAlphaBack*>("okButton"));
        QVERIFY(frame.isHidden());
        QCOMPARE(frame.oks, 1);
        QVERIFY(frame.hiddenAtOk);

        frame.SetBarHidden(true);
        // The frame itself is hidden at this point, but isHidden reads the button's own flag and
        // not its parent's state, so the check really depends on SetBarHidden.
        QVERIFY(frame.findChild<MyButtonAlphaBack*>("okButton")->isHidden());
        frame.SetTitle(QString(40, QChar(0x4E2D)));
        QCOMPARE(frame.findChild<QLabel*>("titleLabel")->text(), QString(30, QChar(0x4E2D)) + "...");
    }

    void longTextButtonRules_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("buttonShown");
        QTest::addColumn<QString>("caption");
        // The rows lie around the limit of 50 that the test passes to the editor. At exactly 50
        // characters the button already appears in read-only mode, while the text is still shown
        // whole; at 80 it is shortened as well.
        QTest::newRow("read-only, short text") << true << 20 << false << "详情>>";
        QTest::newRow("edit mode, short text") << false << 20 << true << "编辑>>";
        QTest::newRow("read-only, text of the limit") << true << 50 << true << "详情>>";
        QTest::newRow("read-only, long text") << true << 80 << true << "详情>>";
    }
    void longTextButtonRules() {
        QFETCH(bool, readOnly);
        QFETCH(int, length);
        QFETCH(bool, buttonShown);
        QFETCH(QString, caption);
        Ui_LongTxtEditer editor(nullptr, 50);
        // Passing true makes the editor read-only, despite the method's name: the button then
        // offers the details caption and is hidden for short text. With false the edit caption is
        // shown whatever the length.
        editor.SetEditMode(readOnly);
        const QString text = QString(length, QLatin1Char('a'));
        editor.SetText(text);
        auto* button = editor.findChild<C_TextButton*>("modeButton");
        QCOMPARE(!button->isHidden(), buttonShown);
        QCOMPARE(button->text(), caption);
        auto* label = editor.findChild<QLabel*>("textLabel");
        QCOMPARE(label->text(), length > 50 ? ElideToWidth(text, 47) : text);
    }

    void longTextEditorHandsTheTextToItsOwner() {
        Ui_LongTxtEditer editor(nullptr, 50);
        QSignalSpy changed(&editor, &Ui_LongTxtEditer::signal_this_txt_changed);
        editor.SetText(QStringLiteral("旧的介绍"));
        auto* button = editor.findChild<C_TextButton*>("modeButton");
        // SetEditMode has not been called on this editor, and its caption is expected without the
        // ">>" that the captions carry after SetEditMode or SetButtonTexts.
        QCOMPARE(button->text(), QStringLiteral("编辑"));
        kit::Click(button);
        auto* detail = editor.findChild<Ui_LongTxtEditer_Detail*>("detailFrame");
        QVERIFY(detail->isVisible());
        auto* edit = detail->findChild<QTextEdit*>("textEdit");
        QCOMPARE(edit->toPlainText(), QStringLiteral("旧的介绍"));
        edit->setPlainText(QStringLiteral("新的介绍"));
        kit::Click(detail->findChild<MyButtonAlphaBack*>("okButton"));
        QVERIFY(!detail->isVisible());
        // The new text leaves the editor only as the argument of this signal. An owner that
        // ignores it keeps showing the old text.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("新的介绍"));
        // The editor keeps what it was given until its owner sets the new text.
        QCOMPARE(editor.findChild<QLabel*>("textLabel")->text(), QStringLiteral("旧的介绍"));

        editor.SetEditMode(true);
        QVERIFY(detail->findChild<MyButtonAlphaBack*>("okButton")->isHidden());
    }

    void longTextButtonTexts() {
        Ui_LongTxtEditer editor(nullptr, QStringLiteral("说明"), 400, 50, 30);
        editor.SetButtonTexts(QStringLiteral("修改"), QStringLiteral("查看"));
        auto* button = editor.findChild<C_TextButton*>("modeButton");
        QCOMPARE(button->text(), QStringLiteral("修改>>"));
        // 12 pixels a character and 15 more, right edge 10 pixels in; wider only where the font needs it.
        QCOMPARE(button->geometry().right() + 1, 400 - 10);
        QCOMPARE(button->geometry().top(), 50 - 31);
        QCOMPARE(button->height(), 26);
        QVERIFY(button->width() >= 24 + 15);
        QVERIFY(button->width() >= button->fontMetrics().horizontalAdvance(button->text()));
        editor.SetEditMode(true);
        QCOMPARE(button->text(), QStringLiteral("查看>>"));
    }

    // ---- small buttons ----

    void groupButtonToggles() {
        // The id 42 comes back as the first argument of the recorded signals, with the state as
        // the second. From the starting state 2, the first click reports 1 and the second reports
        // 2.
        Ui_GroupButton_Type_B button(nullptr, 42);
        QSignalSpy toggled(&button, &Ui_GroupButton_Type_B::signal_btn_clicked);
        auto* picture = button.findChild<My_button_Style_B*>("button");
        QCOMPARE(picture->GetState(), 2);
        kit::Click(picture);
        kit::Click(picture);
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(toggled[0], QVariantList({42, 1}));
        QCOMPARE(toggled[1], QVariantList({42, 2}));
        button.SetState(1);
        QCOMPARE(picture->GetState(), 1);
        kit::Click(picture);
        QCOMPARE(toggled[2], QVariantList({42, 1}));
    }

    void gifButton() {
        Ui_MyGifButton button(2, nullptr);
        button.SetImageFile(QStringLiteral(":images/kiv/mini/btn_search_ok.png"));
        // Playing is asked for before any animation is set. That must neither fail nor create a
        // label; the label appears with SetGif and stays hidden until SetPlaying is called again.
        button.SetPlaying(true);
        QVERIFY(button.findChildren<QLabel*>().isEmpty());
        button.SetGif(QStringLiteral(":/images/control_common/waiting_3.gif"));
        auto* gif = button.findChild<QLabel*>("gifLabel");
        QVERIFY(gif && gif->isHidden());
        QCOMPARE(gif->geometry(), QRect(QPoint(0, 0), button.size()));
        button.SetPlaying(true);
        QVERIFY(!gif->isHidden());
        QCOMPARE(gif->movie()->state(), QMovie::Running);
        button.SetGif(QStringLiteral(":/images/control_common/waiting_3.gif"));
        // Setting an animation a second time must not leave two labels lying over each other.
        QCOMPARE(button.findChildren<QLabel*>().size(), 1);
    }

    void loadingButton() {
        Ui_ButtonLoadingNow button(QStringLiteral(":/images/control_common/waiting_3"), nullptr);
        QSignalSpy clicked(&button, &Ui_ButtonLoadingNow::signal_btn_clicked);
        auto* picture = button.findChild<My_button*>("button");
        auto* gif = button.findChild<QLabel*>("gifLabel");
        // The button is never shown here, yet isHidden is false for a child that was not hidden
        // itself. That lets the test tell picture and animation apart without opening a window.
        QVERIFY(!picture->isHidden());
        QVERIFY(gif->isHidden());
        kit::Click(picture);
        QCOMPARE(clicked.count(), 1);
        // A click only emits the signal. Whoever receives it has to call SetLoading to swap the
        // picture for the running animation.
        QVERIFY(!button.IsLoading());
        button.SetLoading(true);
        QVERIFY(picture->isHidden());
        QVERIFY(!gif->isHidden());
        QCOMPARE(gif->movie()->state(), QMovie::Running);
    }

    // ---- rolling messages ----

    void rollTexts_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shownLength");
        QTest::newRow("30 characters") << 30 << 26;
        QTest::newRow("25 characters") << 25 << 25;
    }
    void rollTexts() {
        QFETCH(int, length);
        QFETCH(int, shownLength);
        const QString text = QString(length, QChar(0x6D88));
        // The message must be with the host before the tick, because the test reads the label only
        // after the first roll has filled it. Of 30 characters, 23 and three dots remain, which
        // makes 26; 25 characters are still shown whole.
        m_host.messages = {{text, QStringLiteral("http://127.0.0.1/news/1")}};
        Ui_RollMessageDisplay ticker(nullptr);
        ticker.SetRunning(true);
        WidgetTime::Tick(&ticker);
        const QString shown = ticker.findChild<C_TextButton*>("messageLabel")->text();
        QCOMPARE(shown.size(), shownLength);
        QCOMPARE(shown, length > 25 ? text.left(23) + "..." : text);
    }

    void rollPace() {
        m_host.messages = {{"一", ""}, {"二", ""}, {"三", ""}};
        // The recorded steps are emptied first so that the list compared below starts with this
        // ticker's own rolls: 1 for a step forward, -1 for a step back.
        m_host.steps.clear();
        Ui_RollMessageDisplay ticker(nullptr);
        ticker.SetRunning(true);
        QVERIFY(ticker.isVisible());
        // The first tick rolls, then every eleventh.
        WidgetTime::Tick(&ticker);
        QCOMPARE(m_host.steps, QList<int>({1}));
        forms::Ticks(&ticker, 10);
        QCOMPARE(m_host.steps.size(), 1);
        WidgetTime::Tick(&ticker);
        QCOMPARE(m_host.steps.size(), 2);
        // Nine ticks are two short of the next timed roll. If the click did not restart the count,
        // a roll would fall within the eleven ticks that follow it and the size check would fail.
        forms::Ticks(&ticker, 9);
        // A click rolls at once and starts the eleven ticks again.
        kit::Click(ticker.findChild<My_button_Style_B*>("upButton"));
        QCOMPARE(m_host.steps, QList<int>({1, 1, -1}));
        forms::Ticks(&ticker, 11);
        QCOMPARE(m_host.steps.size(), 3);
        // Counted from a click, eleven ticks pass quietly and the twelfth rolls. Between two timed
        // rolls it is ten quiet ticks and a roll on the eleventh.
        WidgetTime::Tick(&ticker);
        QCOMPARE(m_host.steps, QList<int>({1, 1, -1, 1}));
        kit::Click(ticker.findChild<My_button_Style_B*>("downButton"));
        QCOMPARE(m_host.steps.last(), 1);

        // Starting twice keeps one pace; stopping hides it and stops the ticks.
        ticker.SetRunning(true);
        QCOMPARE(WidgetTime::Tick(&ticker), 1);
        ticker.SetRunning(false);
        QVERIFY(ticker.isHidden());
        QCOMPARE(WidgetTime::Tick(&ticker), 0);
    }

    void rollLinkOpensOnlyWebPages_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        // Besides the two web schemes, the rows cover a file URL, a bare path and an empty link,
        // for which no call to OpenUrl may be recorded.
        QTest::newRow("http") << "http://127.0.0.1/news/7" << true;
        QTest::newRow("https") << "https://127.0.0.1/news/7" << true;
        QTest::newRow("a local file") << "file:///usr/share/applications/x.desktop" << false;
        QTest::newRow("no scheme") << "/tmp/run.sh" << false;
        QTest::newRow("none") << "" << false;
    }
    void rollLinkOpensOnlyWebPages() {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        m_host.messages = {{QStringLiteral("公告"), link}};
        // The launcher lives as long as the test object, so addresses recorded by an earlier row
        // would spoil the count of this one.
        m_launcher.urls.clear();
        Ui_RollMessageDisplay ticker(nullptr);
        ticker.SetRunning(true);
        WidgetTime::Tick(&ticker);
        kit::Click(ticker.findChild<C_TextButton*>("messageLabel"));
        QCOMPARE(m_launcher.urls.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(m_launcher.urls.first(), QUrl(link));
    }
};

// The test class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after
// it. QTEST_MAIN supplies the main function and the application object that widgets need.
QTEST_MAIN(TestCodesEditors)
#include "tst_codes_editors.moc"
