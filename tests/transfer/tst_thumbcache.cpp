#include <QObject>
#include <QTest>
class TestThumbcache : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestThumbcache)
#include "tst_thumbcache.moc"
