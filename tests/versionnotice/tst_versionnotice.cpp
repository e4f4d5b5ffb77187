#include "AllDataDriverManager.h"
#include "AppSetting.h"
#include "C_System_Menu.h"
#include "Clickable_QLabel.h"
#include "DispatcherTestSupport.h"
#include "GenericShellTest.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IF_WidgetMaker.h"
#include "ModalBoxAnswerer.h"
#include "My_button.h"
#include "OnWorker.h"
#include "PictureJobs.h"
#include "PopupNoticeOfChangeVersion.h"
#include "UiDriverManager.h"
#include "UserAvatarMenu.h"
#include "WidgetTime.h"

#include <QLabel>
#include <QMutex>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace DispatcherTest;

namespace {

const QString kKey = QStringLiteral("PopupNoticeOfChangeVersion");
const QString kTime = QStringLiteral("LastTime_PopupNoticeOfChangeVersion");
const QString kNever = QStringLiteral("isNever_PopupNoticeOfChangeVersion");
const QDateTime kShownAt(QDate(2026, 3, 10), QTime(12, 0));

QString Tmp(const QString& key) {
    QString value;
    AppSetting::Instance()->GetTmpValue(key, value);
    return value;
}

IF_FrontLevelWidgetsContainer* Front() {
    return qobject_cast<IF_FrontLevelWidgetsContainer*>(UiDriverManager::Instance()->GetPageMember(99998));
}

} // namespace

// The version-change notice in the Generic window over a real sign-in sequence, and the avatar menu.
class TestVersionNotice : public GenericShellTest {
    Q_OBJECT

    // The GUI part of a Generic sign-in; answers whether it asked for the notice.
    bool SignIn(const QDateTime& at) {
        WidgetTime::SetNow(at);
        if (!Login_DataDriver::Instance()->IsSignedIn()) {
            Login2_DataDriver* account = Login2_DataDriver::Instance();
            account->SetLoginMode(3);
            if (!OnWorker([&] { return account->DoLogin(QStringLiteral("demo"), QStringLiteral("pw")); }) ||
                !OnWorker([&] {
                    return Login_DataDriver::Instance()->DoLogin(account->GetNickName(),
                                                                 QStringLiteral("pw"));
                }))
                return false;
        }
        m_window->show();
        QSignalSpy requests(Manager(), &UiDriverManager::Signal_ShowFormOnFrontLevelByKeyName);
        Manager()->SetLoginSource(3);
        Manager()->AfterLoginInit();
        // The notice is asked for on the last of the sign-in's turns.
        if (!QTest::qWaitFor([] { return Manager()->IsAfterLoginDone(); }, 30000))
            return false;
        Dispatcher()->Stop();
        Drain();
        for (const auto& request : std::as_const(requests))
            if (request.at(0).toString() == kKey)
                return true;
        return false;
    }

    // The notice shown in the front-level container after its request.
    PopupNoticeOfChangeVersion* ShownNotice() {
        if (!QTest::qWaitFor([] { return Front() && Front()->isVisible(); }, 10000))
            return nullptr;
        auto* notice = qobject_cast<PopupNoticeOfChangeVersion*>(Front()->GetForm(kKey));
        return notice && notice->isVisibleTo(Front()) ? notice : nullptr;
    }

private slots:
    void initTestCase() { OpenSignedInWindow(); }

    void cleanupTestCase() {
        WidgetTime::SetNow(QDateTime());
        Dispatcher()->Stop();
        GenericShellWindow::Close(m_window);
    }

    void init() {
        AppSetting::Instance()->SetTmpValue(kTime, QString());
        AppSetting::Instance()->SetTmpValue(kNever, QString());
    }

