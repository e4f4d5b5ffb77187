/*
 * Turns text, URLs and file paths into QUrl values and passes them to the launcher in use; the
 * other three functions go through OpenUrl.
 */
#include "ShellHelpers.h"
#include "Launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
QString slashes(QString path) {
    path.replace(QChar(u'\\'), QChar(u'/'));
    return path;
}
} // namespace

bool OpenUrlString(const QString& text) {
    return OpenUrl(QUrl(text, QUrl::TolerantMode));
}

bool OpenUrl(const QUrl& url) {
    return Launcher::Current()->OpenUrl(url);
}

bool OpenLocalFile(const QString& path) {
    if (path.isEmpty())
        return false;
    return OpenUrl(QUrl::fromLocalFile(QDir::cleanPath(slashes(path))));
}

void RevealInExplorer(const QString& path) {
    QString p = slashes(path);
    // One replacement does not shrink a long run fully, so it repeats: "a////b" becomes "a//b",
    // then "a/b".
    while (p.contains(QLatin1String("//")))
        p.replace(QLatin1String("//"), QLatin1String("/"));
    if (p.isEmpty())
        return;
    const QString folder = QFileInfo(p).absolutePath();
    OpenUrl(QUrl::fromLocalFile(folder));
}
