/*
 * Checks how the host bases are worked out from the environment, from config.ini in the
 * application folder and from built-in defaults, in that order of precedence, and how the full
 * addresses and the archive password follow. These values belong to the whole process, as do the
 * variables and g_AppDirPath, so init() puts them back to a known start before each case. A case
 * then sets variables or writes the file, reloads where values were already read, and compares.
 * Reload() makes a later lookup read the sources again; until then a change has no effect.
 */
#include "EndpointConstants.h"
#include "PathGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>
#include <QUrl>

namespace {
using EndpointConstants::HostKey;

// The cases that loop over the hosts use this list, so a HostKey left out of it goes unchecked
// there.
const QList<HostKey>& allHosts() {
    static const QList<HostKey> keys = {HostKey::Design,     HostKey::Login,     HostKey::Api,
                                        HostKey::Static,     HostKey::StaticAlt, HostKey::Images,
                                        HostKey::MasterImg,  HostKey::Cloud,     HostKey::Home,
                                        HostKey::UserCentre, HostKey::Forum,     HostKey::PartnerForum};
    return keys;
}

// Puts the key used in config.ini into upper case behind a prefix: design becomes KIV_HOST_DESIGN.
QByteArray envName(HostKey key) {
    return "KIV_HOST_" + QByteArray(EndpointConstants::HostConfigKey(key)).toUpper();
}

// Variables from the shell or an earlier case would win over config.ini, so they are removed.
void clearHostEnvironment() {
    for (HostKey k : allHosts())
        qunsetenv(envName(k).constData());
}

QString host(HostKey key) {
    return QString::fromStdString(EndpointConstants::HostAddress(key));
}

// Gives false on a failed open or a short write. The file closes when f goes out of scope, so the
// caller can have it read right after.
bool writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}
} // namespace

