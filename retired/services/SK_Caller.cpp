#include "SK_Caller.h"
#include "LogWriter.h"
#include "StringConvert.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>

namespace {
// Debug level: the log writer keeps nothing of it.
const int kLogLevel = 0;

void Log(const QString& text) {
    LogWriter::Instance()->Write(text, kLogLevel);
}
} // namespace

SK_Caller::SK_Caller() {
    connect(&m_server, &QTcpServer::newConnection, this, &SK_Caller::acceptConnection);
}

SK_Caller::~SK_Caller() {
    // A caller's socket is the server's child, so it goes with the server, after this object's own part:
    // told then that the caller has gone, this object would listen again on a server half destroyed. Every
    // socket, also one already let go and not yet deleted, is cut off from this object first.
    m_server.disconnect(this);
    const QList<QTcpSocket*> sockets = m_server.findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets)
        socket->disconnect(this);
    m_socket = nullptr;
}

void SK_Caller::start() {
    Log(QStringLiteral("SK_Caller::start()"));
    if (m_server.isListening())
        return;
    if (!m_server.listen(QHostAddress::LocalHost, m_port))
        Log(QStringLiteral("SK_Caller:tcpServer.listen:%1").arg(m_server.errorString()));
}

void SK_Caller::acceptConnection() {
    Log(QStringLiteral("SK_Caller::acceptConnection(): get conn!!!"));
    QTcpSocket* socket = m_server.nextPendingConnection();
    if (!socket)
        return;
    m_socket = socket;
    connect(socket, &QAbstractSocket::errorOccurred, this, &SK_Caller::displayError);
    connect(socket, &QIODevice::readyRead, this, &SK_Caller::slot_readyRead);
    connect(socket, &QAbstractSocket::disconnected, this, &SK_Caller::slot_disconnected);
    // One caller at a time: closing also drops any other connection still waiting.
    m_server.close();
}

void SK_Caller::slot_readyRead() {
    if (!m_socket)
        return;
    const QString text = FromLocal8Bit(m_socket->readAll());
    Log(QStringLiteral("SK_Caller::slot_readyRead(): %1").arg(text));
    SendCallData(QStringLiteral("UI.messagebox(\"Hello KIV CLIENT!\")"));
}

void SK_Caller::SendCallData(const QString& text) {
    const qint64 written = m_socket ? m_socket->write((text + QLatin1Char('\n')).toUtf8()) : -1;
    Log(QStringLiteral("SK_Caller::SendCallData:%1,ret=%2").arg(text).arg(written));
}

void SK_Caller::displayError(QAbstractSocket::SocketError error) {
    Q_UNUSED(error);
    if (!m_socket)
        return;
    qDebug() << m_socket->errorString();
    m_socket->close();
}

void SK_Caller::slot_disconnected() {
    if (m_socket && m_socket == sender()) {
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    start();
}
