/*
 * Checks how the avatar widgets choose, fetch, cache and clear a picture, how they paint and how
 * they answer a click. A factory registered in initTestCase() hands out real downloaders and
 * counts them. A test sets a reply on the service, gives an avatar an address, then polls the
 * centre pixel until the expected colour arrives. Request and downloader counts tell a cached
 * picture from a fetched one. After each test, cleanup() waits until no downloader is left alive.
 */
#include "EndpointConstants.h"
#include "FileUtility.h"
#include "FormsTestSupport.h"
#include "My_button.h"
#include "ServiceTest.h"
#include "SolidPng.h"
#include "UI_Qrcode_Avatar.h"
#include "UI_UserAvatar.h"
#include "UtilityLoopDownloader.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The real picture downloader, counted, so that a test sees every one of them released.
int g_live = 0;
// Downloaders made since the last init(). It stays 0 when a picture came from the cache.
int g_made = 0;

QByteArray Png(const QColor& colour) {
    return SolidPng(colour, 67);
}

// With no pixmap yet this gives an invalid colour, which equals none of the expected ones, so
// QTRY_COMPARE keeps polling until the picture is there.
QColor Centre(const UI_UserAvatar& avatar) {
    const QImage image = avatar.findChild<QLabel*>("pictureLabel")->pixmap().toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// Both halves matter: the default is the label's background, and a pixmap still set on the label
// would cover it.
bool ShowsDefault(const UI_UserAvatar& avatar) {
    const QLabel* label = avatar.findChild<QLabel*>("pictureLabel");
    return label->pixmap().isNull() && forms::SamePicture(forms::BackgroundPicture(label),
                                                          QImage(":images/kiv/mini/bg_default_avatar.png"));
}

} // namespace

// Avatars against the static role of the test service, through the real picture downloader.
class TestAvatars : public ServiceTest {
    Q_OBJECT

