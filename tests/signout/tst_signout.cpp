#include "AccountSession.h"
#include "AllDataDriverManager.h"
#include "CacheItemState.h"
#include "Cache_DataDriver.h"
#include "CallExecutor.h"
#include "FatherTableFastReload.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "IntMiniMain.h"
#include "IntMiniMainMiddle.h"
#include "IntMiniMainMineMenu.h"
#include "IntMiniMainTop.h"
#include "My_button.h"
#include "InteriorRoadTest.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_ModelLib_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Kiv_UserProject_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "Login2_DataDriver.h"
#include "OnWorker.h"
#include "mini/MiniMainBottomBase.h"
#include "RawStoreDb.h"
#include "SampleData.h"
#include "ShowItemDataModel.h"
#include "SkItem_DataDriver.h"
#include "TextHelpers.h"
#include "TransferHistoryRecord.h"
#include "TransferHistoryWidget.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistory_RowItem.h"
#include "TransferHistory_ViewTable.h"
#include "TransferHistory_LeftRowItem.h"
#include "UI_DataFilterArgs.h"
#include "HotNews_DataDriver.h"
#include "IF_WebPages.h"
#include "IntHotNewsWindow.h"
#include "IntMiniMainTradeMenu.h"
#include "MessageCapture.h"
#include "WebPageScript.h"
#include "WebPopupFrame.h"
#include "WebPopupServiceRole.h"
#include "web/WebView.h"
#include "iHttpUploadS.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QSemaphore>
#include <QVBoxLayout>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

// The album whose first page the list below asks for.
constexpr int kGatedAlbum = 987654;

// A list of the main window whose load, once it has its turn, waits for the test before it asks the service
// for a page of an album, as the album lists ask for theirs; its rows are the page's models.
class GatedAlbumList : public FatherTableFastReload {
public:
    explicit GatedAlbumList(QWidget* parent) : FatherTableFastReload(parent, 2) {}
    QSemaphore started;
    QSemaphore gate;
    std::atomic<int> loadsEnded{0};
    int rebuilds = 0;

protected:
    void LoadData(int) override {
        started.release();
        gate.acquire();
        QMap<int, ShowItemDataModel> page;
        int pages = 1;
        Kiv_UserCollections_DataDriver::Instance()->ApiGetAlbumObjects(kGatedAlbum, &page, &pages, 1, false, -1);
        {
            QMutexLocker lock(&m_pageMutex);
            m_page = page;
        }
        ++loadsEnded;
        EmitReload();
    }
    void RebuildRows() override {
        ++rebuilds;
        ClearRows();
        QMutexLocker lock(&m_pageMutex);
        for (int i = 0; i < m_page.size(); ++i) {
            auto* row = new QWidget;
            rowsLayout->addWidget(row);
            QMutexLocker rowsLock(&rowsMutex);
            rows.push_back(row);
        }
        rowsLayout->addWidget(fillerWidget);
    }

private:
    QMutex m_pageMutex;
    QMap<int, ShowItemDataModel> m_page;
};

} // namespace

// A sign-out in the client's own window against the sample service: every window of the account closes with
// it, and a model file still on its way ends as the record of the user who asked for it.
class TestSignOut : public InteriorRoadTest {
    Q_OBJECT

    SampleData m_sample;
    QList<QByteArray> m_held; // files held by the test, let go after each test whatever its end

    // A free SketchUp model the service lets download; each call a model not used before in this run.
    const SampleData::Model* NextModel() {
        static int used = 0;
        int seen = 0;
        for (const SampleData::Model& m : m_sample.models()) {
            if (m.price != 0 || m.texture || m.id % 97 == 0)
                continue;
            if (seen++ == used) {
                ++used;
                return &m;
            }
        }
        return nullptr;
    }

    // The owner signed in to the Interior edition, and the next free model listed as a page lists it, its
    // file not on disk: what a download test starts from.
    struct FreshDownload {
        const SampleData::Model* model = nullptr;
        int key = 0;
        QString local;
    };
    FreshDownload SignInWithAModelToDownload() {
        const SampleData::Account& owner = m_sample.account();
        SignIn(2, owner.user, owner.password);
        FreshDownload fresh;
        fresh.model = NextModel();
        if (!fresh.model)
            return fresh;
        fresh.key = int(UiDriverManager::MakeDownloadKey(fresh.model->id, 1));
        fresh.local = Manager()->GetItemLocalPath(FileUrl(fresh.model->id));
        if (!fresh.local.isEmpty())
            QFile::remove(fresh.local);
        ListModel(*fresh.model);
        return fresh;
    }

    QString FileUrl(int modelId) const {
        return service.baseUrl() + QStringLiteral("/static/") + SampleData::ModelFilePath(modelId);
    }
    static QByteArray FilePath(int modelId) {
        return QByteArrayLiteral("/static/") + SampleData::ModelFilePath(modelId).toUtf8();
    }
    // The model's file comes only when the test releases it.
    void HoldFile(int modelId) {
        TestService::Reply reply =
            TestService::Reply::raw(SampleData::ModelFileBody(FilePath(modelId)), "application/octet-stream");
        reply.heldBy = FilePath(modelId);
        service.setReply(FilePath(modelId), reply);
        m_held << reply.heldBy;
    }
    // The model as a model page's list leaves it in the item cache: the service's record of it, owner and
    // type included.
    void ListModel(const SampleData::Model& model) {
        QVERIFY(OnWorker([&model] { return Kiv_Item_DataDriver::Instance()->LoadItem(model.id); }));
        CacheItemState listed;
        QVERIFY(Cache_DataDriver::Instance()->GetItem(model.id, listed));
        QCOMPARE(listed.GetSkpModel(), FileUrl(model.id));
    }

