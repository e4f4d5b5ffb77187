/*
 * Runs Qt tests on an overlay that covers a page while it waits or reports an error, on a search
 * box that refuses quick repeats and opens a result pop-up, and on a chooser that saves the picked
 * login source. Slots are called directly or reached by simulated input, and the outcome is read
 * from signals, child widgets, stored values and, for the overlay, the painted pixels. The tests
 * set the clock themselves, so time limits are checked without waiting. Clock and stored login
 * source are shared beyond a single widget, so tests that depend on them set them first.
 */
#include "FormsTestSupport.h"
#include "LocalStoreDataDriver.h"
#include "Login2_DataDriver.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "SearchResultList.h"
#include "C_TextButton_A.h"
#include "UiLoadingMask.h"
#include "Ui_KeySearcher.h"
#include "Ui_LoginSourceChooser.h"
#include "Ui_LoginSourceChooser_List.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// The loading mask, the mini search box with its result pop-up, and the login-source chooser.
class TestMaskSearch : public forms::FormsTest {
    Q_OBJECT

    static QLabel* text(UiLoadingMask& mask) { return mask.findChild<QLabel*>("textLabel"); }
    static QWidget* closeButton(UiLoadingMask& mask) { return mask.findChild<QWidget*>("errorCloseButton"); }
    // Looks at the movie, while spinnerShown looks at the label that carries it. The two are
    // independent: a stopped movie can still stand on the screen as a still picture, so the tests
    // ask for both.
    static bool animating(UiLoadingMask& mask) {
        return mask.findChild<QLabel*>("gifLabel")->movie()->state() == QMovie::Running;
    }
    static bool spinnerShown(UiLoadingMask& mask) { return !mask.findChild<QLabel*>("gifLabel")->isHidden(); }

private slots:
    // ---- loading mask ----

    void maskRegistersAsItsPage() {
        // The container is declared before the mask so that it is destroyed after it. The other
        // way round, the parent would delete a child that lives on the stack.
        QWidget container;
        UiLoadingMask mask(&container);
        // last() may not be called on an empty list, so this check has to come before the two that
        // read the newest entry.
        QVERIFY(!m_host.registered.isEmpty());
        QCOMPARE(m_host.registered.last().first, 99999);
        QCOMPARE(m_host.registered.last().second, &mask);
        QVERIFY(mask.isHidden());
        QCOMPARE(text(mask)->text(), QStringLiteral("skp文件下载中..."));
    }

    void maskCountsDownloads() {
        QWidget container;
        UiLoadingMask mask(&container);
        mask.slot_show_load(7);
        QVERIFY(!mask.isHidden());
        QVERIFY(animating(mask));
        // The same id is counted again, so the text speaks of 2 downloads although only id 7 is
        // involved. A single slot_done_load(7) then removes both and hides the mask.
        mask.slot_show_load(7);
        QCOMPARE(text(mask)->text(), QStringLiteral("2个skp文件正在下载中"));
        // Every copy of the id goes at once.
        mask.slot_done_load(7);
        QVERIFY(mask.isHidden());
        QVERIFY(!animating(mask));

        mask.slot_show_load(1);
        mask.slot_show_load(2);
        // An id that was never started leaves the count at 2 and the mask up. The text is still
        // written anew: after slot_done_load it ends in three dots, which it lacks after the
        // second slot_show_load above.
        mask.slot_done_load(99);
        QVERIFY(!mask.isHidden());
        QCOMPARE(text(mask)->text(), QStringLiteral("2个skp文件正在下载中..."));
        mask.slot_done_load(1);
        QCOMPARE(text(mask)->text(), QStringLiteral("1个skp文件正在下载中..."));
    }

