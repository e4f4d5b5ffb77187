// Holds 127.0.0.1 on a UDP port as the plug-in would, for a test that runs it as another user.
//   plugin_port_listener PORT   prints "bound" once the port is held (exit 3 when it cannot be bound), then
//                               waits for its standard input to close, prints "received N" with the number
//                               of datagrams that arrived meanwhile and exits
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const quint16 port = quint16(app.arguments().value(1).toUInt());
    QUdpSocket socket;
    if (port == 0 || !socket.bind(QHostAddress::LocalHost, port, QAbstractSocket::DontShareAddress))
        return 3;
    std::puts("bound");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    int received = 0;
    while (socket.hasPendingDatagrams()) {
        socket.receiveDatagram();
        ++received;
    }
    std::printf("received %d\n", received);
    std::fflush(stdout);
    return 0;
}
