#include "ClientSession.h"
#include "ClientWalk.h"
#include "BenchLoad.h"
#include "BenchMemory.h"

#include "AllDataDriverManager.h"
#include "AppSetting.h"
#include "CommonDataDriver.h"
#include "EndpointConstants.h"
#include "HotNews_DataDriver.h"
#include "IF_WebPages.h"
#include "Launcher.h"
#include "ModelPageService.h"
#include "PathGlobals.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "RegisterInteriorMakers.h"
#include "RegisterPopupMakers.h"
#include "RegisterUploadMakers.h"
#include "SampleData.h"
#include "NoSecrets.h"
#include "TestService.h"
#include "UiDriverManager.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "start/ClientLooks.h"
#include "start/ClientWindows.h"
#include "start/StartupServices.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include <csignal>
#include <memory>
#include <cstdio>

#include <sys/prctl.h>

namespace ClientBench {

namespace {

// Opens nothing on the desktop.
class QuietLauncher : public Launcher {
public:
    bool OpenUrl(const QUrl&) override { return true; }
    bool StartDetached(const QString&, const QStringList&, const QString&) override { return false; }
};

// A thumbnail as the static host serves one: a 400 x 300 JPEG photograph (gradients and grain, so that
// decoding and scaling cost what they cost with real pictures).
QByteArray Photograph() {
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(120, 160, 210));
    sky.setColorAt(1, QColor(230, 210, 180));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(140, 90, 60));
    painter.drawRoundedRect(80, 120, 240, 120, 20, 20);
    painter.end();
    QRandomGenerator grain(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(grain.bounded(24)) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255), qBound(0, qBlue(p) + n, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// The user's album index: kAlbums albums with four covers each.
QByteArray AlbumList(const QString& staticBase) {
    QJsonArray results;
    for (int i = 0; i < kAlbums; ++i) {
        const int id = 7001 + i;
        QStringList covers;
        for (int n = 1; n <= 4; ++n)
            covers << QStringLiteral("20240501AB/05/01/c%1_%2.png").arg(id).arg(n);
        results.append(QJsonObject{{"id", id},
                                   {"title", QStringLiteral("相册%1").arg(id)},
                                   {"media_url", staticBase + QLatin1Char('/')},
                                   {"cover", covers.join(QLatin1Char(','))},
                                   {"model_num", 3 + i % 20},
                                   {"tags_name", QStringLiteral("现代,客厅")},
                                   {"creator", QJsonObject{{"id", 1001}}}});
    }
    return QJsonDocument(QJsonObject{{"count", int(results.size())}, {"results", results}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

void AnnounceReady(TestService& service, const QString& user, const QString& password, const QString& memberUser,
                   const QString& memberPassword) {
    service.exportHostEnvironment();
    for (const char* key :
         {"KIV_HOST_DESIGN", "KIV_HOST_LOGIN", "KIV_HOST_API", "KIV_HOST_STATIC", "KIV_HOST_STATIC_ALT",
          "KIV_HOST_IMAGES", "KIV_HOST_MASTER_IMG", "KIV_HOST_CLOUD", "KIV_HOST_HOME", "KIV_HOST_USER_CENTRE",
          "KIV_HOST_FORUM", "KIV_HOST_PARTNER_FORUM"})
        std::printf("%s=%s\n", key, qgetenv(key).constData());
    std::printf("base=%s\n", qPrintable(service.baseUrl()));
    if (!user.isEmpty())
        std::printf("user=%s\npassword=%s\n", qPrintable(user), qPrintable(password));
    if (!memberUser.isEmpty())
        std::printf("memberUser=%s\nmemberPassword=%s\n", qPrintable(memberUser), qPrintable(memberPassword));
    std::printf("ready\n");
    std::fflush(stdout);
}

int Serve(int argc, char** argv) {
    // The service ends with the bench, however the bench ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    TestService service;
    if (!service.start())
        return 1;
    ModelPageService models(service);
    models.Install();
    models.SetPictureBytes(Photograph());
    models.SetModelCount(10 * 140); // ten pages
    service.setHandler("/login/", [](const TestService::Request&) {
        return TestService::Reply::json("{\"success\":true,\"data\":{\"id\":1001,\"avatar\":\"\",\"name\":"
                                        "\"bench-account\",\"cloudIdentityTag\":1}}");
    });
    const QByteArray albums = AlbumList(service.baseUrl() + QStringLiteral("/static"));
    service.setPrefixHandler("/design//album/api/list/", [albums](const TestService::Request&) {
        return TestService::Reply::json(albums);
    });
    AnnounceReady(service);
    return app.exec();
}

int ServeSample(int argc, char** argv) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    QCoreApplication app(argc, argv);
    TestService service;
    if (!service.start())
        return 1;
    const SampleData sample;
    sample.Install(service);
    AnnounceReady(service, sample.account().user, sample.account().password, sample.member().user,
                  sample.member().password);
    return app.exec();
}

ServiceProcess::~ServiceProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ServiceProcess::Start(const QString& program, const QString& serveArg) {
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(program, {serveArg});
    QDeadlineTimer deadline(30000);
    QByteArray out;
    while (!out.contains("ready\n") && !deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        out += m_process.readAllStandardOutput();
    }
    if (!out.contains("ready\n"))
        return false;
    Bench::CountAsOwn(m_process.processId());
    for (const QByteArray& line : out.split('\n')) {
        const int eq = line.indexOf('=');
        if (line.startsWith("KIV_HOST_") && eq > 0)
            qputenv(line.left(eq).constData(), line.mid(eq + 1));
        else if (line.startsWith("base="))
            baseUrl = QString::fromUtf8(line.mid(5));
        else if (line.startsWith("user="))
            user = QString::fromUtf8(line.mid(5));
        else if (line.startsWith("password="))
            password = QString::fromUtf8(line.mid(9));
        else if (line.startsWith("memberUser="))
            memberUser = QString::fromUtf8(line.mid(11));
        else if (line.startsWith("memberPassword="))
            memberPassword = QString::fromUtf8(line.mid(15));
    }
    EndpointConstants::Reload();
    return !baseUrl.isEmpty();
}

bool Session::Start(const QString& program) {
    if (!m_home.isValid() || !m_service.Start(program, QStringLiteral("--serve")))
        return false;
    return BuildClient() && SignIn();
}

bool Session::StartSample(const QString& program) {
    if (!m_home.isValid() || !m_service.Start(program, QStringLiteral("--serve-sample")))
        return false;
    return BuildClient();
}

bool Session::BuildClient() {
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiv-bench-bus");
    PathGlobals::InitUserDataPath();
    static NoSecrets secrets; // no secret service in a bench
    SecretStore::SetInstance(&secrets);
    static QuietLauncher launcher;
    Launcher::Install(&launcher);
    // The steps of main() from here on, in its order (its heaps are set up by the bench's own main, before
    // its application object). Left out: the one-client lock, the crash handler, the move of old user data
    // out of the program's folder, the version check (which could start the updater), the watchdog and the
    // listener for other starts' command lines: none of them touches the windows measured, and each would
    // start, wait on or move something outside the bench.
    PathGlobals::InitAppDirPath();
    PrepareDataFoldersAndCleanUp();
    // The web engine starts before the windows, as main() starts it; what it adds to the client's memory is
    // kept apart, for the memory walk's goal was set before every run started it.
    const double beforeEngine = Bench::ResidentMb();
    auto engineStarted = std::make_shared<bool>(false);
    auto engineMb = std::make_shared<double>(0);
    IF_WebPages::GetLater(qApp, [engineStarted, engineMb, beforeEngine](IF_WebPages*) {
        *engineStarted = true;
        *engineMb = Bench::ResidentMb() - beforeEngine;
    });
    ApplyClientLooks(*qApp);
    qApp->setQuitOnLastWindowClosed(false);
    RegisterBrowseMakers();
    RegisterAlbumMakers();
    RegisterUploadMakers();
    RegisterPopupMakers();
    RegisterInteriorMakers();
    if (!RunUntil([engineStarted] { return *engineStarted; }, 120000))
        return false;
    m_engineMb = *engineMb;
    m_window = CreateClientWindows(false);
    return m_window != nullptr;
}

void Session::SignOut() {
    if (Manager()->GetLoginCount() == 0 || !m_window || !m_window->isVisible())
        return;
    // The user's click on 退出登录 at the top of the left column.
    QWidget* top = Manager()->GetPageMember(601);
    if (!Click(top ? top->findChild<QWidget*>(QStringLiteral("btnUserLogout")) : nullptr))
        Manager()->DoLogout(0);
    RunUntil([this] { return !m_window->isVisible(); }, 10000);
}

bool Session::SignInAs(int source, bool newsDue, bool member) {
    SignOut();
    if (newsDue) {
        // The last show of the news lies a day back, also after a show at an earlier sign-in of this run.
        static int days = 0;
        const int ahead = ++days;
        HotNews_DataDriver::Instance()->SetClock([ahead] { return QDateTime::currentDateTime().addDays(ahead); });
    }
    else
        HotNews_DataDriver::Instance()->SaveShowTime();
    AppSetting::Instance()->SetTmpValue(QStringLiteral("isNever_PopupNoticeOfChangeVersion"),
                                        QStringLiteral("1"));
    if (!PrepareSignIn(source, member ? m_service.memberUser : m_service.user,
                       member ? m_service.memberPassword : m_service.password))
        return false;
    const int before = Manager()->GetLoginCount();
    if (!ClickSignIn())
        return false;
    return RunUntil([before] { return Manager()->GetLoginCount() > before && Manager()->IsAfterLoginDone(); }, 60000) &&
           RunUntil([this] { return m_window->isVisible(); }, 10000);
}

LoginScreen* Session::LoginWindow() {
    return qobject_cast<LoginScreen*>(Manager()->GetPageMember(4));
}

bool Session::PrepareSignIn(int source, const QString& user, const QString& password) {
    LoginScreen* login = LoginWindow();
    if (!login || !RunUntil([login] { return login->isVisible(); }, 10000))
        return false;
    // The source: a click on the chooser opens its list, a click on the source's button picks it.
    auto* chooser = login->findChild<QWidget*>(QStringLiteral("sourceChooser"));
    auto* list = chooser ? chooser->findChild<QWidget*>(QStringLiteral("sourceList")) : nullptr;
    if (!Click(chooser) || !list || !RunUntil([list] { return list->isVisible(); }, 10000))
        return false;
    if (!Click(list->findChild<QWidget*>(QStringLiteral("source%1").arg(source))) ||
        !RunUntil([list] { return !list->isVisible(); }, 10000))
        return false;
    return TypeInto(login->findChild<QLineEdit*>(QStringLiteral("userEdit")), user) &&
           TypeInto(login->findChild<QLineEdit*>(QStringLiteral("passwordEdit")), password);
}

bool Session::ClickSignIn() {
    LoginScreen* login = LoginWindow();
    return login && Click(login->findChild<QWidget*>(QStringLiteral("loginButton")));
}

void Session::PrepareReturningUser() {
    HotNews_DataDriver::Instance()->SaveShowTime();
    AppSetting::Instance()->SetTmpValue(QStringLiteral("isNever_PopupNoticeOfChangeVersion"),
                                        QStringLiteral("1"));
}

UiDriverManager* Session::Manager() {
    return UiDriverManager::Instance();
}

bool Session::SignIn() {
    // The Generic edition, as a returning user, who has seen the news of the day and declined the
    // version-change notice: the news window (a web page, 20 s after sign-in) would bring the web engine in,
    // and either would cover the tiles being measured.
    PrepareReturningUser();
    if (!PrepareSignIn(3, QStringLiteral("bench"), QStringLiteral("secret12")) || !ClickSignIn())
        return false;
    return RunUntil([] { return Manager()->GetLoginCount() == 1 && Manager()->IsAfterLoginDone(); }, 60000) &&
           RunUntil([this] { return m_window->isVisible(); }, 10000);
}

void Session::ClearPictureCache() {
    QDir folder(CommonDataDriver::ThumbnailFolder());
    folder.removeRecursively();
    folder.mkpath(QStringLiteral("."));
}

QString Session::ThumbUrl(int modelId) const {
    return m_service.baseUrl + ModelPageService::ThumbPath(modelId);
}

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done())
        return true;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    bool met = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        met = done();
        if (met || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    check.start(5);
    loop.exec();
    return met;
}

} // namespace ClientBench
