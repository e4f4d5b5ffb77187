#include "Kiv_Item_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "MenuItemDataModel.h"
#include "ModelQueryArgs.h"
#include "ReplyText.h"
#include "RegisterTransferRoles.h"
#include "SampleData.h"
#include "ShowItemDataModel.h"
#include "ServiceTest.h"
#include "start/LogoLoad.h"

#include <json/value.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

// What the demo and tools/screens show comes from this service: the client's drivers must read it as the
// real service's answers.
class TestSampleData : public ServiceTest {
    Q_OBJECT

private:
    SampleData m_sample;

    QByteArray fetch(const QString& url) {
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(url))));
        QSignalSpy done(reply.get(), &QNetworkReply::finished);
        if (!done.wait(20000))
            return QByteArray();
        return reply->readAll();
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        RegisterTransferRoles();
        m_sample.Install(service);
    }

    void sameSeedSameData() {
        const SampleData again;
        QCOMPARE(again.models().size(), m_sample.models().size());
        QVERIFY(m_sample.models().size() >= 200);
        QCOMPARE(again.models().last().name, m_sample.models().last().name);
        QCOMPARE(again.Thumbnail(10007, 200), m_sample.Thumbnail(10007, 200));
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
        QCOMPARE(first->DoLogin(m_sample.account().user, password), accepted);
        if (!accepted) {
            QCOMPARE(first->GetErrorText(), QStringLiteral("用户名或密码错误"));
            return;
        }
        Login_DataDriver* second = Login_DataDriver::Instance();
        QVERIFY(second->DoLogin(m_sample.account().name, password));
        QVERIFY(second->IsSignedIn());
        QCOMPARE(second->GetToken(), m_sample.account().token);
    }

    void noUpdate() {
        LogoLoad check(false);
        QVERIFY(!check.run());
        QCOMPARE(int(check.Entries().size()), 1);
    }

    // The Generic catalogue names the ten top categories the Generic pages are titled after.
    void genericCatalogue() {
        Kiv_Item_DataDriver::CategoryMap categories;
        QVERIFY(Kiv_Item_DataDriver::Instance()->ClientApiGetAllCategory(categories));
        QStringList tops;
        for (const FilterMenuValue& c : categories)
            if (c.GetMenuId() == SampleData::kGenericRoot)
                tops << c.GetName();
        QCOMPARE(tops.size(), 10);
        for (const char* title : {"商品模型", "景观园林", "节点详图"})
            QVERIFY(tops.contains(QString::fromUtf8(title)));
    }

    // One page of a top category holds models of its sub-categories; the total counts them all.
    void genericPages() {
        const SampleData::Category top = m_sample.genericCategories().at(1);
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
        args.SetPageSize(5);
        Kiv_Item_DataDriver::ItemMap items;
        StringMap status;
        QVERIFY(Kiv_Item_DataDriver::Instance()->ApiGetModelByQuery(args, items, status));
        QCOMPARE(status.value(QStringLiteral("totalItem")).toInt(), expected);
        QCOMPARE(items.size(), qMin(5, expected));
        const QByteArray png = fetch(items.first().GetThumbUrl());
        QImage thumb;
        QVERIFY(thumb.loadFromData(png, "PNG"));
        QCOMPARE(thumb.size(), QSize(200, 200));
    }

    void interiorCatalogueAndPages() {
        Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
        QVERIFY(driver->Api_PV_GetAllCategory(0));
        MenuItemDataModel* top = driver->FindCategoryNode(QStringLiteral("室内空间"));
        QVERIFY(top);
        QCOMPARE(top->GetChildren().size(), 5);
        // Three levels below a page's top entry, for the left column's tree: a room's first thing ends the
        // branch, the others hold styles.
        const QList<MenuItemDataModel*> things = top->GetChildren().first()->GetChildren();
        QCOMPARE(things.size(), 3);
        QCOMPARE(things.at(0)->GetChildCount(), 0);
        QCOMPARE(things.at(1)->GetChildCount(), 2);
        QCOMPARE(things.at(1)->GetChildren().first()->GetLevel(), 4);

        ModelQueryArgs args;
        args.SetCategoryId(top->GetId());
        args.SetPageSize(140);
        Kiv_Item_DataDriver::ItemMap items;
        StringMap status;
        QVERIFY(driver->ClientApiGetModelByQuery(args, items, status));
        QCOMPARE(status.value(QStringLiteral("totalItem")).toInt(), top->GetCountText().toInt());
        QVERIFY(!items.isEmpty());
    }

    // A priced model in full, as the detail popup reads it, with its pictures on the static host; its points
    // check asks the signed-in account for the points until the model is bought, and lets it download
    // afterwards.
    void modelDetailAndPurchase() {
        QVERIFY(Login_DataDriver::Instance()->DoLogin(m_sample.account().name, m_sample.account().password));
        const SampleData::Model* priced = nullptr;
        for (const SampleData::Model& m : m_sample.models())
            if (!priced && m.price > 0)
                priced = &m;
        QVERIFY(priced);
        Kiv_Item_DataDriver* driver = Kiv_Item_DataDriver::Instance();
        Json::Value record;
        QVERIFY(driver->ApiGetPvModelById(priced->id, record));
        QCOMPARE(ReplyText::TextOf(record, "name"), priced->name);
        QCOMPARE(ReplyText::IntOf(record, "price"), priced->price);
        QVERIFY(!ReplyText::TextOf(record, "skp").isEmpty());
        QVERIFY(record["versions"].isArray() && record["versions"].size() > 0);
        QVERIFY(record["recommendList"].isArray() && record["recommendList"].size() > 0);
        const Json::Value& picture = record["imageContent"][0];
        for (const char* key : {"thumb", "image"}) {
            QImage image;
            QVERIFY2(
                image.loadFromData(
                    fetch(ReplyText::TextOf(picture, "urlPrefix") + ReplyText::TextOf(picture, key)), "PNG"),
                key);
        }

        int flag = 0;
        QString detail;
        QVERIFY(driver->ClientApiDownloadModelCheckPay(priced->id, flag, detail));
        QCOMPARE(flag, 2);
        QVERIFY(driver->ClientApiDownloadModelBuyPay(priced->id, flag, detail));
        QCOMPARE(flag, 1);
        QVERIFY(driver->ClientApiDownloadModelCheckPay(priced->id, flag, detail));
        QCOMPARE(flag, 1);
    }

    // The account's own models come in every review state, some of them priced; the service keeps others'
    // models from the account's delete.
    void interiorModelsOfTheAccount() {
        QVERIFY(Login_DataDriver::Instance()->DoLogin(m_sample.account().name, m_sample.account().password));
        Kiv_Item_DataDriver::ItemMap items;
        StringMap status;
        QVERIFY(Kiv_Item_DataDriver::Instance()->ClientApiGetModelMine(ModelQueryArgs(), items, status));
        QSet<QString> states;
        bool priced = false;
        for (const ShowItemDataModel& item : items) {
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

        int others = 0;
        for (const SampleData::Model& m : m_sample.models())
            if (!m.mine && others == 0)
                others = m.id;
        QVERIFY(!Kiv_UserCollections_DataDriver::Instance()->ApiDeleteModelOnRemoteServer(others));
    }

    void albums() {
        const QByteArray mine = fetch(service.baseUrl() + QStringLiteral("/design//album/api/list/1001"));
        const QJsonObject list = QJsonDocument::fromJson(mine).object();
        QVERIFY(list.value(QStringLiteral("count")).toInt() > 0);
        const QJsonObject first = list.value(QStringLiteral("results")).toArray().first().toObject();
        QVERIFY(!first.value(QStringLiteral("title")).toString().isEmpty());
        QCOMPARE(first.value(QStringLiteral("creator")).toObject().value(QStringLiteral("id")).toInt(),
                 m_sample.account().id);
    }
};

QTEST_MAIN(TestSampleData)
#include "tst_sampledata.moc"
