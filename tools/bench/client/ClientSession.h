#pragma once
// The client as the user meets it, for the benchmarks that measure the GUI: the windows built in this process
// as `main` builds them, signed in through the login window by the user's clicks and keys against the test
// service, which runs in a process of its own (this program started again with --serve) with the model pages
// of the tests, thumbnails as JPEG photographs and an album index of 150 albums, or with the sample data of
// the demo (--serve-sample). The program's main sets the heaps up as the client's does
// (FreedMemory::SetUpHeaps) before its application object.
#include <QProcess>

#include <functional>
#include <QString>
#include <QTemporaryDir>

class LoginScreen;
class TestService;
class MainWindow;
class UiDriverManager;

namespace ClientBench {

constexpr int kAlbums = 150;

// The service side; runs until the process is killed. Returns the exit code.
int Serve(int argc, char** argv);
// Tells the bench, through this process's output, where the service listens and whom it knows; "ready" last.
// A serving program's last step before its event loop.
void AnnounceReady(TestService& service, const QString& user = QString(), const QString& password = QString(),
                   const QString& memberUser = QString(), const QString& memberPassword = QString());
// The same with the sample data of the demo (both editions, the start pages' albums; this program started
// with --serve-sample).
int ServeSample(int argc, char** argv);

// A service process (this program started again with --serve or --serve-sample): once ready, the client's
// host variables point at it and its address and sample account are known. Killed with this object.
class ServiceProcess {
public:
    ~ServiceProcess();
    bool Start(const QString& program, const QString& serveArg);
    QString baseUrl;
    QString user;
    QString password;
    // The sample's second account, a member of the first one's enterprise.
    QString memberUser;
    QString memberPassword;

private:
    QProcess m_process;
};

class Session {
public:
    // Starts the service process, enters a temporary HOME, builds the main window and signs in. The
    // program is this executable (for --serve).
    bool Start(const QString& program);
    // The same against the sample data, left at the login window: SignInAs signs in.
    bool StartSample(const QString& program);
    // Signs out when signed in, then in through the login window with the sample account (its enterprise's
    // member when asked): source 2 the Interior edition, 3 the Generic one. As a returning user: the news of
    // the day seen, unless newsDue.
    bool SignInAs(int source, bool newsDue = false, bool member = false);
    void SignOut();
    // A returning user: the news of the day seen, the version-change notice declined for good. Without it
    // the user is new: nothing stored, the notice and the news due.
    void PrepareReturningUser();
    // The login window, once shown, made ready by the user's input for a sign-in: the source picked from
    // its list (2 Interior, 3 Generic, 4 Interior co-work), the account and the password typed.
    static bool PrepareSignIn(int source, const QString& user, const QString& password);
    // The user's click on 登录.
    static bool ClickSignIn();
    static LoginScreen* LoginWindow();
    ServiceProcess& Service() { return m_service; }

    static UiDriverManager* Manager();
    MainWindow* Window() const { return m_window; }
    // What the web engine's start before the windows added to the client's resident memory, in MB.
    double EngineMb() const { return m_engineMb; }
    // Removes every stored thumbnail and cover: the next page starts with a cold picture cache.
    static void ClearPictureCache();
    // The service's address of a model's thumbnail (the tiles of the first page are the models from 10001).
    QString ThumbUrl(int modelId) const;

private:
    bool BuildClient();
    bool SignIn();

    ServiceProcess m_service;
    QTemporaryDir m_home;
    MainWindow* m_window = nullptr;
    double m_engineMb = 0;
};

// Runs the event loop until done() holds or the time is up; false on time-out.
bool RunUntil(const std::function<bool()>& done, int timeoutMs);

} // namespace ClientBench
