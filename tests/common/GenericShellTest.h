#pragma once

#include "GenericShellWindow.h"
#include "PathGlobals.h"
#include "RegisterPopupMakers.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "UiDriverManager.h"

#include <QtTest>

#include <memory>

// A test of the Generic window with the real page manager and the popups' makers, signed in at the test
// service.
class GenericShellTest : public SignedInServiceTest {
protected:
    std::unique_ptr<GenericShellWindow> m_window;

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    // For initTestCase: no session bus to talk to, the user signed in, the page manager set up and the
    // window open.
    void OpenSignedInWindow() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiv-test-bus");
        QVERIFY(EnterSignedIn());
        PathGlobals::InitAppDirPath();
        RegisterTransferRoles();
        RegisterPopupMakers();
        Manager()->Init();
        m_window = GenericShellWindow::Open();
        QVERIFY(m_window);
    }
};
