/*
 * Works out the two folder paths, keeps each in its global with a trailing slash and returns it,
 * so a file name can be appended directly.
 */
#include "PathGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString g_UserDataPath;
QString g_AppDirPath;

namespace PathGlobals {

QString InitUserDataPath() {
    QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    if (home.isEmpty())
        home = QDir::homePath();
    g_UserDataPath = home + QStringLiteral("/KIV_Data/");
    QDir().mkpath(g_UserDataPath);
    return g_UserDataPath;
}

QString InitAppDirPath() {
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // The root folder "/" already ends in a slash and must not get a second one.
    if (!dir.endsWith(QChar(u'/')))
        dir += QChar(u'/');
    g_AppDirPath = dir;
    return g_AppDirPath;
}

} // namespace PathGlobals
