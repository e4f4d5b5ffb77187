#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QObject;

// Pictures are read, decoded and scaled on worker threads; the GUI thread only turns the finished QImage
// into a pixmap. Reading and fitting are also offered as plain functions for any thread, so that the label
// helpers and the jobs share one rule.
namespace PictureJobs {

// How a picture goes into a width x height box.
enum class Fit {
    Shrink,           // shrunk to fit the box, never enlarged, aspect kept
    Stretch,          // scaled to the box exactly, aspect not kept
    CropSquare,       // the centred square, scaled to the box
    CropSquareMasked, // as CropSquare, then cut to the default rounded mask at the box less 2 pixels
};

// The picture of a file: the format is read from the content; a file Qt cannot place is tried as JPG and
// then as PNG. Null when it cannot be read.
QImage Read(const QString& path);
// The picture fitted into the box; null for a null picture.
QImage Fitted(const QImage& picture, QSize box, Fit fit);
// The source scaled to size and cut where the default mask picture is opaque.
QImage MaskedByDefaultMask(const QImage& source, QSize size);

using Done = std::function<void(const QImage& picture)>;

// Reads and fits the file on a worker. done runs on the GUI thread with the result (null when the file
// could not be read), unless `receiver` has been destroyed by then.
void Load(const QString& path, QSize box, Fit fit, QObject* receiver, Done done);
// The same for bytes that arrived over the network; a picture larger than Qt's allocation limit is refused.
void Decode(const QByteArray& bytes, QSize box, Fit fit, QObject* receiver, Done done);

// Shows the file in the label, read and fitted on a worker: the label gets the picture and shown(true); a
// file that cannot be read leaves the label as it was and gives shown(false), at once for an empty path.
// Neither happens once the label is gone. GUI thread.
void ShowInLabel(QLabel* label, const QString& path, QSize box, Fit fit, std::function<void(bool shown)> shown = {});

// Waits until every job has run and its result has been handed to the GUI thread's event queue (tests).
bool WaitForIdle(int timeoutMs);

// Tests: called on the thread that decodes, before each picture is decoded, with its file's path (empty
// for bytes); none when empty.
void SetDecodeObserver(std::function<void(const QString& path)> observer);

} // namespace PictureJobs
