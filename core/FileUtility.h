#pragma once

#include "FolderPaths.h"

#include <string>

class QString;

// Free file, picture-address and system helpers shared by many subsystems. None keeps state.

// Converts local 8-bit (GBK) text to wide characters and copies at most size - 1 of them into dst, which is always
// zero-terminated within its size characters.
void ToWCharArray(const char* text, wchar_t* dst, int size);

// Starting the client with the desktop session: the autostart entry "KIV" runs the client from the
// application folder with "/autoStart". Both print whether the entry exists and return their real result:
// true when the entry is written, or when no entry is left.
bool WriteAutoStartRunKey();
bool DeleteAutoStartRunKey();

// The relative path under which a file of the service is kept below a local folder; the empty text when the
// address would lead out of it (a ".." segment). An http or https address on none of the service's hosts is
// kept below its host name, without scheme, user or port.
QString UrlRelativePath(QString url);
// The last segment of the address's path; the empty text for "." and "..".
QString UrlFileName(QString url);
// The file that stands for a service address below root: where the downloaders store it and where the
// picture cache, the page manager and the plug-in look for it. Empty when the address leads nowhere inside
// root (LocalPathUnderRoot).
QString LocalPathOfUrl(const QString& root, const QString& url);

// Puts base in front of a text that is not empty and does not begin with "http:".
void PrefixIfRelative(std::string& text, std::string base);
// Completes a picture address: the image host for "/group" addresses, else the static host's upload folder.
void CompleteImageUrl(QString& url);

// Paths of 15 characters or more ending in ".skp", ".skm", ".jpg", ".png" or ".hdr" (any letter case).
bool IsModelOrTextureFile(QString path);
// The last 3ds Max scene below the folder that belongs to a downloaded archive, or path itself.
QString FindMaxFile(QString path);
// True when both files exist and have the same size.
bool IsSameSizeFile(const QString& first, const QString& second);
// The text after a drive prefix such as "C:"; other texts unchanged.
QString StripDrivePrefix(QString text);
// A file's path as it is kept below a staging folder: without its drive and leading "/", with "/" for "\".
QString DriveLessRelativePath(const QString& path);
// Replaces the file's contents with the text in the client's local code page (GBK).
void WriteTextFile(QString path, QString text);
// Saves the preview of a 3ds Max file as "<folder>/<base name>.png"; returns that path, or the empty text.
QString MakeMaxThumb(QString path);
