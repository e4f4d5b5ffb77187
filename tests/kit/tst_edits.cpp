/*
 * Exercises the text fields as a user would: a search field with a placeholder label, and a text
 * that switches between display and editing. Two small form structs build a shown window around
 * the widget under test and expose its inner state through child object names. Tests then click,
 * type or paste, and compare the text, cursor, tooltips and button visibility. Signal spies count
 * change notifications, so the order of steps within a test matters to the expected counts.
 */
#include "KitTestSupport.h"
#include "MyQLineEdit_B.h"
#include "MyQLineEdit_C.h"
#include "MyQLineEdit_Switchable.h"
#include "My_button.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace kit;

namespace {

// A window with a search field and a second field to move the focus to.
struct SearchForm {
    // Declared first because members are initialised in order and both fields take it as parent;
    // it also deletes them.
    QWidget window;
    MyQLineEdit_B* field = new MyQLineEdit_B(&window);
    QLineEdit* other = new QLineEdit(&window);

    SearchForm() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        // Gives the focus to the second field, so the search field starts without it and its
        // placeholder can show.
        other->setFocus();
        window.show();
    }
    bool placeholderShown() const {
        // isHidden() reflects the label's own hide or show state, whether or not the window is on
        // screen yet.
        return !field->findChild<QLabel*>(QStringLiteral("placeholder"))->isHidden();
    }
};

// A switchable text built the way owners build it.
struct DescriptionForm {
    QWidget window;
    MyQLineEdit_Switchable* edit = new MyQLineEdit_Switchable(&window);

    explicit DescriptionForm(int maxLength, const QString& text = QString()) {
        edit->move(10, 10);
        // The editor gets 200 x 26, and 60 more to its right make the whole widget 260 wide;
        // `maxLength` caps the text in characters.
        edit->SetSizes(200, 26, 60, maxLength);
        edit->SetWrap(false);
        edit->SetStyles(QStringLiteral("QTextEdit{border:1px solid blue;}"),
                        QStringLiteral("QTextEdit{border:0px;}"));
        edit->SetText(text);
        edit->SetEditing(false);
        window.resize(300, 60);
        window.show();
    }
    QTextEdit* editor() const { return edit->findChild<QTextEdit*>(QStringLiteral("editor")); }
    My_button* button(const char* name) const { return edit->findChild<My_button*>(QLatin1String(name)); }
    // The edit mode is read from the editor's enabled state: display mode keeps the editor
    // disabled.
    bool editing() const { return editor()->isEnabled(); }
    // A click on the widget itself, beside the editor (between the two buttons while editing).
    void clickBeside() const { QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 2, 2)); }
    // The viewport is the part of a QTextEdit that takes mouse input, so the click goes there and
    // not to the frame.
    void clickText() const { Click(editor()->viewport()); }
};

} // namespace

class TestEdits : public kit::HomeTest {
    Q_OBJECT

private slots:
    void placeholderFollowsFocusAndText() {
        SearchForm form;
        // Focus is only granted in an active window, so the focus checks below have to wait for
        // this.
        QVERIFY(QTest::qWaitForWindowActive(&form.window, StateWaitMs()));
        QVERIFY(form.placeholderShown());
        QCOMPARE(form.field->findChild<QLabel*>(QStringLiteral("placeholder"))->text(),
                 QStringLiteral("请输入想搜索的文字"));

        form.field->setFocus();
        QTRY_VERIFY(form.field->hasFocus());
        QVERIFY(!form.placeholderShown());
        form.other->setFocus();
        QTRY_VERIFY(!form.field->hasFocus());
        QVERIFY(form.placeholderShown());

        QSignalSpy changed(form.field, &MyQLineEdit_B::signal_this_txt_changed);
        form.field->setText(QStringLiteral("沙发"));
        QVERIFY(!form.placeholderShown());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("沙发"));
        form.field->clear();
        QVERIFY(form.placeholderShown());