    // The signed-in user's newest record of the download key (a record read back from the store keeps the
    // key in its extra text); a record id of 0 when there is none.
    static TransferHistoryRecord NewestRecordOf(int key) {
        QMap<int, TransferHistoryRecord> records;
        TransferHistory_DataDriver::Instance()->GetRecords(records);
        TransferHistoryRecord newest;
        for (const TransferHistoryRecord& r : std::as_const(records))
            if ((r.GetId() == key || r.GetExpandJson() == QString::number(key)) &&
                r.GetRecordId() > newest.GetRecordId())
                newest = r;
        return newest;
    }
    static QString Describe(const TransferHistoryRecord& r) {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(r.GetName(), r.GetLocalPath())
            .arg(r.GetTransferType())
            .arg(r.GetResultType());
    }
    // The transfer-history window of the session, shown on the list of the status (1 downloading, 2
    // downloaded).
    TransferHistoryWidget* ShowHistory(int status) {
        auto* bottom = qobject_cast<MiniMainBottomBase*>(Manager()->GetPageMember(603));
        if (!bottom)
            return nullptr;
        auto* history = qobject_cast<TransferHistoryWidget*>(bottom->GetTransferHistoryWindow());
        if (!history)
            return nullptr;
        history->show();
        QTest::mouseClick(history->GetLeftEntry(status), Qt::LeftButton);
        return history;
    }
    // The shown row of the record in the window; null when it has none.
    static TransferHistory_RowItem* RowOfRecord(TransferHistoryWidget* history, int recordId) {
        for (TransferHistory_RowItem* r : history->GetViewTable()->RowItems())
            if (r->isVisible() && r->GetRecord().GetRecordId() == recordId)
                return r;
        return nullptr;
    }
    // ↻ on the row of a failed download, as the user clicks it.
    void RestartFromHistory(int recordId) {
        TransferHistoryWidget* history = ShowHistory(1);
        QVERIFY(history);
        QTRY_VERIFY(RowOfRecord(history, recordId));
        QTest::mouseClick(RowOfRecord(history, recordId)->findChild<QWidget*>(QStringLiteral("btnRestart")),
                          Qt::LeftButton);
    }
    // The ids of the models "我下载到本地的模型" lists for the signed-in user, in its order.
    static QList<int> DownloadedModelsListed() {
        UI_DataFilterArgs args;
        args.SetCode(711);
        args.SetIsLocal(1);
        QMap<int, ShowItemDataModel> found;
        SkItem_DataDriver::Instance()->SearchLocal(args, found);
        QList<int> ids;
        for (const ShowItemDataModel& item : std::as_const(found))
            ids << item.GetId();
        return ids;
    }
    // After a download of the model's SketchUp file has ended, its file on disk, the newest record of its
    // key and the downloaded models say the same: a whole file has a finished record of the file's size (as
    // its row shows it) and is among the models "我下载到本地的模型" lists; no file, a failed record without
    // a size and no place in the list. The list shows every downloaded model the store holds, so its count
    // is theirs.
    void CheckRecordedAsItHappened(const SampleData::Model& model, bool whole) {
        const int key = int(UiDriverManager::MakeDownloadKey(model.id, 1));
        const QString local = Manager()->GetItemLocalPath(FileUrl(model.id));
        QCOMPARE(QFileInfo::exists(local), whole);
        const qint64 size = whole ? QFileInfo(local).size() : 0;
        const TransferHistoryRecord record = NewestRecordOf(key);
        const QString ended = whole ? QStringLiteral("2|2") : QStringLiteral("1|3");
        QCOMPARE(Describe(record), QStringLiteral("SK_%1|%2|%3").arg(model.name, local, ended));
        QCOMPARE(record.GetTotalSize(), size);
        TransferHistoryWidget* history = ShowHistory(whole ? 2 : 1);
        QVERIFY(history);
        QTRY_VERIFY(RowOfRecord(history, record.GetRecordId()));
        const auto* row = RowOfRecord(history, record.GetRecordId());
        QCOMPARE(row->findChild<QLabel*>(QStringLiteral("sizeLabel"))->text(),
                 whole ? FormatByteSize(size) : QString());
        history->hide();

        const QList<int> listed = DownloadedModelsListed();
        QCOMPARE(listed.contains(model.id), whole);
        if (whole) {
            // The model's row as its service record has it: the type and the owner the list goes by.
            RawStoreDb db(QStringLiteral("recorded"));
            const QStringList row =
                db.Row(QStringLiteral("select type, userId >= 1 from loaded_models where id=%1").arg(model.id));
            QCOMPARE(row, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
        }
        QMap<int, CacheItemState> loaded;
        QVERIFY(LocalStoreDataDriver::Instance()->GetLoadedModels(loaded));
        QList<int> sorted = listed;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, loaded.keys());

        // The page shows as much: a count of every downloaded model, and a tile for this one when it is whole.
        const LocalModelsShown shown = ShowLocalModels(int(loaded.size()));
        QCOMPARE(shown.count, QStringLiteral("共有 %1 个模型").arg(loaded.size()));
        QCOMPARE(shown.tiles.contains(model.id), whole);
        QCOMPARE(shown.tiles.size(), int(loaded.size()));
    }

