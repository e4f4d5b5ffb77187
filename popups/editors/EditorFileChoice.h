#pragma once

#include <QString>
#include <QtGlobal>

class QObject;

// The one-file choice of the model editors: the registered file chooser, started in the folder the dialogs
// used last; a file larger than the limit is refused with a warning box "温馨提示" and the refusal text; a
// file taken becomes the folder the next dialog starts in.
class EditorFileChoice {
public:
    // The chosen file's path; empty when the dialog was cancelled or the file refused. The dialog opens over
    // the asker's window.
    static QString Choose(const QString& caption, const QString& filter, qint64 limit,
                          const QString& tooLargeText, QObject* asker);
};
