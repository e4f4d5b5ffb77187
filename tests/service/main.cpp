// The test service as a program of its own, for the demo and for tests that want a separate process.
// Usage: kiv-test-service [--port N] [--fixtures DIR]
#include "TestService.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any)."),
                               QStringLiteral("N"), QStringLiteral("0"));
    QCommandLineOption fixturesOpt(QStringLiteral("fixtures"), QStringLiteral("Fixture folder."),
                                   QStringLiteral("DIR"), TestService::defaultFixturesDir());
    parser.addOption(portOpt);
    parser.addOption(fixturesOpt);
    parser.process(app);

    TestService service;
    service.setFixturesDir(parser.value(fixturesOpt));
    if (!service.start(quint16(parser.value(portOpt).toUInt()))) {
        std::fprintf(stderr, "kiv-test-service: cannot listen\n");
        return 1;
    }
    std::printf("listening on %s\n", qPrintable(service.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