    // The first Generic sign-in shows the notice and stamps when; another popup of the container later
    // leaves the stamp alone. The notice is the drawn 800 x 600 picture with its two answers on it.
    void firstSignInShowsTheNotice() {
        QVERIFY(SignIn(kShownAt));
        PopupNoticeOfChangeVersion* notice = ShownNotice();
        QVERIFY(notice);
        QCOMPARE(notice->size(), QSize(800, 600));
        QCOMPARE(notice->findChild<Clickable_QLabel*>(QStringLiteral("yes"))->geometry(),
                 QRect(444, 303, 76, 36));
        QCOMPARE(notice->findChild<Clickable_QLabel*>(QStringLiteral("no"))->geometry(),
                 QRect(541, 303, 76, 36));
        QCOMPARE(Tmp(kTime), QStringLiteral("2026-03-10 12:00:00"));

        WidgetTime::SetNow(kShownAt.addSecs(60));
        Front()->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupGenericTraderCenter"),
                                                    QStringLiteral("pay/buy/points"));
        QCOMPARE(Tmp(kTime), QStringLiteral("2026-03-10 12:00:00"));
        Front()->Slot_CloseFrontLevelWidgetsContainer();
    }

    // The notice's picture is decoded on a worker: made on the turn a new user's first sign-in asks for it,
    // decoding it there held the window some 100 ms. The notice has its size at once and shows the picture
    // as soon as the worker has it.
    void theNoticesPictureIsDecodedOnAWorker() {
        // The threads that decode the notice's picture, as the decoder tells them.
        QMutex mutex;
        QList<QThread*> decoders;
        PictureJobs::SetDecodeObserver([&mutex, &decoders](const QString& path) {
            if (!path.endsWith(QLatin1String("bg_notice_of_change_version.png")))
                return;
            QMutexLocker lock(&mutex);
            decoders << QThread::currentThread();
        });
        const auto forget = qScopeGuard([] {
            PictureJobs::WaitForIdle(KIV_STATE_WAIT_MS);
            PictureJobs::SetDecodeObserver({});
        });

        PopupNoticeOfChangeVersion notice(nullptr);
        QCOMPARE(notice.size(), QSize(800, 600));
        QVERIFY(notice.palette().brush(notice.backgroundRole()).texture().isNull());
        QTRY_VERIFY_WITH_TIMEOUT(!notice.palette().brush(notice.backgroundRole()).texture().isNull(), 30000);
        QCOMPARE(notice.palette().brush(notice.backgroundRole()).texture().size(), QSize(800, 600));
        QVERIFY(notice.autoFillBackground());
        QMutexLocker lock(&mutex);
        QCOMPARE(decoders.size(), 1);
        QVERIFY(decoders.first() != QCoreApplication::instance()->thread());
    }

    // "否" asks whether to stop the reminders: Cancel brings the notice back three days after it was shown,
    // Yes never; the close button is "否" with Cancel, unasked; "是" stops the reminders and signs out to the
    // login window set to the Interior edition.
    void answers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("box"); // the answer in the question, empty for none asked
        QTest::addColumn<QString>("never");
        QTest::addColumn<bool>("backAfterThreeDays");
        QTest::newRow("否, then Cancel") << "no"
                                         << "Cancel"
                                         << "" << true;
        QTest::newRow("否, then Yes") << "no"
                                      << "Yes"
                                      << "1" << false;
        QTest::newRow("close button") << "closeButton"
                                      << ""
                                      << "" << true;
        QTest::newRow("是") << "yes"
                            << ""
                            << "1" << false;
    }
    void answers() {
        QFETCH(QString, answer);
        QFETCH(QString, box);
        QFETCH(QString, never);
        QFETCH(bool, backAfterThreeDays);
        QVERIFY(SignIn(kShownAt));
        PopupNoticeOfChangeVersion* notice = ShownNotice();
        QVERIFY(notice);

        ModalBoxAnswerer answerer(box.isEmpty() ? QStringList() : QStringList{box});
        QTest::mouseClick(notice->findChild<QLabel*>(answer), Qt::LeftButton);
        QCOMPARE(answerer.boxes,
                 box.isEmpty() ? QStringList() : QStringList{QStringLiteral("选择:|是否以后不再提醒?")});
        QCOMPARE(Tmp(kNever), never);
        QCOMPARE(Tmp(kTime), QStringLiteral("2026-03-10 12:00:00"));
        if (answer == QLatin1String("yes")) {
            QCOMPARE(Login2_DataDriver::Instance()->GetLoginSource(), 2);
            QVERIFY(!Login_DataDriver::Instance()->IsSignedIn());
            QVERIFY(Manager()->GetPageMember(4)->isVisible());
            Manager()->GetPageMember(4)->hide();
        } else {
            QVERIFY(Front()->isHidden());
            QVERIFY(Login_DataDriver::Instance()->IsSignedIn());
        }

        QVERIFY(!SignIn(kShownAt.addDays(3)));
        QCOMPARE(SignIn(kShownAt.addDays(3).addSecs(1)), backAfterThreeDays);
        if (backAfterThreeDays) {
            QVERIFY(ShownNotice());
            QCOMPARE(Tmp(kTime), QStringLiteral("2026-03-13 12:00:01"));
            Front()->Slot_CloseFrontLevelWidgetsContainer();
        }
    }

    // ---- The avatar menu ----

    // The old title bar reaches the menu by name: it sets the user and logs the strip out through the slots'
    // names, and hears a logout through the signal's; a logout from the menu is reported once with 1 and logs
    // the strip out. Before a user is set the drop-down takes no clicks.
    void avatarMenuLogsOutOnce() {
        std::unique_ptr<QWidget> made(IF_WidgetMaker::MakePart(QStringLiteral("UserAvatarMenu"), nullptr, 0));
        auto* menu = qobject_cast<UserAvatarMenu*>(made.get());
        QVERIFY(menu);
        menu->resize(102, 15);
        menu->show();
        auto* dropDown = menu->findChild<My_button*>(QStringLiteral("dropDown"));
        QCOMPARE(menu->GetShownName(), QStringLiteral("未登录"));
        QTest::mouseClick(dropDown, Qt::LeftButton);
        QVERIFY(!menu->IsMenuShown());

        QVERIFY(QMetaObject::invokeMethod(menu, "SetUserName", Q_ARG(std::string, std::string("张设计师")),
                                          Q_ARG(std::string, std::string("ignored"))));
        QCOMPARE(menu->GetShownName(), QStringLiteral("张设计师"));
        QTest::mouseClick(dropDown, Qt::LeftButton);
        QVERIFY(menu->IsMenuShown());

        QSignalSpy logout(menu, SIGNAL(signal_click_logout(int)));
        QVERIFY(logout.isValid());
        auto* popup = menu->findChild<C_System_Menu*>(QStringLiteral("logoutMenu"));
        // The whole logout picture shows in the 40 x 20 menu.
        QCOMPARE(popup->size(), QSize(40, 20));
        QVERIFY(popup->rect().contains(popup->findChild<My_button*>(QStringLiteral("logout"))->geometry()));
        QTest::mouseClick(popup->findChild<My_button*>(QStringLiteral("logout")), Qt::LeftButton);
        QCOMPARE(logout.size(), 1);
        QCOMPARE(logout.first().first().toInt(), 1);
        QVERIFY(!menu->IsMenuShown());
        QCOMPARE(menu->GetShownName(), QStringLiteral("用户名"));
        QTest::mouseClick(dropDown, Qt::LeftButton);
        QVERIFY(!menu->IsMenuShown());
        QCOMPARE(logout.size(), 1);

        // Logged out by the bar, by name: the strip shows no user and takes no clicks; nothing is reported.
        QVERIFY(QMetaObject::invokeMethod(menu, "SetUserName", Q_ARG(std::string, std::string("李设计师")),
                                          Q_ARG(std::string, std::string())));
        QVERIFY(QMetaObject::invokeMethod(menu, "SetLoggedOut"));
        QCOMPARE(menu->GetShownName(), QStringLiteral("用户名"));
        QTest::mouseClick(dropDown, Qt::LeftButton);
        QVERIFY(!menu->IsMenuShown());
        QCOMPARE(logout.size(), 1);
    }
};

QTEST_MAIN(TestVersionNotice)
#include "tst_versionnotice.moc"
