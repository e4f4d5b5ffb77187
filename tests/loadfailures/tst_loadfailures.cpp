#include "DataDriver.h"
#include "ElidingLabel.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IF_SelectPagesBar_Item.h"
#include "IntMiniMain.h"
#include "IntMiniMainMiddle.h"
#include "IntMiniMainMenu.h"
#include "IntSideBarFilterMenu.h"
#include "IntSideBar_ViewTable_RowItem_1.h"
#include "InteriorRoadTest.h"
#include "Kiv_Item_DataDriver.h"
#include "LoadFailedNotice.h"
#include "LogTail.h"
#include "SampleData.h"
#include "UI_DataFilter.h"
#include "UiLoadingMask.h"
#include "Ui_MyGifButton.h"
#include "mini/MiniMainBottomBase.h"
#include "mini/MiniMainMenu.h"
#include "mini/MiniMainMiddle.h"
#include "rows/BrowseModeSmall_RowItemBase.h"
#include "sidebar/SideBar_ViewTable_RowItem.h"
#include "WindowInput.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

#include <atomic>
#include <memory>

// What the loading mask showed while it was watched: the text of each wait it showed, and "error: " and the
// text each time it turned into its error state, the close button under an error that stands over the page
// until clicked.
class MaskShows : public QObject {
public:
    explicit MaskShows(QWidget* mask)
        : m_mask(mask), m_errorClose(mask->findChild<QWidget*>(QStringLiteral("errorCloseButton"))) {
        m_mask->installEventFilter(this);
        m_errorClose->installEventFilter(this);
    }
    ~MaskShows() override { Stop(); }
    void Stop() {
        m_mask->removeEventFilter(this);
        m_errorClose->removeEventFilter(this);
    }
    QStringList Errors() const { return texts.filter(QStringLiteral("error: ")); }

    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            const QString text = m_mask->findChild<QLabel*>(QStringLiteral("textLabel"))->text();
            texts << (watched == m_errorClose ? QStringLiteral("error: ") + text : text);
        }
        return false;
    }

private:
    QWidget* m_mask;
    QWidget* m_errorClose;
};

using WindowInput::ClickAt;

// What a model list that fails or still loads leaves in the client's own window, in both editions, against
// the sample service: whatever the failure, the loading mask ends, the page says the failure with a retry
// that asks again, and the rest of the window keeps taking clicks, also while a list loads; what a loading
// page shows agrees with itself. Clicks go to the window at a point, as the user's do, so whatever stands
// over the point takes them.
class TestLoadFailures : public InteriorRoadTest {
    Q_OBJECT

    SampleData m_sample;

    static int ListPage(int source) { return source == 3 ? 301 : 700; }
    static QByteArray ListPath(int source) {
        return source == 3 ? QByteArrayLiteral("/api/model/getModelByQuery") : QByteArrayLiteral("/design//model/api/page");
    }
    static UiLoadingMask* Mask() { return qobject_cast<UiLoadingMask*>(Manager()->GetPageMember(99999)); }
    // The models of the tiles a page shows.
    static QSet<int> Tiles(QWidget* page) {
        QSet<int> ids;
        for (BrowseModeSmall_RowItemBase* tile : page->findChildren<BrowseModeSmall_RowItemBase*>())
            if (tile->isVisible())
                ids.insert(tile->GetItem().GetId());
        return ids;
    }

    LoadFailedNotice* Notice(int source) const {
        QWidget* page = Manager()->GetPage(ListPage(source));
        return page ? page->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice")) : nullptr;
    }

    // Signed in to the edition, its model list page shown with its tiles.
    void ShowListPage(int source) {
        if (Manager()->GetLoginCount() == 0 || Manager()->GetLoginSource() != source) {
            if (source == 2)
                UseDesignSignIn(false, false);
            SignIn(source, m_sample.account().user, m_sample.account().password);
        }
        QTRY_VERIFY(m_window->isVisible());
        const int pageId = ListPage(source);
        if (source == 2) {
            auto* column = qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6));
            QVERIFY(column);
            QTest::mouseClick(column->GetMiddle()->GetIconMenu()->GetButton(pageId), Qt::LeftButton);
        } else {
            Manager()->Slot_TopBar_TabNavigation_Switch(pageId);
        }
        QCOMPARE(Manager()->GetCurrentMainPageId(), pageId);
        QWidget* page = Manager()->GetPage(pageId);
        QVERIFY(page && page->isVisible());
        QTRY_VERIFY(!page->findChild<QWidget*>(QStringLiteral("modelTable"))->isHidden());
        // The visit's own reload has come, and its wait with it.
        QTRY_VERIFY(!Manager()->GetPageDataFilter(pageId)->TotalUnderWay());
        QTRY_VERIFY(Mask()->isHidden());
    }

