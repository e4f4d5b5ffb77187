// Prepares the local store of the demo's HOME for the sample account before the client starts: its unread
// news, a transfer history and downloaded models (see DemoStore). Run with HOME set to the demo's and the
// KIV_HOST_* variables of the running sample service.
#include "DemoStore.h"
#include "EndpointConstants.h"
#include "PathGlobals.h"
#include "SampleData.h"
#include "SignedInUser.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
class SampleUser : public SignedInUser {
public:
    explicit SampleUser(const SampleData::Account& account) : m_account(account) {}
    int GetUserId() const override { return m_account.id; }
    QString GetAccount() const override { return m_account.user; }

private:
    SampleData::Account m_account;
};
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString dataFolder = PathGlobals::InitUserDataPath();
    const SampleData sample;
    SampleUser user(sample.account());
    SignedInUser::Register(&user);
    QString staticBase = QString::fromStdString(URL_STATIC);
    if (!staticBase.endsWith(QLatin1Char('/')))
        staticBase += QLatin1Char('/');
    DemoStore::SeedNews(staticBase);
    DemoStore::SeedTransferHistory(sample, dataFolder + QStringLiteral("demo_transfers"));
    DemoStore::SeedDownloads(sample, staticBase);
    SignedInUser::Register(nullptr);
    std::printf("demo store: news, transfer history and downloads of %s in %s\n", qPrintable(sample.account().user),
                qPrintable(dataFolder));
    return 0;
}
