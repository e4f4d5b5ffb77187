#pragma once

#include "VoskMibSingleton.h"

#include <QObject>
#include <QString>

// The bridge to a running 3ds Max: types one MAXScript line into the listener of its status bar and presses
// Enter there, through the host-window layer. Nothing comes back, so the bridge cannot tell whether 3ds Max
// ran the line. The four operations each send one fixed kind of line; the MAXScript functions they call come
// from "KIV_Init.ms" (start-up folder of 3ds Max) and "add_model.ms" (the client's script folder).
class MAX_Caller : public QObject, public VoskMibSingleton<MAX_Caller> {
    Q_OBJECT
public:
    // Types command into the listener. With raise, 3ds Max is restored, maximised and put on top first, and
    // the user is told to start it when it is not running; without, a missing 3ds Max is passed over
    // silently. A command holding CR, LF or NUL is never typed: it would run more than one line.
    void RunScript(const QString& command, bool raise);

    // Opens the client's model panel inside 3ds Max, raising 3ds Max.
    void ShowModelPanel();
    // Loads "KIV_Init.ms" from 3ds Max's own start-up folder.
    void LoadInitScript();
    // Has the start-up script remove itself.
    void UninstallPlugin();
    // Runs "add_model.ms" from scriptDir and imports modelFile. scriptDir arrives already written as
    // a MAXScript string body (backslashes doubled), so only its double quotes are escaped; modelFile is a
    // plain path and is escaped whole. Ordinary paths give the line unchanged.
    void AddModel(const QString& modelFile, const QString& scriptDir, bool raise = false);

private:
    friend class VoskMibSingleton<MAX_Caller>;
    MAX_Caller();

    const QString m_modelCommand;
};
