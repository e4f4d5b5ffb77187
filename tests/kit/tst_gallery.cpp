/*
 * Builds and shows the gallery once, then measures its visible one-line captions with each label's
 * own font against the room that label has.
 */
#include "KitGallery.h"
#include "KitTestSupport.h"

#include <QLabel>
#include <QTest>
#include <QTextDocument>

#include <memory>

// The gallery is the kit's picture for reviewers and for tools/screens: it must build offscreen and show
// every caption whole.
class TestGallery : public kit::HomeTest {
    Q_OBJECT

private slots:
    void everyCaptionFits() {
        std::unique_ptr<QWidget> gallery(MakeKitGallery());
        gallery->show();
        QVERIFY(QTest::qWaitForWindowExposed(gallery.get(), StateWaitMs()));
        int checked = 0;
        for (const QLabel* label : gallery->findChildren<QLabel*>()) {
            // Wrapped captions are left out because their width on one line says nothing about
            // whether they fit.
            if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
                continue;
            QTextDocument document;
            document.setHtml(label->text());
            // Rich text is measured without its markup, which would otherwise count as visible
            // characters.
            const QString text = Qt::mightBeRichText(label->text()) ? document.toPlainText() : label->text();
            const QFontMetrics metrics = label->fontMetrics();
            const QRect room = label->contentsRect();
            QVERIFY2(metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height(),
                     qPrintable(QStringLiteral("\"%1\" needs %2 x %3, has %4 x %5")
                                    .arg(text)
                                    .arg(metrics.horizontalAdvance(text))
                                    .arg(metrics.height())
                                    .arg(room.width())
                                    .arg(room.height())));
            ++checked;
        }
        // Guards against a loop that skips nearly everything and so passes without having measured
        // much.
        QVERIFY(checked > 40);
        QVERIFY(!gallery->grab().isNull());
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
