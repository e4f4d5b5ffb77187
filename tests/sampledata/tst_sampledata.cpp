/*
 * Runs the client's own data drivers and plain HTTP requests against a local service and compares
 * the answers with the same sample data held in memory. The sample is installed into the service
 * once, before the first case; after that each case works out its expected values from the sample
 * and asks the service for the real ones. Driver calls go through OnWorker, while direct requests
 * run on a local event loop. The driver singletons and the service keep their state from case to
 * case: a sign-in, a purchase, read notices or a created album stays in force, so the order of the
 * cases matters.
 */
#include "CacheItemState.h"
#include "DemoStore.h"
#include "EndpointConstants.h"
#include "JsonParse.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Login2_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "Login_DataDriver.h"
#include "MenuItemDataModel.h"
#include "ModelFileLocation.h"
#include "ModelQueryArgs.h"
#include "OnWorker.h"
#include "ReplyText.h"
#include "RegisterTransferRoles.h"
#include "SampleData.h"
#include "TransferHistoryRecord.h"
#include "ShowItemDataModel.h"
#include "UserSetting_DataDriver.h"
#include "ServiceTest.h"
#include "start/LogoLoad.h"

#include <json/value.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include <signal.h>
#include <unistd.h>

// What the demo and tools/screens show comes from this service: the client's drivers must read it as the
// real service's answers.
namespace {

// The address a service program printed into its output file; empty until it listens.
QString ListeningAddress(const QString& output) {
    // The caller polls this while the program starts, so a file that cannot be opened yet counts
    // as "not listening" and gives an empty string.
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray first = file.readLine().trimmed();
    // The prefix "listening on " is 13 characters long, so mid(13) leaves just the address. Any
    // other first line, such as an error message, gives an empty string.
    return first.startsWith("listening on ") ? QString::fromLatin1(first.mid(13)) : QString();
}

// The state letter of a process ('S', 'R', 'T' …); 0 when it is gone.
char ProcessState(pid_t pid) {
    // Reads the Linux process file system, so the case that uses it needs Linux.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The process name stands in parentheses and may itself contain blanks or a ')', so the last
    // ')' is the one that ends it. In "12 (a) b) S 1" it is at index 8, and the state letter
    // follows at index 10.
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || close + 2 >= line.size() ? 0 : line.at(close + 2);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The base class supplies the service member that
// the requests are addressed to.
class TestSampleData : public ServiceTest {
    Q_OBJECT

private:
    // The expected side of the comparisons. Cases keep pointers into its lists and compare
    // iterators from separate calls to models(), so the lists must stay in place and unchanged
    // while the cases run.
    SampleData m_sample;

    // A GET at the service; with the account's design token when signed.
    QByteArray fetch(const QString& url, bool signed_ = false) {
        // Declared before the reply so that it is destroyed after it. The manager is the reply's
        // parent: were it to go first, it would delete the reply and the unique_ptr would delete
        // it again.
        QNetworkAccessManager manager;
        // The braces matter: with round brackets this line would declare a function instead of a
        // request.
        QNetworkRequest request{QUrl(url)};
        if (signed_)
            request.setRawHeader("Authorization", "Token  " + m_sample.account().token.toUtf8());
        std::unique_ptr<QNetworkReply> reply(manager.get(request));
        // The spy is connected before the event loop runs inside wait(), so the finished signal
        // cannot slip by unseen.
        QSignalSpy done(reply.get(), &QNetworkReply::finished);
        // After 20 seconds without an end the result is an empty array, which looks the same as an
        // empty body. Callers notice a failure by the content they then miss.
        if (!done.wait(20000))
            return QByteArray();
        return reply->readAll();
    }

    // The first stage takes the account's user, the second its name; the password is the same. A
    // failing QVERIFY leaves only this helper: the case is marked as failed, but its remaining
    // lines still run.
    void SignInBothStages() {
        QVERIFY(OnWorker([&] {
            return Login2_DataDriver::Instance()->DoLogin(m_sample.account().user,
                                                          m_sample.account().password);
        }));
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(m_sample.account().name,
                                                         m_sample.account().password);
        }));
    }

    // Asks with the account's token. A reply that is no JSON object, or none at all, becomes an
    // empty object, so its fields read as their defaults.
    QJsonObject designObject(const QString& path) {
        return QJsonDocument::fromJson(fetch(service.baseUrl() + QStringLiteral("/design/") + path, true))
            .object();
    }

    // The sample's models that pass a test.
    template <typename Keep> int countModels(Keep keep) const {
        // Counts on the sample itself, which gives a number independent of what the service
        // answers.
        int n = 0;
        for (const SampleData::Model& m : m_sample.models())
            n += keep(m) ? 1 : 0;
        return n;
    }

