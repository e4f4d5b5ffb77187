#include "C_TextButton_A.h"
#include "DispatcherTestSupport.h"
#include "LocalStoreDataDriver.h"
#include "LogTail.h"
#include "Login2_DataDriver.h"
#include "My_button.h"
#include "NewsServiceRole.h"
#include "OnWorker.h"
#include "PageManagerFakes.h"
#include "PushMessage_DataDriver.h"
#include "PushMwssageWidget.h"
#include "RegisterPopupMakers.h"
#include "RegisterTransferRoles.h"
#include "ServiceTest.h"
#include "UiDriverManager.h"
#include "UrlRecordingLauncher.h"
#include "WindowUserNewsBox.h"
#include "WindowUserNewsBox_Head.h"
#include "WindowUserNewsBox_RowItem.h"
#include "WindowUserNewsBox_ViewTable.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <json/value.h>

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

PushMessage_DataDriver* News() {
    return PushMessage_DataDriver::Instance();
}

// A news message as the pushed-message driver stores it.
void StoreNews(int id, const QString& url, const QString& pic = QString(), const QString& title = QString()) {
    Json::Value json(Json::objectValue);
    json["id"] = id;
    json["title"] = (title.isEmpty() ? QStringLiteral("新闻%1").arg(id) : title).toStdString();
    json["summary"] = QStringLiteral("摘要%1").arg(id).toStdString();
    json["url"] = url.toStdString();
    json["pic"] = pic.toStdString();
    QVERIFY(LocalStoreDataDriver::Instance()->SaveUserNews(json));
}

int Unread() {
    int count = -1;
    News()->GetUnreadCount(count);
    return count;
}

QString Text(QWidget* parent, const char* name) {
    auto* label = parent->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("?");
}

} // namespace

// The user news box and the pushed-message toast as the page manager makes them, over the real pushed-message
// driver and local store and the test service's news list and pictures; links reach a recording launcher.
class TestNewsWindows : public ServiceTest {
    Q_OBJECT

    NewsServiceRole m_news{service};
    UrlRecordingLauncher m_launcher;
    fake::MainWindow* m_mainWindow = nullptr;
    int m_nextPushId = 1000;

    WindowUserNewsBox* Box() const { return qobject_cast<WindowUserNewsBox*>(Manager()->GetPageMember(10)); }
    PushMwssageWidget* Toast() const { return qobject_cast<PushMwssageWidget*>(Manager()->GetPageMember(5)); }

    QList<int> RowIds() const {
        QList<int> ids;
        if (Box())
            for (WindowUserNewsBox_RowItem* row : Box()->GetViewTable()->RowItems())
                ids << row->GetNewsId();
        return ids;
    }
    WindowUserNewsBox_RowItem* Row(int id) const {
        for (WindowUserNewsBox_RowItem* row : Box()->GetViewTable()->RowItems())
            if (row->GetNewsId() == id)
                return row;
        return nullptr;
    }
    // Opens the box as the news button does and waits for its rows.
    void OpenBox(const QList<int>& rows) {
        Manager()->Slot_user_news_box_show();
        QVERIFY(Box() && Box()->isVisible());
        QTRY_COMPARE(RowIds(), rows);
    }
    QString UnreadText() const { return Text(Box()->GetHead(), "unread"); }
    QStringList Opened() const {
        QStringList urls;
        for (const QUrl& url : m_launcher.urls)
            urls << url.toString();
        return urls;
    }

    // The service pushes one message; the driver fetches it (and its picture) and asks for the toast.
    void Push(const QString& title, const QString& summary, const QString& pic, const QString& url) {
        const int id = ++m_nextPushId;
        m_news.SetMessages({{id, title, summary, url, pic}});
        QVERIFY(OnWorker([&] { return News()->ApiGetNewsList(); }));
        QTRY_VERIFY_WITH_TIMEOUT(Toast() && Toast()->isVisible(), 15000);
    }
    QString ToastText(const char* name) const {
        return Toast()->findChild<C_TextButton_A*>(QString::fromLatin1(name))->text();
    }
    bool ToastPictureShown() const {
        return !Toast()->findChild<My_button*>(QStringLiteral("picture"))->isHidden();
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        RegisterTransferRoles();
        Manager()->Init();
        RegisterPopupMakers();
        Launcher::Install(&m_launcher);
        Manager()->SetLoginSource(3);
        m_mainWindow = new fake::MainWindow;
        Manager()->SetMainWidget(m_mainWindow);
    }
    void cleanupTestCase() {
        Launcher::Install(nullptr);
        delete Box();
        delete Toast();
        Manager()->SetMainWidget(nullptr);
        delete m_mainWindow;
    }

