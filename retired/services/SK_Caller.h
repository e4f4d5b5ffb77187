#pragma once

#include "VoskMibSingleton.h"

#include <QAbstractSocket>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// Kept for compatibility: nothing in the client creates an SK_Caller or starts it.
//
// A one-caller local TCP server on 127.0.0.1:33383 through which a SketchUp-side script could call the
// client. Every arrival of data is answered with one UTF-8 line, UI.messagebox("Hello KIV CLIENT!"). While a
// caller is connected the server is closed, so a second caller is refused; it listens again once the caller
// is gone. It checks nothing of its peer, which is why the client never starts it.
class SK_Caller : public QObject, public VoskMibSingleton<SK_Caller> {
    Q_OBJECT
public:
    SK_Caller();
    ~SK_Caller() override;

    // Writes the text and a line end to the connected caller.
    void SendCallData(const QString& text);
    // For tests, where 33383 may be taken: the port start() listens on.
    void SetPort(quint16 port) { m_port = port; }

public slots:
    void start();
    void acceptConnection();
    void displayError(QAbstractSocket::SocketError error);
    void slot_readyRead();
    void slot_disconnected();

private:
    QTcpServer m_server;
    QTcpSocket* m_socket = nullptr;
    quint16 m_port = 33383;
};
