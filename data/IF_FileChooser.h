#pragma once

#include <QString>
#include <QStringList>

class QObject;

// The file, folder and choice dialogs the data and transfer flows open. Those libraries hold no widget, so
// the widget library implements this interface and the page manager registers it at start-up; tests
// register a recording one. With none registered every choice reads as cancelled.
//
// Calls come from the GUI thread only: the flows that open a dialog run there.
//
// asker is the widget that asks (a window or a widget in it), passed as a QObject so that this library needs
// no widget: the dialog is parented to its window, so it opens over that window and goes with it. Without
// one (a data flow does not know the window) the window that has the focus stands in.
class IF_FileChooser {
public:
    virtual ~IF_FileChooser();

    // Several existing files; an empty list when cancelled.
    virtual QStringList ChooseFiles(const QString& caption, const QString& startFolder, const QString& filter,
                                    QObject* asker = nullptr) = 0;
    // One existing file; empty when cancelled.
    virtual QString ChooseFile(const QString& caption, const QString& startFolder, const QString& filter,
                               QObject* asker = nullptr) = 0;
    // One existing folder; empty when cancelled.
    virtual QString ChooseFolder(const QString& caption, const QString& startFolder, QObject* asker = nullptr) = 0;
    // A question with two answers in a box of width x height over the main window: 1 the first answer,
    // 2 the second, 0 when the box was closed. An empty answer text keeps "确定" or "取消".
    virtual int ChooseAnswer(int width, int height, const QString& line1, const QString& line2,
                             const QString& firstAnswer, const QString& secondAnswer) {
        return 0;
    }

    // The caller keeps ownership and unregisters (null) before destroying it.
    static void Register(IF_FileChooser* chooser);
    static IF_FileChooser* Registered();
};
