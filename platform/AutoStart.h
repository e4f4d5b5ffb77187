#pragma once

#include <QtContainerFwd>

class QString;

// Starting a program with the desktop session: an XDG autostart entry ("<name in lower case>.desktop" in the
// autostart folder of the user's configuration folder) stands in for a value under the Windows "Run" key.
namespace AutoStart {

// $XDG_CONFIG_HOME/autostart, by default ~/.config/autostart.
QString Folder();
QString EntryPath(const QString& name);
bool Exists(const QString& name);

// Writes (or replaces) the entry that starts program, an absolute path, with the arguments. True when the
// entry is on disk.
bool Write(const QString& name, const QString& program, const QStringList& arguments);

// Removes the entry; true when none is left.
bool Remove(const QString& name);

// The Exec line of a desktop entry for the program and its arguments, quoted and escaped as the freedesktop.org
// desktop-entry standard asks.
QString ExecLine(const QString& program, const QStringList& arguments);

} // namespace AutoStart
