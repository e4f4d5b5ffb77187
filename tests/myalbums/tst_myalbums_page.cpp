#include <QTest>
class TestMyAlbumsPage : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TestMyAlbumsPage)
#include "tst_myalbums_page.moc"