    void init() {
        ForgetLastTest();
        m_news.Install();
        QVERIFY(LocalStoreDataDriver::Instance()->ExecBound(QStringLiteral("delete from user_news")));
        m_launcher.urls.clear();
        if (Box()) {
            // The rows of the last test go, so that a test sees only rows of its own messages.
            Box()->GetViewTable()->Reload();
            QTRY_VERIFY(RowIds().isEmpty());
            Box()->hide();
        }
        if (Toast())
            Toast()->hide();
    }

    // ---- News box ----

    void rowsAreNewestFirst() {
        for (int id : {3, 7, 5})
            StoreNews(id, QStringLiteral("http://news.example/%1").arg(id));
        OpenBox({7, 5, 3});
        QCOMPARE(UnreadText(), QStringLiteral("未读新闻（3）"));
        QCOMPARE(Text(Row(7), "titleLabel"), QStringLiteral("新闻7"));
        QCOMPARE(Text(Row(7), "summaryLabel"), QStringLiteral("摘要7"));
        // The news button toggles the box.
        Manager()->Slot_user_news_box_show();
        QVERIFY(Box()->isHidden());
    }

    // Open-all marks every listed message read and hands only web addresses to the browser; ignore-all
    // only marks them read. Either way the list empties and the head counts 0.
    void markAll_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<QStringList>("opened");
        const QStringList web{"http://news.example/1", "https://news.example/2", "HTTP://news.example/3"};
        QTest::newRow("open all: three web links")
            << true << web
            << QStringList{"http://news.example/1", "https://news.example/2", "http://news.example/3"};
        QTest::newRow("open all: only the web links of the service")
            << true
            << QStringList{"file:///etc/passwd", "http://news.example/2", "kivapp://run", "",
                           "javascript:alert(1)"}
            << QStringList{"http://news.example/2"};
        QTest::newRow("ignore all") << false << web << QStringList();
    }
    void markAll() {
        QFETCH(bool, open);
        QFETCH(QStringList, links);
        QFETCH(QStringList, opened);
        QList<int> ids;
        for (int i = 0; i < links.size(); ++i) {
            StoreNews(i + 1, links.at(i));
            ids.prepend(i + 1);
        }
        OpenBox(ids);
        const qint64 logStart = LogSize();

        Box()->MarkAllNews(open);

        QCOMPARE(Opened(), opened);
        QCOMPARE(Unread(), 0);
        QTRY_VERIFY(RowIds().isEmpty());
        QCOMPARE(UnreadText(), QStringLiteral("未读新闻（0）"));
        if (links.contains(QStringLiteral("file:///etc/passwd")))
            QVERIFY(LogFrom(logStart).contains(
                QStringLiteral("[Warn]WindowUserNewsBox::MarkAllNews: not a web address")));
    }

    // Open-all acts on the messages listed at the last rebuild: on an empty list nothing, and a message that
    // arrived since stays unread.
    void markAllTakesTheListedMessagesOnly() {
        OpenBox({});
        Box()->MarkAllNews(true);
        QVERIFY(Opened().isEmpty());
        StoreNews(1, QStringLiteral("http://news.example/1"));
        StoreNews(2, QStringLiteral("http://news.example/2"));
        Box()->GetViewTable()->Reload();
        QTRY_COMPARE(RowIds(), (QList<int>{2, 1}));
        StoreNews(9, QStringLiteral("http://news.example/9"));

        Box()->MarkAllNews(true);

        QCOMPARE(Opened(), (QStringList{"http://news.example/1", "http://news.example/2"}));
        QCOMPARE(Unread(), 1);
        QTRY_COMPARE(RowIds(), QList<int>{9});
        QCOMPARE(UnreadText(), QStringLiteral("未读新闻（1）"));
    }

    // A click on a row opens its link, marks it read and takes it off the list; a link that is no web
    // address opens nothing, and the message is still read.
    void rowClick_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("web link") << "https://news.example/5" << QStringList{"https://news.example/5"};
        QTest::newRow("file link") << "file:///home/user/.ssh/id_rsa" << QStringList();
        QTest::newRow("no link") << "" << QStringList();
    }
    void rowClick() {
        QFETCH(QString, link);
        QFETCH(QStringList, opened);
        StoreNews(4, QStringLiteral("http://news.example/4"));
        StoreNews(5, link);
        OpenBox({5, 4});

        QTest::mouseClick(Row(5), Qt::LeftButton);

        QCOMPARE(Opened(), opened);
        QTRY_COMPARE(RowIds(), QList<int>{4});
        QCOMPARE(Unread(), 1);
        QCOMPARE(UnreadText(), QStringLiteral("未读新闻（1）"));
    }

    // The head shows the account cut to five full-width columns (a Chinese character counts two).
    void headShowsTheAccount_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("title");
        QTest::newRow("six Chinese characters") << "张三李四王五"
                                                << "【张三李四王...】 - 新闻窗口";
        QTest::newRow("five Chinese characters") << "张三李四王"
                                                 << "【张三李四王】 - 新闻窗口";
        QTest::newRow("ten ASCII characters") << "abcdefghij"
                                              << "【abcdefghij】 - 新闻窗口";
        QTest::newRow("eleven ASCII characters") << "abcdefghijk"
                                                 << "【abcdefghij...】 - 新闻窗口";
        QTest::newRow("markup stays text") << "<b>x</b>"
                                           << "【<b>x</b>】 - 新闻窗口";
    }
    void headShowsTheAccount() {
        QFETCH(QString, account);
        QFETCH(QString, title);
        // The signed-in account, as the sign-in driver keeps it.
        OnWorker([&] { return Login2_DataDriver::Instance()->DoLogin(account, QStringLiteral("pw")); });
        OpenBox({});
        QCOMPARE(Text(Box()->GetHead(), "title"), title);
    }

    // Titles and summaries are cut by width: 31 and 63 full-width columns without a picture, 24 and 49 with.
    void rowTextsAreCut_data() {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::newRow("no picture, 31") << false << 31 << 31;
        QTest::newRow("no picture, 32") << false << 32 << 31;
        QTest::newRow("picture, 24") << true << 24 << 24;
        QTest::newRow("picture, 25") << true << 25 << 24;
    }
    void rowTextsAreCut() {
        QFETCH(bool, picture);
        QFETCH(int, length);
        QFETCH(int, shown);
        const QString title(length, QChar(0x65B0));
        StoreNews(1, QString(), picture ? m_news.PictureUrl(1) : QString(), title);
        OpenBox({1});
        const QString expected = title.left(shown) + (shown < length ? QStringLiteral("...") : QString());
        QCOMPARE(Text(Row(1), "titleLabel"), expected);
    }

    // Row pictures come over the network into plain labels: a reachable one shows; a missing one and an
    // address that is no web address (never even asked for) give the picture's room back to the texts, as
    // a message without a picture has it, instead of leaving an empty gap. Made again, a row knows both.
    void rowPictures() {
        StoreNews(1, QString(), m_news.PictureUrl(7));
        StoreNews(2, QString(), m_news.MissingPictureUrl());
        StoreNews(3, QString(), QStringLiteral("file:///etc/hostname"));
        OpenBox({3, 2, 1});
        auto picture = [this](int id) { return Row(id)->findChild<QLabel*>(QStringLiteral("pictureView")); };
        QTRY_VERIFY_WITH_TIMEOUT(!picture(1)->pixmap().isNull(), 15000);
        QCOMPARE(picture(1)->pixmap().size(), QSize(84, 63));
        QTRY_COMPARE(service.requestsTo("/static/news/missing.png").size(), 1);
        QVERIFY(picture(2)->pixmap().isNull());
        QVERIFY(picture(3)->pixmap().isNull());
        auto titleWidth = [this](int id) { return Row(id)->findChild<QLabel*>(QStringLiteral("titleLabel"))->width(); };
        QTRY_COMPARE(picture(2)->width(), 1);
        QCOMPARE(picture(3)->width(), 1);
        QCOMPARE(titleWidth(2), 430);
        QCOMPARE(titleWidth(3), 430);
        QCOMPARE(picture(1)->width(), 84);
        QCOMPARE(titleWidth(1), 350);
        // A reload makes the rows again; the picture comes from what was already fetched, and a missing one
        // is not asked for again.
        Box()->GetViewTable()->Reload();
        QTRY_VERIFY(Row(1) && !picture(1)->pixmap().isNull());
        QCOMPARE(service.requestsTo("/static/news/7.png").size(), 1);
        QTRY_VERIFY(Row(2) && picture(2)->width() == 1);
        QCOMPARE(service.requestsTo("/static/news/missing.png").size(), 1);
    }

    // ---- Toast ----

    void toastSitsAtTheLowerRight() {
        Push(QStringLiteral("标题"), QStringLiteral("摘要"), QString(), QString());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(Toast()->size(), QSize(252, 172));
        QCOMPARE(Toast()->pos(), QPoint(area.width() - 252 - 8, area.height() - 172 - 8));
    }

    // A title keeps 18 characters without a picture and 11 with one, a summary 40; a longer text keeps two
    // fewer and gets "...". A Chinese character counts one.
    void toastCutsItsTexts_data() {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("titleLength");
        QTest::addColumn<int>("summaryLength");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        const QString t18(18, QChar(0x6807));
        const QString s41(41, QChar(0x6458));
        QTest::newRow("18 without picture") << false << 18 << 40 << t18 << QString(40, QChar(0x6458));
        QTest::newRow("19 without picture")
            << false << 19 << 41 << t18.left(16) + "..." << s41.left(38) + "...";
        QTest::newRow("11 with picture") << true << 11 << 10 << t18.left(11) << s41.left(10);
        QTest::newRow("12 with picture") << true << 12 << 10 << t18.left(9) + "..." << s41.left(10);
    }
    void toastCutsItsTexts() {
        QFETCH(bool, picture);
        QFETCH(int, titleLength);
        QFETCH(int, summaryLength);
        QFETCH(QString, title);
        QFETCH(QString, summary);
        Push(QString(titleLength, QChar(0x6807)), QString(summaryLength, QChar(0x6458)),
             picture ? m_news.PictureUrl(2) : QString(), QString());
        QCOMPARE(ToastText("title"), title);
        QCOMPARE(ToastText("summary"), summary);
        QCOMPARE(ToastPictureShown(), picture);
    }

    // A picture that cannot be had (not found, or not a picture) still lets the toast show once the
    // download has ended, without the picture and with the longer title.
    void toastShowsWithoutAPictureThatNeverLoads_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("not found") << "/static/news/missing.png";
        QTest::newRow("not a picture") << "/static/news/garbage.png";
    }
    void toastShowsWithoutAPictureThatNeverLoads() {
        QFETCH(QString, path);
        service.setReply("/static/news/garbage.png", TestService::Reply::raw("no picture here", "image/png"));
        Push(QString(14, QChar(0x6807)), QStringLiteral("摘要"), service.baseUrl() + path, QString());
        QVERIFY(!ToastPictureShown());
        QCOMPARE(ToastText("title"), QString(14, QChar(0x6807)));
    }

    // The summary, the title and "查看" all open the link (a web address only), hide the toast and mark the
    // message read.
    void toastClick_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("summary") << "summary"
                                 << "https://news.example/p" << QStringList{"https://news.example/p"};
        QTest::newRow("title") << "title"
                               << "http://news.example/p" << QStringList{"http://news.example/p"};
        QTest::newRow("view button") << "btnView"
                                     << "http://news.example/p" << QStringList{"http://news.example/p"};
        QTest::newRow("file link") << "summary"
                                   << "file:///etc/passwd" << QStringList();
        QTest::newRow("no link") << "summary"
                                 << "" << QStringList();
    }
    void toastClick() {
        QFETCH(QString, target);
        QFETCH(QString, link);
        QFETCH(QStringList, opened);
        Push(QStringLiteral("标题"), QStringLiteral("摘要"), QString(), link);
        QCOMPARE(Unread(), 1);

        QTest::mouseClick(Toast()->findChild<QWidget*>(target), Qt::LeftButton);

        QCOMPARE(Opened(), opened);
        QVERIFY(Toast()->isHidden());
        QCOMPARE(Unread(), 0);
    }
};

QTEST_MAIN(TestNewsWindows)
#include "tst_newswindows.moc"
