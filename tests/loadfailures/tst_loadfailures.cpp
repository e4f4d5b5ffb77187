#include "AppSetting.h"
#include "DataDriver.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IntMiniMain.h"
#include "IntMiniMainMiddle.h"
#include "IntMiniMainMenu.h"
#include "InteriorRoadTest.h"
#include "LoadFailedNotice.h"
#include "LogTail.h"
#include "SampleData.h"
#include "UiLoadingMask.h"
#include "Ui_MyGifButton.h"
#include "mini/MiniMainBottomBase.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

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

// What a model list that fails leaves in the client's own window, in both editions, against the sample
// service: whatever the failure, the loading mask ends, the page says the failure with a retry that asks
// again, and the rest of the window keeps taking clicks. Clicks go to the window at a point, as the user's
// do, so whatever stands over the point takes them.
class TestLoadFailures : public InteriorRoadTest {
    Q_OBJECT

    SampleData m_sample;

    static int ListPage(int source) { return source == 3 ? 301 : 700; }
    static QByteArray ListPath(int source) {
        return source == 3 ? QByteArrayLiteral("/api/model/getModelByQuery") : QByteArrayLiteral("/design//model/api/page");
    }
    static UiLoadingMask* Mask() { return qobject_cast<UiLoadingMask*>(Manager()->GetPageMember(99999)); }
    // A left click at the middle of the widget, given to its window there.
    static void ClickAt(QWidget* widget) {
        QWidget* top = widget->window();
        const QPoint at = widget->mapTo(top, widget->rect().center());
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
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
        QTRY_VERIFY_WITH_TIMEOUT(!page->findChild<QWidget*>(QStringLiteral("modelTable"))->isHidden(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(Mask()->isHidden(), 30000);
    }

private slots:
    void initTestCase() {
        SetUpWindow();
        m_sample.Install(service);
        // The Generic sign-in's version notice stays away, as after the user's "never": it would stand over
        // the window.
        AppSetting::Instance()->SetTmpValue(QStringLiteral("isNever_PopupNoticeOfChangeVersion"), QStringLiteral("1"));
    }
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
        QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 30000);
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
        QTRY_VERIFY_WITH_TIMEOUT(!service.requestsTo(path).isEmpty(), 30000);
        QWidget* table = Manager()->GetPage(pageId)->findChild<QWidget*>(QStringLiteral("modelTable"));
        QTRY_VERIFY_WITH_TIMEOUT(notice->isHidden() && !table->isHidden(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(mask->isHidden(), 30000);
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
    // clicks: 取消 of the upload form closes it; the list's answer then ends the mask.
    void popupOverAHungListTakesItsClicks() {
        ShowListPage(2);
        if (QTest::currentTestFailed())
            return;
        service.holdReplies(ListPath(2));
        Manager()->RetryPageItems(ListPage(2));
        QTRY_VERIFY(service.heldCount() > 0);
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
        service.releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(Mask()->isHidden(), 30000);
    }

private:
    quint16 m_port = 0;
};

QTEST_MAIN(TestLoadFailures)
#include "tst_loadfailures.moc"
