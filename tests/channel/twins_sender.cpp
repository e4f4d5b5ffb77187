// The sending side of the single-instance channel, as a separate process.
//   twins_sender send ARG...   sends what a second start with these arguments sends, then exits
//   twins_sender show          sends the text of the "呼出程序" button
//   twins_sender hold TEXT...  sends each text to both ports from one socket, prints "sent" and keeps the
//                              socket until its standard input closes
//   twins_sender lock NAME     takes the lock of that name, prints "locked" and keeps it until its standard
//                              input closes (it listens on no port)
//   twins_sender to PORT TEXT  hands TEXT over to the port as a second start does once it has found the
//                              running client there; exits 0 once it was read, 4 when it never was
//   twins_sender flood N TEXT  sends TEXT followed by 0 … N-1 to the second port only, from one socket, as
//                              fast as it can; then as "hold"
#include "NamedMutex.h"
#include "Twins_Process_Caller.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QUdpSocket>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("send")) {
        // The program path stays first, as in a second start's own argument list.
        Twins_Process_Caller::Send(
            Twins_Process_Caller::CommandLineText(QStringList{args.value(0)} + args.mid(2)));
        return 0;
    }
    if (mode == QLatin1String("to"))
        return Twins_Process_Caller::SendTo(args.value(3), quint16(args.value(2).toUInt())) ? 0 : 4;
    if (mode == QLatin1String("show")) {
        Twins_Process_Caller::Send(Twins_Process_Caller::ShowWindowText());
        return 0;
    }
    if (mode == QLatin1String("hold")) {
        QUdpSocket socket;
        for (const QString& text : args.mid(2)) {
            socket.writeDatagram(text.toUtf8(), QHostAddress::LocalHost, Twins_Process_Caller::kFirstPort);
            socket.writeDatagram(text.toUtf8(), QHostAddress::LocalHost, Twins_Process_Caller::kSecondPort);
        }
        std::puts("sent");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    if (mode == QLatin1String("lock")) {
        if (!NamedMutex::Create(args.value(2)))
            return 3;
        std::puts("locked");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    if (mode == QLatin1String("flood")) {
        QUdpSocket socket;
        const int count = args.value(2).toInt();
        for (int i = 0; i < count; ++i)
            socket.writeDatagram((args.value(3) + QString::number(i)).toUtf8(), QHostAddress::LocalHost,
                                 Twins_Process_Caller::kSecondPort);
        std::puts("sent");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    return 2;
}
