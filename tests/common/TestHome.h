#pragma once

#include "PathGlobals.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A temporary folder that stands in as the user's HOME, so nothing a test writes reaches the real one.
class TemporaryHome {
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Must run before the first use of g_UserDataPath.
    void Enter() const {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        PathGlobals::InitUserDataPath();
    }

private:
    QTemporaryDir m_dir;
};
