/*
 * Moves picture work off the GUI thread. Load and Decode wrap reading and fitting into a job, Run
 * puts it on a private thread pool, and the result comes back through the application's event
 * queue to a callback on the GUI thread. A QPointer tracks the receiver, so the callback for a
 * destroyed object is dropped. With two workers, results may arrive in another order than the jobs
 * were started. The decode observer is shared between threads and guarded by a mutex.
 */
#include "PictureJobs.h"
#include "UiHelpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>

namespace PictureJobs {

namespace {

// Two workers: decoding is work for the processor, and the GUI thread needs one of its own.
QThreadPool& Pool() {
    static QThreadPool pool;
    // The initialiser of a static runs once, even with several callers at a time, so the limit is
    // set before the pool is first handed out.
    static const bool sized = [] {
        pool.setMaxThreadCount(2);
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

QMutex& ObserverMutex() {
    static QMutex mutex;
    return mutex;
}

std::function<void(const QString&)>& Observer() {
    static std::function<void(const QString&)> observer;
    return observer;
}

void TellDecoding(const QString& path) {
    // Copied under the lock and called without it, so the observer may itself call
    // SetDecodeObserver without a deadlock.
    std::function<void(const QString&)> observer;
    {
        QMutexLocker lock(&ObserverMutex());
        observer = Observer();
    }
    if (observer)
        observer(path);
}

QImage ShrunkToFit(const QImage& picture, QSize box) {
    const int w0 = picture.width();
    const int h0 = picture.height();
    // An 800 x 600 picture in a 200 x 200 box gives r = max(4, 3) = 4 and so 200 x 150; a 100 x 50
    // one keeps r = 1 and its size.
    double r = 1.0;
    if (h0 > box.height() || w0 > box.width())
        r = std::max(double(w0) / box.width(), double(h0) / box.height());
    return picture.scaled(int(w0 / r), int(h0 / r), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage CentredSquare(const QImage& picture, QSize box) {
    // From 300 x 200 the middle 200 x 200 is taken, starting at x = 50; in an 80 x 60 box it
    // becomes 60 x 60.
    const int side = std::min(picture.width(), picture.height());
    return picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side)
        .scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// done never runs inside this call, and not at all for a null receiver, whose guard is empty.
void Run(QObject* receiver, std::function<QImage()> work, Done done) {
    QPointer<QObject> guard(receiver);
    Pool().start([guard, work = std::move(work), done = std::move(done)]() mutable {
        QImage picture = work();
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        // The check of the receiver happens on the GUI thread, where receivers are destroyed.
        QMetaObject::invokeMethod(
            app,
            [guard, done = std::move(done), picture = std::move(picture)] {
                if (guard)
                    done(picture);
            },
            Qt::QueuedConnection);
    });
}

} // namespace

QImage Read(const QString& path) {
    TellDecoding(path);
    QImage picture;
    if (path.isEmpty() || picture.load(path))
        return picture;
    // Spares a missing file or a folder the two further attempts.
    if (!QFileInfo(path).isFile())
        return QImage();
    if (picture.load(path, "JPG") || picture.load(path, "PNG"))
        return picture;
    return QImage();
}

QImage MaskedByDefaultMask(const QImage& source, QSize size) {
    InitWidgetImages();
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QImage mask(QStringLiteral(":images/control_common/defult_mask.png"));
    QPainter painter(&image);
    // A new QImage holds undefined pixels, so it is made transparent first; Source overwrites
    // instead of blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, mask.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // SourceOut keeps the source where the image is still transparent and removes it where the
    // mask is opaque; the mask itself disappears.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOut);
    painter.drawImage(0, 0, source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    painter.end();
    return image;
}

QImage Fitted(const QImage& picture, QSize box, Fit fit) {
    // The helpers below divide by the box's sides and rely on this check.
    if (picture.isNull() || box.isEmpty())
        return QImage();
    switch (fit) {
    case Fit::Shrink:
        return ShrunkToFit(picture, box);
    case Fit::Stretch:
        return picture.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    case Fit::CropSquare:
        return CentredSquare(picture, box);
    case Fit::CropSquareMasked:
        // A 62 x 62 box gives a 60 x 60 picture; a side of 2 pixels or less gives a null one.
        return MaskedByDefaultMask(CentredSquare(picture, box), box - QSize(2, 2));
    }
    return QImage();
}

void Load(const QString& path, QSize box, Fit fit, QObject* receiver, Done done) {
    Run(receiver, [path, box, fit] { return Fitted(Read(path), box, fit); }, std::move(done));
}

void Decode(const QByteArray& bytes, QSize box, Fit fit, QObject* receiver, Done done) {
    Run(
        receiver,
        [bytes, box, fit] {
            TellDecoding(QString());
            QBuffer buffer;
            // setData has no effect on an open buffer, so it comes before open.
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            return Fitted(reader.read(), box, fit);
        },
        std::move(done));
}

void ShowInLabel(QLabel* label, const QString& path, QSize box, Fit fit, std::function<void(bool)> shown) {
    if (!label || path.isEmpty()) {
        if (shown)
            shown(false);
        return;
    }
    // With the label as receiver, Run checks that it still exists before the callback uses the raw
    // pointer.
    Load(path, box, fit, label, [label, shown = std::move(shown)](const QImage& picture) {
        if (!picture.isNull())
            label->setPixmap(QPixmap::fromImage(picture));
        if (shown)
            shown(!picture.isNull());
    });
}

bool WaitForIdle(int timeoutMs) {
    // After true the results are queued, but their callbacks still need the event loop to run.
    return Pool().waitForDone(timeoutMs);
}

void SetDecodeObserver(std::function<void(const QString& path)> observer) {
    // A job that has already copied the old observer may still call it after this returns.
    QMutexLocker lock(&ObserverMutex());
    Observer() = std::move(observer);
}

} // namespace PictureJobs
