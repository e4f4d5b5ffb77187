#pragma once

#include "CommonDataDriver.h"
#include "InteriorServiceRole.h"
#include "Login2_DataDriver.h"
#include "PageManagerFakes.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "UiDriverManager.h"

#include <QThread>

// A networked test of the Interior edition's widgets: the fixture account signed in, the Interior role of
// the test service answering the points checks, the owner's deletes and the album tags, the page manager
// set up with the Interior pages' titles and filters, and a recording main window for the tips.
class InteriorServiceTest : public SignedInServiceTest {
protected:
    static constexpr int kInteriorSource = 1;

    InteriorServiceRole interior{service};
    fake::MainWindow* mainWindow = nullptr;

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    bool SetUpInterior() {
        if (!EnterSignedIn())
            return false;
        RegisterTransferRoles();
        Manager()->Init();
        auto* common = new CommonDataDriver;
        if (common->InitLanIdentity() != 0)
            return false;
        Login2_DataDriver::Instance()->SetLoginMode(kInteriorSource);
        // As after a sign-in: the titles and filters are built on the login thread.
        QThread* worker = QThread::create([] { Manager()->BuildPageTitles(); });
        worker->start();
        worker->wait();
        delete worker;
        Manager()->SetLoginSource(kInteriorSource);
        Manager()->SetEditionReady(true);
        mainWindow = new fake::MainWindow;
        Manager()->SetMainWidget(mainWindow);
        interior.Install();
        return true;
    }

    // The role forgets everything but the signed-in user, who gets the points.
    void ResetInterior(int points) {
        interior.Reset();
        interior.AddUser(kUserId, QString::fromUtf8(Token()), points);
    }
};
