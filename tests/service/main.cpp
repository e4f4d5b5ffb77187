// The test service as a program of its own, for the demo and for tests that want a separate process.
// Usage: kiv-test-service [--port N] [--fixtures DIR] [--sample-data [--seed N]] [--env FILE]
//   --sample-data  also serves the sample catalogue, albums and accounts (see SampleData) and prints the
//                  accounts after the address: the enterprise's owner, then its member
//   --env FILE     writes the KIV_HOST_<KEY>=address lines that point a client at this service
#include "SampleData.h"
#include "TestService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    // A stopped process whose process group loses its last link to the session (the shell or script that
    // started it ends meanwhile) gets a hang-up with its continue signal from the kernel; the default action
    // would end the service without a word right as it continues. It serves until it is told to end.
    std::signal(SIGHUP, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any)."),
                               QStringLiteral("N"), QStringLiteral("0"));
    QCommandLineOption fixturesOpt(QStringLiteral("fixtures"), QStringLiteral("Fixture folder."),
                                   QStringLiteral("DIR"), TestService::defaultFixturesDir());
    QCommandLineOption sampleOpt(QStringLiteral("sample-data"), QStringLiteral("Serve the sample data."));
    QCommandLineOption seedOpt(QStringLiteral("seed"), QStringLiteral("Seed of the sample data."),
                               QStringLiteral("N"), QString::number(SampleData::kDefaultSeed));
    parser.addOption(portOpt);
    parser.addOption(fixturesOpt);
    parser.addOption(sampleOpt);
    QCommandLineOption envOpt(QStringLiteral("env"), QStringLiteral("Write the client's host settings."),
                              QStringLiteral("FILE"));
    parser.addOption(seedOpt);
    parser.addOption(envOpt);
    parser.process(app);

    TestService service;
    service.setFixturesDir(parser.value(fixturesOpt));
    if (!service.start(quint16(parser.value(portOpt).toUInt()))) {
        std::fprintf(stderr, "kiv-test-service: cannot listen\n");
        return 1;
    }
    std::printf("listening on %s\n", qPrintable(service.baseUrl()));
    if (parser.isSet(sampleOpt)) {
        const SampleData sample(parser.value(seedOpt).toUInt());
        sample.Install(service);
        std::printf("account %s password %s\n", qPrintable(sample.account().user),
                    qPrintable(sample.account().password));
        std::printf("member %s password %s\n", qPrintable(sample.member().user),
                    qPrintable(sample.member().password));
    }
    if (parser.isSet(envOpt)) {
        service.exportHostEnvironment();
        QFile file(parser.value(envOpt));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "kiv-test-service: cannot write %s\n", qPrintable(parser.value(envOpt)));
            return 1;
        }
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& key : environment.keys())
            if (key.startsWith(QLatin1String("KIV_HOST_")))
                file.write((key + QLatin1Char('=') + environment.value(key) + QLatin1Char('\n')).toUtf8());
    }
    std::fflush(stdout);
    return app.exec();
}
