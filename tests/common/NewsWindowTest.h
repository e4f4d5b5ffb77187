#pragma once

#include "PathGlobals.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "UiDriverManager.h"
#include "UrlRecordingLauncher.h"
#include "WebPageScript.h"
#include "WebPopupServiceRole.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

// A news window's test (page 7 of either edition): signed in at the test service, whose design role serves
// the banners and the news pages, with the desktop replaced by a recorder of the addresses it would open.
template <typename Window> class NewsWindowTest : public SignedInServiceTest {
protected:
    WebPopupServiceRole m_pages{service};
    UrlRecordingLauncher m_launcher;
    QPointer<Window> m_window;

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    QString Design() const { return service.roleBase(QStringLiteral("design")); }
    // The design site under another name of the same machine: another host to the client.
    QString OtherHost() const {
        return Design().replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    }
    QUrl ShownUrl() const { return m_window->GetWebView() ? m_window->GetWebView()->Url() : QUrl(); }

    // For initTestCase, with the page makers of the window's library.
    void SetUpNews(void (*registerMakers)()) {
        QVERIFY(EnterSignedIn());
        PathGlobals::InitAppDirPath();
        RegisterTransferRoles();
        registerMakers();
        Manager()->Init();
        Launcher::Install(&m_launcher);
        m_pages.Install();
    }

    // For cleanupTestCase.
    void TearDownNews() {
        delete m_window;
        Launcher::Install(nullptr);
    }

    // The greeting's rows: a nick of more than six characters shows its first five and "...", as plain text.
    static void GreetingRows() {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("seven characters") << "七个字的昵称呀"
                                          << "您好 , [ 七个字的昵... ]";
        QTest::newRow("seven latin characters") << "ABCDEFG"
                                                << "您好 , [ ABCDE... ]";
        QTest::newRow("six characters") << "六个字的昵称"
                                        << "您好 , [ 六个字的昵称 ]";
        QTest::newRow("markup stays text") << "<b>x</b>"
                                           << "您好 , [ <b>x<... ]";
    }
    // The greeting label of a head's nick widget, checked against the row's greeting.
    static QLabel* CheckGreeting(QWidget* nick, const QString& greeting) {
        auto* label = nick->findChild<QLabel*>(QStringLiteral("nickLabel"));
        [&] {
            QVERIFY(label);
            QCOMPARE(label->text(), greeting);
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }();
        return label;
    }

    // A link in the shown page opens the system browser, a web link only, and the view keeps its page.
    void CheckLinksOpenInTheBrowser() {
        const QUrl shown = ShownUrl();
        WebPageScript::Run(WebPageScript::PageOf(m_window->GetWebView()),
                           QStringLiteral("document.getElementById('foreignLink').click()"));
        QTRY_COMPARE(m_launcher.urls.size(), 1);
        QCOMPARE(m_launcher.urls.first(),
                 QUrl(QString::fromUtf8(WebPopupServiceRole::ForeignLink("127.0.0.1"))));
        QCOMPARE(ShownUrl(), shown);
        for (const char* link : {"file:///etc/hosts", "kiv-helper:run", "javascript:alert(1)", ""})
            m_window->Slot_OpenNewUrl(QUrl(QString::fromLatin1(link)));
        QCOMPARE(m_launcher.urls.size(), 1);
    }
};
