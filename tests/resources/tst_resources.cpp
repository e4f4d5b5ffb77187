#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

// Every library of the client registers its resource file in the one resource tree of the program: a path
// that two files list shows whichever registered last, so each picture must have one home.
class TestResources : public QObject {
    Q_OBJECT
private slots:
    void eachResourcePathHasOneHome() {
        const QString root = QStringLiteral(KIV_SOURCE_DIR);
        QMap<QString, QStringList> homes;
        const QRegularExpression prefixOf(QStringLiteral("<qresource[^>]*prefix=\"([^\"]*)\""));
        const QRegularExpression fileOf(QStringLiteral("<file(?:\\s+alias=\"([^\"]*)\")?[^>]*>([^<]+)</file>"));
        QDirIterator it(root, {QStringLiteral("*.qrc")}, QDir::Files, QDirIterator::Subdirectories);
        int read = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(root.size() + 1);
            // Test programs carry their own fixtures, never linked into the client.
            if (relative.startsWith(QLatin1String("build")) || relative.startsWith(QLatin1String("tests/")))
                continue;
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QString text = QString::fromUtf8(file.readAll());
            ++read;
            // One prefix per file is all the project uses; the first names it.
            QString prefix = prefixOf.match(text).captured(1);
            if (!prefix.endsWith(QLatin1Char('/')))
                prefix += QLatin1Char('/');
            auto files = fileOf.globalMatch(text);
            while (files.hasNext()) {
                const auto m = files.next();
                const QString name = m.captured(1).isEmpty() ? m.captured(2).trimmed() : m.captured(1);
                homes[prefix + name].append(relative);
            }
        }
        QVERIFY(read > 3);
        QStringList twice;
        for (auto h = homes.constBegin(); h != homes.constEnd(); ++h)
            if (h.value().size() > 1)
                twice << h.key() + QStringLiteral(" in ") + h.value().join(QStringLiteral(", "));
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