    // What the page under the mask shows (here a red ground) never shows between the mask's text and close
    // button: they stand on a panel of their own, while waiting and in the error.
    void maskMessageStandsClearOfThePage_data() {
        QTest::addColumn<bool>("error");
        QTest::newRow("waiting") << false;
        QTest::newRow("error") << true;
    }
    void maskMessageStandsClearOfThePage() {
        QFETCH(bool, error);
        QWidget container;
        container.resize(600, 400);
        auto* page = new QLabel(QStringLiteral("18 个模型"), &container);
        page->setGeometry(container.rect());
        page->setAlignment(Qt::AlignCenter);
        // Ground and letters have the same red, so each uncovered spot of the page can be
        // recognised, even where its text would be.
        page->setStyleSheet(QStringLiteral("background:rgb(255,0,0);color:rgb(255,0,0);font:bold 30px;"));
        UiLoadingMask mask(&container);
        mask.setGeometry(container.rect());
        mask.slot_turn_on_mask(true, QStringLiteral("loading..."));
        if (error)
            mask.slot_turn_on_mask_error(QStringLiteral("获取数据失败，请检查网络后重试。"));
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container, StateWaitMs()));
        // The text's row and, in the error, the button's row with the room beside the button (the button
        // itself is red).
        QWidget* button = closeButton(mask);
        QRect message(text(mask)->mapTo(&container, QPoint()), text(mask)->size());
        const QRect buttonAt(button->mapTo(&container, QPoint()), button->size());
        // Uniting the two rectangles gives the smallest one around both, which also takes in the
        // space between and beside text and button.
        if (error)
            message |= buttonAt;
        // With an empty rectangle the loops would visit no pixel and the count would be 0 without
        // anything having been checked.
        QVERIFY(message.width() > 0 && message.height() > 0);
        const QImage shown = container.grab().toImage();
        int red = 0;
        for (int y = message.top(); y <= message.bottom(); ++y)
            for (int x = message.left(); x <= message.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // A pixel counts as red if its red value exceeds both green and blue by more than
                // 80. Pure red (255, 0, 0) counts, since 255 > 80; white does not, since 255 is
                // not above 335. In the error run, the button's own area is left out.
                red += !(error && buttonAt.contains(x, y)) && c.red() > c.green() + 80 && c.red() > c.blue() + 80;
            }
        QCOMPARE(red, 0);
    }

    void maskTurnsOnAndShowsErrors() {
        QWidget container;
        UiLoadingMask mask(&container);
        mask.slot_turn_on_mask(true);
        QCOMPARE(text(mask)->text(), QStringLiteral("loading..."));
        QVERIFY(!mask.isHidden());
        QVERIFY(spinnerShown(mask));
        mask.slot_turn_on_mask_error();
        QCOMPARE(text(mask)->text(), QStringLiteral("内部错误。"));
        QVERIFY(!animating(mask));
        // An error is no wait: the stopped spinner does not stand beside it.
        QVERIFY(!spinnerShown(mask));
        QVERIFY(!closeButton(mask)->isHidden());
        // Closing the error must hide the mask and its close button together, so that the button
        // is not left over for the next wait.
        kit::Click(closeButton(mask));
        QVERIFY(mask.isHidden());
        QVERIFY(closeButton(mask)->isHidden());

        // An error while hidden changes only the hidden contents. The next turn-on is a new wait: the
        // spinner without the close button of the error before, whether the error was closed or not.
        mask.slot_turn_on_mask_error(QStringLiteral("x"));
        QVERIFY(mask.isHidden());
        QCOMPARE(text(mask)->text(), QStringLiteral("x"));
        mask.slot_turn_on_mask(true, QStringLiteral("y"));
        QVERIFY(!mask.isHidden());
        QCOMPARE(text(mask)->text(), QStringLiteral("y"));
        QVERIFY(closeButton(mask)->isHidden());
        QVERIFY(spinnerShown(mask) && animating(mask));
        mask.slot_turn_on_mask(false);
        QVERIFY(mask.isHidden());
        // Turning the mask off leaves its text alone, so "y" can still be read from the hidden
        // label.
        QCOMPARE(text(mask)->text(), QStringLiteral("y"));
        // An error turned off without its close button.
        mask.slot_turn_on_mask(true);
        mask.slot_turn_on_mask_error(QStringLiteral("x"));
        mask.slot_turn_on_mask(false);
        mask.slot_turn_on_mask(true);
        QVERIFY(closeButton(mask)->isHidden());
        QVERIFY(spinnerShown(mask) && animating(mask));
        mask.slot_turn_on_mask(false);

        // A download counted after an error spins again.
        mask.slot_turn_on_mask_error(QStringLiteral("z"));
        mask.slot_show_load(3);
        QVERIFY(spinnerShown(mask) && animating(mask));
    }

    // ---- keyword searcher ----

    void repeatGuard_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("msLater");
        QTest::addColumn<bool>("searched");
        QTest::newRow("same keyword at once") << "sofa"
                                              << "sofa" << 0 << false;
        QTest::newRow("blanks do not make it another keyword") << "  red   sofa "
                                                               << "red sofa" << 1000 << false;
        // The two rows at 5000 and 5001 milliseconds fix the limit: a repeat is refused up to and
        // including five seconds and let through from the next millisecond on.
        QTest::newRow("same keyword exactly 5 s later") << "sofa"
                                                        << "sofa" << 5000 << false;
        QTest::newRow("same keyword just after 5 s") << "sofa"
                                                     << "sofa" << 5001 << true;
        QTest::newRow("another keyword at once") << "sofa"
                                                 << "chair" << 0 << true;
    }
    void repeatGuard() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, msLater);
        QFETCH(bool, searched);
        const QDateTime start(QDate(2024, 3, 1), QTime(10, 0));
        // The clock is fixed before the searcher exists, so the time of its first search is
        // exactly the start and the offsets in the table are exact. The invalid QDateTime at the
        // end takes the fixed time away again.
        WidgetTime::SetNow(start);
        Ui_KeySearcher searcher(nullptr);
        QSignalSpy search(&searcher, &Ui_KeySearcher::signal_click_btn_ok);
        searcher.KeywordEdit()->setText(first);
        // The first search calls the slot and the second presses Return in the edit field, so the
        // guard is checked across both ways in. Blanks at the ends and repeated blanks inside do
        // not count: "  red   sofa " and "red sofa" are the same keyword.
        searcher.Slot_click_btn_ok();
        QCOMPARE(search.count(), 1);

        WidgetTime::SetNow(start.addMSecs(msLater));
        searcher.KeywordEdit()->setText(second);
        QTest::keyClick(searcher.KeywordEdit(), Qt::Key_Return);
        QCOMPARE(search.count(), searched ? 2 : 1);
        WidgetTime::SetNow(QDateTime());
    }

    void resetSearchTimeRestartsTheGuard() {
        const QDateTime start(QDate(2024, 3, 1), QTime(10, 0));
        WidgetTime::SetNow(start);
        Ui_KeySearcher searcher(nullptr);
        QSignalSpy search(&searcher, &Ui_KeySearcher::signal_click_btn_ok);
        searcher.KeywordEdit()->setText(QStringLiteral("lamp"));
        kit::Click(searcher.findChild<My_button*>("okButton"));
        QCOMPARE(search.count(), 1);
        WidgetTime::SetNow(start.addSecs(4));
        // The reset at 4 s moves the start of the waiting time. At 8 s the last search is 8 s old,
        // but only 4 s have passed since the reset, so it is refused; at 10 s it is 6 s and the
        // search runs.
        searcher.ResetSearchTime();
        WidgetTime::SetNow(start.addSecs(8));
        searcher.Slot_click_btn_ok();
        QCOMPARE(search.count(), 1);
        WidgetTime::SetNow(start.addSecs(10));
        searcher.Slot_click_btn_ok();
        QCOMPARE(search.count(), 2);
        WidgetTime::SetNow(QDateTime());
    }

    void emptyKeywordAsksForOne() {
        Ui_KeySearcher searcher(nullptr);
        QSignalSpy search(&searcher, &Ui_KeySearcher::signal_click_btn_ok);
        searcher.KeywordEdit()->setText(QStringLiteral("   "));
        QString title;
        QString message;
        // The message box blocks the slot in an event loop of its own, so the code that reads and
        // closes it must be queued beforehand. It runs inside that loop, while the captured locals
        // are still alive. If no box is open, title and message stay empty and the comparisons
        // below fail.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            message = box->text();
            box->close();
        });
        searcher.Slot_click_btn_ok();
        QCOMPARE(title, QStringLiteral("提示"));
        QCOMPARE(message, QStringLiteral("请输入合适的搜索关键字"));
        QCOMPARE(search.count(), 0);
    }

    void resultListShowsTheModelLinkOnly() {
        QWidget window;
        // Away from the screen's corner, local and global coordinates differ, so a list placed
        // without mapToGlobal would be noticed.
        window.move(200, 150);
        Ui_KeySearcher searcher(&window);
        window.show();
        QSignalSpy page(&searcher, &Ui_KeySearcher::signal_result_btn_clicked);
        // The second count, 9, is passed on purpose: the texture link must stay hidden even when
        // there is something to show.
        searcher.slot_show_result_list(3, 9);
        auto* list = searcher.findChild<SearchResultList*>("resultList");
        QVERIFY(list->isVisible());
        QCOMPARE(list->geometry(), QRect(searcher.mapToGlobal(QPoint(0, 0)) + QPoint(5, 35), QSize(250, 20)));
        auto* model = list->findChild<C_TextButton_A*>("modelLink");
        QCOMPARE(model->text(), QStringLiteral("<u>3 个模型</u>"));
        QVERIFY(model->isVisible());
        QVERIFY(list->findChild<C_TextButton_A*>("textureLink")->isHidden());
        kit::Click(model);
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.first().first().toInt(), 312);
        QVERIFY(list->isHidden());
    }

    // The count lies over what is below the search box; a press beside its link, or anywhere outside it,
    // closes it and reaches the button beneath, which the user meant.
    void resultListPassesOtherClicksOn_data() {
        QTest::addColumn<QPoint>("inList");
        // The list is 250 by 20 pixels, so (240, 10) lies inside it near the right end, and (100,
        // 30) lies 10 pixels below its bottom edge.
        QTest::newRow("beside the link") << QPoint(240, 10);
        QTest::newRow("below the count") << QPoint(100, 30);
    }
    void resultListPassesOtherClicksOn() {
        QFETCH(QPoint, inList);
        QWidget window;
        window.resize(400, 200);
        window.move(200, 150);
        Ui_KeySearcher searcher(&window);
        QPushButton beneath(&window);
        // The button spans y from 30 to 69 in the window. The list starts 35 pixels below the top
        // of the search box, so with the box at the window's corner the two points fall at y = 45
        // and y = 65, both on the button.
        beneath.setGeometry(0, 30, 400, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        QSignalSpy page(&searcher, &Ui_KeySearcher::signal_result_btn_clicked);
        QSignalSpy clicked(&beneath, &QPushButton::clicked);
        searcher.slot_show_result_list(3, 0);
        auto* list = searcher.findChild<SearchResultList*>("resultList");
        QVERIFY(list->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(list, StateWaitMs()));

        const QPoint global = list->mapToGlobal(inList);
        QVERIFY(beneath.rect().contains(beneath.mapFromGlobal(global)));
        // The press goes to the list's window, also for the point outside its area, and the
        // release goes to the main window. A click on the button beneath can come about only if
        // the press is handed on to it.
        QTest::mousePress(list->windowHandle(), Qt::LeftButton, {}, inList);
        QTRY_VERIFY(list->isHidden());
        // Lets events queued by the closing list arrive before the release is sent, because a
        // button needs its press first to count a click.
        QCoreApplication::processEvents();
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, window.mapFromGlobal(global));
        QTRY_COMPARE(clicked.count(), 1);
        QCOMPARE(page.count(), 0);
    }

    // ---- login-source chooser ----

    void chooserRows_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("icon");
        QTest::newRow("first row: Generic")
            << "source3" << 3 << ":images/kiv_interior/login/icon_from_generic.png";
        QTest::newRow("second row: Interior")
            << "source2" << 2 << ":images/kiv_interior/login/icon_from_interior.png";
        QTest::newRow("third row: co-work")
            << "source4" << 4 << ":images/kiv_interior/login/icon_from_interior_cowork.png";
    }
    void chooserRows() {
        QFETCH(QString, button);
        QFETCH(int, source);
        QFETCH(QString, icon);
        Login2_DataDriver::Instance()->SetLoginMode(source == 3 ? 2 : 3);
        Ui_LoginSourceChooser chooser(nullptr);
        chooser.show();
        kit::Click(&chooser);
        Ui_LoginSourceChooser_List* list = chooser.SourceList();
        QVERIFY(list->isVisible());
        kit::Click(list->findChild<My_button*>(button));
        QVERIFY(!list->isVisible());
        int stored = 0;
        // With true as the second argument the call reads the stored source into the variable;
        // with false, as in chooserStoredOddSource, it stores the variable's value.
        LocalStoreDataDriver::Instance()->LastLoginSourceType(stored, true);
        QCOMPARE(stored, source);
        QVERIFY(forms::SamePicture(forms::BackgroundPicture(chooser.findChild<QWidget*>("sourceIcon")),
                                   QImage(icon)));
    }

    void chooserListOrder() {
        Ui_LoginSourceChooser chooser(nullptr);
        QList<My_button*> buttons = chooser.SourceList()->findChildren<My_button*>();
        std::sort(buttons.begin(), buttons.end(), [](My_button* a, My_button* b) { return a->y() < b->y(); });
        chooser.SourceList()->show();
        // Before the list is shown its layout may not have placed the rows, and y can be the same
        // for all of them. The test waits until a row has moved down and then sorts again, since
        // the first order may mean nothing.
        QTRY_VERIFY(buttons.last()->y() > 0);
        std::sort(buttons.begin(), buttons.end(), [](My_button* a, My_button* b) { return a->y() < b->y(); });
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(buttons[0]->GetId(), 3);
        QCOMPARE(buttons[1]->GetId(), 2);
        QCOMPARE(buttons[2]->GetId(), 4);
    }

    void chooserStoredOddSource_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("none yet") << 0;
        QTest::newRow("unknown 5") << 5;
    }
    void chooserStoredOddSource() {
        QFETCH(int, stored);
        LocalStoreDataDriver::Instance()->LastLoginSourceType(stored, false);
        Ui_LoginSourceChooser chooser(nullptr);
        chooser.LoadSavedSource();
        QVERIFY(forms::SamePicture(forms::BackgroundPicture(chooser.findChild<QWidget*>("sourceIcon")),
                                   QImage(":images/kiv_interior/login/icon_from_interior.png")));
        // Starts from -1 so that a call that wrote nothing could not pass for the expected 5 or 2.
        int after = -1;
        LocalStoreDataDriver::Instance()->LastLoginSourceType(after, true);
        // 5 stays; for none the login driver makes its own first choice (Interior on a fresh store).
        QCOMPARE(after, stored == 5 ? 5 : 2);
    }

    void chooserClickWhileOpenDoesNothing() {
        Ui_LoginSourceChooser chooser(nullptr);
        chooser.move(300, 200);
        chooser.show();
        chooser.Slot_click_this();
        Ui_LoginSourceChooser_List* list = chooser.SourceList();
        QVERIFY(list->isVisible());
        QCOMPARE(list->pos(), chooser.mapToGlobal(QPoint(0, 0)) + QPoint(1, 30));
        // Moves the list away from its opening place of (1, 30) below the chooser's corner. If the
        // second call opened it again, it would jump back there; staying at (10, 10) shows that
        // the call did nothing.
        list->move(10, 10);
        chooser.Slot_click_this();
        QVERIFY(list->isVisible());
        QCOMPARE(list->pos(), QPoint(10, 10));
    }
};

QTEST_MAIN(TestMaskSearch)
#include "tst_mask_search.moc"
