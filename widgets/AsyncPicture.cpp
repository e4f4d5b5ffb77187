/*
 * Loads and shrinks a picture on a pool thread, then queues the result to the GUI thread, which
 * sets the label and reports. The worker handles only QImage, because QPixmap belongs to the GUI
 * thread.
 */
#include "AsyncPicture.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>

namespace {

// An 800x600 picture in a 200x200 box becomes 200x150. A box without a positive width and height
// returns the picture at full size.
QImage ReadShrunk(const QString& path, int width, int height) {
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull() || width <= 0 || height <= 0)
        return image;
    if (image.width() <= width && image.height() <= height)
        return image;
    return image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void SetLabelPictureAsync(QLabel* label, int width, int height, const QString& picturePath,
                          std::function<void(bool)> done) {
    if (!label || picturePath.isEmpty()) {
        // Here the callback runs before the function returns, not through the event loop.
        if (done)
            done(false);
        return;
    }
    // The label may be deleted while the worker runs; the QPointer then turns null.
    QPointer<QLabel> target(label);
    QThreadPool::globalInstance()->start([target, width, height, picturePath, done = std::move(done)] {
        const QImage image = ReadShrunk(picturePath, width, height);
        // The application object outlives every label; the guard is read on the GUI thread only.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, image, done] {
                if (!target)
                    return;
                if (!image.isNull())
                    target->setPixmap(QPixmap::fromImage(image));
                if (done)
                    done(!image.isNull());
            },
            Qt::QueuedConnection);
    });
}