        form.field->setFocus();
        QTRY_VERIFY(form.field->hasFocus());
        QTest::keyClicks(form.field, QStringLiteral("ab"));
        QVERIFY(!form.placeholderShown());
        form.field->clear();
        // Empty but focused: the placeholder stays away until the focus leaves as well.
        QVERIFY(!form.placeholderShown());
        // One each for setText, the first clear, "a", "b" and the second clear; focus changes add
        // nothing.
        QCOMPARE(changed.count(), 5);
    }

    void placeholderAndIconPlacement() {
        MyQLineEdit_C field;
        field.SetPlaceholderLabel(QStringLiteral("手机号/用户名"), QStringLiteral("color:rgb(1,2,3)"),
                                  QRect(30, 2, 120, 26));
        const QLabel* placeholder = field.findChild<QLabel*>(QStringLiteral("placeholder"));
        QCOMPARE(placeholder->text(), QStringLiteral("手机号/用户名"));
        QCOMPARE(placeholder->geometry(), QRect(30, 2, 120, 26));
        field.SetIcon(QStringLiteral(":/images/circle_bg.png"), QRect(5, 6, 16, 16));
        const QWidget* icon = field.findChild<QWidget*>(QStringLiteral("iconArea"));
        QCOMPARE(icon->geometry(), QRect(5, 6, 16, 16));
        QCOMPARE(icon->styleSheet(),
                 QStringLiteral(".QWidget{background-image: url(:/images/circle_bg.png);}"));
    }

    void lengthLimitRemovesWhatWasJustEntered_data() {
        QTest::addColumn<int>("cursorAt");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("cursorAfter");
        QTest::newRow("one character typed in the middle") << 2 << "X" << false << 2;
        QTest::newRow("one character typed at the start") << 0 << "X" << false << 0;
        // Pasting at 5 would give "abcdeXYZ", three over the limit; the three characters before
        // the cursor go and it returns to 5.
        QTest::newRow("three characters pasted at the end") << 5 << "XYZ" << true << 5;
        // "abc中文字de" must lose the pasted part, not its tail: cutting at five characters would
        // leave "abc中文".
        QTest::newRow("three characters pasted in the middle") << 3 << "中文字" << true << 3;
    }
    void lengthLimitRemovesWhatWasJustEntered() {
        QFETCH(int, cursorAt);
        QFETCH(QString, entered);
        // The text already fills the limit of 5, so whatever is entered is surplus.
        DescriptionForm form(5, QStringLiteral("abcde"));
        form.clickText();
        QVERIFY(form.editing());
        QTextCursor cursor = form.editor()->textCursor();
        cursor.setPosition(cursorAt);
        // textCursor() returns a copy, so the moved cursor has to be handed back to the editor.
        form.editor()->setTextCursor(cursor);
        QFETCH(bool, paste);
        if (paste) {
            QApplication::clipboard()->setText(entered);
            form.editor()->paste();
        } else {
            QTest::keyClicks(form.editor(), entered);
        }
        QCOMPARE(form.editor()->toPlainText(), QStringLiteral("abcde"));
        QTEST(form.editor()->textCursor().position(), "cursorAfter");
    }

    // Filling up to the limit exactly, 3 + 2 = 5, removes nothing.
    void lengthLimitKeepsRoomForShorterTexts() {
        DescriptionForm form(5, QStringLiteral("abc"));
        form.clickText();
        QTextCursor cursor = form.editor()->textCursor();
        cursor.setPosition(3);
        form.editor()->setTextCursor(cursor);
        QTest::keyClicks(form.editor(), QStringLiteral("de"));
        QCOMPARE(form.editor()->toPlainText(), QStringLiteral("abcde"));
    }

    // Text set from code is cut at its end instead: of seven characters the first five stay, with
    // the cursor at the start.
    void tooLongTextFromCodeKeepsItsStart() {
        DescriptionForm form(5, QStringLiteral("abcdefg"));
        QCOMPARE(form.editor()->toPlainText(), QStringLiteral("abcde"));
        QCOMPARE(form.editor()->textCursor().position(), 0);
    }

    void saveAndCancel() {
        DescriptionForm form(50, QStringLiteral("客厅"));
        // Created after the form, so setting the initial text is not counted.
        QSignalSpy changed(form.edit, &MyQLineEdit_Switchable::signal_this_txt_changed);
        QVERIFY(!form.editing());
        QCOMPARE(form.edit->toolTip(), QStringLiteral("鼠标点击修改"));
        QVERIFY(form.button("saveButton")->isHidden());

        form.clickText();
        QVERIFY(form.editing());
        QVERIFY(form.edit->toolTip().isEmpty());
        QVERIFY(!form.button("saveButton")->isHidden());
        QCOMPARE(form.button("saveButton")->toolTip(), QStringLiteral("保存"));
        QCOMPARE(form.button("cancelButton")->toolTip(), QStringLiteral("取消"));

        Click(form.button("saveButton"));
        QCOMPARE(changed.count(), 0); // unchanged text saves silently

        form.editor()->setPlainText(QStringLiteral("卧室"));
        Click(form.button("cancelButton"));
        // Cancel brings back the last saved text but does not leave the edit mode.
        QCOMPARE(form.editor()->toPlainText(), QStringLiteral("客厅"));
        QVERIFY(form.editing());

        form.editor()->setPlainText(QStringLiteral("书房"));
        Click(form.button("saveButton"));
        // Still only one signal: neither the unchanged save nor the cancelled edit sent any.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("书房"));
        QVERIFY(form.editing()); // saving stays in edit mode
    }

    void clickBesideTheEditorEndsEditingUnsaved() {
        DescriptionForm form(50, QStringLiteral("客厅"));
        QSignalSpy changed(form.edit, &MyQLineEdit_Switchable::signal_this_txt_changed);
        form.clickText();
        QVERIFY(form.editing());
        form.editor()->setPlainText(QStringLiteral("未保存"));
        form.clickBeside();
        QVERIFY(!form.editing());
        // Leaving the edit mode this way acts as a cancel: the saved text returns and no signal is
        // sent.
        QCOMPARE(form.editor()->toPlainText(), QStringLiteral("客厅"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(form.button("saveButton")->isHidden());
    }

    void readOnlyNeverEdits() {
        DescriptionForm form(50, QStringLiteral("共享相册"));
        // The form is already in display mode, so this must also remove the tooltip that invites a
        // click; after that neither kind of click may start editing.
        form.edit->SetReadOnlyHint(true);
        QVERIFY(form.edit->toolTip().isEmpty());
        form.clickText();
        form.clickBeside();
        QVERIFY(!form.editing());
        QVERIFY(form.edit->toolTip().isEmpty());
        QVERIFY(form.button("saveButton")->isHidden());
    }

    void sizesAndWrap() {
        DescriptionForm form(50);
        QCOMPARE(form.edit->size(), QSize(260, 26));
        QCOMPARE(form.editor()->size(), QSize(200, 26));
        QCOMPARE(form.editor()->lineWrapMode(), QTextEdit::FixedColumnWidth);
        // A column of 1500 is far beyond the limit of 50 characters, so unwrapped text stays on
        // one line; with wrapping on, the editor's width decides.
        QCOMPARE(form.editor()->lineWrapColumnOrWidth(), 1500);
        form.edit->SetWrap(true);
        QCOMPARE(form.editor()->lineWrapMode(), QTextEdit::WidgetWidth);
    }
};

QTEST_MAIN(TestEdits)
#include "tst_edits.moc"
