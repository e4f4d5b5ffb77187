#pragma once

#include "AlbumPagesTestSupport.h"
#include "Cache_DataDriver.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "IntPageCollectionsIndex_RowItem.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "IntSelectPagesBar.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "OnWorker.h"
#include "SolidPng.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTest>

// What the Interior album page tests share: the signed-in session with the album role, pictures for every
// cover, a test window that is gone after each case, and the finders of the pages' parts.
class InteriorAlbumPagesTest : public AlbumPagesTestBase {
protected:
    static constexpr int kOther = 77; // another user of the service

    QPointer<QWidget> window;

    void SetUpCase() {
        ResetService();
        service.setPrefixHandler("/static/", [](const TestService::Request& r) {
            return TestService::Reply::raw(SolidPng(QColor::fromRgb(QRgb(qHash(r.path)) | 0xff000000u), 90),
                                           "image/png");
        });
        Cache_DataDriver::Instance()->SetCurrentAlbumId(0);
        Cache_DataDriver::Instance()->SetString(QStringLiteral("createNewAlbum"), QStringLiteral("type"), QString());
        Driver()->SetString(QStringLiteral("ApiGetCollectionListMoreInAlbum"), QStringLiteral("Args"), QString());
        window = new QWidget;
        window->resize(1100, 850);
    }

    void TearDownCase() {
        delete window.data();
        Manager()->ClearPages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The page filling the test window, shown.
    template <typename Page> Page* Show(Page* page) {
        auto* layout = new QGridLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page, 0, 0);
        window->show();
        return page;
    }

    // Signs in to the design service again with the enterprise flags of its reply as given.
    bool SignInWithEnterpriseFlags(bool owner, bool member) {
        service.setReply("/design/clogin/",
                         TestService::Reply::json(QStringLiteral(R"({"status":1,"token":"%1","nickname":"演示用户",)"
                                                                 R"("is_biz":%2,"is_biz_user":%3})")
                                                      .arg(ItemDriverSession::DesignToken(), owner ? "true" : "false",
                                                           member ? "true" : "false")
                                                      .toUtf8()));
        Login_DataDriver* login = Login_DataDriver::Instance();
        return OnWorker([&] {
                   return login->DoLogin(Login2_DataDriver::Instance()->GetNickName(),
                                         QStringLiteral("secret"));
               }) &&
               login->IsBizOwner() == owner && login->IsBizUser() == (owner || member);
    }

    static QList<IntPageCollectionsIndex_RowItem*> AlbumTiles(QWidget* page) {
        return page->findChildren<IntPageCollectionsIndex_RowItem*>();
    }
    static IntPageCollectionsIndex_RowItem* AlbumTile(QWidget* page, int albumId) {
        return page->findChild<IntPageCollectionsIndex_RowItem*>(QStringLiteral("album_%1").arg(albumId));
    }
    static IntSelectPagesBar* Pager(QWidget* view) {
        return view->findChild<IntSelectPagesBar*>(QStringLiteral("pager"), Qt::FindDirectChildrenOnly);
    }
    static QString CountText(QWidget* view) {
        return view->findChild<IntPageSearchResultAlbum_ResultNumberTxt*>(QStringLiteral("countText"))->GetText();
    }
    // The query of each request of the path (its tail), as a map.
    QList<QMap<QString, QString>> QueryMapsOf(const QByteArray& pathTail) const {
        QList<QMap<QString, QString>> out;
        for (const QString& query : QueriesOf(pathTail)) {
            QMap<QString, QString> items;
            for (const auto& item : QUrlQuery(query).queryItems(QUrl::FullyDecoded))
                items.insert(item.first, item.second);
            out << items;
        }
        return out;
    }
    // The requests of the method whose path ends with the tail.
    int CountOf(const QByteArray& method, const QByteArray& pathTail) const {
        int n = 0;
        for (const TestService::Request& r : service.requests())
            n += r.method == method && r.path.endsWith(pathTail) ? 1 : 0;
        return n;
    }
    using AlbumPagesTestBase::CountOf;

    static void Hover(QWidget* widget) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(widget, &enter);
    }
};
