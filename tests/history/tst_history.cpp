#include "Cache_DataDriver.h"
#include "CacheItemState.h"
#include "ItemsTestSupport.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "RawStoreDb.h"
#include "TestHome.h"
#include "TransferHistory_DataDriver.h"
#include "UserSetting_DataDriver.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

TransferHistory_DataDriver* History() {
    return TransferHistory_DataDriver::Instance();
}

TransferHistoryRecord RecordOf(int recordId) {
    QMap<int, TransferHistoryRecord> records;
    History()->GetRecords(records);
    return records.value(recordId);
}

// The record ids of the list whose key is the given one, in ascending record id.
QList<int> RecordsWithKey(int key) {
    QMap<int, TransferHistoryRecord> records;
    History()->GetRecords(records);
    QList<int> ids;
    for (auto it = records.constBegin(); it != records.constEnd(); ++it)
        if (it.value().GetId() == key)
            ids << it.key();
    return ids;
}

int LastRecordId() {
    QMap<int, TransferHistoryRecord> records;
    History()->GetRecords(records);
    return records.isEmpty() ? 0 : records.lastKey();
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    FakeSignedInUser m_user;
    QString m_downloads;

    // The stored row as "title|local_path|total_size|file_type|transfer_type|result_type|expand_json".
    QString StoredRow(int recordId) {
        RawStoreDb db(QStringLiteral("history-check"));
        return db
            .Row(QStringLiteral("select title,local_path,total_size,file_type,transfer_type,result_type,"
                                "expand_json from my_transfer_history where record_id=%1 and uid=%2")
                     .arg(recordId)
                     .arg(m_user.userId))
            .join(QLatin1Char('|'));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        m_user.userId = 7;
        m_user.account = QStringLiteral("anna");
        SignedInUser::Register(&m_user);
        LocalStoreDataDriver::Instance();
        m_downloads = m_home.filePath(QStringLiteral("models"));
        QVERIFY(QDir().mkpath(m_downloads));
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(m_downloads);
        History()->LoadFromStore();
    }

    void cleanupTestCase() { SignedInUser::Register(nullptr); }

    void refusedUploadKeepsItsCode() {
        int id = 0;
        History()->AddUploadRecord(&id, QStringLiteral("/home/a/chair.skp"), QStringLiteral("toobig"), true);
        QVERIFY(id > 0);
        const TransferHistoryRecord r = RecordOf(id);
        QCOMPARE(r.GetTransferType(), 6);
        QCOMPARE(r.GetResultType(), 3);
        QCOMPARE(r.GetId(), id);
        QCOMPARE(r.GetFileType(), 0);
        QCOMPARE(StoredRow(id), QStringLiteral("/home/a/chair.skp|toobig|0|0|6|3|%1").arg(id));

        int next = 0;
        History()->AddUploadRecord(&next, QStringLiteral("lamp"), QStringLiteral("/home/a/lamp.skp"), false);
        QCOMPARE(next, id + 1);
        QCOMPARE(StoredRow(next), QStringLiteral("lamp|/home/a/lamp.skp|0|0|3|0|%1").arg(next));
    }

    // A folder counts 100 KiB for a file of unknown size until that file reports its real size, and ends
    // once every byte has arrived: a download folder as 2, an upload folder as 4.
    void folderEndsWhenAllBytesArrived_data() {
        QTest::addColumn<bool>("upload");
        QTest::addColumn<int>("endType");
        QTest::newRow("download") << false << 2;
        QTest::newRow("upload") << true << 4;
    }
    void folderEndsWhenAllBytesArrived() {
        QFETCH(bool, upload);
        QFETCH(int, endType);
        const int first = History()->NextFileId();
        const int second = History()->NextFileId();
        QCOMPARE(second, first + 1);
        const QMap<int, qint64> files{{first, 0}, {second, 500}};
        if (upload)
            History()->AddFolderUploadRecord(files, QStringLiteral("project"), QStringLiteral("/p"));
        else
            History()->AddFolderDownloadRecord(files, QStringLiteral("project"), QStringLiteral("/p"));
        const int id = LastRecordId();
        QCOMPARE(RecordOf(id).GetTotalSize(), qint64(102900));
        QCOMPARE(RecordOf(id).GetFileType(), 1);
        QCOMPARE(StoredRow(id), QStringLiteral("project|/p|102900|1|%1|0|%2").arg(upload ? 3 : 1).arg(id));

        QSignalSpy progress(History(), &TransferHistory_DataDriver::signal_DownloadProgressChanged);
        QSignalSpy ended(History(), &TransferHistory_DataDriver::signal_File_Finishedloading);
        History()->slot_FolderFile_DownloadProgressChanged(first, 10, 2000);
        QCOMPARE(progress.last(), QVariantList({id, qint64(10), qint64(2500)}));
        History()->slot_FolderFile_DownloadProgressChanged(first, 2000, 2000);
        QCOMPARE(progress.last(), QVariantList({id, qint64(2000), qint64(2500)}));

        // Not all bytes yet: a file's end changes nothing, whatever it reports.
        History()->slot_FolderFile_Finishedloading(first, true);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(RecordOf(id).GetResultType(), 0);

        History()->slot_FolderFile_DownloadProgressChanged(second, 500, 500);
        History()->slot_FolderFile_Finishedloading(second, false); // the flag is not what decides
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.last(), QVariantList({id, true}));
        QCOMPARE(RecordOf(id).GetTransferType(), endType);
        QCOMPARE(RecordOf(id).GetResultType(), 2);
        QCOMPARE(StoredRow(id), QStringLiteral("project|/p|2500|1|%1|2|%2").arg(endType).arg(id));

        // File ids that belong to no record are ignored.
        History()->slot_FolderFile_DownloadProgressChanged(99999, 1, 1);
        History()->slot_FolderFile_Finishedloading(99999, true);
        QCOMPARE(progress.count(), 3);
        QCOMPARE(ended.count(), 1);
    }

    void sizesAboveFourGigabytesSurviveARestart() {
        const qint64 big = Q_INT64_C(5000000000);
        const int file = History()->NextFileId();
        History()->AddFolderDownloadRecord({{file, big}}, QStringLiteral("big"), QStringLiteral("/big"));
        const int id = LastRecordId();
        QSignalSpy progress(History(), &TransferHistory_DataDriver::signal_DownloadProgressChanged);
        History()->slot_FolderFile_DownloadProgressChanged(file, big - 1, big + 7);
        QCOMPARE(progress.last(), QVariantList({id, big - 1, big + 7}));

        History()->LoadFromStore();
        QCOMPARE(RecordOf(id).GetTotalSize(), big);
        QCOMPARE(RecordOf(id).GetResultType(), 3); // it was running when the run ended
    }

    // A model download takes its title from the cached item and its local path from the download folder;
    // a path that would leave that folder is not recorded.
    void modelDownloadRecord_data() {
        QTest::addColumn<int>("modelId");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("relative");
        // Where the model-file downloader stores it: on a host none of the service's, below its name.
        QTest::newRow("known model") << 51
                                     << QStringLiteral("http://files.invalid/upload/2019/01/02/chair.skp")
                                     << QStringLiteral("SK_chair")
                                     << QStringLiteral("/files.invalid/upload/2019/01/02/chair.skp");
        QTest::newRow("address leaving the folder")
            << 52 << QStringLiteral("/upload/../../../etc/x.skp") << QStringLiteral("SK_chair") << QString();
        QTest::newRow("model not cached") << 0 << QString() << QString() << QString();
    }
    void modelDownloadRecord() {
        QFETCH(int, modelId);
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(QString, relative);
        int key = 99901;
        if (modelId > 0) {
            CacheItemState item;
            item.SetId(modelId);
            item.SetName(QStringLiteral("chair"));
            item.SetSkpModel(url);
            Cache_DataDriver::Instance()->PutItem(item);
            key = Cache_DataDriver::DownloadKey(modelId, 1);
        }
        History()->AddModelDownloadRecord(key);
        const int id = LastRecordId();
        const TransferHistoryRecord r = RecordOf(id);
        QCOMPARE(r.GetId(), key);
        QCOMPARE(r.GetName(), title);
        QCOMPARE(r.GetTransferType(), 1);
        QCOMPARE(r.GetResultType(), 0);
        QCOMPARE(r.GetFileType(), 0);
        const QString local = relative.isEmpty() ? QString() : QDir::cleanPath(m_downloads + relative);
        QCOMPARE(r.GetLocalPath(), local);
        QCOMPARE(StoredRow(id), QStringLiteral("%1|%2|0|0|1|0|%3").arg(title, local).arg(key));
    }

    // The model file's end is given by the driver to every record of its key that still runs, and each of
    // them is stored: the same model downloaded twice keeps the second end too. What the history rows put
    // back on the signal is what is stored.
    void modelFileEndReachesEveryRunningRecord() {
        const int key = 123401;
        History()->AddModelDownloadRecord(key);
        const int firstRun = LastRecordId();
        History()->slot_ModelFile_Finishedloading(key, false);
        QCOMPARE(RecordOf(firstRun).GetResultType(), 3);
        QCOMPARE(RecordOf(firstRun).GetTransferType(), 1);

        History()->AddModelDownloadRecord(key);
        const int second = LastRecordId();
        History()->AddModelDownloadRecord(key);
        const int third = LastRecordId();
        QCOMPARE(RecordsWithKey(key), QList<int>({firstRun, second, third}));

        // A row of the history window renames its copy when it hears of the end.
        auto connection = connect(History(), &TransferHistory_DataDriver::signal_File_Finishedloading, this,
                                  [third](int, bool) {
                                      TransferHistoryRecord r = RecordOf(third);
                                      r.SetName(QStringLiteral("seen by the row"));
                                      History()->SetRecord(third, r);
                                  });
        QSignalSpy ended(History(), &TransferHistory_DataDriver::signal_File_Finishedloading);
        History()->slot_ModelFile_Finishedloading(key, true);
        disconnect(connection);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.last(), QVariantList({key, true}));
        QCOMPARE(StoredRow(firstRun), QStringLiteral("||0|0|1|3|%1").arg(key)); // its own end stays
        QCOMPARE(StoredRow(second), QStringLiteral("||0|0|2|2|%1").arg(key));
        QCOMPARE(StoredRow(third), QStringLiteral("seen by the row||0|0|2|2|%1").arg(key));

        // An upload's end by its record id gives type 4.
        int upload = 0;
        History()->AddUploadRecord(&upload, QStringLiteral("t"), QStringLiteral("/t.skp"), false);
        History()->slot_ModelFile_Finishedloading(upload, true);
        QCOMPARE(StoredRow(upload), QStringLiteral("t|/t.skp|0|0|4|2|%1").arg(upload));

        // A key without a record only signals.
        History()->slot_ModelFile_Finishedloading(777777, true);
        QCOMPARE(ended.count(), 3);
    }

    // After a restart a model download that was running is failed; the row keeps the download key.
    void runningDownloadReloadsAsFailed() {
        const int key = 4321002;
        History()->AddModelDownloadRecord(key);
        const int id = LastRecordId();
        QCOMPARE(RecordOf(id).GetId(), key);

        History()->LoadFromStore();
        const TransferHistoryRecord r = RecordOf(id);
        QCOMPARE(r.GetRecordId(), id);
        QCOMPARE(r.GetId(), id);
        QCOMPARE(r.GetExpandJson(), QString::number(key));
        QCOMPARE(r.GetTransferType(), 1);
        QCOMPARE(r.GetResultType(), 3);
    }

    // A model file still on its way when its user signs out stays that user's: listed as running (not as
    // failed) when they sign in again, out of another user's list whatever that list's window puts back,
    // and stored as finished under its user when it ends, whoever is signed in by then.
    void downloadOnItsWayStaysWithItsUser_data() {
        QTest::addColumn<bool>("otherUserBetween");
        QTest::addColumn<bool>("endsForOtherUser");
        QTest::newRow("same user signs in again") << false << false;
        QTest::newRow("another user came and went") << true << false;
        QTest::newRow("ends while another user is signed in") << true << true;
    }
    void downloadOnItsWayStaysWithItsUser() {
        QFETCH(bool, otherUserBetween);
        QFETCH(bool, endsForOtherUser);
        static int modelId = 61000;
        const int key = Cache_DataDriver::DownloadKey(++modelId, 1);
        Cache_DataDriver::Instance()->AddDownloadingModel(key);
        History()->AddModelDownloadRecord(key);
        const int id = LastRecordId();
        const int owner = m_user.userId;
        auto storedFor = [&](int user) {
            RawStoreDb db(QStringLiteral("history-owner"));
            return db
                .Row(QStringLiteral("select transfer_type,result_type from my_transfer_history "
                                    "where record_id=%1 and uid=%2")
                         .arg(id)
                         .arg(user))
                .join(QLatin1Char('|'));
        };

        if (otherUserBetween) {
            m_user.userId = owner + 1;
            History()->LoadFromStore();
            QVERIFY(RecordsWithKey(key).isEmpty());
            TransferHistoryRecord copy;
            copy.SetRecordId(id);
            copy.SetId(key);
            History()->SetRecord(id, copy);
            QVERIFY(RecordsWithKey(key).isEmpty());
            if (endsForOtherUser) {
                History()->slot_ModelFile_Finishedloading(key, true);
                Cache_DataDriver::Instance()->RemoveDownloadingModel(key);
                QVERIFY(RecordsWithKey(key).isEmpty());
                QCOMPARE(storedFor(owner + 1), QString());
            }
            m_user.userId = owner;
        }
        History()->LoadFromStore();
        if (!endsForOtherUser) {
            QCOMPARE(RecordOf(id).GetTransferType(), 1);
            QCOMPARE(RecordOf(id).GetResultType(), 0);
            QCOMPARE(RecordsWithKey(key), QList<int>{id});
            History()->slot_ModelFile_Finishedloading(key, true);
            Cache_DataDriver::Instance()->RemoveDownloadingModel(key);
        }
        QCOMPARE(storedFor(owner), QStringLiteral("2|2"));
        History()->LoadFromStore();
        QCOMPARE(RecordOf(id).GetTransferType(), 2);
        QCOMPARE(RecordOf(id).GetResultType(), 2);
    }

    // Record ids go on after the highest stored id of any user.
    void idsContinueAfterEveryUsersRows() {
        {
            RawStoreDb db(QStringLiteral("history-other"));
            QVERIFY(db.Exec(QStringLiteral(
                "insert into my_transfer_history (record_id,title,local_path,total_size,file_type,"
                "transfer_type,result_type,uid,expand_json) values (5000,'x','','0',0,2,2,8,'5000')")));
        }
        History()->LoadFromStore();
        int id = 0;
        History()->AddUploadRecord(&id, QStringLiteral("after"), QStringLiteral("/a"), false);
        QCOMPARE(id, 5001);
        QVERIFY(!RecordsWithKey(5000).contains(5000)); // another user's row is not listed
    }

    void removeKeepsWhatTheStoreKeeps() {
        int id = 0;
        History()->AddUploadRecord(&id, QStringLiteral("keep"), QStringLiteral("/k"), false);
        {
            RawStoreDb db(QStringLiteral("history-trigger"));
            QVERIFY(db.Exec(QStringLiteral("create trigger keep_rows before delete on my_transfer_history "
                                           "begin select raise(abort, 'kept'); end")));
        }
        History()->RemoveRecord(id);
        QVERIFY(RecordOf(id).GetRecordId() == id);
        QVERIFY(!StoredRow(id).isEmpty());
        {
            RawStoreDb db(QStringLiteral("history-trigger"));
            QVERIFY(db.Exec(QStringLiteral("drop trigger keep_rows")));
        }
        History()->RemoveRecord(id);
        QCOMPARE(RecordOf(id).GetRecordId(), 0);
        QVERIFY(StoredRow(id).isEmpty());
    }

    void cancelAndProgressAreRelayed() {
        QSignalSpy cancelled(History(), &TransferHistory_DataDriver::signal_CancelDownloading);
        QSignalSpy progress(History(), &TransferHistory_DataDriver::signal_DownloadProgressChanged);
        History()->CancelDownloading(5501);
        History()->slot_DownloadProgressChanged(5501, 10, Q_INT64_C(6000000000));
        QCOMPARE(cancelled.last(), QVariantList({5501}));
        QCOMPARE(progress.last(), QVariantList({5501, qint64(10), Q_INT64_C(6000000000)}));
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
