#pragma once

#include "DataDriver.h"
#include "VoskMibSingleton.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Three user settings of the local store: the folder downloaded model files go into, and the switches of
// the thumbnail helper and of the designer desktop. Chooses a default download folder the first time one
// is needed and moves the folder's content when the user picks a new one. Talks to no server. GUI thread.
class UserSetting_DataDriver : public DataDriver, public VoskMibSingleton<UserSetting_DataDriver> {
public:
    // The stored download folder while it exists; otherwise a new default, stored and announced.
    QString GetModelDownloadDir();
    // Stores the folder, creates it and tells the user. Storing the folder a finished move went to closes
    // that move's record.
    void SetModelDownloadDir(const QString& folder);
    // Moves the content of the old folder into the new one (it does not store the new folder). True when
    // every file and folder arrived. When one could not be moved, everything already moved is put back, so
    // the old folder, which stays the stored one, holds all its models again. A new folder inside the old
    // one, or the reverse, is refused with false before anything moves.
    // The move is recorded in the data folder before it starts and step by step as it goes, so one that a
    // killed process left half done is settled at the next start (SettleInterruptedMove). False without
    // moving anything when the record cannot be written, or when an earlier one could not be settled.
    bool MoveDownloadDir(const QString& newFolder, const QString& oldFolder);
    // At start: a move the record shows finished becomes the stored folder; one cut short is rolled back,
    // every model put back into the old folder, which is still the stored one. True when no record is left.
    bool SettleInterruptedMove();
    // The record of a running or interrupted move.
    static QString MoveRecordPath();
    // Tests only: asked before every copy and every removal of a move; false ends the move on the spot and
    // leaves everything as a killed process would. An empty function (the default) never interrupts.
    static void SetMoveInterruption(std::function<bool()> goOn);

    // The fixed volume with the most free space that the user can write in; its root text, or empty.
    QString PickStorageDrive();

    // 2 on, 1 off, 0 never set.
    int GetTbHelperSwitch();
    void SetTbHelperSwitch(int state);
    int GetDesktopSwitch();
    void SetDesktopSwitch(int state);

private:
    friend class VoskMibSingleton<UserSetting_DataDriver>;
    UserSetting_DataDriver() = default;

    void MoveFilesRecursively(const QString& folder);
    void MoveArchiveFolders(const QString& folder);
    // Copies the tree of source into target, a folder that was there before, recording each entry it makes
    // before it makes it, so that putting back takes those and nothing the folder held. An existing file of
    // the same name stops the copy, as CopyDirectory does. False when it stopped or was interrupted.
    bool CopyIntoExistingFolder(const QString& source, const QString& target);
    // The path's place below the move's source root, under the target root.
    QString TargetOf(const QString& path) const;
    // Appends one line to the open record; false when it did not reach the file.
    bool Record(const QByteArray& kind, const QString& path);
    // False once the test seam asked to stop: the move then ends as a killed process would.
    bool GoOn();

    QString m_moveSourceRoot;
    QString m_moveTargetRoot;
    bool m_moveResult = true;
    bool m_interrupted = false;
    QFile m_record;
};
