/*
 * Builds full paths for a module's file name from a list of folders, without checking that a file
 * exists there.
 */
#include "ClientModules.h"

#include <QCoreApplication>
#include <QDir>

namespace ClientModules {

QStringList Candidates(const QString& fileName) {
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef KIV_MODULE_DIR
    folders << QStringLiteral(KIV_MODULE_DIR);
#endif
    // Keeps the first of equal entries, so a program that runs from the build's bin gets one path,
    // not the same one twice.
    folders.removeDuplicates();
    QStringList paths;
    for (const QString& folder : std::as_const(folders))
        paths << QDir(folder).filePath(fileName);
    return paths;
}

} // namespace ClientModules