private slots:
    void initTestCase() { SetUpWindowOverSample(m_sample); }
    void cleanupTestCase() { TearDownWindow(); }
    void cleanup() {
        service.releaseHeld();
        DataDriver::SetRequestTimeoutMs(0);
        if (service.port() == 0)
            QVERIFY(service.start(m_port));
        m_sample.Install(service);
    }

    // Each kind of failure of the list request: the mask ends (a hung request shows "loading..." until its
    // time-out), nothing of it stays over the page's failure notice, whose 重试 asks the service again and
    // brings the tiles; then a click on the column's transfer-history button opens its window.
    void failedListLeavesTheWindowUsable_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("kind");
        for (int source : {3, 2}) {
            const char* edition = source == 3 ? "Generic" : "Interior";
            for (const char* kind : {"status 500", "connection refused", "not JSON", "body cut short",
                                     "time-out", "service refuses", "past its bound"})
                QTest::addRow("%s, %s", edition, kind) << source << QString::fromLatin1(kind);
        }
    }
    void failedListLeavesTheWindowUsable() {
        QFETCH(int, source);
        QFETCH(QString, kind);
        ShowListPage(source);
        if (QTest::currentTestFailed())
            return;
        const int pageId = ListPage(source);
        const QByteArray path = ListPath(source);
        LoadFailedNotice* notice = Notice(source);
        QVERIFY(notice);
        UiLoadingMask* mask = Mask();
        QVERIFY(mask);

        const QByteArray good = source == 3 ? QByteArrayLiteral(R"({"success":true,"code":0,"totalItem":1,"data":[]})")
                                            : QByteArrayLiteral(R"({"status":200,"count":1,"results":[]})");
        TestService::Reply reply;
        if (kind == QLatin1String("status 500")) {
            reply = TestService::Reply::json("{}", 500);
        } else if (kind == QLatin1String("not JSON")) {
            reply = TestService::Reply::json("<html><body>502 Bad Gateway</body></html>");
        } else if (kind == QLatin1String("body cut short")) {
            reply = TestService::Reply::json(good);
            reply.cutAfter = 12;
        } else if (kind == QLatin1String("time-out")) {
            reply.never = true;
        } else if (kind == QLatin1String("past its bound")) {
            // Almost the whole reply limit of "0," elements where a page's items belong: refused unread.
            QByteArray body = source == 3
                                  ? QByteArrayLiteral(R"({"success":true,"code":0,"totalItem":1,"data":[)")
                                  : QByteArrayLiteral(R"({"status":200,"count":1,"results":[)");
            const qsizetype size = DataDriver::kMaxReplyBytes - 1024;
            body.reserve(size);
            while (body.size() < size - 4)
                body += "0,";
            body += "0]}";
            reply = TestService::Reply::json(body);
            reply.chunkBytes = 1024 * 1024;
        } else if (kind == QLatin1String("service refuses")) {
            reply = TestService::Reply::json(source == 3 ? QByteArrayLiteral(R"({"success":false,"code":5,"errMsg":"服务忙"})")
                                                         : QByteArrayLiteral(R"({"status":500,"msg":"服务忙"})"));
        }
        if (kind == QLatin1String("connection refused")) {
            m_port = service.port();
            service.stop();
        } else {
            service.setReply(path, reply);
        }
        if (kind == QLatin1String("time-out"))
            DataDriver::SetRequestTimeoutMs(1500);

        MaskShows shows(mask);
        const qint64 logFrom = LogSize();
        Manager()->RetryPageItems(pageId);
        QTRY_VERIFY(notice->isVisible());
        if (kind == QLatin1String("past its bound")) {
            // One line names the call and says why; the reply is not logged as a bad one besides.
            const QString log = LogFrom(logFrom);
            const QString call = source == 3 ? QStringLiteral("ApiGetModelByQuery")
                                             : QStringLiteral("ClientApiGetModelByQuery");
            QCOMPARE(log.count(call + QStringLiteral(": a reply of")), 1);
            QVERIFY(log.contains(QStringLiteral("is refused unread")));
            QVERIFY(!log.contains(call + QStringLiteral(":bad ret")));
        }
        // While it waited, the mask said so; the failure never turned it into its error state, which stood
        // over the page's notice and the rest of the window (whatever later took it down).
        QCOMPARE(shows.texts.value(0), QStringLiteral("loading..."));
        QCOMPARE(shows.Errors(), QStringList());
        QTRY_VERIFY(mask->isHidden());
        shows.Stop();
        QCOMPARE(shows.Errors(), QStringList());
        // No count is known: the Interior header says none rather than "共有 0 个模型".
        QLabel* count = nullptr;
        if (source == 2) {
            count = Manager()->GetPage(pageId)->findChild<QLabel*>(QStringLiteral("countPrefix"));
            QVERIFY(count);
            QVERIFY(!count->isVisible());
        }
        QPushButton* retry = notice->findChild<QPushButton*>(QStringLiteral("loadFailedRetry"));
        QCOMPARE(m_window->childAt(retry->mapTo(m_window, retry->rect().center())), retry);

        // The service is back.
        DataDriver::SetRequestTimeoutMs(0);
        if (kind == QLatin1String("connection refused"))
            QVERIFY(service.start(m_port));
        m_sample.Install(service);
        service.clearRequests();
        ClickAt(retry);
        QTRY_VERIFY(!service.requestsTo(path).isEmpty());
        QWidget* table = Manager()->GetPage(pageId)->findChild<QWidget*>(QStringLiteral("modelTable"));
        QTRY_VERIFY(notice->isHidden() && !table->isHidden());
        QTRY_VERIFY(mask->isHidden());
        if (count)
            QTRY_VERIFY(count->isVisible());

        // Elsewhere in the window.
        auto* bottom = qobject_cast<MiniMainBottomBase*>(Manager()->GetPageMember(603));
        QVERIFY(bottom);
        QWidget* historyButton = bottom->GetTransferHistoryButton();
        QTRY_VERIFY(historyButton->isVisible());
        ClickAt(historyButton);
        QTRY_VERIFY(bottom->GetTransferHistoryWindow() && bottom->GetTransferHistoryWindow()->isVisible());
        bottom->GetTransferHistoryWindow()->hide();
    }

    // A popup opened while a model list hangs stands over the page's "loading..." mask and takes its
    // clicks: 取消 of the upload form closes it. The mask is the list's: an earlier request of the list that
    // answers meanwhile ends its own wait only, and the list's answer then ends the mask.
    void popupOverAHungListTakesItsClicks() {
        ShowListPage(2);
        if (QTest::currentTestFailed())
            return;
        // The list's first request waits for the test under "earlier", every later one under "list".
        auto asked = std::make_shared<std::atomic<int>>(0);
        service.setHandler(ListPath(2), [asked](const TestService::Request&) {
            TestService::Reply reply = TestService::Reply::json(R"({"status":200,"count":1,"results":[]})");
            reply.heldBy = asked->fetch_add(1) == 0 ? "earlier" : "list";
            return reply;
        });
        Manager()->RetryPageItems(ListPage(2));
        QTRY_COMPARE(service.heldCount("earlier"), 1);
        // The later request asks for another order (the same ask under way is not sent twice).
        UI_DataFilter* filter = Manager()->GetPageDataFilter(ListPage(2));
        QVERIFY(filter);
        const QString order = filter->GetArgs().GetOrder();
        const auto sameOrder = qScopeGuard([filter, order] { filter->SetOrder(0, order); });
        const QString other = order == QLatin1String("coll") ? QStringLiteral("time") : QStringLiteral("coll");
        Manager()->Slot_OrderMenuClick(ListPage(2), 1, other);
        QTRY_COMPARE(service.heldCount("list"), 1);
        QCOMPARE(service.requestsTo(ListPath(2)).last().queryItems().value(QStringLiteral("sortKey")), other);
        QTRY_VERIFY(Mask()->isVisible());
        const QString key = QStringLiteral("PopupModelUploadEditor");
        Manager()->Slot_ShowFormOnFrontLevelByKeyName(key, QString());
        auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
        QVERIFY(front);
        QTRY_VERIFY(front->GetForm(key) && front->GetForm(key)->isVisible() && front->isVisible());
        QWidget* cancel = front->GetForm(key)->findChild<QWidget*>(QStringLiteral("cancelButton"));
        QVERIFY(cancel);
        QCOMPARE(m_window->childAt(cancel->mapTo(m_window, cancel->rect().center())), cancel);
        ClickAt(cancel);
        QTRY_VERIFY(front->isHidden());
        QVERIFY(Mask()->isVisible());

        // The earlier request's end reaches the page manager (and after it this counter).
        int ended = 0;
        QMetaObject::Connection counting = connect(
            Kiv_Item_DataDriver::Instance(), &Kiv_Item_DataDriver::signal_api_finish_loading, this,
            [&ended] { ++ended; }, Qt::QueuedConnection);
        service.release("earlier");
        QTRY_COMPARE(ended, 1);
        disconnect(counting);
        QVERIFY(Mask()->isVisible());
        service.release("list");
        QTRY_VERIFY(Mask()->isHidden());
    }

    // While a model list loads, its page's mask covers that page alone: the rest of the window takes its
    // clicks at once, and nothing of them waits for the list.
    void clicksBesideALoadingListReachTheWindow_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("button");
        QTest::newRow("Generic, messages") << 3 << "btnMessages";
        QTest::newRow("Generic, transfer history") << 3 << "transferHistory";
        QTest::newRow("Interior, notices") << 2 << "btnUserNotice";
        QTest::newRow("Interior, window size") << 2 << "sizeButton";
    }
    void clicksBesideALoadingListReachTheWindow() {
        QFETCH(int, source);
        QFETCH(QString, button);
        ShowListPage(source);
        if (QTest::currentTestFailed())
            return;
        service.holdReplies(ListPath(source));
        Manager()->RetryPageItems(ListPage(source));
        QTRY_VERIFY(service.heldCount() > 0);
        QTRY_VERIFY(Mask()->isVisible());

        auto* bottom = qobject_cast<MiniMainBottomBase*>(Manager()->GetPageMember(603));
        QVERIFY(bottom);
        QWidget* target = nullptr;
        if (button == QLatin1String("transferHistory"))
            target = bottom->GetTransferHistoryButton();
        else if (button == QLatin1String("sizeButton"))
            target = Manager()->GetPageMember(3)->findChild<QWidget*>(button);
        else
            target = Manager()->GetPageMember(601)->findChild<QWidget*>(button);
        QVERIFY(target && target->isVisible());
        const bool maximised = m_window->IsMaximised();
        ClickAt(target);
        if (button == QLatin1String("btnMessages")) {
            QWidget* box = Manager()->GetPageMember(10);
            QTRY_VERIFY(box && box->isVisible());
            box->hide();
        } else if (button == QLatin1String("transferHistory")) {
            QTRY_VERIFY(bottom->GetTransferHistoryWindow() && bottom->GetTransferHistoryWindow()->isVisible());
            bottom->GetTransferHistoryWindow()->hide();
        } else if (button == QLatin1String("btnUserNotice")) {
            auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
            QTRY_VERIFY(front && front->isVisible());
            front->Slot_CloseFrontLevelWidgetsContainer();
        } else {
            QTRY_COMPARE(m_window->IsMaximised(), !maximised);
            m_window->switch_normal_max_size();
        }
        QVERIFY(Mask()->isVisible());
        service.releaseHeld();
        QTRY_VERIFY(Mask()->isHidden());
    }

    // A category chosen while its list loads: the page keeps the name, the count and the tiles of the list
    // it still shows, under the mask, and names the category once its list and count are there.
    void aCategoryIsNamedWithItsList_data() {
        QTest::addColumn<int>("source");
        QTest::newRow("Generic") << 3;
        QTest::newRow("Interior") << 2;
    }
    void aCategoryIsNamedWithItsList() {
        QFETCH(int, source);
        ShowListPage(source);
        if (QTest::currentTestFailed())
            return;
        QWidget* page = Manager()->GetPage(ListPage(source));
        // Where the page says what it lists: the title strip in the Generic edition, the header with its count
        // in the Interior one.
        auto named = [source, page] {
            if (source == 3)
                return Manager()->GetPageMember(3)->findChild<QLabel*>(QStringLiteral("middleTopTitle"))->text();
            auto* header = page->findChild<ElidingLabel*>(QStringLiteral("pageTitle"));
            auto* count = page->findChild<QLabel*>(QStringLiteral("count"));
            if (!header || !count)
                return QStringLiteral("no header yet");
            return header->FullText() + QLatin1Char('|') + (count->isVisible() ? count->text() : QString());
        };

        // A first-level category of the page, from the column as the user chooses it. The column's rows are
        // built again as the page's visits come, so the row is looked up right before its click.
        auto* genericColumn = qobject_cast<MiniMainMiddle*>(Manager()->GetPageMember(602));
        auto* interiorColumn = qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6));
        auto categoryRow = [&]() -> QWidget* {
            QList<QWidget*> rows;
            if (source == 3) {
                for (auto* row : genericColumn->GetCategoryListHost()->findChildren<SideBar_ViewTable_RowItem*>())
                    rows << row;
            } else {
                for (auto* row : interiorColumn->GetMiddle()->GetCategoryTree()->findChildren<IntSideBar_ViewTable_RowItem_1*>())
                    rows << row;
            }
            for (QWidget* row : rows)
                if (row->isVisible())
                    return row;
            return nullptr;
        };
        if (source == 3) {
            QVERIFY(genericColumn);
            genericColumn->ShowMainMenu(true);
            QTest::mouseClick(genericColumn->GetMainMenu()->GetButton(ListPage(source)), Qt::LeftButton);
        } else {
            QVERIFY(interiorColumn);
        }
        // The page's own reload of that visit is over.
        QTRY_VERIFY(!Manager()->GetPageDataFilter(ListPage(source))->TotalUnderWay());
        QTRY_VERIFY(Mask()->isHidden());
        // Its tiles are all made.
        auto* table = page->findChild<IF_BrowseModeSmall_ViewTable*>();
        QVERIFY(table);
        QTRY_VERIFY(table->RunningLoads() == 0 && !table->IsBuildingSlices() && !Tiles(page).isEmpty());
        const QString nameBefore = named();
        const QSet<int> tilesBefore = Tiles(page);

        QWidget* row = nullptr;
        QTRY_VERIFY((row = categoryRow()));
        const QString category = source == 3 ? row->findChild<QLabel*>(QStringLiteral("name"))->text()
                                             : static_cast<IntSideBar_ViewTable_RowItem_1*>(row)->GetName();
        QVERIFY(!category.isEmpty());
        service.holdReplies(ListPath(source));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), row->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(row, &enter);
        QTest::mouseClick(row, Qt::LeftButton, {}, source == 3 ? QPoint(5, 5) : QPoint(60, 12));
        QTRY_VERIFY(service.heldCount() > 0);
        QTRY_VERIFY(Mask()->isVisible());
        QCOMPARE(named(), nameBefore);
        QCOMPARE(Tiles(page), tilesBefore);

        service.releaseHeld();
        // The name comes with the count of the category's list.
        const QString nameAfter = source == 3 ? category : category + QStringLiteral(" >");
        QTRY_COMPARE(named().section(QLatin1Char('|'), 0, 0), nameAfter);
        if (source == 2) {
            const QString count = named().section(QLatin1Char('|'), 1);
            QVERIFY(!count.isEmpty());
            QVERIFY(count != nameBefore.section(QLatin1Char('|'), 1));
        }
        QTRY_VERIFY(Mask()->isHidden());
    }

    // A list page shown for the first time while its list loads: its page bar has no count yet, and shows
    // no page until it has one.
    void aListWithoutACountShowsNoPage() {
        ShowListPage(3);
        if (QTest::currentTestFailed())
            return;
        service.holdReplies(ListPath(3));
        Manager()->Slot_TopBar_TabNavigation_Switch(302);
        QTRY_VERIFY(service.heldCount() > 0);
        QWidget* bar = Manager()->GetPage(302)->findChild<QWidget*>(QStringLiteral("pagesBar"));
        QVERIFY(bar && bar->isVisible());
        auto shownCells = [bar] {
            QStringList shown;
            for (auto* cell : bar->findChildren<IF_SelectPagesBar_Item*>())
                if (cell->isVisible() && cell->objectName() != QLatin1String("prevCell") &&
                    cell->objectName() != QLatin1String("nextCell"))
                    shown << QString::number(cell->GetNumber());
            return shown;
        };
        QCOMPARE(shownCells(), QStringList());
        service.releaseHeld();
        QTRY_VERIFY(!shownCells().isEmpty());
        QCOMPARE(shownCells().first(), QStringLiteral("1"));
    }

private:
    quint16 m_port = 0;
};

QTEST_MAIN(TestLoadFailures)
#include "tst_loadfailures.moc"