class TestEndpoints : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    // Serves as the application folder, so config.ini can be written and removed without touching
    // a real one.
    QTemporaryDir m_appDir;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid() && m_appDir.isValid());
        // Set before InitUserDataPath(), so that a path taken from HOME lies in the temporary
        // folder.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        PathGlobals::InitUserDataPath();
    }

    void init() {
        clearHostEnvironment();
        // The trailing slash is needed because file names are appended directly. Setting the
        // folder here also undoes the switch made by the case that reads the shipped config.ini.
        g_AppDirPath = m_appDir.path() + QLatin1Char('/');
        // Removed before Reload(), or hosts written by an earlier case would be read again. A
        // missing file makes remove() return false, which does not matter here.
        QFile::remove(g_AppDirPath + QStringLiteral("config.ini"));
        EndpointConstants::Reload();
    }

    void relativePathsKeepTheirBlanksAndSlashes_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // The blank at the end belongs to this path, while the register paths have none; trimming
        // the constant would change the address requested.
        QTest::newRow("forgetPwd/sendCode")
            << QString::fromStdString(LOGIN_FORGET_PWD_SEND_CODE) << QStringLiteral("forgetPwd/sendCode ");
        QTest::newRow("forgetPwd") << QString::fromStdString(LOGIN_FORGET_PWD)
                                   << QStringLiteral("forgetPwd ");
        QTest::newRow("register/sendCode")
            << QString::fromStdString(LOGIN_REGISTER_SEND_CODE) << QStringLiteral("register/sendCode");
        QTest::newRow("register") << QString::fromStdString(LOGIN_REGISTER) << QStringLiteral("register");
        // This path starts with a slash and the next does not. Behind a base that ends in one, the
        // first gives a double slash and the second a single.
        QTest::newRow("album leading slash")
            << QString::fromStdString(API_ALBUM) << QStringLiteral("/album/api");
        QTest::newRow("album pic no slash")
            << QString::fromStdString(API_ALBUM_PIC) << QStringLiteral("album/api/pic");
        QTest::newRow("clogin") << QString::fromStdString(API_CLOGIN) << QStringLiteral("clogin/");
        QTest::newRow("attribute typo kept")
            << QString::fromStdString(OLD_API_GET_ALL_ATTRIBUTE) << QStringLiteral("category/getAllAttrbute");
        QTest::newRow("archive suffix")
            << QString::fromStdString(EXT_MODEL_ARCHIVE) << QStringLiteral(".3vq");
    }
    void relativePathsKeepTheirBlanksAndSlashes() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(value, expected);
    }

    // Whatever form a configured value has, each base comes out with its own slash rule.
    void hostsAreNormalisedToTheirSlashRule_data() {
        QTest::addColumn<QString>("configured");
        QTest::newRow("bare") << QStringLiteral("http://127.0.0.1:9/x");
        QTest::newRow("one slash") << QStringLiteral("http://127.0.0.1:9/x/");
        QTest::newRow("two slashes") << QStringLiteral("http://127.0.0.1:9/x//");
        QTest::newRow("blanks around") << QStringLiteral("  http://127.0.0.1:9/x/ ");
        QTest::newRow("https") << QStringLiteral("https://127.0.0.1:9/x");
    }
    void hostsAreNormalisedToTheirSlashRule() {
        QFETCH(QString, configured);
        // Takes the text before the first colon, http or https, since the configured scheme has to
        // survive.
        const QString scheme = configured.trimmed().section(QLatin1Char(':'), 0, 0);
        // The same value goes to each host, so the results can differ in the last slash alone.
        for (HostKey k : allHosts())
            qputenv(envName(k).constData(), configured.toUtf8());
        EndpointConstants::Reload();
        for (HostKey k : allHosts()) {
            const QString expected =
                scheme + QStringLiteral("://127.0.0.1:9/x") +
                (EndpointConstants::HostEndsWithSlash(k) ? QStringLiteral("/") : QString());
            QCOMPARE(host(k), expected);
        }
    }

    void slashRulesOfTheBases() {
        // Written out key by key because the case above takes its expectation from
        // HostEndsWithSlash() itself and would follow a wrong rule. Five keys here and seven below
        // make up the twelve of allHosts().
        for (HostKey k :
             {HostKey::Design, HostKey::Login, HostKey::Api, HostKey::Home, HostKey::PartnerForum})
            QVERIFY2(EndpointConstants::HostEndsWithSlash(k), EndpointConstants::HostConfigKey(k));
        for (HostKey k : {HostKey::Static, HostKey::StaticAlt, HostKey::Images, HostKey::MasterImg,
                          HostKey::Cloud, HostKey::UserCentre, HostKey::Forum})
            QVERIFY2(!EndpointConstants::HostEndsWithSlash(k), EndpointConstants::HostConfigKey(k));
    }

    void derivedAddressesFollowTheirBase() {
        // Each base gets its own port, so an address built on the wrong one is caught. Some values
        // lack the slash their rule asks for, others have one too many.
        qputenv("KIV_HOST_DESIGN", "http://127.0.0.1:7001/d");
        qputenv("KIV_HOST_STATIC", "http://127.0.0.1:7002/s/");
        qputenv("KIV_HOST_FORUM", "http://127.0.0.1:7003/f");
        qputenv("KIV_HOST_PARTNER_FORUM", "http://127.0.0.1:7004/p");
        qputenv("KIV_HOST_USER_CENTRE", "http://127.0.0.1:7005/u/");
        qputenv("KIV_HOST_MASTER_IMG", "http://127.0.0.1:7006/m");
        // Brings the derived addresses up to date along with the bases.
        EndpointConstants::Reload();
        QCOMPARE(URL_DESIGN_SITE, std::string("http://127.0.0.1:7001/d/"));
        // The base's "/" and the path's "/" both stay.
        QCOMPARE(URL_BBS_LIST_CLIENT, std::string("http://127.0.0.1:7001/d//bbs/list/client"));
        QCOMPARE(URL_DESIGN_SITE + API_ALBUM, std::string("http://127.0.0.1:7001/d//album/api"));
        QCOMPARE(URL_DESIGN_SITE + API_ALBUM_PIC, std::string("http://127.0.0.1:7001/d/album/api/pic"));
        // The static base loses its configured slash, so the one before "client" has to come from
        // the joined path.
        QCOMPARE(URL_CLIENT_UPLOAD, std::string("http://127.0.0.1:7002/s/client/upload/"));
        QCOMPARE(URL_FORUM_SECTION,
                 std::string("http://127.0.0.1:7003/f/forum.php?mod=forumdisplay&fid=107"));
        QCOMPARE(URL_PARTNER_FORUM_THREAD, std::string("http://127.0.0.1:7004/p/thread-216301-1-1.html"));
        QCOMPARE(URL_PARTNER_FORUM_ARTICLE, std::string("http://127.0.0.1:7004/p/article-2119-1.html"));
        QCOMPARE(URL_RECHARGE_PAGE, std::string("http://127.0.0.1:7005/u/pay/recharge"));
        QCOMPARE(URL_MASTER_IMG_MAPS, std::string("http://127.0.0.1:7006/m/Maps"));
    }

    // config.ini in the application folder sets the hosts; the environment wins over it; values are read
    // again only after a reload, so a service started at run time can be pointed at.
    void configFileEnvironmentAndReload() {
        // The password holds a comma, at which QSettings splits an unquoted value into a list; the
        // whole text must still come back.
        QVERIFY(
            writeFile(g_AppDirPath + QStringLiteral("config.ini"),
                      "[hosts]\ndesign=https://127.0.0.1:7101/design\nlogin=http://127.0.0.1:7102/login/\n"
                      "static=http://127.0.0.1:7103/static/\n[archive]\npassword=abc,def\n"));
        // login now stands in both sources, so the lookup shows which one wins.
        qputenv("KIV_HOST_LOGIN", "http://127.0.0.1:7202/l");
        // No Reload() is needed first: init() has called it and nothing was looked up since, so
        // this lookup is the one that reads the file and the variable.
        QCOMPARE(host(HostKey::Design), QStringLiteral("https://127.0.0.1:7101/design/"));
        QCOMPARE(host(HostKey::Login), QStringLiteral("http://127.0.0.1:7202/l/"));
        QCOMPARE(host(HostKey::Static), QStringLiteral("http://127.0.0.1:7103/static"));
        QCOMPARE(ARCHIVE_PASSWORD, std::string("abc,def"));

        qputenv("KIV_HOST_DESIGN", "http://127.0.0.1:7301/x/");
        QCOMPARE(host(HostKey::Design), QStringLiteral("https://127.0.0.1:7101/design/")); // not yet re-read
        EndpointConstants::Reload();
        QCOMPARE(host(HostKey::Design), QStringLiteral("http://127.0.0.1:7301/x/"));

        // An empty variable does not override.
        qputenv("KIV_HOST_DESIGN", "");
        EndpointConstants::Reload();
        QCOMPARE(host(HostKey::Design), QStringLiteral("https://127.0.0.1:7101/design/"));
    }

    void unusableValuesFallBackToLoopback_data() {
        QTest::addColumn<QByteArray>("value");
        // These rows have another scheme or none. config.ini is absent, so the built-in default is
        // what remains.
        QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/design/");
        QTest::newRow("no scheme") << QByteArray("127.0.0.1:8080/design/");
        QTest::newRow("file") << QByteArray("file:///etc/");
        QTest::newRow("words") << QByteArray("not an address");
    }
    void unusableValuesFallBackToLoopback() {
        QFETCH(QByteArray, value);
        qputenv("KIV_HOST_DESIGN", value);
        EndpointConstants::Reload();
        // Scheme, host and slash rule are checked; the port of the fallback is left open.
        const QUrl url(host(HostKey::Design));
        QCOMPARE(url.scheme(), QStringLiteral("http"));
        QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(host(HostKey::Design).endsWith(QLatin1Char('/')));
    }

    // With no config.ini and no variables every base is a loopback address and the archive password is
    // unset (the code holds no default); the shipped config.ini says the same of the hosts and carries the
    // password, 12 printable characters.
    void defaultsAndShippedConfigAreLoopback() {
        // init() has left neither file nor variables, so these are the built-in values.
        for (HostKey k : allHosts())
            QCOMPARE(QUrl(host(k)).host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(ARCHIVE_PASSWORD, std::string());
        // A missing password stops nothing: it stays empty and is reported as a warning in the
        // log.
        QFile log(g_UserDataPath + QStringLiteral("LOG_TEXT/test_log.zb"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("[Warn]config.ini: archive/password is not set"));

        // QSKIP leaves the function, so the built-in defaults above are checked with or without
        // this variable.
        const QByteArray binDir = qgetenv("KIV_TEST_BIN_DIR");
        if (binDir.isEmpty())
            QSKIP("KIV_TEST_BIN_DIR not set (run through ctest)");
        // Checked first, since without the file the host checks below would pass on the defaults
        // alone.
        QVERIFY(QFile::exists(QFile::decodeName(binDir) + QStringLiteral("/config.ini")));
        g_AppDirPath = QFile::decodeName(binDir) + QLatin1Char('/');
        EndpointConstants::Reload();
        for (HostKey k : allHosts()) {
            const QUrl url(host(k));
            QCOMPARE(url.scheme(), QStringLiteral("http"));
            QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
        }
        const std::string shippedPassword = ARCHIVE_PASSWORD;
        QCOMPARE(shippedPassword.size(), size_t(12));
        // The bounds keep out blanks and control characters. Where char is signed, bytes from 128
        // up are negative and fail the first comparison; where it is not, they fail the second.
        for (char c : shippedPassword)
            QVERIFY(c > ' ' && c < 127);
        // Reads the file a second way, past EndpointConstants. toString() gives the text as long
        // as it holds no comma, which would make the value a list.
        QSettings shipped(g_AppDirPath + QStringLiteral("config.ini"), QSettings::IniFormat);
        QCOMPARE(QString::fromStdString(shippedPassword), shipped.value(QStringLiteral("archive/password")).toString());
    }

    // The texts are wide strings, hence the conversion. The indices fix the order of the pairs,
    // and a new value under "ver" has to be entered here as well.
    void crashReportInfo() {
        QCOMPARE(QString::fromWCharArray(CrashReportInfo[0].name), QStringLiteral("prod"));
        QCOMPARE(QString::fromWCharArray(CrashReportInfo[0].value), QStringLiteral("kiv"));
        QCOMPARE(QString::fromWCharArray(CrashReportInfo[1].name), QStringLiteral("ver"));
        QCOMPARE(QString::fromWCharArray(CrashReportInfo[1].value), QStringLiteral("1.0.08"));
    }

    void cleanupTestCase() { clearHostEnvironment(); }
};

QTEST_GUILESS_MAIN(TestEndpoints)
#include "tst_endpoints.moc"