    // "我下载到本地的模型" as the window shows it, opened by its row under 我的素材: the count its header
    // says and the models of its tiles.
    struct LocalModelsShown {
        QString count;
        QSet<int> tiles;
    };
    LocalModelsShown ShowLocalModels(int expected) {
        LocalModelsShown shown;
        auto* column = qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6));
        if (!column)
            return shown;
        QTest::mouseClick(column->GetTop()->findChild<My_button*>(QStringLiteral("tabMaterials")), Qt::LeftButton);
        QWidget* row = column->GetMiddle()->GetMineMenu()->findChild<QWidget*>(QStringLiteral("mineRow_710"));
        if (!row)
            return shown;
        QTest::mouseClick(row, Qt::LeftButton);
        QWidget* page = nullptr;
        if (!QTest::qWaitFor([&page] { return (page = Manager()->GetPage(711)) != nullptr; }, StateWaitMs()))
            return shown;
        auto label = [page](const char* name) {
            auto* found = page->findChild<QLabel*>(QString::fromLatin1(name));
            return found && found->isVisible() ? found->text() : QString();
        };
        auto tiles = [page] {
            QSet<int> ids;
            for (IntBrowseModeSmall_RowItem* tile : page->findChildren<IntBrowseModeSmall_RowItem*>())
                if (tile->isVisibleTo(page))
                    ids.insert(tile->GetItem().GetId());
            return ids;
        };
        // The list settles once it shows as many tiles as the store holds models; compared by the caller.
        (void)QTest::qWaitFor([&] { return !label("count").isEmpty() && tiles().size() == expected; },
                              StateWaitMs());
        shown.count = label("countPrefix") + label("count") + label("countSuffix");
        shown.tiles = tiles();
        return shown;
    }

    // Whether the downloaded models (what "我下载到本地的模型" lists) hold the model's SketchUp file.
    static bool AmongDownloadedModels(int modelId) {
        QMap<int, CacheItemState> loaded;
        return LocalStoreDataDriver::Instance()->GetLoadedModels(loaded) && loaded.contains(modelId) &&
               loaded.value(modelId).IsSkpLoaded();
    }

    // Signs in as the account without signing out first (the test has done that).
    void SignInAfterSignOut(const SampleData::Account& account) {
        auto* login = qobject_cast<LoginScreen*>(Manager()->GetPageMember(4));
        QVERIFY(login);
        const int before = Manager()->GetLoginCount();
        login->show();
        login->ChooseLoginSource(2);
        login->findChild<MyQLineEdit_B*>(QStringLiteral("userEdit"))->setText(account.user);
        login->findChild<MyQLineEdit_B*>(QStringLiteral("passwordEdit"))->setText(account.password);
        login->m_Login(1);
        QTRY_VERIFY(Manager()->GetLoginCount() == before + 1);
        QTRY_VERIFY(Manager()->IsAfterLoginDone());
    }

    // The window the row names, opened as the client opens it; null when it could not be had.
    QWidget* Open(const QString& window) {
        if (window == QLatin1String("news box")) {
            Manager()->Slot_user_news_box_show();
            return Manager()->GetPageMember(10);
        }
        if (window == QLatin1String("pushed messages")) {
            Manager()->Slot_push_message_box_show();
            return Manager()->GetPageMember(5);
        }
        if (window == QLatin1String("hot news")) {
            Manager()->Slot_hot_news_box_show(false);
            return Manager()->GetPageMember(7);
        }
        if (window == QLatin1String("settings")) {
            Manager()->Slot_user_setting_box_show();
            return Manager()->GetPageMember(9);
        }
        if (window == QLatin1String("upload window")) {
            Manager()->Slot_user_upload_model_show(QString());
            return Manager()->GetPageMember(11);
        }
        auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
        if (!front)
            return nullptr;
        if (window == QLatin1String("model details")) {
            ShowItemDataModel item;
            item.SetId(NextModel()->id);
            Manager()->Slot_ShowDetailAndDownload(item);
            return front->GetDetailForm();
        }
        // A web popup of the edition's front layer.
        const QString key = Manager()->GetLoginSource() == 3 ? QStringLiteral("PopupGenericTraderCenter")
                                                             : QStringLiteral("PopupCommonWebUi");
        Manager()->Slot_ShowFormOnFrontLevelByKeyName(key, QString());
        if (!QTest::qWaitFor([&] { return front->GetForm(key) != nullptr; }, StateWaitMs()))
            return nullptr;
        return front->GetForm(key);
    }

    // ---- The account's web pages ----

    // 积分中心 of the Interior edition, as its points icon opens it, once its page has loaded; null when it
    // did not load.
    WebView* OpenPointsPage() {
        auto* front = qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
        if (!front)
            return nullptr;
        const QString key = QStringLiteral("PopupTraderCenter");
        Manager()->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("pay/buy/points"));
        WebView* view = nullptr;
        QWebEnginePage* page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                auto* popup = qobject_cast<WebPopupFrame*>(front->GetForm(key));
                view = popup ? popup->GetWebView() : nullptr;
                page = view ? WebPageScript::PageOf(view) : nullptr;
                return page != nullptr;
            },
            StateWaitMs());
        return shown && WebPageScript::WaitFor(page, QStringLiteral("window.ready === true"))
                   ? view
                   : nullptr;
    }
    // The account the design page in the view names (the token its cookie carried).
    static QString AccountShownIn(WebView* view) {
        QWebEnginePage* page = view ? WebPageScript::PageOf(view) : nullptr;
        if (!page)
            return QStringLiteral("<no page>");
        return WebPageScript::Run(page, QStringLiteral("document.getElementById('account').textContent")).toString();
    }

    // ---- What an account started, for the sign-out tests ----

    static QByteArray AuthOf(const SampleData::Account& account) {
        return QByteArrayLiteral("Token  ") + account.token.toUtf8();
    }
    // The requests to paths under the prefix that carried the account's token.
    QList<TestService::Request> SentAs(const SampleData::Account& account, const QByteArray& prefix) const {
        QList<TestService::Request> sent;
        for (const TestService::Request& r : service.requests())
            if (r.path.startsWith(prefix) && r.header("authorization") == AuthOf(account))
                sent << r;
        return sent;
    }
    // The signed-in user's records of uploads of these files: by their path, which an upload's record
    // keeps as its path and a refused one as its title.
    static QList<TransferHistoryRecord> RecordsOfFiles(const QStringList& paths) {
        QMap<int, TransferHistoryRecord> records;
        TransferHistory_DataDriver::Instance()->GetRecords(records);
        QList<TransferHistoryRecord> found;
        for (const TransferHistoryRecord& r : std::as_const(records))
            if (paths.contains(r.GetName()) || paths.contains(r.GetLocalPath()))
                found << r;
        return found;
    }
    static bool WriteTestFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // Starts uploads of the kind as the signed-in account, two or more, and returns the files of those
    // queued behind the first, whose request is then held at the service; for "batch file" also the file
    // whose own upload is held.
    QStringList StartUploads(const QString& kind, const QString& folder) {
        QStringList files;
        if (kind == QLatin1String("album")) {
            // UE4 scenes with their pictures, as the UE4 tool queues them into the album upload queue.
            service.holdReplies("/design//model/api/album/");
            for (const char* name : {"armchair", "sofa", "lamp"}) {
                const QString zip = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".zip");
                if (!WriteTestFile(zip, QByteArray("scene ") + name) ||
                    !WriteTestFile(QString(zip).replace(".zip", ".png"), QByteArray("picture ") + name))
                    return {};
                OnWorker([&] {
                    return Kiv_UserCollections_DataDriver::Instance()->UploadZipScenes(zip, QString());
                });
                files << zip;
            }
        } else if (kind.startsWith(QLatin1String("batch"))) {
            // Held at the creation of the first model, or, for "batch file", at the upload of its file.
            const bool atFile = kind == QLatin1String("batch file");
            service.holdReplies(atFile ? "/design//model/api/file/create" : "/design//model/api/create");
            for (const char* name : {"chair.obj", "chair.jpg", "table.obj", "table.png"})
                if (!WriteTestFile(folder + QLatin1Char('/') + QLatin1String(name),
                                   QByteArray("content ") + name))
                    return {};
            Kiv_ModelLib_DataDriver* batch = Kiv_ModelLib_DataDriver::Instance();
            batch->SetFolder(folder);
            OnWorker([batch] { batch->CheckUploadList(); });
            if (batch->GetTasks().size() != 2)
                return {};
            // "开始" on the progress page.
            batch->slot_SetLoopPause(false);
            if (atFile)
                files << folder + QStringLiteral("/chair.obj");
            files << folder + QStringLiteral("/table.obj");
        } else {
            // Two files for a component, as two clicks on 上传 queue them behind each other.
            service.holdReplies("/design/prj/api/skp/");
            Kiv_UserProject_DataDriver* projects = Kiv_UserProject_DataDriver::Instance();
            const AccountSession::Id session = AccountSession::Current();
            for (const char* name : {"Kitchen", "Garden"}) {
                const QString skp = folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".skp");
                const QString picture = QString(skp).replace(".skp", ".jpeg");
                if (!WriteTestFile(skp, QByteArray("model ") + name) ||
                    !WriteTestFile(picture, QByteArray("picture ") + name))
                    return {};
                const QMap<QString, QString> names{{"main_component_name", "House"},
                                                   {"component_name", name}};
                projects->ComponentUploads()->Post([projects, names, skp, picture, session] {
                    projects->UploadComponentSkp(7, names, skp, picture, session);
                });
                files << skp;
            }
        }
        return files;
    }
    // Whether the uploads of the kind have come to rest: nothing under way, nothing queued.
    static bool UploadsAtRest(const QString& kind) {
        if (kind == QLatin1String("album")) {
            auto* albums = Kiv_UserCollections_DataDriver::Instance();
            return !albums->IsUploadTimerRunning() && !albums->IsQueuedUploadUnderWay();
        }
        if (kind.startsWith(QLatin1String("batch"))) {
            auto* batch = Kiv_ModelLib_DataDriver::Instance();
            return batch->GetTimerId() == 0 && !batch->IsUploading();
        }
        return Kiv_UserProject_DataDriver::Instance()->ComponentUploads()->Threads().activeThreadCount() == 0;
    }
    // The SketchUp plug-in's project folder D/B.skp, D/B.jpeg, D/B/B.txt with the title and a brief, and
    // one component beside the main model; returns D/B.skp, what the plug-in writes into the notice file.
    static QString MakePluginProject(const QString& folder, const QString& base, const QString& title) {
        const QString main = folder + QLatin1Char('/') + base + QStringLiteral(".skp");
        const QString parts = folder + QLatin1Char('/') + base;
        if (!QDir().mkpath(parts) || !WriteTestFile(main, "model " + base.toUtf8()) ||
            !WriteTestFile(QString(main).replace(".skp", ".jpeg"), "picture " + base.toUtf8()) ||
            !WriteTestFile(parts + QLatin1Char('/') + base + QStringLiteral(".txt"),
                           title.toUtf8() + "\n" + QStringLiteral("简介").toUtf8() + "\n") ||
            !WriteTestFile(parts + QStringLiteral("/Part.skp"), "part of " + base.toUtf8()) ||
            !WriteTestFile(parts + QStringLiteral("/Part.jpeg"), "picture of a part of " + base.toUtf8()))
            return QString();
        return main;
    }
    static QStringList TipTexts(const QSignalSpy& tips) {
        QStringList texts;
        for (const QList<QVariant>& tip : tips)
            texts << tip.at(2).toString();
        return texts;
    }
    static QByteArray UploadPrefix(const QString& kind) {
        if (kind == QLatin1String("album"))
            return "/design//model/api/album/";
        if (kind.startsWith(QLatin1String("batch")))
            return "/design//model/api/";
        return "/design/prj/api/skp/";
    }

