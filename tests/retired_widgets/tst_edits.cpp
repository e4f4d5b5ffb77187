/*
 * Tests a name editor, line and text edits, an action with its menu, and a plain widget that turns
 * events into signals. Input is sent straight to the widgets as clicks, keys or focus events,
 * while signal spies and named child widgets show the outcome. Set-up switches widget timers to
 * manual ticks, so the busy indicator moves when a test calls Tick and not with the clock. The
 * name editor tests follow one path: start editing, type, then save or cancel, after which the
 * editor must be back in view mode.
 */
#include "C_Name_Edit.h"
#include "C_QAction.h"
#include "C_QMenu.h"
#include "C_QWidget.h"
#include "C_ZBLineEdit.h"
#include "C_ZBTextEdit.h"
#include "KitTestSupport.h"
#include "MyQLineEdit.h"
#include "My_button.h"
#include "WidgetTime.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kit;

namespace {

// Finds a child at any depth by type and object name, and gives null when either differs. The
// callers use the result without a check, so these names are part of what the tests rely on.
template <typename T> T* Child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// Delivers the event directly and returns once it is handled. No window has to be active, and real
// keyboard focus does not move, so hasFocus() would not follow these events.
void Focus(QWidget* widget, QEvent::Type type) {
    QFocusEvent event(type, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

// True when the editor shows the name and the edit button, and none of the editing parts.
bool InViewMode(C_Name_Edit& editor) {
    // Asks isHidden() and not isVisible(), because the editor itself is not shown in these tests
    // and isVisible() would be false for all its children.
    return !Child<QLabel>(&editor, "nameLabel")->isHidden() &&
           !Child<My_button>(&editor, "editButton")->isHidden() &&
           Child<QLineEdit>(&editor, "lineEdit")->isHidden() &&
           Child<QPushButton>(&editor, "saveButton")->isHidden() &&
           Child<QPushButton>(&editor, "cancelButton")->isHidden();
}

// Edits the name to `typed` and saves.
void SaveAs(C_Name_Edit& editor, const QString& typed) {
    // Editing has to start before the text is set, since starting fills the line with the current
    // name and would overwrite what was typed.
    editor.slot_start_edit();
    Child<QLineEdit>(&editor, "lineEdit")->setText(typed);
    Child<QPushButton>(&editor, "saveButton")->click();
}

} // namespace

class TestRetiredEdits : public QObject {
    Q_OBJECT
    TemporaryHome m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        // From here on timers in the widgets advance by WidgetTime::Tick. With the real clock the
        // indicator states compared below would depend on the speed of the machine.
        WidgetTime::SetManualTicks(true);
        // QSignalSpy can record a signal's arguments only when their types are known to the
        // meta-object system, and the focus and mouse signals carry these pointers.
        qRegisterMetaType<QFocusEvent*>();
        qRegisterMetaType<QMouseEvent*>();
        qRegisterMetaType<QEvent*>();
    }

    // Opens the editor through its button, types another name and cancels. The typed name must be
    // dropped without a signal.
    void nameEditorEditsInPlace() {
        C_Name_Edit editor;
        editor.SetText(QStringLiteral("客厅"));
        QVERIFY(InViewMode(editor));
        QCOMPARE(Child<My_button>(&editor, "editButton")->size(), QSize(16, 16));

        Click(Child<My_button>(&editor, "editButton"));
        auto* line = Child<QLineEdit>(&editor, "lineEdit");
        QVERIFY(!line->isHidden());
        QVERIFY(Child<QLabel>(&editor, "nameLabel")->isHidden());
        QCOMPARE(line->text(), QStringLiteral("客厅"));
        // The line takes its width from the label it replaces, with 80 pixels more as room for
        // typing.
        QCOMPARE(line->width(), Child<QLabel>(&editor, "nameLabel")->width() + 80);

        QSignalSpy named(&editor, &C_Name_Edit::signal_edit_name);
        line->setText(QStringLiteral("卧室"));
        Child<QPushButton>(&editor, "cancelButton")->click();
        QVERIFY(InViewMode(editor));
        QCOMPARE(editor.Text(), QStringLiteral("客厅"));
        QCOMPARE(named.count(), 0);
    }

    // A name is accepted up to 200 characters, so 200 and 201 stand on either side of the limit.
    // An empty name and the current name are turned down as well.
    void nameEditorSave_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("new name") << QStringLiteral("卧室") << true;
        QTest::newRow("200 characters") << QString(200, QChar(u'名')) << true;
        QTest::newRow("201 characters") << QString(201, QChar(u'名')) << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("unchanged") << QStringLiteral("客厅") << false;
    }
    void nameEditorSave() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        C_Name_Edit editor;
        editor.SetText(QStringLiteral("客厅"));
        QSignalSpy named(&editor, &C_Name_Edit::signal_edit_name);
        SaveAs(editor, typed);
        // A refused name sends no signal but still ends the editing: the old name returns and the
        // editor goes back to view mode, so the user is not held in the line.
        QCOMPARE(named.count(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(named.first(), QVariantList({QStringLiteral("客厅"), typed}));
        QCOMPARE(editor.Text(), accepted ? typed : QStringLiteral("客厅"));
        QVERIFY(InViewMode(editor));
        QCOMPARE(!Child<My_button>(&editor, "busyIndicator")->isHidden(), accepted);
        // Tick gives 1 after an accepted name and 0 after a refused one, so the timer runs just
        // when the busy indicator is showing.
        QCOMPARE(WidgetTime::Tick(&editor), accepted ? 1 : 0);
    }

    // However many saves there are, one timer turns the indicator, and the owner can stop it.
    void nameEditorBusyIndicator() {
        C_Name_Edit editor;
        editor.SetText(QStringLiteral("客厅"));
        SaveAs(editor, QStringLiteral("卧室"));
        auto* busy = Child<My_button>(&editor, "busyIndicator");
        // Saving leaves the indicator at its last state, 5, so that the first tick moves it to 1.
        QCOMPARE(busy->GetState(), 5);
        QList<int> states;
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(WidgetTime::Tick(&editor), 1);
            states << busy->GetState();
        }
        // Five states in a ring: six ticks are needed to see 5 go back to 1.
        QCOMPARE(states, QList<int>({1, 2, 3, 4, 5, 1}));

        // Two more saves while the indicator is still turning. The tick below would give more than
        // 1 if a save added a timer instead of keeping the running one.
        SaveAs(editor, QStringLiteral("书房"));
        SaveAs(editor, QStringLiteral("厨房"));
        QCOMPARE(WidgetTime::Tick(&editor), 1);

        // Stopping hides the indicator and also ends its timer, which the 0 from the next tick
        // shows.
        editor.slot_stop_busy();
        QVERIFY(busy->isHidden());
        QCOMPARE(WidgetTime::Tick(&editor), 0);

        SaveAs(editor, QStringLiteral("阳台"));
        QVERIFY(!busy->isHidden());
        QCOMPARE(WidgetTime::Tick(&editor), 1);
        // The turn begins afresh after a stop: the first tick leads to 1 and does not carry on
        // from where the indicator was halted.
        QCOMPARE(busy->GetState(), 1);
    }

