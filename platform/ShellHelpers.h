#pragma once

#include <QString>

class QUrl;

// Opening addresses, files and folders through the launcher in use (see Launcher).

// The text read as an address in tolerant mode; false when nothing could be opened.
bool OpenUrlString(const QString& text);
bool OpenUrl(const QUrl& url);
// A local file in its associated program, a folder in the file manager. Backslashes count as "/".
bool OpenLocalFile(const QString& path);
// Shows a file in its folder: the file manager opens the folder that holds it. The file need not exist.
void RevealInExplorer(const QString& path);