private slots:
    void initTestCase() {
        SetUpWindow();
        m_sample.Install(service);
    }
    void cleanupTestCase() { TearDownWindow(); }
    // A held file left by a test that failed would keep the one model-file worker busy for the next ones.
    void cleanup() {
        for (const QByteArray& held : std::as_const(m_held))
            service.release(held);
        m_held.clear();
        service.releaseHeld();
    }

    // ---- The account's windows ----

    // Each window of the account, open at the sign-out, is closed by it; one made for the account is let go
    // (made anew for the next), so nothing of the signed-out account stays on screen or takes the next
    // user's clicks: the login window is the one window left.
    void accountWindowsCloseAtSignOut_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("letGo");
        for (int source : {3, 2}) {
            const char* edition = source == 3 ? "Generic" : "Interior";
            auto row = [&](const char* window, bool letGo) {
                QTest::addRow("%s, %s", edition, window) << source << QString::fromLatin1(window) << letGo;
            };
            row("news box", true);
            row("pushed messages", true);
            row("hot news", true);
            row("settings", true);
            row("upload window", true);
            row("web popup", true);
            row("model details", false);
        }
    }
    void accountWindowsCloseAtSignOut() {
        QFETCH(int, source);
        QFETCH(QString, window);
        QFETCH(bool, letGo);
        SignIn(source, m_sample.account().user, m_sample.account().password);
        QTRY_VERIFY(m_window->isVisible());
        QPointer<QWidget> opened = Open(window);
        QVERIFY(opened);
        // A window the client shows only when it has something to say is shown here all the same.
        if (!opened->isVisible())
            opened->show();
        QVERIFY(opened->isVisible());

        Manager()->DoLogout(0);

        QVERIFY(opened.isNull() || !opened->isVisible());
        if (letGo)
            QTRY_VERIFY(opened.isNull());
        auto* login = Manager()->GetPageMember(4);
        QVERIFY(login && login->isVisible());
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible() || top == login, qPrintable(top->objectName()));
    }

    // ---- A download under way at the sign-out ----

    // The file of a download still running at the sign-out is finished on disk, and so is its record: in the
    // history of the user who asked for it (type 2, result 2, its title and path), and among the downloaded
    // models; another user signed in meanwhile does not get it, and one who asks for the same model gets a
    // download of its own. The store says the same at the next sign-in.
    void downloadUnderWayAtSignOutEndsAsItsUsersRecord_data() {
        QTest::addColumn<QString>("endsWhile");
        QTest::newRow("signed out") << QStringLiteral("signed out");
        QTest::newRow("the same user signed in again") << QStringLiteral("same user");
        QTest::newRow("another user signed in") << QStringLiteral("other user");
        QTest::newRow("another user asks for the same model") << QStringLiteral("other user asks");
    }
    void downloadUnderWayAtSignOutEndsAsItsUsersRecord() {
        QFETCH(QString, endsWhile);
        const SampleData::Account& owner = m_sample.account();
        const FreshDownload fresh = SignInWithAModelToDownload();
        const SampleData::Model* model = fresh.model;
        QVERIFY(model);
        const int key = fresh.key;
        const QString local = fresh.local;
        QVERIFY(!local.isEmpty());
        HoldFile(model->id);

        Manager()->Slot_DownloadSkpFile(0, model->id, FileUrl(model->id), 1);
        QTRY_COMPARE(service.heldCount(FilePath(model->id)), 1);
        const QString running = QStringLiteral("SK_%1|%2|1|0").arg(model->name, local);
        const QString finished = QStringLiteral("SK_%1|%2|2|2").arg(model->name, local);
        QCOMPARE(Describe(NewestRecordOf(key)), running);

        Manager()->DoLogout(0);
        auto release = [&] {
            service.release(FilePath(model->id));
            QTRY_VERIFY(!Manager()->IsModelFileLoading(model->id, 1));
        };
        if (endsWhile == QLatin1String("signed out")) {
            release();
            SignInAfterSignOut(owner);
        } else if (endsWhile == QLatin1String("same user")) {
            SignInAfterSignOut(owner);
            // Still on its way: listed as running, not as failed.
            QCOMPARE(Describe(NewestRecordOf(key)), running);
            release();
            QTRY_COMPARE(Describe(NewestRecordOf(key)), finished);
        } else if (endsWhile == QLatin1String("other user asks")) {
            // The member's ask is the member's own download, with its own record, not a share of the last
            // account's, which goes on as that account's.
            SignInAfterSignOut(m_sample.member());
            Manager()->Slot_DownloadSkpFile(0, model->id, FileUrl(model->id), 1);
            QTRY_VERIFY(NewestRecordOf(key).GetRecordId() != 0);
            QVERIFY(Describe(NewestRecordOf(key)).endsWith(QLatin1String("|1|0")));
            release();
            QTRY_VERIFY(Describe(NewestRecordOf(key)).endsWith(QLatin1String("|2|2")));
            Manager()->DoLogout(0);
            SignInAfterSignOut(owner);
        } else {
            SignInAfterSignOut(m_sample.member());
            release();
            QCoreApplication::processEvents();
            QCOMPARE(NewestRecordOf(key).GetRecordId(), 0);
            Manager()->DoLogout(0);
            SignInAfterSignOut(owner);
        }
        QVERIFY(QFileInfo::exists(local));
        QTRY_COMPARE(Describe(NewestRecordOf(key)), finished);
        QVERIFY(AmongDownloadedModels(model->id));
        QVERIFY(Cache_DataDriver::Instance()->IsSkpLoaded(model->id));

        // Read back from the store at a later sign-in.
        SignIn(2, owner.user, owner.password);
        QCOMPARE(Describe(NewestRecordOf(key)), finished);
        QVERIFY(Cache_DataDriver::Instance()->IsSkpLoaded(model->id));
    }

    // ↻ on a failed download whose model no list of this sign-in has shown: the new record keeps the title
    // and path of the one it retries, ends as finished, and the model counts as downloaded.
    void retryKeepsTheTitleAndPathOfItsRecord() {
        const SampleData::Account& owner = m_sample.account();
        const FreshDownload fresh = SignInWithAModelToDownload();
        const SampleData::Model* model = fresh.model;
        QVERIFY(model);
        const int key = fresh.key;
        const QString local = fresh.local;
        service.setReply(FilePath(model->id), TestService::Reply::raw("gone", "text/plain", 404));
        Manager()->Slot_DownloadSkpFile(0, model->id, FileUrl(model->id), 1);
        QTRY_VERIFY(!Manager()->IsModelFileLoading(model->id, 1));
        QTRY_COMPARE(Describe(NewestRecordOf(key)), QStringLiteral("SK_%1|%2|1|3").arg(model->name, local));

        // The next sign-in's item cache holds only the downloaded models.
        SignIn(2, owner.user, owner.password);
        CacheItemState listed;
        QVERIFY(!Cache_DataDriver::Instance()->GetItem(model->id, listed));
        const int failed = NewestRecordOf(key).GetRecordId();
        service.setReply(FilePath(model->id),
                         TestService::Reply::raw(SampleData::ModelFileBody(FilePath(model->id)),
                                                 "application/octet-stream"));

        RestartFromHistory(failed);
        if (QTest::currentTestFailed())
            return;

        QTRY_VERIFY(NewestRecordOf(key).GetRecordId() > failed);
        QTRY_COMPARE(Describe(NewestRecordOf(key)), QStringLiteral("SK_%1|%2|2|2").arg(model->name, local));
        QVERIFY(QFileInfo::exists(local));
        QVERIFY(AmongDownloadedModels(model->id));
        ShowHistory(1)->hide();

        SignIn(2, owner.user, owner.password);
        QCOMPARE(Describe(NewestRecordOf(key)), QStringLiteral("SK_%1|%2|2|2").arg(model->name, local));
        QVERIFY(Cache_DataDriver::Instance()->IsSkpLoaded(model->id));
    }

    // ---- Downloads recorded as they happened ----

    // Each way a download can end leaves its file, its record and the downloaded models in agreement, in the
    // session and as the store gives them back at the next sign-in: a model listed in the session; a retry
    // of a model no list of the session has shown (a failed download of an earlier sign-in); a file that
    // arrives while another user is signed in; and a file the service refuses with a message body.
    void downloadsAreRecordedAsTheyHappened_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("whole");
        QTest::newRow("listed model") << QStringLiteral("listed") << true;
        QTest::newRow("retry of a model no list has shown") << QStringLiteral("retry") << true;
        QTest::newRow("retry of a model downloaded at an earlier sign-in") << QStringLiteral("retry downloaded")
                                                                          << true;
        QTest::newRow("ends while another user is signed in") << QStringLiteral("other user") << true;
        QTest::newRow("refused with a message body") << QStringLiteral("refused") << false;
    }
    void downloadsAreRecordedAsTheyHappened() {
        QFETCH(QString, path);
        QFETCH(bool, whole);
        const SampleData::Account& owner = m_sample.account();
        const FreshDownload fresh = SignInWithAModelToDownload();
        const SampleData::Model* model = fresh.model;
        QVERIFY(model);
        const int key = fresh.key;
        const QString local = fresh.local;
        QVERIFY(!local.isEmpty());
        // The history is open, as when the user watches the download.
        QVERIFY(ShowHistory(1));
        auto ended = [&] { return !Manager()->IsModelFileLoading(model->id, 1); };
        const auto download = [&] { Manager()->Slot_DownloadSkpFile(0, model->id, FileUrl(model->id), 1); };
        const auto serveFile = [&](const TestService::Reply& reply) {
            service.setReply(FilePath(model->id), reply);
        };
        const auto fileBack = [&] {
            serveFile(TestService::Reply::raw(SampleData::ModelFileBody(FilePath(model->id)),
                                              "application/octet-stream"));
        };

        if (path == QLatin1String("listed")) {
            download();
            QTRY_VERIFY(ended());
        } else if (path == QLatin1String("retry") || path == QLatin1String("retry downloaded")) {
            const bool downloadedBefore = path == QLatin1String("retry downloaded");
            if (downloadedBefore) {
                // Downloaded whole, then a download of it again failed.
                download();
                QTRY_VERIFY(ended());
                QTRY_COMPARE(NewestRecordOf(key).GetResultType(), 2);
            }
            serveFile(TestService::Reply::raw("gone", "text/plain", 404));
            download();
            QTRY_VERIFY(ended());
            QTRY_COMPARE(NewestRecordOf(key).GetResultType(), 3);
            const int failed = NewestRecordOf(key).GetRecordId();
            SignIn(2, owner.user, owner.password);
            if (!downloadedBefore) {
                // The next sign-in's item cache holds only the downloaded models.
                CacheItemState listed;
                QVERIFY(!Cache_DataDriver::Instance()->GetItem(model->id, listed));
            } // else the next sign-in knows the model from the store alone, as no list of it has shown it.
            fileBack();
            RestartFromHistory(failed);
            QTRY_VERIFY(NewestRecordOf(key).GetRecordId() > failed);
            QTRY_VERIFY(ended());
        } else if (path == QLatin1String("other user")) {
            HoldFile(model->id);
            download();
            QTRY_COMPARE(service.heldCount(FilePath(model->id)), 1);
            Manager()->DoLogout(0);
            SignInAfterSignOut(m_sample.member());
            service.release(FilePath(model->id));
            QTRY_VERIFY(ended());
            Manager()->DoLogout(0);
            SignInAfterSignOut(owner);
        } else {
            serveFile(TestService::Reply::raw("Internal Server Error", "text/plain", 500));
            download();
            QTRY_VERIFY(ended());
        }
        QTRY_COMPARE(NewestRecordOf(key).GetResultType(), whole ? 2 : 3);
        CheckRecordedAsItHappened(*model, whole);
        if (QTest::currentTestFailed())
            return;

        // Read back from the store at a later sign-in.
        SignIn(2, owner.user, owner.password);
        CheckRecordedAsItHappened(*model, whole);
    }

    // ---- What an account started, at its sign-out ----

    // Uploads of an account that signs out are never sent with the next account's token nor shown in its
    // history: those under way and those queued at the sign-out end in the account's own history as not
    // sent, with the reason its row tells, and the next account's requests and records hold none of them.
    void uploadsEndWithTheirAccount_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("album upload queue") << QStringLiteral("album");
        QTest::newRow("Generic batch upload") << QStringLiteral("batch");
        QTest::newRow("Generic batch upload, at a model's file") << QStringLiteral("batch file");
        QTest::newRow("component upload") << QStringLiteral("component");
    }
    void uploadsEndWithTheirAccount() {
        QFETCH(QString, kind);
        // Only the sign-out may end the held file's wait, not the uploader's idle limit.
        struct NoIdleLimit {
            const int was = iHttpUploadS::DefaultTimeoutSeconds();
            NoIdleLimit() { iHttpUploadS::SetDefaultTimeoutSeconds(0); }
            ~NoIdleLimit() { iHttpUploadS::SetDefaultTimeoutSeconds(was); }
        };
        std::optional<NoIdleLimit> noIdleLimit;
        if (kind == QLatin1String("batch file"))
            noIdleLimit.emplace();
        const SampleData::Account& owner = m_sample.account();
        const SampleData::Account& member = m_sample.member();
        SignIn(2, owner.user, owner.password);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QStringList files = StartUploads(kind, folder.path());
        QVERIFY(!files.isEmpty());
        QTRY_VERIFY(service.heldCount() > 0);

        Manager()->DoLogout(0);
        // From the sign-out on the history lists nothing of the account, however early the next one's
        // window asks for it.
        QVERIFY(RecordsOfFiles(files).isEmpty());
        // A model's file ends its wait at the sign-out alone, not at its idle limit; its reply let go before
        // the worker has heard of the sign-out would be the service's answer, which the upload takes as it says.
        if (kind == QLatin1String("batch file"))
            QTRY_VERIFY(UploadsAtRest(kind));
        service.releaseHeld();
        SignInAfterSignOut(member);
        QTRY_VERIFY(UploadsAtRest(kind));
        QCoreApplication::processEvents();

        const QList<TestService::Request> sentAsMember = SentAs(member, UploadPrefix(kind));
        QVERIFY2(sentAsMember.isEmpty(), sentAsMember.isEmpty() ? "" : sentAsMember.first().path.constData());
        QVERIFY(RecordsOfFiles(files).isEmpty());

        Manager()->DoLogout(0);
        SignInAfterSignOut(owner);
        const QList<TransferHistoryRecord> own = RecordsOfFiles(files);
        QCOMPARE(own.size(), files.size());
        for (const TransferHistoryRecord& r : own) {
            QVERIFY2(r.GetTransferType() == 6 && r.GetResultType() == 3, qPrintable(r.GetName()));
            QCOMPARE(r.GetLocalPath(), QString::fromLatin1(TransferHistory_DataDriver::kStoppedAtSignOut));
        }
        // The history says why.
        TransferHistoryWidget* history = ShowHistory(6);
        QVERIFY(history);
        QTRY_VERIFY(RowOfRecord(history, own.first().GetRecordId()));
        QCOMPARE(RowOfRecord(history, own.first().GetRecordId())->findChild<QLabel*>("stateLabel")->text(),
                 QStringLiteral("已退出登录，上传已停止"));
        history->hide();
    }

    // Files the user handed over while signed in whose flow reaches the upload queue only after the account
    // signed out (its look-up at the service held until then) are the signing-out account's: neither the
    // next account nor the same one signing in again sends them, records them or is told of them. Nothing
    // was recorded before the sign-out, so nothing is recorded at all.
    void flowsQueueAsTheAccountOfTheirStart_data() {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<bool>("sameAccount");
        QTest::newRow("UE4 package, another account signs in") << "zip" << false;
        QTest::newRow("UE4 package, the same account signs in again") << "zip" << true;
        QTest::newRow("SketchUp files, another account signs in") << "skp" << false;
    }
    void flowsQueueAsTheAccountOfTheirStart() {
        QFETCH(QString, flow);
        QFETCH(bool, sameAccount);
        const SampleData::Account& owner = m_sample.account();
        const SampleData::Account& next = sameAccount ? owner : m_sample.member();
        SignIn(2, owner.user, owner.password);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const bool zip = flow == QLatin1String("zip");
        const QString file =
            folder.filePath(zip ? QStringLiteral("armchair.zip") : QStringLiteral("armchair.skp"));
        QVERIFY(WriteTestFile(file, "content of the armchair"));
        QVERIFY(WriteTestFile(folder.filePath(QStringLiteral("armchair.png")), "picture of the armchair"));

        // The album page hands the files over as its button's click does: the flow runs on a worker.
        service.holdReplies("/design//model/api/listbymd5/");
        QObject page;
        int taken = -1;
        CallExecutor::Pool().Run(
            &page,
            [file, zip] {
                Kiv_UserCollections_DataDriver* albums = Kiv_UserCollections_DataDriver::Instance();
                return zip ? albums->UploadZipScenes(file) : albums->UploadChosenSkpFiles({file});
            },
            [&taken](int n) { taken = n; });
        QTRY_COMPARE(service.heldCount(), 1);

        Manager()->DoLogout(0);
        const qsizetype sentBefore = service.requests().size();
        QSignalSpy tips(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble);
        SignInAfterSignOut(next);
        service.releaseHeld();
        QTRY_VERIFY(taken >= 0);
        QTRY_VERIFY(UploadsAtRest(QStringLiteral("album")));
        QCoreApplication::processEvents();

        const QList<TestService::Request> sent = service.requests().mid(sentBefore);
        for (const TestService::Request& r : sent)
            QVERIFY2(!r.path.startsWith("/design//model/api/album/"), r.header("authorization").constData());
        QVERIFY(RecordsOfFiles({file}).isEmpty());
        for (const QList<QVariant>& tip : std::as_const(tips))
            QVERIFY2(!tip.at(2).toString().contains(QLatin1String("armchair")) &&
                         !tip.at(2).toString().contains(QLatin1String("ApiGetModelDetailListByMd5")),
                     qPrintable(tip.at(2).toString()));
        if (!sameAccount) {
            Manager()->DoLogout(0);
            SignInAfterSignOut(owner);
            QVERIFY(RecordsOfFiles({file}).isEmpty());
        }
    }

    // A service code queued by one account is never served for another: the next account's sign-in drops
    // it; the same account signing in again keeps it, as a sign-out keeps the queue.
    void queuedCodesStayWithTheirAccount_data() {
        QTest::addColumn<bool>("sameAccount");
        QTest::newRow("another account signs in") << false;
        QTest::newRow("the same account signs in again") << true;
    }
    void queuedCodesStayWithTheirAccount() {
        QFETCH(bool, sameAccount);
        const SampleData::Account& owner = m_sample.account();
        const SampleData::Account& next = sameAccount ? owner : m_sample.member();
        SignIn(2, owner.user, owner.password);
        service.clearRequests();
        // A download's use record, queued as the sign-out comes.
        Manager()->slot_ui_refresh_request_to_data_driver_args(
            301,
            {{QStringLiteral("id"), QStringLiteral("10003")}, {QStringLiteral("flag"), QStringLiteral("1")}},
            false);
        Manager()->DoLogout(0);
        SignInAfterSignOut(next);
        QTRY_VERIFY(!AllDataDriverManager::Instance()->PendingCodes().contains(301));
        QTRY_VERIFY(!AllDataDriverManager::Instance()->IsTurnUnderWay());

        const QByteArray path = "/design/soft/api/model/record";
        if (sameAccount) {
            QTRY_COMPARE(SentAs(owner, path).size(), 1);
        } else {
            QVERIFY(SentAs(next, path).isEmpty());
        }
    }

    // A list load that an account started and whose turn to ask the service comes after the next account
    // has signed in sends nothing, with neither account's token, and shows nothing in the window the next
    // account sees: it is the first account's work, which ended with its sign-out.
    void listLoadOfASignedOutAccountSendsAndShowsNothing() {
        const SampleData::Account& owner = m_sample.account();
        const SampleData::Account& member = m_sample.member();
        SignIn(2, owner.user, owner.password);
        QPointer<GatedAlbumList> list = new GatedAlbumList(m_window);
        list->ReloadAsync(0);
        QVERIFY(list->started.tryAcquire(1, StateWaitMs()));

        const qsizetype sentBefore = service.requests().size();
        Manager()->DoLogout(0);
        SignInAfterSignOut(member);
        list->gate.release();
        QTRY_COMPARE(list->loadsEnded.load(), 1);
        QTRY_COMPARE(list->RunningLoads(), 0);
        QCoreApplication::processEvents();

        // No request for the page at all, whatever token or cookie it would have carried.
        const QByteArray page = "/album/api/pic/list/" + QByteArray::number(kGatedAlbum);
        for (const TestService::Request& r : service.requests().mid(sentBefore))
            QVERIFY2(!r.path.contains(page),
                     (r.header("authorization") + " | " + r.header("cookie")).constData());
        QCOMPARE(list->rebuilds, 0);
        QCOMPARE(list->GetRowCount(), 0);
        delete list.data();
    }

    // A project the SketchUp plug-in hands over while one account is signed in is that account's: refused
    // for it as no business user, or with its check still waiting at its sign-out, it is neither uploaded
    // with the next account's token nor told or recorded in that account's window, whose own project goes
    // up as ever.
    void pluginProjectsStayWithTheirAccount_data() {
        QTest::addColumn<bool>("waiting");
        QTest::newRow("refused for the account") << false;
        QTest::newRow("check waiting at the sign-out") << true;
    }
    void pluginProjectsStayWithTheirAccount() {
        QFETCH(bool, waiting);
        const SampleData::Account& owner = m_sample.account();
        const SampleData::Account& member = m_sample.member();
        const QString done = QStringLiteral("项目上传完毕了，请在客户端中刷新查看。");
        const QString refused = QStringLiteral("上传新项目失败,因为不是企业用户。");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString ownerProject = MakePluginProject(folder.path(), "DemoB", QStringLiteral("DEMO项目B"));
        const QString memberProject = MakePluginProject(folder.path(), "MemberA", QStringLiteral("MEMBER项目A"));
        QVERIFY(!ownerProject.isEmpty() && !memberProject.isEmpty());
        // The owner is no business user; the member is one.
        const QByteArray check = "/design//user/isBizUser/";
        service.setHandler(check, [memberAuth = AuthOf(member)](const TestService::Request& r) {
            return TestService::Reply::json(r.header("authorization") == memberAuth ? R"({"status":1})"
                                                                                    : R"({"status":0})");
        });

        SignIn(2, owner.user, owner.password);
        const QString notice = Kiv_UserProject_DataDriver::Instance()->NoticePath();
        QSignalSpy tips(Manager(), &UiDriverManager::signal_ShowMessageToTrayIconBubble);
        if (waiting)
            service.holdReplies(check);
        QVERIFY(WriteTestFile(notice, ownerProject.toUtf8() + "\n"));
        if (waiting)
            QTRY_COMPARE(service.heldCount(), 1);
        else
            QTRY_VERIFY(TipTexts(tips).contains(refused));

        Manager()->DoLogout(0);
        tips.clear();
        const qsizetype sentBefore = service.requests().size();
        SignInAfterSignOut(member);
        service.releaseHeld();
        // The member's sign-in has looked at the notice file: what it found there is handed over before the
        // member's own notice comes, which would take its place in the dispatcher's queue.
        QTRY_COMPARE(QFileInfo(notice).size(), qint64(0));
        QTRY_VERIFY(!AllDataDriverManager::Instance()->PendingCodes().contains(900) &&
                    !AllDataDriverManager::Instance()->IsTurnUnderWay());
        QVERIFY(WriteTestFile(notice, memberProject.toUtf8() + "\n"));
        // The projects created from the sign-out on: title and the token that came with it.
        const auto created = [&] {
            QStringList projects;
            for (const TestService::Request& r : service.requests().mid(sentBefore))
                if (r.method == "POST" && r.path == "/design/prj/api/")
                    projects << r.formFields().value(QStringLiteral("title")) + QLatin1Char('|') +
                                    QString::fromLatin1(r.header("authorization"));
            return projects;
        };
        const QString memberCreated = QStringLiteral("MEMBER项目A|") + QString::fromLatin1(AuthOf(member));
        QTRY_VERIFY(created().contains(memberCreated) && TipTexts(tips).contains(done));
        QTRY_VERIFY(!AllDataDriverManager::Instance()->IsTurnUnderWay());
        QCoreApplication::processEvents();

        // One project went up, the member's, with the member's token, and the member was told of it alone.
        QCOMPARE(created(), QStringList{memberCreated});
        for (const TestService::Request& r : service.requests().mid(sentBefore))
            if (r.path.startsWith("/design/prj/") || r.path == check)
                QCOMPARE(r.header("authorization"), AuthOf(member));
        QCOMPARE(TipTexts(tips).count(done), 1);
        QVERIFY(!TipTexts(tips).contains(refused));
        QVERIFY(RecordsOfFiles({ownerProject}).isEmpty());
        QCOMPARE(RecordsOfFiles({memberProject}).size(), 1);

        // The sample's own business check, for the tests that follow.
        m_sample.Install(service);
    }

    // An unread-message poll under way at the sign-out changes nothing of the next session when its reply
    // comes late, and does not put itself back with its full sleep: the next account's own poll runs on time
    // and shows its own counts.
    void latePollOfASignedOutAccountChangesNothing() {
        const SampleData::Account& owner = m_sample.account();
        const SampleData::Account& member = m_sample.member();
        const QByteArray ownerAuth = AuthOf(owner);
        const TestService::Handler poll = [ownerAuth](const TestService::Request& r) {
            if (r.header("authorization") == ownerAuth) {
                TestService::Reply late = TestService::Reply::json(R"({"msg_num":42,"remain_points":4242})");
                late.heldBy = "owner's poll";
                return late;
            }
            return TestService::Reply::json(R"({"msg_num":1,"remain_points":5})");
        };
        for (const char* path : {"/design/user/api/rotate", "/design//user/api/rotate"})
            service.setHandler(path, poll);
        m_held << "owner's poll";

        SignIn(2, owner.user, owner.password);
        QTRY_COMPARE(service.heldCount("owner's poll"), 1);
        Manager()->DoLogout(0);
        SignInAfterSignOut(member);
        service.release("owner's poll");
        QTRY_VERIFY(!AllDataDriverManager::Instance()->IsTurnUnderWay());

        Kiv_Item_DataDriver* items = Kiv_Item_DataDriver::Instance();
        const QString group = QStringLiteral("ClientApiGetUnreadMessage");
        QVERIFY(items->GetString(group, QStringLiteral("MsgNum")) != QStringLiteral("42"));
        QString sleep;
        AllDataDriverManager::Instance()->AccessRequestArg(101, QStringLiteral("sleep"), sleep, true);
        QVERIFY2(sleep.toInt() < 360, qPrintable(sleep));
        // The member's own poll, with the member's counts.
        QTRY_VERIFY(!SentAs(member, "/design/user/api/rotate").isEmpty() ||
                    !SentAs(member, "/design//user/api/rotate").isEmpty());
        QTRY_COMPARE(items->GetString(group, QStringLiteral("MsgNum")), QStringLiteral("1"));
        QCOMPARE(items->GetString(group, QStringLiteral("RemainPoints")), QStringLiteral("5"));

        // The sample's own poll, for the tests that follow.
        m_sample.Install(service);
    }

    // ---- The web pages of the account ----

    // What the web engine keeps of one account stays with that account, as a site that keeps its visitor may
    // make it: a page of the design site it cached, a cookie it set at the sign-in redirect. The owner opens
    // 积分中心 (the redirect sets the owner's cookie, the page is cached for 10 minutes) and signs out; the
    // member signs in and opens the same popup, or meets the news window's design page: no request after the
    // member's sign-in carries the owner's cookie or token, and the member's window shows no page of the
    // owner's.
    void webStateOfAnAccountStaysWithIt_data() {
        QTest::addColumn<QString>("memberOpens");
        QTest::newRow("the same cached page") << QStringLiteral("points");
        QTest::newRow("the news window") << QStringLiteral("news");
    }
    void webStateOfAnAccountStaysWithIt() {
        QFETCH(QString, memberOpens);
        const SampleData::Account& owner = m_sample.account();
        const SampleData::Account& member = m_sample.member();
        WebPopupServiceRole pages(service);
        pages.InstallPages();
        pages.SetBanners({{5, QStringLiteral("news/page/5")}});
        pages.SetAccountPages(true);
        auto restore = qScopeGuard([this] { m_sample.Install(service); });

        SignIn(2, owner.user, owner.password);
        QCOMPARE(AccountShownIn(OpenPointsPage()), owner.token);
        Manager()->DoLogout(0);
        service.clearRequests();
        SignInAfterSignOut(member);

        QString shown;
        if (memberOpens == QLatin1String("points")) {
            shown = AccountShownIn(OpenPointsPage());
            QCOMPARE(shown, member.token);
        } else {
            QVERIFY(OnWorker([] { return HotNews_DataDriver::Instance()->ApiGetClientNavBanners(); }));
            Manager()->Slot_hot_news_box_show(false);
            QWebEnginePage* page = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    auto* news = qobject_cast<IntHotNewsWindow*>(Manager()->GetPageMember(7));
                    page = news && news->GetWebView() ? WebPageScript::PageOf(news->GetWebView()) : nullptr;
                    return page != nullptr;
                },
                StateWaitMs()));
            QVERIFY(WebPageScript::WaitFor(page, QStringLiteral("document.getElementById('account') !== null")));
            shown = AccountShownIn(qobject_cast<IntHotNewsWindow*>(Manager()->GetPageMember(7))->GetWebView());
            // The news window goes without a token, and the member has had no redirect: its page knows no
            // account.
            QCOMPARE(shown, QString());
            QVERIFY(!service.requestsTo("/design/news/page/5").isEmpty());
        }
        // The member's requests to the design site (its pages, the sign-in redirect, its calls).
        const QByteArray ownerCookie = WebPopupServiceRole::AccountCookie() + '=' + owner.token.toUtf8();
        for (const TestService::Request& r : service.requests()) {
            QVERIFY2(r.header("authorization") != AuthOf(owner), r.path.constData());
            if (r.path.startsWith("/design/"))
                QVERIFY2(!r.header("cookie").contains(ownerCookie), r.path.constData());
        }
        Manager()->DoLogout(0);
    }

    // A sign-out closes every web page of the account at once, also those of the left column, which lives on
    // out of sight until the next sign-in: none of its pages is left to show, reload or call on the client's
    // data under the next account. What the engine kept for them goes after them, never before.
    void webPagesCloseWithTheirAccount() {
        const SampleData::Account& owner = m_sample.account();
        MessageCapture::Install();
        auto uninstall = qScopeGuard([] { MessageCapture::Uninstall(); });
        MessageCapture::Clear();
        SignIn(2, owner.user, owner.password);
        auto* column = qobject_cast<IntMiniMain*>(Manager()->GetPageMember(6));
        QVERIFY(column);
        QTest::mouseClick(column->GetTop()->findChild<My_button*>(QStringLiteral("tabMaterials")), Qt::LeftButton);
        IntMiniMainTradeMenu* tradeMenu = column->GetMiddle()->GetMineMenu()->GetTradeMenu();
        QTRY_VERIFY(tradeMenu->GetWebView() && tradeMenu->GetWebView()->HasEngine());
        const QPointer<WebView> menuView = tradeMenu->GetWebView();
        const QPointer<QWebEnginePage> menuPage = WebPageScript::PageOf(menuView);
        QVERIFY(menuPage);
        WebView* popupView = OpenPointsPage();
        QVERIFY(popupView);
        const QPointer<QWebEnginePage> popupPage = WebPageScript::PageOf(popupView);
        QVERIFY(popupPage);

        Manager()->DoLogout(0);

        QVERIFY(menuView);
        QVERIFY(!menuView->HasEngine());
        QTRY_VERIFY(menuPage.isNull() && popupPage.isNull());
        // What the engine kept for them goes after them: the engine warns of a profile that goes before its
        // pages.
        QTRY_COMPARE(IF_WebPages::Get()->SessionsKept(), 0);
        for (const QString& message : MessageCapture::Messages())
            QVERIFY2(!message.contains(QLatin1String("Release of profile requested")), qPrintable(message));
    }
};

QTEST_MAIN(TestSignOut)
#include "tst_signout.moc"
