/*
 * Runs AppSetting on real ini files in two temporary folders, one passed as the application folder
 * and one as the user's home. init() makes both anew before each test, so no file is carried over
 * from one test to the next. Tests put their input files in place first and then call Start(),
 * because they expect the values right after construction. Destroying the returned object and
 * calling Start() again stands for a restart on the same files, which is how persistence is
 * checked.
 */
#include "AppSetting.h"
#include "LogWriter.h"
#include "PathGlobals.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Creates the parent folder first, so the path may lie below a folder that does not exist yet. The
// text is on disk when the function returns, because the QFile closes as it goes out of scope. A
// failing QVERIFY marks the test as failed but returns only from this helper; the caller runs on.
void WriteFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}
} // namespace

class TestAppSetting : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_app;

    // The application folder comes first and the home second; both are plain strings, so a swap
    // would still compile.
    std::unique_ptr<AppSetting> Start() { return std::make_unique<AppSetting>(m_app->path(), m_home->path()); }

private slots:
    // HOME must name the new folder before InitUserDataPath() runs, or the user data path could
    // still belong to the previous test's home. Assigning the new QTemporaryDir objects deletes
    // the old folders.
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        m_app = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_home->path().toUtf8());
        PathGlobals::InitUserDataPath();
    }

    void foldersAndDefaults() {
        // Takes the data folder away if it is there, so its existence after Start() shows that the
        // start creates it.
        QDir(m_home->path()).rmdir(QStringLiteral("KIV_Data"));
        auto s = Start();
        QCOMPARE(s->GetAppDirPath(), m_app->path() + QStringLiteral("/"));
        QCOMPARE(s->GetDataDirPath(), m_home->path() + QStringLiteral("/KIV_Data/"));
        QVERIFY(QDir(s->GetDataDirPath()).exists());
        QCOMPARE(s->GetDialogDefaultPath(), m_home->path());
        QVERIFY(!s->IsVrUser());
        QVERIFY(!s->GetSpecFormat());
        QCOMPARE(s->GetString(QStringLiteral("config"), QStringLiteral("anything")), QString());
    }

    void configIniGroups() {
        // "top" stands before the first group and is therefore asked for without a prefix, while
        // "timeout" under [net] becomes "net/timeout".
        WriteFile(m_app->filePath(QStringLiteral("config.ini")),
                  "top=1\n[net]\ntimeout=5\nmirrors=a,b\n[hosts]\ndesign=http://127.0.0.1:1/\nname=设计\n");
        auto s = Start();
        QCOMPARE(s->GetString(QStringLiteral("config"), QStringLiteral("net/timeout")), QStringLiteral("5"));
        QCOMPARE(s->GetString(QStringLiteral("config"), QStringLiteral("top")), QStringLiteral("1"));
        // A value with a comma is still the one text of the file.
        QCOMPARE(s->GetString(QStringLiteral("config"), QStringLiteral("net/mirrors")), QStringLiteral("a,b"));
        QCOMPARE(s->GetString(QStringLiteral("config"), QStringLiteral("hosts/design")), QStringLiteral("http://127.0.0.1:1/"));
        QCOMPARE(s->GetString(QStringLiteral("config"), QStringLiteral("hosts/name")), QStringLiteral("设计"));
        // The first argument selects the source: the same key under another name gives an empty
        // text.
        QCOMPARE(s->GetString(QStringLiteral("other"), QStringLiteral("net/timeout")), QString());
    }

    void vrIni_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("vr");
        QTest::addColumn<bool>("packageFormat");
        QTest::newRow("role 2, format 7") << QByteArray("user_role=2\nspec_format=7\n") << false << true;
        QTest::newRow("role 3, format 0") << QByteArray("user_role=3\nspec_format=0\n") << true << false;
        QTest::newRow("not numbers") << QByteArray("user_role=x\nspec_format=y\n") << false << false;
    }
    void vrIni() {
        QFETCH(QByteArray, ini);
        QFETCH(bool, vr);
        QFETCH(bool, packageFormat);
        WriteFile(m_app->filePath(QStringLiteral("kiv_vr.ini")), ini);
        auto s = Start();
        QCOMPARE(s->IsVrUser(), vr);
        QCOMPARE(s->GetSpecFormat(), packageFormat);
        // Reading again takes the file as it is now: without one neither is on.
        s->LoadVrIni(m_app->filePath(QStringLiteral("missing.ini")));
        QVERIFY(!s->IsVrUser());
        QVERIFY(!s->GetSpecFormat());
    }

    void specFormatWritesEtcAndStartReadsTheOther() {
        WriteFile(m_app->filePath(QStringLiteral("kiv_vr.ini")), "spec_format=1\n");
        {
            auto s = Start();
            QVERIFY(s->GetSpecFormat());
            s->SetSpecFormat(false);
            QVERIFY(!s->GetSpecFormat());
        }
        // SetSpecFormat() writes below etc, while a start reads the file directly in the
        // application folder. That one still holds 1, so the format is on again after the restart.
        QSettings etc(m_app->filePath(QStringLiteral("etc/kiv_vr.ini")), QSettings::IniFormat);
        QCOMPARE(etc.value(QStringLiteral("spec_format")).toInt(), 0);
        QVERIFY(Start()->GetSpecFormat());
    }

    void specFormatOnReadOnlyAppFolderWarns() {
        // "etc" is a file, so "etc/kiv_vr.ini" cannot be created, whoever runs the test.
        WriteFile(m_app->filePath(QStringLiteral("etc")), "not a folder");
        auto s = Start();
        s->SetSpecFormat(true);
        // The new value holds in memory even though it could not be written.
        QVERIFY(s->GetSpecFormat());
        QFile log(LogWriter::LogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        QVERIFY2(text.contains("[Warn]AppSetting::SetSpecFormat"), text.constData());
    }

    void dialogFolderPersists() {
        const QString models = m_home->path() + QStringLiteral("/models");
        QVERIFY(QDir().mkpath(models));
        {
            auto s = Start();
            // A file path goes in and its folder comes back: models/chair.max gives models. The
            // file itself need not exist.
            s->SetDialogDefaultPath(models + QStringLiteral("/chair.max"));
            QCOMPARE(s->GetDialogDefaultPath(), models);
        }
        QCOMPARE(Start()->GetDialogDefaultPath(), models);
    }

    void scratchValuesAndOpenTime() {
        {
            auto s = Start();
            s->SetTmpValue(QStringLiteral("LastExternalAgrs"), QStringLiteral("a b"));
        }
        const QString tmpPath = m_home->path() + QStringLiteral("/KIV_Data/tmp.ini");
        {
            QSettings tmp(tmpPath, QSettings::IniFormat);
            QVERIFY(QDateTime::fromString(tmp.value(QStringLiteral("last_open_time")).toString(),
                                          QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
            // Plants a value that is no date; the last check then proves that the second start
            // wrote the time again. The block ends here so that QSettings writes the file out
            // before Start().
            tmp.setValue(QStringLiteral("last_open_time"), QStringLiteral("old"));
        }
        auto s = Start();
        QString value = QStringLiteral("untouched");
        s->GetTmpValue(QStringLiteral("LastExternalAgrs"), value);
        QCOMPARE(value, QStringLiteral("a b"));
        // An absent key empties the caller's text instead of leaving it as it was.
        s->GetTmpValue(QStringLiteral("absent"), value);
        QCOMPARE(value, QString());
        QSettings tmp(tmpPath, QSettings::IniFormat);
        QVERIFY(tmp.value(QStringLiteral("last_open_time")).toString() != QStringLiteral("old"));
    }
};

QTEST_GUILESS_MAIN(TestAppSetting)
#include "tst_appsetting.moc"
