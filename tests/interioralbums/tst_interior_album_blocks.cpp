// The tab rows of the Interior pages and the Interior status bar.
#include "AppSetting.h"
#include "IntBottomBar.h"
#include "IntIndexCollectionButton.h"
#include "IntModelStateButtons.h"
#include "IntSearchResultButtons.h"
#include "IntSearchResultButtonsWithNumber.h"
#include "UiDriverManager.h"
#include "Ui_RollMessageDisplay.h"

#include <json/reader.h>
#include <json/value.h>

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

Json::Value JsonOf(const char* text) {
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

} // namespace

class TestInteriorAlbumBlocks : public QObject {
    Q_OBJECT

private slots:
    // A tab is 8 pixels wide for each byte of its caption in GBK: two for a Chinese character, one for the
    // rest, the blanks and digits included.
    void tabWidthFollowsGbkBytes_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::newRow("精 选 集") << QStringLiteral("精 选 集") << 64;
        QTest::newRow("全部(12)") << QStringLiteral("全部(12)") << 64;
        QTest::newRow("审核未通过(12)") << QStringLiteral("审核未通过(12)") << 112;
        QTest::newRow("ASCII") << QStringLiteral("ab") << 16;
    }
    void tabWidthFollowsGbkBytes() {
        QFETCH(QString, caption);
        QFETCH(int, width);
        IntIndexCollectionButton tab(nullptr, 52, 26);
        tab.SetIdAndText(7, caption);
        QCOMPARE(tab.width(), width);
        QCOMPARE(tab.GetText(), caption);
        QCOMPARE(tab.GetId(), 7);
    }

    // The state row's counts come from the reply: a negative, missing or non-numeric count shows 0, and each
    // tab is as wide as its new caption.
    void stateCountsFromTheReply_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("counts") << QByteArray(R"({"model_num":12,"uncomplate_num":3,"audit_wait_num":"4",)"
                                              R"("audit_no_num":12,"audit_ok_num":100})")
                                << QStringList{"全部(12)", "待完善(3)", "待审核(4)", "审核未通过(12)", "已通过(100)"};
        QTest::newRow("negative refused count") << QByteArray(R"({"model_num":5,"audit_no_num":-3})")
                                                << QStringList{"全部(5)", "待完善(0)", "待审核(0)", "审核未通过(0)",
                                                               "已通过(0)"};
        QTest::newRow("empty object") << QByteArray("{}")
                                      << QStringList{"全部(0)", "待完善(0)", "待审核(0)", "审核未通过(0)", "已通过(0)"};
        QTest::newRow("not an object") << QByteArray("[1,2]")
                                       << QStringList{"全部(0)", "待完善(0)", "待审核(0)", "审核未通过(0)", "已通过(0)"};
    }
    void stateCountsFromTheReply() {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, captions);
        IntModelStateButtons row(nullptr);
        row.SetCounts(JsonOf(reply.constData()));
        for (int state = 0; state < captions.size(); ++state)
            QCOMPARE(row.Tab(state)->GetText(), captions.at(state));
        // "审核未通过" is ten bytes, "(12)" four, "(0)" three.
        QCOMPARE(row.Tab(3)->width(), captions.at(3) == QStringLiteral("审核未通过(12)") ? 112 : 104);
    }

    // SetCurrentType: a type chooses its tab and, locked, dims the others and takes their clicks away; type 0
    // chooses "精 选 集" and makes every tab clickable again, whatever the lock.
    void currentTypeLocksTheOthers_data() {
        QTest::addColumn<QList<int>>("types");  // calls, in order, with the lock
        QTest::addColumn<QList<bool>>("locks");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<bool>>("clickable"); // tabs 1, 2, 3
        QTest::newRow("2 locked") << QList<int>{2} << QList<bool>{true} << 2 << QList<bool>{false, true, false};
        QTest::newRow("2 unlocked") << QList<int>{2} << QList<bool>{false} << 2 << QList<bool>{true, true, true};
        QTest::newRow("0 after 3 locked") << QList<int>{3, 0} << QList<bool>{true, true} << 1
                                          << QList<bool>{true, true, true};
    }
    void currentTypeLocksTheOthers() {
        QFETCH(QList<int>, types);
        QFETCH(QList<bool>, locks);
        QFETCH(int, chosen);
        QFETCH(QList<bool>, clickable);
        IntSearchResultButtons row(nullptr);
        for (int i = 0; i < types.size(); ++i)
            row.SetCurrentType(types.at(i), locks.at(i));
        for (int type = 1; type <= 3; ++type) {
            IntIndexCollectionButton* tab = row.Tab(type);
            QCOMPARE(tab->IsSelected(), type == chosen);
            QCOMPARE(tab->IsClickable(), clickable.at(type - 1));
            QCOMPARE(tab->cursor().shape(), clickable.at(type - 1) ? Qt::PointingHandCursor : Qt::ArrowCursor);
            QVERIFY(tab->findChild<QLabel*>(QStringLiteral("tabCaption"))
                        ->styleSheet()
                        .contains(clickable.at(type - 1) ? "236,238,239" : "159,167,170"));
        }
    }

    // A click on another tab chooses it and is sent; the chosen tab and a locked one send nothing.
    void onlyAClickableUnchosenTabSends() {
        IntSearchResultButtons row(nullptr);
        row.resize(300, 30);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row, StateWaitMs()));
        row.SetCurrentType(1, false);
        QSignalSpy clicks(&row, &IntSearchResultButtons::Signal_item_clicked);
        QTest::mouseClick(row.Tab(1), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        QTest::mouseClick(row.Tab(2), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.takeFirst().at(0).toInt(), 2);
        QVERIFY(row.Tab(2)->IsSelected() && !row.Tab(1)->IsSelected());
        QTest::mouseClick(row.Tab(2), Qt::LeftButton);
        row.SetCurrentType(2, true);
        QTest::mouseClick(row.Tab(3), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);

        IntModelStateButtons states(nullptr);
        states.show();
        QVERIFY(QTest::qWaitForWindowExposed(&states, StateWaitMs()));
        states.SetCurrentState(3, true);
        QSignalSpy stateClicks(&states, &IntModelStateButtons::Signal_item_clicked);
        QTest::mouseClick(states.Tab(3), Qt::LeftButton);
        QCOMPARE(stateClicks.count(), 0);
        QTest::mouseClick(states.Tab(0), Qt::LeftButton);
        QCOMPARE(stateClicks.count(), 1);
        QVERIFY(states.Tab(0)->IsSelected() && !states.Tab(3)->IsSelected());
    }

    // The count after a type shows up to 99, then "99+", and none while it is not known (a search that
    // failed); choosing a type clears every count.
    void countsAfterTheTypes_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("not known") << -1 << "";
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("99") << 99 << "99";
        QTest::newRow("100") << 100 << "99+";
        QTest::newRow("12345") << 12345 << "99+";
    }
    void countsAfterTheTypes() {
        QFETCH(int, count);
        QFETCH(QString, shown);
        IntSearchResultButtonsWithNumber row(nullptr);
        row.Slot_SetItemNumber(2, 7);
        row.Slot_SetItemNumber(2, count);
        row.Slot_SetItemNumber(9, count); // no such type: nothing
        QCOMPARE(row.NumberLabel(2)->text(), shown);
        QVERIFY(row.NumberLabel(1)->text().isEmpty());
        row.SetCurrentType(3, false);
        QVERIFY(row.NumberLabel(2)->text().isEmpty());
    }

    // Hiding a type hides its tab; types 1 and 2 also close the gap after them, type 3 changes no column.
    void hiddenTypesCloseTheirGap() {
        IntSearchResultButtons row(nullptr);
        auto* grid = row.findChild<QGridLayout*>();
        row.SetTypeHidden(3, true);
        QVERIFY(row.Tab(3)->isHidden());
        QCOMPARE(grid->columnMinimumWidth(2), 20);
        QCOMPARE(grid->columnMinimumWidth(4), 20);
        row.SetTypeHidden(1, true);
        QCOMPARE(grid->columnMinimumWidth(2), 0);
        row.SetTypeHidden(1, false);
        QVERIFY(!row.Tab(1)->isHidden());
        QCOMPARE(grid->columnMinimumWidth(2), 20);
        row.SetTypeHidden(0, true); // nothing
        QVERIFY(!row.Tab(1)->isHidden() && !row.Tab(2)->isHidden());
    }

    // The status bar registers as page 2 and shows the notice icon and the deployment's user group; what
    // the page manager tells it about downloads and counts changes nothing on screen, and the rolling
    // messages stay hidden.
    void statusBarShowsOnlyTheGroup() {
        AppSetting::Instance()->SetString(QStringLiteral("config"), QStringLiteral("interior/user_group"),
                                          QStringLiteral("12345678"));
        QWidget window;
        auto* bar = new IntBottomBar(&window);
        auto* layout = new QGridLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar, 0, 0);
        window.resize(800, 29);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        QCOMPARE(UiDriverManager::Instance()->GetPageMember(2), bar);
        QCOMPARE(bar->height(), 29);
        auto* group = bar->findChild<QLabel*>(QStringLiteral("groupLabel"));
        QCOMPARE(group->text(), QStringLiteral("用户QQ群：12345678"));
        QVERIFY(group->isVisible());
        QWidget* icon = bar->findChild<QWidget*>(QStringLiteral("noticeIcon"));
        QVERIFY(icon->isVisible() && icon->width() > 0);
        // Both near the right end.
        QVERIFY(group->mapTo(bar, QPoint(group->width(), 0)).x() > bar->width() - 40);
        QVERIFY(icon->mapTo(bar, QPoint(0, 0)).x() > bar->width() / 2);
        QVERIFY(!bar->GetRollMessageDisplay()->isVisible());

        const QImage before = bar->grab().toImage();
        bar->StartDownloadSkpFile(1234501);
        bar->FinishDownloadSkpFile(1234501);
        bar->slot_set_counts_txt(5, 3);
        bar->SetUserName(QStringLiteral("someone"));
        bar->slot_btn_test_clicked();
        QCoreApplication::processEvents();
        QCOMPARE(bar->grab().toImage(), before);
        QVERIFY(!bar->GetRollMessageDisplay()->isVisible());
        UiDriverManager::Instance()->ClearPages();
    }
};

QTEST_MAIN(TestInteriorAlbumBlocks)
#include "tst_interior_album_blocks.moc"
