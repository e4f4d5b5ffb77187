#pragma once

#include <QString>

#include <functional>

class QLabel;

// Shows a picture file in a label as SetLabelPicture does (shrunk to fit width x height, never enlarged),
// but reads and scales it on a worker of the global thread pool, so that a grid of tiles never holds up the
// GUI thread. Back on the GUI thread the picture is set, and done(true) runs; a file that does not load
// leaves the label as it was and gives done(false). Neither happens once the label is gone.
//
// GUI thread. Pictures come from outside: the reader keeps to Qt's allocation limit.
void SetLabelPictureAsync(QLabel* label, int width, int height, const QString& picturePath,
                          std::function<void(bool)> done = {});
