#pragma once

#include "DataDriver.h"
#include "VoskMibSingleton.h"

#include <QMap>
#include <QMutex>
#include <QString>

// The rolling ad-link texts of the main window, by message id, stepped forward and back one at a time.
// Request code 501 refreshes them. Every access takes the map's mutex.
class RollMessages_DataDriver : public DataDriver, public VoskMibSingleton<RollMessages_DataDriver> {
public:
    using Message = QMap<QString, QString>; // "title", "url"

    // Replaces the messages with the service's list; true when it held at least one. A failed call keeps
    // the messages it had.
    bool ApiGetAdLinks();
    // Moves to the next (forward) or previous message, wrapping around, and gives its title and link; with
    // no message, or one without a title, the welcome entry of the service's forum.
    void StepMessage(QString& title, QString& link, bool forward);
    QMap<int, Message> CopyMessages();

    static QString WelcomeTitle();
    static QString WelcomeLink();

private:
    friend class VoskMibSingleton<RollMessages_DataDriver>;
    RollMessages_DataDriver();

    QMap<int, Message> m_messages;
    QMutex m_mutex;
    int m_currentId = 0;
};
