#pragma once

#include "DataDriver.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "OnWorker.h"
#include "ServiceTest.h"
#include "TestFiles.h"

#include <QJsonDocument>
#include <QJsonObject>

// A networked test with a user signed in at the test service through both sign-in stages, answered by the
// service's sign-in fixtures: user id 1001, design token "demo-design-token".
class SignedInServiceTest : public ServiceTest {
protected:
    static constexpr int kUserId = 1001;
    static QByteArray Token() { return "demo-design-token"; }

    // Enters HOME, starts the service and signs in with the Generic login source; false when a step fails.
    bool EnterSignedIn() {
        if (!EnterHomeAndService())
            return false;
        DataDriver::SetRequestTimeoutMs(StateWaitMs());
        Login2_DataDriver* account = Login2_DataDriver::Instance();
        account->SetLoginMode(3);
        return OnWorker([account] {
            return account->DoLogin(QStringLiteral("demo"), QStringLiteral("pw")) &&
                   Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("pw")) &&
                   account->GetUserId() == kUserId;
        });
    }

    // Signs in to the design service again with the enterprise-member flag of its reply set or not; the
    // service's sign-in answers so from now on. False when the sign-in or the flag is not as asked.
    bool SignInAsBizUser(bool bizUser) {
        return SignInAgainWith(QStringLiteral("is_biz_user"), bizUser) &&
               Login_DataDriver::Instance()->IsBizUser() == bizUser;
    }

    // Signs in to the design service again with the token given, as another sign-in would; the service's
    // sign-in answers so from now on.
    bool SignInWithToken(const QByteArray& token) {
        return SignInAgainWith(QStringLiteral("token"), QString::fromLatin1(token));
    }

private:
    // The design sign-in again, its fixture's reply with one field set as given.
    bool SignInAgainWith(const QString& field, const QJsonValue& value) {
        QJsonObject reply = QJsonDocument::fromJson(ReadAll(TestService::defaultFixturesDir() +
                                                            QStringLiteral("/design/clogin/index.json")))
                                .object();
        reply.insert(field, value);
        service.setReply("/design/clogin/", TestService::Reply::json(QJsonDocument(reply).toJson()));
        return OnWorker([] {
            return Login_DataDriver::Instance()->DoLogin(Login2_DataDriver::Instance()->GetNickName(),
                                                         QStringLiteral("pw"));
        });
    }
};
