// Rows that leave their list's view and are built again show what the rows they replace showed: the Generic
// model tiles of a model page, the tiles of the downloaded-models grid and the transfer history's rows, on
// the real page manager, download hub, caches and local store, against the test service.
#include "Cache_DataDriver.h"
#include "CacheItemState.h"
#include "LocalStoreDataDriver.h"
#include "ModelPageTest.h"
#include "My_button.h"
#include "RegisterUploadMakers.h"
#include "RowStatePath.h"
#include "TransferHistoryRecord.h"
#include "TransferHistoryWidget.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistory_RowItem.h"
#include "TransferHistory_ViewTable.h"
#include "WorkerCallsSettled.h"
#include "mine/MainPageCollectionsNoAlbum.h"
#include "mine/PageCollectionsNoAlbum_ViewTable.h"
#include "mini/MiniMainBottom.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

using namespace DispatcherTest;

namespace {

TransferHistory_DataDriver* History() {
    return TransferHistory_DataDriver::Instance();
}

// Which of the pictures the button shows (any frame of its strip), by the file's base name; "?" for none.
QString PictureOf(const QLabel* button, const QStringList& pictures) {
    const QImage shown = button->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    for (const QString& path : pictures) {
        const QPixmap strip(path);
        if (strip.isNull() || shown.isNull() || strip.height() != shown.height())
            continue;
        for (int x = 0; x + shown.width() <= strip.width(); x += shown.width())
            if (strip.copy(x, 0, shown.width(), shown.height()).toImage().convertToFormat(QImage::Format_ARGB32) ==
                shown)
                return QFileInfo(path).baseName();
    }
    return QStringLiteral("?");
}

// The mouse comes over the row, clicks it and goes: what a user's click on a row leaves.
void ClickAsTheUserDoes(QWidget* row) {
    const QPointF at(row->width() / 2.0, row->height() / 2.0);
    const QPointF global = row->mapToGlobal(at);
    QEnterEvent enter(at, at, global);
    QApplication::sendEvent(row, &enter);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(row, &release);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
}

} // namespace

class TestRowState : public ModelPageTest {
    Q_OBJECT

    MiniMainBottom* m_bottom = nullptr;
    MainPageCollectionsNoAlbum* m_grid = nullptr;
    int m_gridRows = 0; // the models downloaded so far, this case's among them

    // ---- The Generic model page ----

    // The tile of a model: its download button's tip and picture, the downloaded mark of its item, its heart
    // (shown or not, and which), whether it is selected, and how often the service was asked to let the
    // user have the model's file.
    QString TileLook(const BrowseModeSmall_RowItem* tile, int modelId) {
        if (!tile)
            return QStringLiteral("no tile");
        const auto* download = tile->findChild<My_button*>(QStringLiteral("downloadButton"));
        const auto* heart = tile->findChild<My_button*>(QStringLiteral("collectButton"));
        const QString base = QStringLiteral(":/images/kiv/main/");
        const QString hearts = QStringLiteral(":/images/kiv/collections/");
        return QStringLiteral("%1|%2|%3|heart %4|%5|asked %6")
            .arg(tile->GetDownloadToolTip(),
                 tile->GetItem().GetSkpDownloaded() ? QStringLiteral("downloaded") : QStringLiteral("not downloaded"),
                 PictureOf(download, {base + "btn_download.png", base + "btn_download_toll.png",
                                      base + "btn_open_folder.png"}),
                 (heart->isHidden() ? QStringLiteral("hidden ") : QStringLiteral("shown ")) +
                     PictureOf(heart, {hearts + "icon_collected.png", hearts + "icon_collected_again.png"}),
                 tile->IsSelected() ? QStringLiteral("selected") : QStringLiteral("-"))
            .arg(service.requestsTo(QStringLiteral("/design/pay/api/check/model/%1").arg(modelId).toUtf8()).size());
    }

