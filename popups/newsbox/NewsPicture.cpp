/*
 * Turns encoded picture data into a scaled image on a pool thread and hands it back on the GUI
 * thread. FromBytes and FromFile each start a task that runs Decode and passes the result to
 * Deliver, which queues the callback. Data that cannot be read or decoded travels the same path as
 * a null image, so the callback still runs while the receiver lives.
 */
#include "NewsPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

namespace NewsPicture {
namespace {

// A news picture is a photo of a few hundred pixels; a file claiming more than this is not decoded.
constexpr qint64 kMaxPixels = 24LL * 1000 * 1000;
constexpr qint64 kMaxFileBytes = 16LL * 1024 * 1024;

void Deliver(QPointer<QObject> receiver, Done done, QImage image) {
    // Queued on the application object, which outlives every window; the receiver is looked at only there,
    // on the GUI thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [receiver, done = std::move(done), image = std::move(image)] {
            if (receiver)
                done(image);
        },
        Qt::QueuedConnection);
}

} // namespace

QImage Decode(const QByteArray& bytes, QSize box, Fit fit) {
    if (bytes.isEmpty() || box.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size is asked for before read() decodes the pixels, and widened before multiplying so
    // that it cannot overflow an int. 6000 x 4000 is exactly the limit and passes.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
        return QImage();
    QImage image = reader.read();
    if (image.isNull())
        return QImage();
    if (fit == Fit::CentredSquare) {
        const int side = qMin(image.width(), image.height());
        // For 400 x 300 the side is 300 and the copy starts at x 50, y 0.
        image = image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    }
    // An 800 x 400 picture in a box of 84 x 63 becomes 84 x 42. A picture smaller than the box is
    // enlarged.
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void FromBytes(const QByteArray& bytes, QSize box, Fit fit, QObject* receiver, Done done) {
    QPointer<QObject> guard(receiver);
    QThreadPool::globalInstance()->start([bytes, box, fit, guard, done = std::move(done)]() mutable {
        Deliver(guard, std::move(done), Decode(bytes, box, fit));
    });
}

void FromFile(const QString& path, QSize box, Fit fit, QObject* receiver, Done done) {
    // Made on the caller's thread, where the receiver must still be alive; the worker only carries
    // it along.
    QPointer<QObject> guard(receiver);
    QThreadPool::globalInstance()->start([path, box, fit, guard, done = std::move(done)]() mutable {
        QByteArray bytes;
        QFile file(path);
        // On a failed open or a file over the limit, bytes stays empty and Decode answers with a
        // null image.
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileBytes)
            bytes = file.readAll();
        Deliver(guard, std::move(done), Decode(bytes, box, fit));
    });
}

} // namespace NewsPicture