    QString staticPath(const QString& path) const { return QStringLiteral("/static") + path; }
    // Where a picture fetched from this full URL is kept: its relative path below the head image
    // directory.
    QString cachedFileOf(const QString& url) const { return ZB_Stting().headImageDir + UrlRelativePath(url); }

private slots:
    // The host variable has to be set before Reload(), and the factory registered before the first
    // avatar asks for a picture.
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        qputenv("KIV_HOST_SERVICE_DOMAIN", "localhost");
        EndpointConstants::Reload();
        UtilityLoopDownloaderRole::RegisterFactory(
            [](const QString& temp, const QString& target, bool dated, int workers, int timeout) {
                auto* downloader = new UtilityLoopDownloader(temp, target, dated, workers, timeout);
                ++g_live;
                ++g_made;
                // The lambda touches only a global, so it needs no context object and can run
                // while the downloader is being destroyed.
                QObject::connect(downloader, &QObject::destroyed, [] { --g_live; });
                return downloader;
            });
    }
    void cleanupTestCase() {
        UtilityLoopDownloaderRole::RegisterFactory(nullptr);
        qunsetenv("KIV_HOST_SERVICE_DOMAIN");
    }
    void init() {
        ForgetLastTest();
        // g_live is not reset here: cleanup() has already waited for it to reach 0, and a late
        // release after a reset would take it below 0.
        g_made = 0;
    }
    // Runs once the test's own avatars are out of scope. QTRY_COMPARE keeps the event loop
    // turning, so deferred deletions still count, and a downloader that is never released fails
    // the test.
    void cleanup() { QTRY_COMPARE(g_live, 0); }

    void relativePathFetchedFromStaticHost() {
        service.setReply("/static/avatars/2024/01/a.png", TestService::Reply::raw(Png(Qt::red), "image/png"));
        UI_UserAvatar avatar(nullptr);
        avatar.SetHeadPic(QStringLiteral("/avatars/2024/01/a.png"));
        // SetHeadPic() does not wait for the service, so the default stands until the event loop
        // delivers the picture.
        QVERIFY(ShowsDefault(avatar));
        QTRY_COMPARE(Centre(avatar), QColor(Qt::red));
        QCOMPARE(service.requestCount(), 1);
        QCOMPARE(service.lastRequest().path, QByteArray("/static/avatars/2024/01/a.png"));
        const QString url = QString::fromStdString(URL_STATIC) + QStringLiteral("/avatars/2024/01/a.png");
        QVERIFY(QFileInfo(cachedFileOf(url)).isFile());

        // Once cached, the same address shows at once and fetches nothing.
        UI_UserAvatar again(nullptr);
        again.SetHeadPic(QStringLiteral("/avatars/2024/01/a.png"));
        // A plain compare without polling: a cached picture has to be on the label when
        // SetHeadPic() returns.
        QCOMPARE(Centre(again), QColor(Qt::red));
        QCOMPARE(service.requestCount(), 1);
        QCOMPARE(g_made, 1);
    }

    void addressOfTheServiceUsedAsItIs() {
        service.setReply("/static/avatars/b.png", TestService::Reply::raw(Png(Qt::blue), "image/png"));
        UI_UserAvatar avatar(nullptr);
        // Host names ignore case, so the capitals still mean the service's own host. The path must
        // arrive as written, with no second /static in front.
        avatar.SetHeadPic(QStringLiteral("http://LOCALHOST:%1/static/avatars/b.png").arg(service.port()));
        QTRY_COMPARE(Centre(avatar), QColor(Qt::blue));
        QCOMPARE(service.lastRequest().path, QByteArray("/static/avatars/b.png"));
    }

    void cachedFileShownWithoutRequest() {
        const QString url = QString::fromStdString(URL_STATIC) + QStringLiteral("/avatars/cached.png");
        const QString file = cachedFileOf(url);
        // QFile::open() creates no missing directories, so the folder has to exist first.
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(Png(Qt::green));
        // Closing flushes the buffered bytes; before that the avatar could read an incomplete
        // file.
        out.close();
        UI_UserAvatar avatar(nullptr);
        // No leading slash here, yet it has to lead to the same cached file as
        // /avatars/cached.png.
        avatar.SetHeadPic(QStringLiteral("avatars/cached.png"));
        QCOMPARE(Centre(avatar), QColor(Qt::green));
        QCOMPARE(service.requestCount(), 0);
        QCOMPARE(g_made, 0);
    }

    void clearingRemovesTheShownPicture() {
        UI_UserAvatar fresh(nullptr);
        fresh.ClearHeadPic();
        QVERIFY(ShowsDefault(fresh));

        service.setReply("/static/avatars/user1.png", TestService::Reply::raw(Png(Qt::magenta), "image/png"));
        UI_UserAvatar avatar(nullptr);
        avatar.SetHeadPic(QStringLiteral("/avatars/user1.png"));
        QTRY_COMPARE(Centre(avatar), QColor(Qt::magenta));
        // After a logout the last user's picture must not stay over the default.
        avatar.ClearHeadPic();
        QVERIFY(ShowsDefault(avatar));
    }

    void onlyTheLastAddressShows() {
        TestService::Reply slow = TestService::Reply::raw(Png(Qt::yellow), "image/png");
        slow.delayMs = 1500;
        service.setReply("/static/avatars/old.png", slow);
        service.setReply("/static/avatars/new.png", TestService::Reply::raw(Png(Qt::cyan), "image/png"));
        UI_UserAvatar avatar(nullptr);
        avatar.SetHeadPic(QStringLiteral("/avatars/old.png"));
        // Waits until the slow request has reached the service, so that the two fetches really
        // overlap.
        QTRY_COMPARE(service.requestsTo("/static/avatars/old.png").size(), 1);
        avatar.SetHeadPic(QStringLiteral("/avatars/new.png"));
        QTRY_COMPARE(Centre(avatar), QColor(Qt::cyan));
        // Both downloaders are gone, so the older picture can no longer arrive.
        QTRY_COMPARE(g_live, 0);
        QCOMPARE(g_made, 2);
        // The first look at cyan could pass before a late yellow replaced it; this one comes when
        // no downloader is left to deliver it.
        QCOMPARE(Centre(avatar), QColor(Qt::cyan));

        // A clear while a fetch runs keeps the default and releases that fetch too.
        avatar.SetHeadPic(QStringLiteral("/avatars/old.png"));
        avatar.ClearHeadPic();
        QVERIFY(ShowsDefault(avatar));
        QTRY_COMPARE(g_live, 0);
    }

    // The mini window's avatar is round: its light background keeps within the ring, and the corners show
    // the dark column behind it. A picture from an address (a QR code) stays square.
    void roundAvatarLeavesItsCornersToTheColumn_data() {
        QTest::addColumn<bool>("qrcode");
        QTest::newRow("user avatar") << false;
        QTest::newRow("picture from an address") << true;
    }
    void roundAvatarLeavesItsCornersToTheColumn() {
        QFETCH(bool, qrcode);
        const QColor column(28, 58, 94);
        QWidget host;
        host.resize(90, 90);
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, column);
        host.setPalette(palette);
        UI_UserAvatar* avatar = qrcode ? new UI_Qrcode_Avatar(67, 67, &host) : new UI_UserAvatar(&host);
        avatar->move(10, 10);
        avatar->ClearHeadPic();
        // grab() renders the host with its child without showing a window. A 67 pixel avatar at 10
        // covers pixels 10 to 76, so 11 and 75 lie one pixel inside opposite corners, and 43 (10 +
        // 33) is the middle.
        const QImage shot = host.grab().toImage();
        QCOMPARE(shot.pixelColor(11, 11), qrcode ? QColor(253, 253, 253) : column);
        QCOMPARE(shot.pixelColor(75, 75), qrcode ? QColor(253, 253, 253) : column);
        QVERIFY(shot.pixelColor(43, 43) != column);
    }

    void clickEmitsOnce_data() {
        QTest::addColumn<bool>("qrcode");
        QTest::newRow("user avatar") << false;
        QTest::newRow("picture from an address") << true;
    }
    void clickEmitsOnce() {
        QFETCH(bool, qrcode);
        std::unique_ptr<UI_UserAvatar> avatar(qrcode ? new UI_Qrcode_Avatar(90, 90, nullptr)
                                                     : new UI_UserAvatar(nullptr));
        avatar->ClearHeadPic();
        avatar->show();
        QSignalSpy clicks(avatar.get(), &UI_UserAvatar::Signal_head_pic_clicked);
        auto* ring = avatar->findChild<My_button*>("ringButton");
        // The ring button covers the whole avatar, so a click anywhere on the picture lands on it.
        QCOMPARE(ring->geometry(), avatar->rect());
        kit::Click(ring);
        QCOMPARE(clicks.count(), 1);
        if (qrcode) {
            // No default picture: an empty address leaves the background empty.
            QVERIFY(forms::BackgroundPicture(avatar->findChild<QLabel*>("pictureLabel")).isNull());
        }
    }
};

// Widgets need an application object before the first one is built, and this macro creates it. The
// moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAvatars)
#include "tst_avatars.moc"
