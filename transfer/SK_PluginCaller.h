#pragma once

#include "VoskMibSingleton.h"

#include <QObject>
#include <QString>

class QUdpSocket;

// The bridge to the client's SketchUp plug-in. The plug-in asks for the models the user has downloaded by
// starting the client with "/external su 1#getLocalModelList"; the client answers with a result file under
// Documents and a short UDP notice to the plug-in's listener on 127.0.0.1 port 13333.
//
// Result file: Documents + "/KIV/data/" + the current time in seconds since 1970 (UTC), holding the Base64
// text of the UTF-8 styled JSON {"cmd", "data": {"category", "localModel"}}. Notice: one datagram, the
// Base64 text of the UTF-8 styled JSON {"CMD", "body": {"account", "id", "name", "resultJsonFile",
// "token"}, "type": 0}. Both formats are the plug-in's and stay as they are.
//
// The notice carries the session token (Base64, which hides nothing), and a UDP listener cannot prove who
// it is. So the notice goes only to a port that sockets of this user alone hold (LoopbackUdpOwner): another
// user's program sitting on 13333 gets nothing. A program of the same user can still take the port first;
// that exposure is the plug-in's protocol and cannot be closed from this side. Traces name the port, never
// the bytes sent.
//
// GUI thread only. Created by the first plug-in request of a run and never deleted; creating it empties the
// result folder, so result files of earlier runs go and those of this run stay until the next one.
class SK_PluginCaller : public QObject, public VoskMibSingleton<SK_PluginCaller> {
    Q_OBJECT
public:
    // Answers "getLocalModelList" (exact, case-sensitive) with a result file and a notice; every other
    // command is ignored.
    void DealRequestedData(const QString& cmd);
    // Sends the text as one datagram to 127.0.0.1 on the plug-in's port when only this user listens there;
    // otherwise sends nothing and logs an "[Info]" line. The socket is made on the first send and kept.
    void SendMsgToSU(const QString& text);
    // Deletes the files and folders inside the result folder and keeps the folder; nothing when it is
    // missing.
    void ClearDataDir();

    // Documents + "/KIV/data/".
    static QString ResultFolder();

private:
    friend class VoskMibSingleton<SK_PluginCaller>;
    SK_PluginCaller();

    void InitDefaults();

    quint16 m_port = 0;
    QUdpSocket* m_socket = nullptr; // no parent: lives as long as the process, like this object
};