    RowStatePath ModelPagePath(int modelId, const QString& state) {
        RowStatePath path;
        const int rowCount = IF_BrowseModeSmall_ViewTable::kRowStep;
        path.leaveView = [this] {
            m_page->hide();
            QCOMPARE(Table()->GetRowCount(), 0);
        };
        path.comeBack = [this, rowCount] {
            m_page->show();
            QTRY_COMPARE(Table()->GetRowCount(), rowCount);
        };
        path.look = [this, modelId] { return TileLook(RowOf(modelId), modelId); };
        path.enterState = [] {};
        if (state == QLatin1String("downloading") || state == QLatin1String("downloaded")) {
            // Allowed at once; the file is held until the page has left (and come back).
            ModelPageService::Pay allowed;
            m_models.SetPay(modelId, allowed);
            service.holdReplies(ModelPageService::FilePath(modelId).toUtf8());
            path.enterState = [this, modelId] {
                RowOf(modelId)->slot_this_clicked();
                QVERIFY(WorkerCallsSettled());
            };
        }
        if (state == QLatin1String("downloading")) {
            // A second click on the tile built again.
            path.again = [this, modelId] {
                RowOf(modelId)->slot_this_clicked();
                QVERIFY(WorkerCallsSettled());
            };
        } else if (state == QLatin1String("downloaded")) {
            path.whileAway = [this, modelId] {
                service.releaseHeld();
                QTRY_VERIFY(!Manager()->IsModelFileLoading(modelId, 1));
            };
        } else if (state == QLatin1String("downloaded elsewhere")) {
            // Another page asked for the model's file: the end goes to that page, not to this one.
            ModelPageService::Pay allowed;
            m_models.SetPay(modelId, allowed);
            service.holdReplies(ModelPageService::FilePath(modelId).toUtf8());
            path.enterState = [this, modelId] {
                Manager()->Slot_DownloadSkpFile(302, modelId, RowOf(modelId)->GetItem().GetSkpFile(), 1);
            };
            path.whileAway = [this, modelId] {
                service.releaseHeld();
                QTRY_VERIFY(!Manager()->IsModelFileLoading(modelId, 1));
            };
        } else if (state == QLatin1String("ends in view")) {
            // The tile built again while another page's download runs shows it running, and sees it end.
            ModelPageService::Pay allowed;
            m_models.SetPay(modelId, allowed);
            service.holdReplies(ModelPageService::FilePath(modelId).toUtf8());
            path.enterState = [this, modelId] {
                Manager()->Slot_DownloadSkpFile(302, modelId, RowOf(modelId)->GetItem().GetSkpFile(), 1);
            };
            path.again = [this, modelId] {
                QCOMPARE(RowOf(modelId)->GetDownloadToolTip(), QStringLiteral("正在下载中..."));
                service.releaseHeld();
                QTRY_VERIFY(!Manager()->IsModelFileLoading(modelId, 1));
                QTRY_VERIFY(RowOf(modelId)->GetItem().GetSkpDownloaded());
            };
        } else if (state == QLatin1String("collected")) {
            path.whileAway = [modelId] {
                Cache_DataDriver::Instance()->AddCollectedObject(11, modelId);
                Manager()->Slot_CollectedSucc(modelId);
            };
        } else if (state == QLatin1String("selected")) {
            path.enterState = [this, modelId] { ClickAsTheUserDoes(RowOf(modelId)); };
        }
        return path;
    }

    // ---- The grid of the models downloaded to this computer ----

    PageCollectionsNoAlbum_ViewTable* Grid() const { return m_grid->Table(); }
    BrowseModeSmall_RowItem* GridTile(int modelId) const {
        for (QWidget* row : Grid()->Rows())
            if (auto* tile = qobject_cast<BrowseModeSmall_RowItem*>(row); tile && tile->GetItem().GetId() == modelId)
                return tile;
        return nullptr;
    }

