#include <QObject>
#include <QTest>
class TestUpload : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestUpload)
#include "tst_upload.moc"
