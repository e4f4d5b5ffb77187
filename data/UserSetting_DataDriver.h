#pragma once

#include "DataDriver.h"
#include "VoskMibSingleton.h"

#include <QList>
#include <QPair>
#include <QString>

// Three user settings of the local store: the folder downloaded model files go into, and the switches of
// the thumbnail helper and of the designer desktop. Chooses a default download folder the first time one
// is needed and moves the folder's content when the user picks a new one. Talks to no server. GUI thread.
class UserSetting_DataDriver : public DataDriver, public VoskMibSingleton<UserSetting_DataDriver> {
public:
    // The stored download folder while it exists; otherwise a new default, stored and announced.
    QString GetModelDownloadDir();
    // Stores the folder, creates it and tells the user.
    void SetModelDownloadDir(const QString& folder);
    // Moves the content of the old folder into the new one (it does not store the new folder). True when
    // every file and folder arrived. When one could not be moved, everything already moved is put back, so
    // the old folder, which stays the stored one, holds all its models again. A new folder inside the old
    // one, or the reverse, is refused with false before anything moves.
    bool MoveDownloadDir(const QString& newFolder, const QString& oldFolder);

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
    // Takes back every move of the failed run, newest first.
    void PutBackMoved();
    // The path's place below the move's source root, under the target root.
    QString TargetOf(const QString& path) const;

    QString m_moveSourceRoot;
    QString m_moveTargetRoot;
    bool m_moveResult = true;
    // (source, target) of each file and folder the running move took, in order.
    QList<QPair<QString, QString>> m_moved;
};
