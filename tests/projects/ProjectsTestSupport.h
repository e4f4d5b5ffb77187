#pragma once

#include "IF_FileChooser.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserProject_DataDriver.h"
#include "LogTail.h"
#include "RawStoreDb.h"
#include "RecordingFileChooser.h"
#include "RecordingUiNotifier.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "TeamProjectService.h"
#include "TestFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// What the team-project tests share: a temporary HOME, the test service with the team-project routes of
// the design service and its "client/upload/" folder, a user signed in at it, a recording tray and file
// chooser, and a temporary work folder for project and plug-in folders.
class ProjectServiceTest : public SignedInServiceTest {
protected:
    TeamProjectService team;
    RecordingUiNotifier notifier;
    RecordingFileChooser chooser;
    QTemporaryDir work;

    static Kiv_UserProject_DataDriver* Driver() { return Kiv_UserProject_DataDriver::Instance(); }

    // Enters HOME, starts the service, signs in and installs the routes; false when a step fails.
    bool StartSignedIn() {
        if (!work.isValid())
            return false;
        IF_UiNotifier::Register(&notifier);
        IF_FileChooser::Register(&chooser);
        // As at start-up: the transfer library's roles are in place before the drivers exist.
        RegisterTransferRoles();
        const bool signedIn = EnterSignedIn();
        team.install(service);
        return signedIn;
    }

    void StopRecording() {
        IF_UiNotifier::Register(nullptr);
        IF_FileChooser::Register(nullptr);
    }

    // Between tests: the recordings are emptied; the routes stay.
    void ForgetRecordings() {
        service.clearRequests();
        notifier.Clear();
        chooser.answers.clear();
        chooser.calls.clear();
    }

    // A path in the work folder.
    QString WorkPath(const QString& relative) const { return work.path() + QLatin1Char('/') + relative; }

    static QStringList TaskTips(RecordingUiNotifier& n) {
        QStringList tips;
        for (const QString& call : n.Calls())
            if (call.startsWith(QLatin1String("task:")))
                tips << call.mid(5);
        return tips;
    }

    // Moves the file's modification time by the given seconds from now.
    static bool SetModified(const QString& path, qint64 secondsFromNow) {
        QFile f(path);
        return f.open(QIODevice::ReadWrite) &&
               f.setFileTime(QDateTime::currentDateTime().addSecs(secondsFromNow),
                             QFileDevice::FileModificationTime);
    }
};