    // In mode 1 Return and Enter send, and holding Ctrl makes no difference to Return. In mode 2
    // both keys need Ctrl to send and otherwise break the line. Modes 0 and 3 lie on either side
    // of these and do not send on the plain key.
    void textEditSends_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("sends");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("mode 2 return") << 2 << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("mode 2 enter") << 2 << int(Qt::Key_Enter) << 0 << false;
        QTest::newRow("mode 2 ctrl return") << 2 << int(Qt::Key_Return) << ctrl << true;
        QTest::newRow("mode 2 ctrl enter") << 2 << int(Qt::Key_Enter) << ctrl << true;
        QTest::newRow("mode 1 return") << 1 << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("mode 1 enter") << 1 << int(Qt::Key_Enter) << 0 << true;
        QTest::newRow("mode 1 ctrl return") << 1 << int(Qt::Key_Return) << ctrl << true;
        QTest::newRow("mode 0 return") << 0 << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("mode 3 enter") << 3 << int(Qt::Key_Enter) << 0 << false;
    }
    void textEditSends() {
        QFETCH(int, mode);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, sends);
        C_ZBTextEdit edit;
        edit.SetSendMode(mode);
        edit.setPlainText(QStringLiteral("ab"));
        // setPlainText leaves the cursor at the start. Without this move the line break would land
        // before "ab" and the comparison with "ab\n" would fail.
        edit.moveCursor(QTextCursor::End);
        QSignalSpy sent(&edit, &C_ZBTextEdit::triggerSignal);
        QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(sent.count(), sends ? 1 : 0);
        // A key that sends is used up: the text stays "ab", with no line break added.
        QCOMPARE(edit.PlainText(), sends ? QStringLiteral("ab") : QStringLiteral("ab\n"));

        // Other keys are typed as usual in every mode.
        QTest::keyClick(&edit, Qt::Key_C);
        QVERIFY(edit.PlainText().endsWith(QLatin1Char('c')));
        QCOMPARE(sent.count(), sends ? 1 : 0);
    }

    // The search line shows its hint when it is empty and without focus. The first half goes
    // through the cases in turn, and the second half checks that the other two edits report focus
    // in and out by signal.
    void editsReportFocus() {
        MyQLineEdit search;
        auto* placeholder = Child<QLabel>(&search, "placeholder");
        QCOMPARE(placeholder->text(), QStringLiteral("请输入想搜索的文字"));
        QCOMPARE(placeholder->geometry(), QRect(10, 1, 120, 22));
        QVERIFY(!placeholder->isHidden());
        Focus(&search, QEvent::FocusIn);
        QVERIFY(placeholder->isHidden());
        search.setText(QStringLiteral("沙发"));
        // Leaving with text in the line must not bring the hint back, or it would cover what was
        // typed.
        Focus(&search, QEvent::FocusOut);
        QVERIFY(placeholder->isHidden());
        search.clear();
        // The line is entered and left again after clearing, because the hint is decided anew when
        // focus goes.
        Focus(&search, QEvent::FocusIn);
        Focus(&search, QEvent::FocusOut);
        QVERIFY(!placeholder->isHidden());

        C_ZBLineEdit line;
        C_ZBTextEdit text;
        QSignalSpy lineIn(&line, &C_ZBLineEdit::signal_focusIn);
        QSignalSpy lineOut(&line, &C_ZBLineEdit::signal_focusOut);
        QSignalSpy textIn(&text, &C_ZBTextEdit::signal_focusIn);
        QSignalSpy textOut(&text, &C_ZBTextEdit::signal_focusOut);
        Focus(&line, QEvent::FocusIn);
        Focus(&text, QEvent::FocusIn);
        QCOMPARE(lineIn.count() + textIn.count(), 2);
        QCOMPARE(lineOut.count() + textOut.count(), 0);
        Focus(&line, QEvent::FocusOut);
        Focus(&text, QEvent::FocusOut);
        QCOMPARE(lineOut.count() + textOut.count(), 2);
    }

    void actionAndMenuReport() {
        C_QMenu menu;
        // The menu is the parent and deletes the action, so the test does not.
        auto* action = new C_QAction(QStringLiteral("打开"), "open-folder", &menu);
        menu.addAction(action);
        QSignalSpy carried(action, &C_QAction::triggered_signals);
        QSignalSpy hidden(&menu, &C_QMenu::signalDelete);

        action->trigger();
        QCOMPARE(carried.count(), 1);
        // The signal carries the action's own string in place of the checked flag that Qt's
        // triggered signal has.
        QCOMPARE(carried.first().first().value<std::string>(), std::string("open-folder"));
        // Replaces the string after one trigger. The later choice from the menu must carry
        // "other", so the data is read at the moment of triggering and not fixed when the action
        // is built.
        action->SetData("other");
        QCOMPARE(action->Data(), std::string("other"));

        // Choosing an action hides the menu, which reports it.
        menu.popup(QPoint(20, 20));
        // The key press below needs an open menu, so the test waits for the window and fails here
        // if it does not appear.
        QVERIFY(QTest::qWaitForWindowExposed(&menu, StateWaitMs()));
        // Return triggers the active action, and a menu just opened by popup() need not have one.
        menu.setActiveAction(action);
        QTest::keyClick(&menu, Qt::Key_Return);
        QTRY_VERIFY(menu.isHidden());
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(carried.count(), 2);
        QCOMPARE(carried.last().first().value<std::string>(), std::string("other"));

        // The menu is closed by now and has to be shown again before it can be hidden. Hiding it
        // by call reports just as choosing an action did, once more and not twice.
        menu.show();
        menu.SetHidden(true);
        QCOMPARE(hidden.count(), 2);
    }

    // The widget's mouse events become signals and go no further, not even to its parent.
    void widgetForwardsEvents() {
        // Counts the mouse events that reach it. A plain QWidget ignores presses and releases, and
        // Qt then offers them to the parent, so the zeros below show that the child accepts them.
        RecordingParent parent;
        parent.resize(100, 100);
        auto* widget = new C_QWidget(&parent);
        widget->resize(50, 50);
        QSignalSpy pressed(widget, &C_QWidget::signalsMousePEvent);
        QSignalSpy released(widget, &C_QWidget::signalsMouseREvent);
        QSignalSpy entered(widget, &C_QWidget::signalsenterEvent);
        QSignalSpy left(widget, &C_QWidget::signalsleaveEvent);
        Enter(widget);
        Click(widget);
        Leave(widget);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 1);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(left.count(), 1);
        QCOMPARE(parent.presses, 0);
        QCOMPARE(parent.releases, 0);
    }
};

// Uses QTEST_MAIN because widgets need a QApplication. The moc include after it supplies the
// meta-object code for the test class, which is declared in a source file and not in a header.
QTEST_MAIN(TestRetiredEdits)
#include "tst_edits.moc"