    // Models downloaded here, listed by the grid with those of the cases before.
    void ShowDownloadedModelsGrid(const QList<int>& ids) {
        for (int id : ids) {
            CacheItemState record;
            record.SetKind(1);
            record.SetId(id);
            record.SetName(QStringLiteral("模型%1").arg(id));
            record.SetThumb200(m_models.ThumbUrl(id));
            record.SetSkpModel(m_models.FileUrl(id));
            record.SetUserId(1);
            Cache_DataDriver::Instance()->PutItem(record);
            Cache_DataDriver::Instance()->SetItemLoaded(id, 1);
        }
        m_grid = new MainPageCollectionsNoAlbum(m_container);
        m_grid->setGeometry(0, 0, 900, 650);
        m_grid->SetLocalMode();
        m_grid->show();
        m_grid->raise();
        m_grid->Reload();
        QTRY_VERIFY(std::all_of(ids.cbegin(), ids.cend(), [this](int id) { return GridTile(id); }));
        m_gridRows = Grid()->GetRowCount();
    }

    RowStatePath DownloadedGridPath(int modelId, const QString& state) {
        RowStatePath path;
        path.enterState = [] {};
        path.leaveView = [this] {
            m_grid->hide();
            QCOMPARE(Grid()->GetRowCount(), 0);
        };
        path.comeBack = [this] {
            m_grid->show();
            QTRY_COMPARE(Grid()->GetRowCount(), m_gridRows);
        };
        path.look = [this, modelId] {
            BrowseModeSmall_RowItem* tile = GridTile(modelId);
            // Hidden by the grid, not a tile still to be shown for the first time.
            const bool taken = tile && tile->isHidden() && tile->testAttribute(Qt::WA_WState_ExplicitShowHide);
            return taken ? QStringLiteral("out of the list") : TileLook(tile, modelId);
        };
        if (state == QLatin1String("deleted"))
            path.enterState = [this, modelId] { GridTile(modelId)->slot_delete_skp_clicked(); };
        else if (state == QLatin1String("selected"))
            path.enterState = [this, modelId] { ClickAsTheUserDoes(GridTile(modelId)); };
        return path;
    }

    // ---- The transfer history ----

    TransferHistoryWidget* Window() const {
        return qobject_cast<TransferHistoryWidget*>(m_bottom->GetTransferHistoryWindow());
    }
    TransferHistory_ViewTable* HistoryTable() const { return Window()->GetViewTable(); }
    QScrollBar* ScrollBar() const { return HistoryTable()->findChild<QScrollArea*>()->verticalScrollBar(); }
    bool HasRow(int key) {
        for (TransferHistory_RowItem* row : HistoryTable()->RowItems())
            if (row->GetKey() == key)
                return true;
        return false;
    }
    // The newest record of the driver.
    int NewestRecordId() {
        QMap<int, TransferHistoryRecord> records;
        History()->GetRecords(records);
        return records.isEmpty() ? 0 : records.lastKey();
    }
    // A finished download record under each of the keys, in the list of finished downloads.
    void StoreFinished(int from, int count) {
        LocalStoreDataDriver* store = LocalStoreDataDriver::Instance();
        QVERIFY(store->InTransaction([&] {
            for (int i = from; i < from + count; ++i) {
                TransferHistoryRecord r;
                r.SetRecordId(i);
                r.SetName(QStringLiteral("模型%1.skp").arg(i));
                r.SetTotalSize64(100);
                r.SetTransferType(2);
                r.SetResultType(2);
                if (!store->SaveTransferHistoryData(r))
                    return false;
            }
            return true;
        }));
        History()->LoadFromStore();
    }
    // A record's row: its name, state text or progress, size, whether it is selected and shows the look of
    // the selected row.
    QString HistoryLook(int key) {
        TransferHistory_RowItem* row = HistoryTable()->RowOf(key);
        if (!row)
            return QStringLiteral("no row");
        const auto* bar = row->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        const QString state = bar && !bar->isHidden()
                                  ? QStringLiteral("%1%").arg(bar->value())
                                  : row->findChild<QLabel*>(QStringLiteral("stateLabel"))->text();
        const bool lit = !row->palette().brush(QPalette::Window).texture().isNull();
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(row->findChild<QLabel*>(QStringLiteral("nameLabel"))->text(), state,
                 row->findChild<QLabel*>(QStringLiteral("sizeLabel"))->text(),
                 row->IsSelected() ? QStringLiteral("selected") : QStringLiteral("-"),
                 lit ? QStringLiteral("lit") : QStringLiteral("plain"));
    }

