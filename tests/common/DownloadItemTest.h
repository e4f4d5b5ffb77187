#pragma once

#include "DispatcherTestSupport.h"
#include "DragExec.h"
#include "Login2_DataDriver.h"
#include "ModelPageService.h"
#include "RecordingLauncher.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "UiDriverManager.h"
#include "UserSetting_DataDriver.h"
#include "WorkerCallsSettled.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

// A download item's test: signed in at the test service with its model routes, the desktop and the drag
// replaced by recorders, and the model download folder "store/dl" inside HOME. The item lives in a shown
// popup the test makes anew for each case.
class DownloadItemTest : public SignedInServiceTest {
protected:
    static constexpr int kModelId = 20001;

    // Records what each drag would have carried and returns at once, as if the user dropped it.
    class RecordingDrag : public DragExec {
    public:
        QList<QList<QUrl>> drags;
        Qt::DropAction Exec(QDrag* drag, Qt::DropActions, Qt::DropAction) override {
            drags << drag->mimeData()->urls();
            return Qt::CopyAction;
        }
    };

    ModelPageService m_models{service};
    RecordingLauncher m_launcher;
    RecordingDrag m_drag;
    QString m_root; // the download folder
    QWidget* m_popup = nullptr;

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    QString Address(const QString& path) const { return service.baseUrl() + path; }

    // For initTestCase.
    void SetUpDownloads() {
        QVERIFY(EnterSignedIn());
        RegisterTransferRoles();
        Manager()->Init();
        m_models.Install();
        Launcher::Install(&m_launcher);
        DragExec::Install(&m_drag);
        m_root = QDir::home().filePath(QStringLiteral("store/dl"));
        QVERIFY(QDir().mkpath(m_root));
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(m_root + QLatin1Char('/'));
        QCOMPARE(QDir::cleanPath(UserSetting_DataDriver::Instance()->GetModelDownloadDir()), m_root);
    }

    // For cleanupTestCase.
    void TearDownDownloads() {
        delete m_popup;
        m_popup = nullptr;
        Launcher::Install(nullptr);
        DragExec::Install(nullptr);
    }

    // For init: the service's answers, the edition and the recorders as a case expects them.
    void ResetDownloads() {
        m_models.Reset();
        Login2_DataDriver::Instance()->SetLoginMode(3);
        m_launcher.urls.clear();
        m_drag.drags.clear();
        DispatcherTest::Drain();
        service.clearRequests();
    }

    // For cleanup: an empty download folder, nothing else under "store".
    void EmptyDownloadFolder() {
        QDir(QDir::home().filePath(QStringLiteral("store"))).removeRecursively();
        QVERIFY(QDir().mkpath(m_root));
    }

    // A new popup of the size for the case's item, the last one and its item gone; the test shows it once
    // the item is in.
    QWidget* NewPopup(QSize size) {
        delete m_popup;
        m_popup = new QWidget;
        m_popup->resize(size);
        return m_popup;
    }

    // Clicks the widget and waits for what the click's service calls answer.
    static void Click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(WorkerCallsSettled());
    }

    // A press or move of the left button, as the window system would deliver it to the widget.
    static void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, widget->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
};
