#pragma once

#include "EndpointConstants.h"
#include "LoadingRecorder.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "LogWriter.h"
#include "OnWorker.h"
#include "PathGlobals.h"
#include "StringMap.h"
#include "TestHome.h"
#include "TestService.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextCodec>

// The field names of a raw query or form body, in the order they arrived.
inline QStringList FieldNames(const QByteArray& raw) {
    QStringList names;
    if (raw.isEmpty())
        return names;
    for (const QByteArray& part : raw.split('&')) {
        const int eq = part.indexOf('=');
        names << QString::fromUtf8(eq < 0 ? part : part.left(eq));
    }
    return names;
}

// A temporary HOME and application folder, the test service as every host, and a user signed in at it,
// as the model-library driver finds them after a real sign-in.
class ItemDriverSession {
public:
    // The signed-in user the service's sign-in answers with. The display name holds characters that a
    // form value must carry encoded.
    static constexpr int kUserId = 4242;
    static QString DisplayName() { return QStringLiteral("Ann %2&B=c"); }
    static QString DesignToken() { return QStringLiteral("demo-design-token"); } // the clogin fixture's

    TemporaryHome home;
    QTemporaryDir appDir;
    TestService service;

    // Writes config.ini (extra lines appended to its [client] group), starts the service and signs in
    // with the login source given.
    bool Start(const QByteArray& clientSettings, int loginSource) {
        if (!home.isValid() || !appDir.isValid())
            return false;
        home.Enter();
        g_AppDirPath = appDir.path() + QLatin1Char('/');
        QFile config(g_AppDirPath + QStringLiteral("config.ini"));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write("[client]\n" + clientSettings);
        config.close();
        if (!service.start())
            return false;
        service.exportHostEnvironment();
        EndpointConstants::Reload();
        return SignIn(loginSource);
    }

    bool SignIn(int loginSource) {
        service.setReply(
            "/login/",
            TestService::Reply::json(QStringLiteral(R"({"success":true,"data":{"id":%1,"name":"%2"}})")
                                         .arg(kUserId)
                                         .arg(DisplayName())
                                         .toUtf8()),
            "POST");
        Login2_DataDriver* account = Login2_DataDriver::Instance();
        account->SetLoginMode(loginSource);
        const bool ok = OnWorker([account] {
            return account->DoLogin(QStringLiteral("ann"), QStringLiteral("secret")) &&
                   Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("secret"));
        });
        service.clearRoutes();
        service.clearRequests();
        return ok;
    }

    // The log file from a byte offset on, decoded from GBK.
    static QString LogFrom(qint64 from) {
        QFile f(LogWriter::LogFilePath());
        if (!f.open(QIODevice::ReadOnly) || !f.seek(from))
            return QString();
        return QTextCodec::codecForName("GBK")->toUnicode(f.readAll());
    }
    static qint64 LogSize() { return QFileInfo(LogWriter::LogFilePath()).size(); }
};