    // The window on one list, with 300 records in it so that its top rows leave the view.
    RowStatePath HistoryPath(const QString& state, int* key) {
        RowStatePath path;
        const int downloadKey = ModelPageService::kFirstId * 100 + 1;
        if (state == QLatin1String("selected")) {
            StoreFinished(1, 300);
            *key = 300;
        } else {
            StoreFinished(1, 300);
            // The model as its page listed it: the record is named after it.
            LoadPage(1);
            History()->AddModelDownloadRecord(downloadKey);
            *key = NewestRecordId();
        }
        const int status = state == QLatin1String("selected") ? 2 : 1;
        Manager()->Slot_transfer_history_page_switch(status, true);
        [&] { QVERIFY(QTest::qWaitForWindowExposed(Window(), StateWaitMs())); }();
        const int shownKey = *key;
        path.look = [this, shownKey] { return HistoryLook(shownKey); };
        // Scrolled down a screen at a time to the list's end and back to its top: the rows of the top are
        // the first the table takes back for other records.
        path.leaveView = [this, shownKey, status] {
            QTRY_VERIFY(!HistoryTable()->IsPlacing());
            for (int value = 0; value < ScrollBar()->maximum(); value += ScrollBar()->pageStep()) {
                ScrollBar()->setValue(value);
                QTRY_VERIFY(!HistoryTable()->IsPlacing());
            }
            ScrollBar()->setValue(ScrollBar()->maximum());
            QTRY_VERIFY(!HistoryTable()->IsPlacing());
            // A running transfer keeps its row; a finished one's row goes.
            if (status == 2)
                QVERIFY(!HasRow(shownKey));
        };
        path.comeBack = [this, shownKey] {
            ScrollBar()->setValue(0);
            QTRY_VERIFY(!HistoryTable()->IsPlacing() && HasRow(shownKey));
        };
        if (state == QLatin1String("selected")) {
            path.enterState = [this, shownKey] { ClickAsTheUserDoes(HistoryTable()->RowOf(shownKey)); };
        } else if (state == QLatin1String("downloading")) {
            path.enterState = [downloadKey] { History()->slot_DownloadProgressChanged(downloadKey, 512, 2048); };
            path.whileAway = [downloadKey] { History()->slot_DownloadProgressChanged(downloadKey, 1536, 2048); };
        } else {
            path.enterState = [] {};
        }
        return path;
    }

private slots:
    void initTestCase() {
        SetUpClient();
        RegisterUploadMakers();
    }

    void init() {
        NewPage();
        Drain();
        QVERIFY(
            LocalStoreDataDriver::Instance()->ExecBound(QStringLiteral("delete from my_transfer_history")));
        History()->LoadFromStore();
        m_bottom = new MiniMainBottom(m_container);
        m_grid = nullptr;
    }

    void cleanup() {
        delete m_bottom;
        m_bottom = nullptr;
        service.releaseHeld();
        DropPage();
    }

