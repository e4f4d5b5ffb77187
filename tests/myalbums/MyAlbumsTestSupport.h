#pragma once

#include "AlbumTestSupport.h"
#include "Cache_DataDriver.h"
#include "IF_AlbumFormHost.h"
#include "IF_MainMiddle.h"
#include "IF_MiniMainMiddle.h"
#include "IF_WidgetMaker.h"
#include "RegisterAlbumMakers.h"
#include "UiDriverManager.h"
#include "UtilityLoopDownloader.h"
#include "ZB_Stting.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// What the my-albums tests share: the album test session (user 4242 at the test service with the album
// seed), the albums library's makers, the shared picture downloader (the real one, recording what it is
// asked), a main middle area and a mini middle part as the shell would make them, and the tips of the page
// manager.

// The real picture downloader of the client, which also records (key, address) of every picture queued.
class RecordingPictureDownloader : public UtilityLoopDownloader {
public:
    using UtilityLoopDownloader::UtilityLoopDownloader;

    static QList<QPair<int, QString>> Queued() {
        QMutexLocker lock(&s_mutex);
        return s_queued;
    }
    static void Forget() {
        QMutexLocker lock(&s_mutex);
        s_queued.clear();
    }

    bool AddTaskWithUrl(int id, const QString& url, bool toFront) override {
        {
            QMutexLocker lock(&s_mutex);
            s_queued.append(qMakePair(id, url));
        }
        return UtilityLoopDownloader::AddTaskWithUrl(id, url, toFront);
    }

private:
    static inline QMutex s_mutex;
    static inline QList<QPair<int, QString>> s_queued;
};

// The main middle area as far as the album forms go: it makes the album form host at once and the tags host
// on first use, both through the makers, at (200,200), and opens them.
class FormsMiddle : public IF_MainMiddle {
public:
    FormsMiddle() {
        resize(1000, 700);
        albumHost = Make("MainPageCollectionsSubForms");
    }
    IF_AlbumFormHost* albumHost = nullptr;
    IF_AlbumFormHost* tagsHost = nullptr;

    void InitThisUI() override {}
    void SetPageTitle(QString) override {}
    void PlaceRightEdge(const QRect&) override {}
    void Slot_LoadDetailImage(QString, QString) override {}
    void Slot_ShowCollectionsPopForm(int type) override { albumHost->ShowSubPage(type); }
    void Slot_ShowTagsForm(int page) override {
        if (!tagsHost)
            tagsHost = Make("TagsForms");
        tagsHost->ShowSubPage(page);
    }

private:
    IF_AlbumFormHost* Make(const char* name) {
        auto* host = qobject_cast<IF_AlbumFormHost*>(IF_WidgetMaker::Make(QString::fromLatin1(name), this));
        if (host) {
            host->hide();
            host->move(200, 200);
        }
        return host;
    }
};

// The mini column's middle part: counts the album menu reloads.
class CountingMiniMiddle : public IF_MiniMainMiddle {
public:
    int collectionsMenuReloads = 0;
    void ShowMainMenu(bool) override {}
    void ShowSubPage(int) override {}
    void changebuttonselect(int) override {}
    void RefreshSideMenu() override {}
    void RefreshTasks(bool) override {}
    void RefreshCollectionsMenu() override { ++collectionsMenuReloads; }
    void slot_btn_back_to_main_menu_clicked() override {}
    void slot_show_to_no_album() override {}
    void slot_refresh_ctg_menu() override {}
};

class MyAlbumsTestBase : public AlbumTestBase {
protected:
    std::unique_ptr<FormsMiddle> middle;
    std::unique_ptr<CountingMiniMiddle> miniMiddle;
    std::unique_ptr<QSignalSpy> tips;

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    // Once per test program, after StartSignedIn.
    bool SetUpClient() {
        ZB_Stting().CreateImageDirs();
        UtilityLoopDownloaderRole::RegisterFactory(
            [](const QString& temp, const QString& target, bool dated, int workers, int timeout) {
                return new RecordingPictureDownloader(temp, target, dated, workers, timeout);
            });
        RegisterAlbumMakers();
        tips = std::make_unique<QSignalSpy>(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble);
        return tips->isValid();
    }

    // A new main middle area (page 3) and mini middle part (602), as after a sign-in.
    void NewShell() {
        middle = std::make_unique<FormsMiddle>();
        Manager()->RegisterPage(middle.get(), 3);
        middle->show();
        miniMiddle = std::make_unique<CountingMiniMiddle>();
        Manager()->RegisterPage(miniMiddle.get(), 602);
    }

    // The texts of the collection tips shown since the last Clear.
    QStringList Tips() const {
        QStringList out;
        for (const QList<QVariant>& tip : *tips)
            out << tip.value(2).toString();
        return out;
    }

    // The requests the service received for a path, of a method.
    QList<TestService::Request> RequestsTo(const QByteArray& method, const QByteArray& path) const {
        QList<TestService::Request> out;
        for (const TestService::Request& r : service.requestsTo(path))
            if (r.method == method)
                out << r;
        return out;
    }

    static void Hover(QWidget* widget) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &enter);
    }
    static void Leave(QWidget* widget) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
    static void Click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    }

    // A user with the seed's token and no album at all.
    void EmptyService() {
        albums.Reset();
        albums.AddUser(kUser, ItemDriverSession::DesignToken());
    }
};
