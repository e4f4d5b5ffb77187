// kiv-screens OUTDIR [NAME...]   saves OUTDIR/NAME.png for the named shots (every shot without names)
// kiv-screens --list             prints the names of the shots
// Run by tools/screens under Xvfb, with HOME and the service's KIV_HOST_* variables set.
#include "CallExecutor.h"
#include "PathGlobals.h"
#include "ScreenShots.h"
#include "start/ClientLooks.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Lets the window lay itself out and paint before it is grabbed.
void settle(int milliseconds) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool save(QWidget* widget, const QString& path) {
    if (!widget->isVisible())
        widget->show();
    // A part of a window stays where the window stacks it: raised, it would cover the popups over it.
    if (widget->isWindow())
        widget->raise();
    settle(400);
    return widget->grab().save(path);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--list")) {
        for (const ScreenShots::Shot& shot : ScreenShots::All())
            std::printf("%s\n", shot.name);
        return 0;
    }
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: kiv-screens OUTDIR [NAME...] | --list\n");
        return 2;
    }
    const QDir out(args.takeFirst());
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "kiv-screens: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    // What `main` sets up before its windows, its looks through the same call.
    PathGlobals::InitUserDataPath();
    PathGlobals::InitAppDirPath();
    ApplyClientLooks(app);
    app.setQuitOnLastWindowClosed(false);

    QList<ScreenShots::Shot> wanted;
    for (const QString& name : args) {
        bool found = false;
        for (const ScreenShots::Shot& shot : ScreenShots::All()) {
            if (name == QLatin1String(shot.name)) {
                wanted << shot;
                found = true;
            }
        }
        if (!found) {
            std::fprintf(stderr, "kiv-screens: no shot named %s (see --list)\n", qPrintable(name));
            return 2;
        }
    }
    if (wanted.isEmpty())
        wanted = ScreenShots::All();

    int failures = 0;
    for (const ScreenShots::Shot& shot : wanted) {
        const QString path = out.filePath(QString::fromLatin1(shot.name) + QStringLiteral(".png"));
        bool saved = false;
        // A shot that opens a modal dialog returns only once the dialog has closed: the dialog is saved
        // and closed from the event loop it runs.
        QTimer modalWatch;
        modalWatch.setInterval(50);
        QObject::connect(&modalWatch, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            modalWatch.stop();
            saved = save(dialog, path);
            // Ended without a button: the dialog's caller takes no action.
            if (auto* box = qobject_cast<QDialog*>(dialog))
                box->done(0);
            else
                dialog->close();
        });
        modalWatch.start();
        QWidget* widget = shot.reach();
        modalWatch.stop();
        if (widget)
            saved = save(widget, path);
        ScreenShots::RunAfterSave();
        std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
        if (!saved)
            ++failures;
        if (widget && widget->isWindow())
            widget->hide();
    }
    CallExecutor::EndAll();
    return failures == 0 ? 0 : 1;
}