    // Each list on the same path: the row in its state, its list out of view and back (a notice between
    // where the state has one), then what the row shows. A running download's tile is built again running,
    // and a second click on it asks nothing; one that ended while its page was away is built downloaded; a
    // heart, a price, a tile taken out of its grid and the selected row stay as they were.
    void rowComesBackAsItLeft_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("modelId");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        const QString running = QStringLiteral("正在下载中...|not downloaded|btn_download|heart hidden icon_collected|-|asked 1");
        QTest::newRow("model page, download under way")
            << "model page" << "downloading" << 10005 << running << running;
        QTest::newRow("model page, download ended while away")
            << "model page" << "downloaded" << 10008 << running
            << QStringLiteral("拖动模型到SketchUp中|downloaded|btn_open_folder|heart hidden icon_collected|-|asked 1");
        const QString plain = QStringLiteral("下载模型文件|not downloaded|btn_download|heart hidden icon_collected|-|asked 0");
        QTest::newRow("model page, another page's download ends in view")
            << "model page" << "ends in view" << 10006 << plain
            << QStringLiteral("拖动模型到SketchUp中|downloaded|btn_open_folder|heart hidden icon_collected|-|asked 0");
        QTest::newRow("model page, downloaded for another page while away")
            << "model page" << "downloaded elsewhere" << 10009 << plain
            << QStringLiteral("拖动模型到SketchUp中|downloaded|btn_open_folder|heart hidden icon_collected|-|asked 0");
        // The next two rows pass as well where tiles stay while their page is away: they guard that a tile
        // built again reads its heart from the collected models the client keeps, not from the notice it
        // missed, and its price look from its item.
        QTest::newRow("model page, collected while away")
            << "model page" << "collected" << 10011 << plain
            << QStringLiteral("下载模型文件|not downloaded|btn_download|heart hidden icon_collected_again|-|asked 0");
        const QString free = QStringLiteral("下载模型文件|not downloaded|btn_download_toll|heart hidden icon_collected|-|asked 0");
        QTest::newRow("model page, free model's price") << "model page" << "price" << 10013 << free << free;
        const QString selected = QStringLiteral("下载模型文件|not downloaded|btn_download|heart shown icon_collected|selected|asked 0");
        QTest::newRow("model page, selected tile") << "model page" << "selected" << 10014 << selected << selected;

        const QString onDisk =
            QStringLiteral("拖动模型到SketchUp中|downloaded|btn_open_folder|heart shown icon_collected|selected|asked 0");
        QTest::newRow("downloaded models, file deleted")
            << "downloaded models" << "deleted" << 10102 << "out of the list" << "out of the list";
        QTest::newRow("downloaded models, selected tile")
            << "downloaded models" << "selected" << 10102 << onDisk << onDisk;

        const QString chosen = QStringLiteral("模型300.skp|传输完成|100B|selected|lit");
        QTest::newRow("history, selected row") << "history" << "selected" << 0 << chosen << chosen;
        // Passes as well where the rows stay: it guards that a row taken back for another record and built
        // again shows the progress its record reached while no row showed it.
        QTest::newRow("history, progress while away")
            << "history" << "downloading" << 0 << QStringLiteral("SK_模型10001|25%|2.0KB|-|plain")
            << QStringLiteral("SK_模型10001|75%|2.0KB|-|plain");
    }
    void rowComesBackAsItLeft() {
        QFETCH(QString, list);
        QFETCH(QString, state);
        QFETCH(int, modelId);
        QFETCH(QString, before);
        QFETCH(QString, after);
        RowStatePath path;
        if (list == QLatin1String("model page")) {
            LoadPage(20);
            path = ModelPagePath(modelId, state);
        } else if (list == QLatin1String("downloaded models")) {
            ShowDownloadedModelsGrid({10101, 10102});
            if (QTest::currentTestFailed())
                return;
            path = DownloadedGridPath(modelId, state);
        } else {
            int key = 0;
            path = HistoryPath(state, &key);
            if (QTest::currentTestFailed())
                return;
        }

        RunRowStatePath(path, before, after);

        // Nothing of a download is left for the next case.
        service.releaseHeld();
        if (modelId > 0)
            QTRY_VERIFY(!Manager()->IsModelFileLoading(modelId, 1));
    }
};

QTEST_MAIN(TestRowState)
#include "tst_rowstate.moc"
