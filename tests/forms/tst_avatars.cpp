// placeholder until the picture downloader lands
#include <QTest>
class TestAvatars : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TestAvatars)
#include "tst_avatars.moc"