private slots:
    // Runs once before the cases, and Qt Test runs none of them if it fails. The home and the
    // service must be there first, because Install() works on the service.
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        RegisterTransferRoles();
        m_sample.Install(service);
    }

    // Two samples built without a seed argument must agree, since the service's content is
    // compared with values worked out here. Size, last model and one picture stand for the whole.
    void sameSeedSameData() {
        const SampleData again;
        QCOMPARE(again.models().size(), m_sample.models().size());
        // Checked before last() is called below, which must not be used on an empty list.
        QVERIFY(m_sample.models().size() >= 200);
        QCOMPARE(again.models().last().name, m_sample.models().last().name);
        QCOMPARE(again.Thumbnail(10007, 200), m_sample.Thumbnail(10007, 200));
        // Another seed must show in the first model. A difference in either name or category is
        // enough, as one of the two may coincide by chance.
        QVERIFY(SampleData(7).models().first().name != m_sample.models().first().name ||
                SampleData(7).models().first().categoryId != m_sample.models().first().categoryId);
    }

    // Both sign-in stages accept the account and refuse another password.
    void signIn_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the account's password") << m_sample.account().password << true;
        QTest::newRow("another password") << QStringLiteral("wrong") << false;
    }
    void signIn() {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        Login2_DataDriver* first = Login2_DataDriver::Instance();
        QCOMPARE(OnWorker([&] { return first->DoLogin(m_sample.account().user, password); }), accepted);
        // The row with the wrong password ends here, after the first stage and its error text
        // ("wrong user name or password"). The second stage is entered only with the right
        // password.
        if (!accepted) {
            QCOMPARE(first->GetErrorText(), QStringLiteral("用户名或密码错误"));
            return;
        }
        Login_DataDriver* second = Login_DataDriver::Instance();
        QVERIFY(OnWorker([&] { return second->DoLogin(m_sample.account().name, password); }));
        QVERIFY(second->IsSignedIn());
        // This is the token fetch() puts into its header, so driver calls and signed requests
        // speak for the same account.
        QCOMPARE(second->GetToken(), m_sample.account().token);
    }

    void noUpdate() {
        LogoLoad check(false);
        // A false answer still comes with one entry, so an empty list is not what marks it.
        QVERIFY(!check.run());
        QCOMPARE(int(check.Entries().size()), 1);
    }

    // The bell counts the unread notices the notices page lists; once the page was opened they are read,
    // and the bell counts none while the page still lists them.
    void noticesPageListsTheUnreadNotices() {
        const auto unread = [this] {
            // A missing msg_num reads as -1, which matches neither the expected count nor 0, so a
            // lost field cannot pass for "no unread notices".
            return designObject(QStringLiteral("user/api/rotate")).value(QStringLiteral("msg_num")).toInt(-1);
        };
        // Must be asked before the page is opened for the first time, because opening it sets the
        // count to 0 for good.
        QCOMPARE(unread(), SampleData::kAccountUnreadNotices);
        // The first round shows that opening the page clears the count, the second that the
        // notices are still listed once they are read.
        for (int opened = 0; opened < 2; ++opened) {
            const QByteArray page = fetch(service.baseUrl() + QStringLiteral("/design/notice/page/mine"), true);
            QCOMPARE(int(page.count("<li>")), SampleData::kAccountUnreadNotices);
            // The text is the page's message for having no new notices; it must not appear next to
            // a filled list.
            QVERIFY(!page.contains(QStringLiteral("您暂时没有新的通知").toUtf8()));
            QCOMPARE(unread(), 0);
        }
    }

    // Every model the demo's store marks as downloaded opens: its file lies where the client looks for it,
    // with what the service sends for it.
    void demoDownloadsHaveTheirFiles() {
        SignInBothStages();
        // The trailing slash makes the startsWith() test below match this folder only, not a
        // neighbour whose name merely begins the same way.
        const QString folder = QDir::home().filePath(QStringLiteral("demo-downloads/"));
        // Set before the seeding and before the lookups below, so that both work with the same
        // folder.
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(folder);
        // The base address gets a closing slash if it has none, so that a relative path can be put
        // straight behind it.
        QString staticBase = QString::fromStdString(URL_STATIC);
        if (!staticBase.endsWith(QLatin1Char('/')))
            staticBase += QLatin1Char('/');
        DemoStore::SeedDownloads(m_sample, staticBase);
        QMap<int, CacheItemState> rows;
        QVERIFY(LocalStoreDataDriver::Instance()->GetLoadedModels(rows));
        QCOMPARE(rows.size(), 18);
        for (const CacheItemState& row : std::as_const(rows)) {
            // One address serves twice: it gives the local path, and below it is fetched so that
            // the service's bytes can be compared with the whole file.
            const QString path = ModelFileLocation::LocalPath(row.GetSkpModel());
            QVERIFY2(path.startsWith(folder) && QFileInfo(path).isFile(), qPrintable(path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), fetch(row.GetSkpModel()));
        }
    }

    // The service as a program of its own keeps serving after a stop and a continue, also when the shell
    // that started it ends while it is stopped: the kernel then hangs the orphaned process group up.
    void serviceProgramServesAfterStopAndContinue() {
        // Without the environment variable the path is just "/kiv-test-service"; the check below
        // then fails and prints it.
        const QString program = qEnvironmentVariable("KIV_TEST_BIN_DIR") + QStringLiteral("/kiv-test-service");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
        const QString log = QDir::home().filePath(QStringLiteral("service-program.log"));
        // A shell in a process group of its own starts the service and ends when its input closes.
        QProcess shell;
        // Runs in the child before the shell starts. With a group of its own, the shell's end
        // leaves that group orphaned, which is what brings the hangup. In the test's group the
        // service would get none.
        shell.setChildProcessModifier([] { ::setpgid(0, 0); });
        // The arguments after the script become $0, the program, and $1, the log. The service's
        // output goes to the log, so the only line on the shell's output is the service's process
        // id from "echo $!". "read line" then holds the shell until its input closes.
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("\"$0\" --sample-data >\"$1\" 2>&1 & echo $!; read line"), program,
                     log});
        QVERIFY(shell.waitForStarted());
        QTRY_VERIFY(shell.canReadLine());
        const pid_t pid = pid_t(shell.readLine().trimmed().toLongLong());
        // Checked before any kill(): an id of 0 or below would address whole groups of processes,
        // the test's own included.
        QVERIFY(pid > 0);
        // The service is the shell's child, not the test's, so nothing else would end it when a
        // check below returns early. SIGKILL also works on a stopped process.
        auto cleanup = qScopeGuard([pid] { ::kill(pid, SIGKILL); });
        QString address;
        // The condition assigns as it polls, so address holds the service's address once the wait
        // succeeds.
        QTRY_VERIFY_WITH_TIMEOUT(!(address = ListeningAddress(log)).isEmpty(), 20000);

        QCOMPARE(::kill(pid, SIGSTOP), 0);
        // kill() may return before the stop has taken effect. The shell must not end until the
        // service is really stopped, because the kernel hangs up an orphaned group only if it has
        // a stopped member.
        QTRY_COMPARE(ProcessState(pid), 'T');
        // Closing the input ends the shell's "read", and with it the shell.
        shell.closeWriteChannel();
        QVERIFY(shell.waitForFinished());
        // The kernel sends a SIGCONT of its own after the hangup, so the service may be running
        // already; another one changes nothing for a running process.
        QCOMPARE(::kill(pid, SIGCONT), 0);
        // Running again: neither stopped nor gone. A loaded machine may show it waiting on the disk a while.
        const auto running = [pid] {
            const char state = ProcessState(pid);
            // T and t are stopped states, Z is a process that has ended but was not yet collected,
            // X a dead one. The 0 of a vanished process needs its own test, since it is not among
            // the letters.
            return state != 0 && !QByteArrayLiteral("TtZX").contains(state);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(running(), qPrintable(QStringLiteral("state %1").arg(QChar(ProcessState(pid)))),
                                  20000);
        // A live process alone proves little, so it must also answer a request. This one is sent
        // without a token and still gets the notices page with its title; a dead service would
        // give an empty array.
        QVERIFY(fetch(address + QStringLiteral("/design/notice/page/mine")).contains("用户消息通知"));
        QCOMPARE(::kill(pid, SIGTERM), 0);
    }

    // The Generic catalogue names the ten top categories the Generic pages are titled after.
    void genericCatalogue() {
        Kiv_Item_DataDriver::CategoryMap categories;
        QVERIFY(
            OnWorker([&] { return Kiv_Item_DataDriver::Instance()->ClientApiGetAllCategory(categories); }));
        QStringList tops;
        // GetMenuId() gives the id of the category above, so the top categories are the entries
        // directly under kGenericRoot.
        for (const FilterMenuValue& c : categories)
            if (c.GetMenuId() == SampleData::kGenericRoot)
                tops << c.GetName();
        QCOMPARE(tops.size(), 10);
        for (const char* title : {"商品模型", "景观园林", "节点详图"})
            QVERIFY(tops.contains(QString::fromUtf8(title)));
    }

    // The user's own models ("我的模型") by category: each category once under a name of its own, and each
    // lists the user's models filed under it, which together are all of them.
    void myModelCategories() {
        // The list of own models depends on who is signed in, so this comes before the driver
        // calls.
        SignInBothStages();
        Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
        Kiv_Item_DataDriver::CategoryMap categories;
        QVERIFY(OnWorker([&] { return driver->ApiGetMyModelClassify(categories); }));
        QVERIFY(categories.size() > 1);
        QSet<QString> names;
        QSet<int> listed;
        for (auto c = categories.cbegin(); c != categories.cend(); ++c) {
            QVERIFY2(!names.contains(c.value().GetName()), qPrintable(c.value().GetName()));
            names.insert(c.value().GetName());
            // Collects the category and everything below it. The passes repeat until one adds
            // nothing, because a child may stand before its parent in the list. With 30 under 20
            // listed before 20 under 10, starting from 10, the first pass adds 20, the second 30,
            // and the third ends the loop.
            QSet<int> branch{c.key()};
            for (bool grown = true; grown;) {
                grown = false;
                for (const SampleData::Category& sub : m_sample.genericCategories())
                    if (branch.contains(sub.parent) && !branch.contains(sub.id)) {
                        branch.insert(sub.id);
                        grown = true;
                    }
            }
            Kiv_Item_DataDriver::ItemMap items;
            StringMap status;
            QVERIFY(OnWorker([&] { return driver->ApiGetMyModel(c.key(), items, status, 1); }));
            // A category without any of the user's models must not be offered at all.
            QVERIFY2(!items.isEmpty(), qPrintable(c.value().GetName()));
            for (const ShowItemDataModel& item : std::as_const(items)) {
                const auto model = std::find_if(m_sample.models().begin(), m_sample.models().end(),
                                                [&item](const SampleData::Model& m) { return m.id == item.GetId(); });
                // Must come before the next line, which reads through the iterator.
                QVERIFY(model != m_sample.models().end());
                QVERIFY(model->mine);
                QVERIFY2(branch.contains(model->categoryId), qPrintable(item.GetName()));
                listed.insert(item.GetId());
            }
        }
        // Each listed id was checked to be one of the user's models, so equal numbers mean that
        // none is left out. A model listed under two categories counts once here.
        QCOMPARE(int(listed.size()), countModels([](const SampleData::Model& m) { return m.mine; }));
    }

    // The textures' category of each edition lists the textures and nothing else; the other categories
    // list no texture.
    void textureCategoriesListTextures_data() {
        QTest::addColumn<bool>("interior");
        QTest::newRow("Generic") << false;
        QTest::newRow("Interior") << true;
    }
    void textureCategoriesListTextures() {
        QFETCH(bool, interior);
        Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
        int textures = 0, others = 0;
        // A failed call gives an empty map, which the caller's check for an empty list turns into
        // a failure.
        const auto list = [&](int categoryId) {
            ModelQueryArgs args;
            args.SetCategoryId(categoryId);
            // Must be large enough for the biggest category to fit on one page; otherwise the
            // count of textures at the end falls short.
            args.SetPageSize(500);
            Kiv_Item_DataDriver::ItemMap items;
            StringMap status;
            // The two editions are read through different driver calls: Interior through
            // ClientApiGetModelByQuery, Generic through ApiGetModelByQuery.
            const bool ok =
                interior ? OnWorker([&] { return driver->ClientApiGetModelByQuery(args, items, status); })
                         : OnWorker([&] { return driver->ApiGetModelByQuery(args, items, status); });
            return ok ? items : Kiv_Item_DataDriver::ItemMap();
        };
        const auto isTexture = [this](int id) {
            for (const SampleData::Model& t : m_sample.textures())
                if (t.id == id)
                    return true;
            return false;
        };
        for (const SampleData::Category& top :
             interior ? m_sample.interiorCategories() : m_sample.genericCategories()) {
            // Top categories have the parent 0 in Interior but kGenericRoot in Generic; the ones
            // below them are skipped.
            if (top.parent != (interior ? 0 : SampleData::kGenericRoot))
                continue;
            const Kiv_Item_DataDriver::ItemMap items = list(top.id);
            const bool texturesTop = top.name == QStringLiteral("材质贴图");
            QVERIFY2(!items.isEmpty(), qPrintable(top.name));
            for (const ShowItemDataModel& item : items) {
                // The comparison works both ways: a foreign model in the textures' category fails,
                // and so does a texture in another one.
                QVERIFY2(isTexture(item.GetId()) == texturesTop,
                         qPrintable(top.name + QStringLiteral(": ") + item.GetName()));
                (texturesTop ? textures : others) += 1;
            }
        }
        // The loop proves that what is listed belongs there; this proves that no texture is
        // missing.
        QCOMPARE(textures, int(m_sample.textures().size()));
        // Without this, the case would also pass if the walk had met no category but the textures'
        // one.
        QVERIFY(others > 0);
    }

    // The demo's transfer history names each model file it downloaded after the model its key fetches
    // again, as the client names its own downloads.
    void demoHistoryNamesTheModelsItsKeysFetch() {
        SignInBothStages();
        // Seeds the history that is read back below from the local store, with its own folder
        // under the test's home.
        DemoStore::SeedTransferHistory(m_sample, QDir::home().filePath(QStringLiteral("demo_transfers")));
        QMap<int, TransferHistoryRecord> records;
        int maxId = 0;
        QVERIFY(LocalStoreDataDriver::Instance()->ReadTransferHistoryData(records, maxId));
        int models = 0;
        for (const TransferHistoryRecord& r : std::as_const(records)) {
            // For a downloaded model the field holds a plain number. Any other text gives 0 from
            // toInt(), and the record is skipped.
            const int key = r.GetExpandJson().toInt();
            if (key <= 0)
                continue;
            ++models;
            // The key is the model's id followed by two more digits, which the integer division
            // drops: 1000702 / 100 gives 10007.
            const auto model = std::find_if(m_sample.models().begin(), m_sample.models().end(),
                                            [key](const SampleData::Model& m) { return m.id == key / 100; });
            QVERIFY(model != m_sample.models().end());
            QCOMPARE(r.GetName(), QStringLiteral("SK_") + model->name);
        }
        // Keeps the loop from passing without having found a single model record.
        QCOMPARE(models, 3);
    }

    // One page of a top category holds models of its sub-categories; the total counts them all.
    void genericPages() {
        const SampleData::Category top = m_sample.genericCategories().at(1);
        // Only direct sub-categories are gathered, so the numbers agree only as long as no model
        // of this branch is filed deeper.
        QSet<int> inTop{top.id};
        for (const SampleData::Category& c : m_sample.genericCategories())
            if (c.parent == top.id)
                inTop << c.id;
        int expected = 0;
        for (const SampleData::Model& m : m_sample.models())
            expected += inTop.contains(m.categoryId) ? 1 : 0;
        QVERIFY(expected > 0);

        ModelQueryArgs args;
        args.SetCategoryId(top.id);
        // A small page, so that the number of items and the total can differ: of 12 models 5 are
        // returned and the total says 12, while of 3 models all 3 are returned.
        args.SetPageSize(5);
        Kiv_Item_DataDriver::ItemMap items;
        StringMap status;
        QVERIFY(OnWorker(
            [&] { return Kiv_Item_DataDriver::Instance()->ApiGetModelByQuery(args, items, status); }));
        QCOMPARE(status.value(QStringLiteral("totalItem")).toInt(), expected);
        QCOMPARE(items.size(), qMin(5, expected));
        // first() needs a filled map, which the two checks before it ensure: expected is above 0
        // and the page has the matching size.
        const QByteArray png = fetch(items.first().GetThumbUrl());
        QImage thumb;
        QVERIFY(thumb.loadFromData(png, "PNG"));
        QCOMPARE(thumb.size(), QSize(200, 200));
    }

    void interiorCatalogueAndPages() {
        Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
        // Loads the category tree that FindCategoryNode() searches, so it has to come first.
        QVERIFY(OnWorker([&] { return driver->Api_PV_GetAllCategory(0); }));
        const std::shared_ptr<MenuItemDataModel> top = driver->FindCategoryNode(QStringLiteral("室内空间"));
        QVERIFY(top);
        QCOMPARE(top->GetChildren().size(), 5);
        // Three levels below a page's top entry, for the left column's tree: a room's first thing ends the
        // branch, the others hold styles.
        const QList<MenuItemDataModel*> things = top->GetChildren().first()->GetChildren();
        // Also guards the at(0) and at(1) calls that follow.
        QCOMPARE(things.size(), 3);
        QCOMPARE(things.at(0)->GetChildCount(), 0);
        QCOMPARE(things.at(1)->GetChildCount(), 2);
        // The style lies three steps below the top entry, by way of room and thing, and reads as
        // level 4.
        QCOMPARE(things.at(1)->GetChildren().first()->GetLevel(), 4);

        ModelQueryArgs args;
        args.SetCategoryId(top->GetId());
        args.SetPageSize(140);
        Kiv_Item_DataDriver::ItemMap items;
        StringMap status;
        QVERIFY(OnWorker([&] { return driver->ClientApiGetModelByQuery(args, items, status); }));
        // The number shown with the menu entry and the total of the model list must be the same,
        // although they arrive by different calls.
        QCOMPARE(status.value(QStringLiteral("totalItem")).toInt(), top->GetCountText().toInt());
        QVERIFY(!items.isEmpty());
    }

    // A priced model in full, as the detail popup reads it, with its pictures on the static host; its points
    // check asks the signed-in account for the points until the model is bought, and lets it download
    // afterwards.
    void modelDetailAndPurchase() {
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(m_sample.account().name,
                                                         m_sample.account().password);
        }));
        // Ends up pointing at the first model with a price. No earlier case may have bought it, or
        // the first check below would answer 1 instead of 2.
        const SampleData::Model* priced = nullptr;
        for (const SampleData::Model& m : m_sample.models())
            if (!priced && m.price > 0)
                priced = &m;
        QVERIFY(priced);
        Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
        Json::Value record;
        QVERIFY(OnWorker([&] { return driver->ApiGetPvModelById(priced->id, record); }));
        QCOMPARE(ReplyText::TextOf(record, "name"), priced->name);
        QCOMPARE(ReplyText::IntOf(record, "price"), priced->price);
        QVERIFY(!ReplyText::TextOf(record, "skp").isEmpty());
        QVERIFY(record["versions"].isArray() && record["versions"].size() > 0);
        QVERIFY(record["recommendList"].isArray() && record["recommendList"].size() > 0);
        // A reference into record, so record must not be filled again while it is in use. Each
        // picture's address is the common urlPrefix followed by its own part.
        const Json::Value& picture = record["imageContent"][0];
        for (const char* key : {"thumb", "image"}) {
            QImage image;
            QVERIFY2(
                image.loadFromData(
                    fetch(ReplyText::TextOf(picture, "urlPrefix") + ReplyText::TextOf(picture, key)), "PNG"),
                key);
        }

        // The driver keeps the reply's values under the name of the call, so the request must come
        // before GetString(). A failed call gives -1, which cannot be taken for an empty balance.
        auto points = [driver] {
            return OnWorker([&] { return driver->ClientApiGetUnreadMessage(); })
                       ? driver
                             ->GetString(QStringLiteral("ClientApiGetUnreadMessage"),
                                         QStringLiteral("RemainPoints"))
                             .toInt()
                       : -1;
        };
        const int before = points();
        // The account must be able to pay, or the purchase below could not go through.
        QVERIFY(before >= priced->price);
        int flag = 0;
        QString detail;
        QVERIFY(OnWorker([&] { return driver->ClientApiDownloadModelCheckPay(priced->id, flag, detail); }));
        // Flag 2 means that points are still to be paid, flag 1 that the download is free to go
        // ahead.
        QCOMPARE(flag, 2);
        QVERIFY(OnWorker([&] { return driver->ClientApiDownloadModelBuyPay(priced->id, flag, detail); }));
        QCOMPARE(flag, 1);
        // With 500 points and a price of 30 this reads 470, and it must still read 470 after the
        // second purchase at the end.
        QCOMPARE(points(), before - priced->price);
        QVERIFY(OnWorker([&] { return driver->ClientApiDownloadModelCheckPay(priced->id, flag, detail); }));
        QCOMPARE(flag, 1);
        // Bought once, paid once.
        QVERIFY(OnWorker([&] { return driver->ClientApiDownloadModelBuyPay(priced->id, flag, detail); }));
        QCOMPARE(points(), before - priced->price);
    }

    // The account's own models come in every review state, some of them priced; the service keeps others'
    // models from the account's delete.
    void interiorModelsOfTheAccount() {
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(m_sample.account().name,
                                                         m_sample.account().password);
        }));
        Kiv_Item_DataDriver::ItemMap items;
        StringMap status;
        // Default query arguments set no filter, so models of every state can come back.
        QVERIFY(OnWorker([&] {
            return Kiv_Item_DataDriver::Instance()->ClientApiGetModelMine(ModelQueryArgs(), items, status);
        }));
        QSet<QString> states;
        bool priced = false;
        for (const ShowItemDataModel& item : items) {
            // A field missing from the record reads as false or 0, so a model without both fields
            // would be noted as "false/0".
            const Json::Value& record = item.GetJson();
            states << QStringLiteral("%1/%2")
                          .arg(record["is_complate"].asBool() ? "true" : "false")
                          .arg(record["audit_status"].asInt());
            priced = priced || item.GetPrice() > 0;
        }
        // Incomplete ones (whatever their review), and complete ones waiting, passed and refused.
        QVERIFY(std::any_of(states.begin(), states.end(),
                            [](const QString& state) { return state.startsWith(QLatin1String("false/")); }));
        for (const char* state : {"true/0", "true/1", "true/2"})
            QVERIFY2(states.contains(QString::fromLatin1(state)), state);
        QVERIFY(priced);

        // Takes the id of the first model that is not the account's; 0 stands for "none found
        // yet".
        int others = 0;
        for (const SampleData::Model& m : m_sample.models())
            if (!m.mine && others == 0)
                others = m.id;
        // Here the refusal is the success: the driver must report that the delete failed.
        QVERIFY(!OnWorker([&] {
            return Kiv_UserCollections_DataDriver::Instance()->ApiDeleteModelOnRemoteServer(others);
        }));
    }

    // The account's albums, each counting the models its album lists; no brief names another number.
    void albumCountsAgreeWithTheirContents() {
        const QJsonObject list =
            designObject(QStringLiteral("album/api/list/%1?page_size=1000").arg(m_sample.account().id));
        // Also makes sure that the first album read near the end of this case exists.
        QVERIFY(list.value(QStringLiteral("count")).toInt() > 0);
        QJsonArray albums = list.value(QStringLiteral("results")).toArray();
        // Adds the general list to the account's own, so the counts are checked for both. The page
        // size of 1000 is meant to bring each list in one reply.
        for (const QJsonValue& a : designObject(QStringLiteral("album/api/list/more?page_size=1000"))
                                       .value(QStringLiteral("results"))
                                       .toArray())
            albums.append(a);
        // "At least", because an album that is in both lists, or one that another case created,
        // adds to the number.
        QVERIFY(albums.size() >= m_sample.albums().size());
        for (const QJsonValue& value : albums) {
            const QJsonObject album = value.toObject();
            const int id = album.value(QStringLiteral("id")).toInt();
            const int count = album.value(QStringLiteral("model_num")).toInt();
            const QJsonObject entries =
                designObject(QStringLiteral("album/api/pic/list/%1?page_size=1000").arg(id));
            QCOMPARE(entries.value(QStringLiteral("count")).toInt(), count);
            // The service's count could agree with model_num and still include repeats. With a
            // count of 3 and the ids 5, 5 and 8, only 2 are distinct and the check below fails.
            QSet<int> distinct;
            for (const QJsonValue& e : entries.value(QStringLiteral("results")).toArray())
                distinct.insert(e.toObject().value(QStringLiteral("object_id")).toInt());
            QCOMPARE(int(distinct.size()), count);
            // Looks for a number in front of the counting word 个: "共 12 个模型" gives 12, which must
            // equal model_num. A brief without such a number is not checked.
            const QRegularExpressionMatch said = QRegularExpression(QStringLiteral("(\\d+) *个"))
                                                     .match(album.value(QStringLiteral("brief")).toString());
            if (said.hasMatch())
                QCOMPARE(said.captured(1).toInt(), count);
        }
        const QJsonObject first = designObject(QStringLiteral("album/api/list/%1").arg(m_sample.account().id))
                                      .value(QStringLiteral("results"))
                                      .toArray()
                                      .first()
                                      .toObject();
        const QJsonObject creator = first.value(QStringLiteral("creator")).toObject();
        QCOMPARE(creator.value(QStringLiteral("id")).toInt(), m_sample.account().id);
        QCOMPARE(creator.value(QStringLiteral("name")).toString(), m_sample.account().nickname);
    }

    // The account owns an enterprise and the member account belongs to it: both list the enterprise's
    // albums; the account has its sales and collected albums, and the general list the featured count.
    void enterpriseAndAlbumKinds_data() {
        QTest::addColumn<bool>("member");
        QTest::newRow("owner") << false;
        QTest::newRow("member") << true;
    }
    void enterpriseAndAlbumKinds() {
        QFETCH(bool, member);
        const SampleData::Account& who = member ? m_sample.member() : m_sample.account();
        // Each row signs in as its own account at both stages, replacing whoever the shared
        // drivers held before.
        QVERIFY(OnWorker([&] { return Login2_DataDriver::Instance()->DoLogin(who.user, who.password); }));
        Login_DataDriver* login = Login_DataDriver::Instance();
        QVERIFY(OnWorker([&] { return login->DoLogin(who.name, who.password); }));
        QCOMPARE(login->IsBizOwner(), !member);
        QVERIFY(login->IsBizUser());
        Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
        // The same map goes into every list call. The size checks therefore also require that a
        // call replaces the earlier content: the member's empty sales list comes right after a
        // filled one.
        QMap<int, JsonItemRecord> albums;
        int pages = 0;
        // "types" chooses the kind of album: 3 lists the enterprise's albums, 2 further down the
        // sales albums.
        QVERIFY(OnWorker([&] {
            return driver->ApiGetAlbumList({{QStringLiteral("types"), QStringLiteral("3")}}, 0, &pages, 1, -1,
                                           0, &albums);
        }));
        QCOMPARE(int(albums.size()), SampleData::kEnterpriseAlbums);
        int total = 0;
        QVERIFY(OnWorker([&] { return driver->ApiGetMoreAlbums({}, &albums, &pages, 1, &total); }));
        QCOMPARE(total, SampleData::kFeaturedAlbums);
        // Pages hold 100 albums, rounded up: 250 albums make (250 + 99) / 100 = 3 pages, 200 make
        // 2.
        QCOMPARE(pages, (SampleData::kFeaturedAlbums + 99) / 100);
        QVERIFY(OnWorker([&] {
            return driver->ApiGetAlbumList({{QStringLiteral("types"), QStringLiteral("2")}}, 0, &pages, 1, -1,
                                           0, &albums);
        }));
        QCOMPARE(int(albums.size()), member ? 0 : SampleData::kSalesAlbums);
        QVERIFY(OnWorker([&] { return driver->ApiGetMyCollectedAlbums({}, &albums, &pages, 1, &total); }));
        QCOMPARE(total, member ? 0 : SampleData::kCollectedAlbums);
        // Signs the main account in again, because the drivers are shared and the next case would
        // otherwise begin as the member.
        QVERIFY(
            OnWorker([&] { return login->DoLogin(m_sample.account().name, m_sample.account().password); }));
    }

    // What the demo's user does with albums reaches the album role: a new album, a model collected into
    // it, and the album's count that follows.
    void createAnAlbumAndCollectIntoIt() {
        SignInBothStages();
        Kiv_UserCollections_DataDriver* albums = Kiv_UserCollections_DataDriver::Instance();
        int id = 0;
        QVERIFY(OnWorker([&] { return albums->ApiCreateAlbum(QStringLiteral("阳台和花园"), 1, &id); }));
        QVERIFY(id > 0);
        // A new album is dated today.
        Json::Value info;
        QVERIFY(OnWorker([&] { return albums->ApiGetAlbumInfo(id, &info); }));
        // Only the day is compared: section() keeps what stands before the 'T' of the time stamp.
        QCOMPARE(ReplyText::TextOf(info, "update_time").section(QLatin1Char('T'), 0, 0),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        const int model = m_sample.models().at(3).id;
        QVERIFY(OnWorker([&] { return albums->ApiAddModelToAlbum(id, model); }));
        // Read back by a plain request instead of the driver, so the answer shows what the service
        // stored and not what the client remembers.
        const QJsonObject entries = designObject(QStringLiteral("album/api/pic/list/%1").arg(id));
        QCOMPARE(entries.value(QStringLiteral("count")).toInt(), 1);
        QCOMPARE(entries.value(QStringLiteral("results")).toArray().first().toObject().value(
                     QStringLiteral("object_id")).toInt(),
                 model);
        QList<QPair<int, QString>> names;
        int pages = 1;
        // pages starts at 1 so that the loop is entered; the first call then sets the real number
        // and the loop goes on to the last page, where a new album is found.
        for (int page = 1; page <= pages; ++page) {
            QVERIFY(OnWorker([&] { return albums->ApiGetAlbumList(0, &pages, page, 100, 0); }));
            QList<QPair<int, QString>> onPage;
            // Takes no page number: it gives the names that the list call just before left in the
            // driver, so it must follow each of those calls.
            albums->GetAlbumNameList(&onPage);
            names += onPage;
        }
        QVERIFY(names.contains(qMakePair(id, QStringLiteral("阳台和花园"))));
    }

    // The model page's filters as the client sends them: "isFree" 1 lists the priced models, 0 the free
    // ones; a style and a material narrow the list to models of both; ".max" to models with a 3ds Max file.
    void modelPageFilters_data() {
        // For isFree and cloudType, -1 means no filter. Attributes are pairs of group and value,
        // separated by semicolons.
        QTest::addColumn<int>("isFree");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<int>("cloudType");
        QTest::newRow("收费") << 1 << QString() << -1;
        QTest::newRow("免费") << 0 << QString() << -1;
        QTest::newRow("北欧") << -1 << QStringLiteral("31:3102") << -1;
        QTest::newRow("现代 and 布艺") << -1 << QStringLiteral("31:3101;32:3203") << -1;
        QTest::newRow("no style chosen, 木") << -1 << QStringLiteral("31:0;32:3201") << -1;
        QTest::newRow(".max, free") << 0 << QString() << 2;
    }
    void modelPageFilters() {
        QFETCH(int, isFree);
        QFETCH(QString, attributes);
        QFETCH(int, cloudType);
        QList<int> values;
        // Keeps only the chosen values. "31:0;32:3201" gives just 3201, because the value 0 stands
        // for "no choice" in its group.
        for (const QString& pair : attributes.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (pair.section(QLatin1Char(':'), 1).toInt() > 0)
                values << pair.section(QLatin1Char(':'), 1).toInt();
        // The filter's rule written out once more on the sample. It gives the expected count and
        // later judges each listed model.
        const auto keep = [&](const SampleData::Model& m) {
            if ((isFree == 1 && m.price == 0) || (isFree == 0 && m.price > 0))
                return false;
            if (cloudType == 2 && !m.hasMax)
                return false;
            // All chosen values must fit: "31:3101;32:3203" wants a model with both 3101 and 3203,
            // so one match alone is not enough.
            for (int v : values)
                if (v != m.style && v != m.material)
                    return false;
            return true;
        };
        const int expected = countModels(keep);
        QVERIFY(expected > 0);
        // A filter that lets everything through would prove nothing, since a service that ignored
        // it would pass as well.
        QVERIFY(expected < m_sample.models().size());

        ModelQueryArgs args;
        args.SetIsFree(isFree);
        args.SetAttributes(attributes);
        args.SetCloudType(cloudType);
        // Large enough to get all matches on one page, so the number of items can be compared with
        // the total below.
        args.SetPageSize(1000);
        Kiv_Item_DataDriver::ItemMap items;
        StringMap status;
        QVERIFY(OnWorker(
            [&] { return Kiv_Item_DataDriver::Instance()->ApiGetModelByQuery(args, items, status); }));
        QCOMPARE(status.value(QStringLiteral("totalItem")).toInt(), expected);
        QCOMPARE(int(items.size()), expected);
        QMap<int, const SampleData::Model*> byId;
        for (const SampleData::Model& m : m_sample.models())
            byId.insert(m.id, &m);
        for (const ShowItemDataModel& item : items) {
            const SampleData::Model* model = byId.value(item.GetId());
            // value() gives a null pointer for an id the sample does not know, so the pointer is
            // tested before keep() reads through it.
            QVERIFY(model && keep(*model));
            // The client reads "isFree" 1 as a model that costs points.
            QCOMPARE(item.GetIsFree(), model->price > 0 ? 1 : 0);
        }
    }

    // The account's 150 albums come in two pages through the album driver, with covers of one, two, four and
    // five pictures, relative and whole "http:" addresses, and one album holds 230 models in three pages.
    void accountAlbumsInPages() {
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(m_sample.account().name,
                                                         m_sample.account().password);
        }));
        // Ids the service lists for the account but the sample does not know, such as the album
        // made by an earlier case. They are left out of the counts below.
        QSet<int> created;
        for (const QJsonValue& a : designObject(QStringLiteral("album/api/list/%1?page_size=1000")
                                                    .arg(m_sample.account().id))
                                       .value(QStringLiteral("results"))
                                       .toArray()) {
            const int id = a.toObject().value(QStringLiteral("id")).toInt();
            bool sample = false;
            for (const SampleData::Album& album : m_sample.albums())
                sample = sample || album.id == id;
            if (!sample)
                created.insert(id);
        }
        Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
        QMap<int, JsonItemRecord> all;
        for (int page = 1; page <= 2; ++page) {
            int pages = 0;
            QMap<int, JsonItemRecord> albums;
            QVERIFY(OnWorker([&] {
                return driver->ApiGetAlbumList({{QStringLiteral("types"), QStringLiteral("1")}}, 0, &pages,
                                               page, -1, 0, &albums);
            }));
            // With one created album the second page holds 51; less that one, it is the expected
            // 50.
            QCOMPARE(pages, 2);
            // An album another case created comes last.
            QCOMPARE(albums.size() - (page == 2 ? int(created.size()) : 0), page == 1 ? 100 : 50);
            for (const JsonItemRecord& album : albums)
                if (!created.contains(album.GetId()))
                    all.insert(album.GetId(), album);
        }
        // The map is keyed by id, so an album that came on both pages would count once and the
        // number would fall short.
        QCOMPARE(all.size(), SampleData::kMineAlbums);
        QSet<int> parts;
        bool relative = false;
        bool absolute = false;
        int large = 0;
        for (const JsonItemRecord& album : all) {
            Json::Value root;
            QVERIFY(ParseJsonText(QString::fromStdString(album.GetJson()), root));
            // The cover is a list of addresses separated by commas, so splitting "a,b,c,d" gives 4
            // parts. An empty cover is left out, because splitting it would still give one part.
            const QString cover = ReplyText::TextOf(root, "cover");
            if (!cover.isEmpty())
                parts << int(cover.split(QLatin1Char(',')).size());
            relative = relative || cover.startsWith(QLatin1String("upload/"));
            absolute = absolute || cover.startsWith(QLatin1String("http:"));
            // The large album is recognised by its count, not by a fixed id; 0 stands for "not
            // found" and is ruled out before the id is used.
            if (ReplyText::IntOf(root, "model_num") == SampleData::kLargeAlbumModels)
                large = album.GetId();
        }
        for (int n : {1, 2, 4, 5})
            QVERIFY2(parts.contains(n), qPrintable(QString::number(n)));
        QVERIFY(relative && absolute);
        QVERIFY(large != 0);
        QList<int> pageSizes;
        for (int page = 1; page <= 3; ++page) {
            int pages = 0;
            QMap<int, ShowItemDataModel> models;
            QVERIFY(OnWorker(
                [&] { return driver->ApiGetAlbumObjects(large, &models, &pages, page, false, -1); }));
            QCOMPARE(pages, 3);
            pageSizes << int(models.size());
        }
        // Two full pages and the rest: 100 + 100 + 30 = 230 models.
        QCOMPARE(pageSizes, QList<int>({100, 100, 30}));
    }

};

// Supplies main() with the application object whose event loop the requests and waits need. The
// moc file has to be included below it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSampleData)
#include "tst_sampledata.moc"
