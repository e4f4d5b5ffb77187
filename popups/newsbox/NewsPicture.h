#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QObject;

// Pictures of the news windows are decoded and scaled on a worker of the global thread pool, never on the
// GUI thread. The result reaches `done` on the GUI thread, a null picture when the data is no picture (or a
// picture too large to decode); it is dropped when `receiver` is gone by then.
namespace NewsPicture {

enum class Fit {
    Whole,         // the whole picture, scaled down to fit the box keeping its proportions
    CentredSquare, // its centred square (side = the smaller of width and height), scaled to fit the box
};

using Done = std::function<void(const QImage&)>;

void FromFile(const QString& path, QSize box, Fit fit, QObject* receiver, Done done);
void FromBytes(const QByteArray& bytes, QSize box, Fit fit, QObject* receiver, Done done);

// The decoding itself, on the calling thread.
QImage Decode(const QByteArray& bytes, QSize box, Fit fit);

} // namespace NewsPicture
