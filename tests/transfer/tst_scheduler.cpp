#include <QObject>
#include <QTest>
class TestScheduler : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"
