#pragma once
// The start of a bench whose service side is this program started again ("--serve <megabytes>"): header only;
// a bench that includes it links the library of PathGlobals.
#include "BenchSupport.h"
#include "PathGlobals.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace Bench {

// What the bench side has once started: its temporary HOME, and the serving copy with the line it printed.
struct ServedStart {
    QTemporaryDir home;
    ServingCopy server;
};

// The main of such a bench. As the serving copy (its arguments "--serve <megabytes>") it runs serve. As the
// bench it takes the size from its first argument (at least 1 MB, `defaultMegabytes` without one), enters a
// temporary HOME with the client's user data path below it, starts the serving copy with that size, and runs
// bench with the arguments; 2 when the copy did not start.
inline int RunServedBench(int argc, char** argv, qint64 defaultMegabytes,
                          const std::function<int(QCoreApplication&, qint64 megabytes)>& serve,
                          const std::function<int(QCoreApplication&, const QStringList& arguments,
                                                  qint64 megabytes, ServedStart& start)>& bench) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 2 && arguments.at(1) == QLatin1String("--serve"))
        return serve(app, arguments.at(2).toLongLong());
    const qint64 megabytes =
        arguments.size() > 1 ? qMax(1LL, arguments.at(1).toLongLong()) : defaultMegabytes;
    ServedStart start;
    qputenv("HOME", QFile::encodeName(start.home.path()));
    PathGlobals::InitUserDataPath();
    if (!start.server.Start(megabytes))
        return 2;
    return bench(app, arguments, megabytes, start);
}

} // namespace Bench
