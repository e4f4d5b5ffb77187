#include "CallExecutor.h"
#include "FatherTableFastReload.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LoginWindowTestSupport.h"
#include "MessageCapture.h"
#include "MyQLineEdit_B.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <csignal>

#include <sys/types.h>

using namespace loginwindow;

namespace {

// The album page that the list below asks for; the service holds its answer.
constexpr int kHeldAlbum = 987654;

// A list whose load asks the service for one page of an album's models, as the album lists do.
class AlbumPageList : public FatherTableFastReload {
public:
    explicit AlbumPageList(QWidget* parent) : FatherTableFastReload(parent, 2) {}
    std::atomic<int> loadsEnded{0};
    int rebuilds = 0;

protected:
    void LoadData(int) override {
        QMap<int, ShowItemDataModel> rows;
        int pages = 1;
        Kiv_UserCollections_DataDriver::Instance()->ApiGetAlbumObjects(kHeldAlbum, &rows, &pages, 1, false, -1);
        ++loadsEnded;
        EmitReload();
    }
    void RebuildRows() override {
        ++rebuilds;
        ClearRows();
    }
};

bool WriteProgram(const QString& path, const QByteArray& script) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(script) == script.size() &&
           file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

// The program's end (CallExecutor::EndAll, which main() calls once its event loop has returned) ends what is
// under way at once: a sign-in whose login service never answers, a list load whose page the service holds,
// and the wait for a helper program that runs on. None of them is left waiting for its service or program.
class TestProgramEnd : public LoginWindowTest {
    Q_OBJECT

    QTemporaryDir m_appFolder;
    qint64 m_helperPid = 0;

private slots:
    void initTestCase() {
        SetUpClient();
        ResetClient();
        QVERIFY(m_appFolder.isValid());
        MessageCapture::Install();
    }

    void cleanupTestCase() {
        MessageCapture::Uninstall();
        DataDriver::SetRequestTimeoutMs(0);
        if (m_helperPid > 0)
            ::kill(pid_t(m_helperPid), SIGKILL);
        service.releaseHeld();
    }

    void whatIsUnderWayEndsWithTheProgram() {
        // No request ends by its own time-out within the test: each ends with the program or not at all.
        DataDriver::SetRequestTimeoutMs(3600000);
        // A sign-in the login service never answers.
        auto* login = new LoginScreen;
        login->show();
        Child<MyQLineEdit_B>(login, "userEdit")->setText(QStringLiteral("silent"));
        Child<MyQLineEdit_B>(login, "passwordEdit")->setText(QStringLiteral("secret12"));
        login->m_Login();
        QVERIFY(Login_DataDriver::Instance()->IsLoggingIn());
        QTRY_VERIFY(std::any_of(service.requests().cbegin(), service.requests().cend(),
                                [](const TestService::Request& r) { return r.path.startsWith("/login"); }));

        // A list load whose page the service holds.
        const QByteArray page = "/design//album/api/pic/list/" + QByteArray::number(kHeldAlbum);
        service.holdReplies(page);
        QWidget window;
        auto* list = new AlbumPageList(&window);
        list->ReloadAsync(0);
        QTRY_COMPARE(service.heldCount(), 1);

        // A thumbnail helper that runs on past any wait the test would make.
        const QString pidFile = m_appFolder.filePath(QStringLiteral("helper.pid"));
        g_AppDirPath = m_appFolder.path() + QLatin1Char('/');
        QVERIFY(WriteProgram(g_AppDirPath + QStringLiteral("KIV_TbHelper"),
                             "#!/bin/sh\necho $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 600\n"));
        UiDriverManager::Instance()->SetHelperWaitMs(600000);
        UiDriverManager::Instance()->SetTbHelperOnOff(true);
        QTRY_VERIFY(QFileInfo(pidFile).size() > 0);
        QFile pid(pidFile);
        QVERIFY(pid.open(QIODevice::ReadOnly));
        m_helperPid = pid.readAll().trimmed().toLongLong();
        QVERIFY(m_helperPid > 0);

        CallExecutor::EndAll();

        QTRY_VERIFY(!Login_DataDriver::Instance()->IsLoggingIn());
        QTRY_COMPARE(list->RunningLoads(), 0);
        QCOMPARE(list->loadsEnded.load(), 1);
        QTRY_VERIFY(MessageCapture::Saw(QStringLiteral("CallSoftTbHelper done")));
        // The list was handed nothing.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(list->rebuilds, 0);
        // The helper is left running, as a helper past its wait is.
        QCOMPARE(::kill(pid_t(m_helperPid), 0), 0);
        delete login;
    }
};

QTEST_MAIN(TestProgramEnd)
#include "tst_programend.moc"
