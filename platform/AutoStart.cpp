/*
 * Manages a program's autostart entry, a desktop file in the user's configuration folder.
 * EntryPath maps a name to its file, and Exists, Write and Remove all go through it, so they agree
 * on the location. The command line passes two layers of escaping in a fixed order: QuoteArgument
 * on each argument, then EscapeValue on the joined line.
 */
#include "AutoStart.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Quotes one argument of an Exec key when it holds a character the desktop-entry standard reserves.
QString QuoteArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        if (reserved.contains(c))
            needsQuotes = true;
    QString out = argument;
    if (needsQuotes) {
        // Inside double quotes only these four characters need a backslash; the other reserved
        // ones are covered by the quotes. An empty argument becomes "" and so keeps its place in
        // the line.
        out.clear();
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out = QLatin1Char('"') + out + QLatin1Char('"');
    }
    // A lone "%" would be read as a field code.
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return out;
}

// The general escaping of a string value in a desktop entry.
QString EscapeValue(const QString& value) {
    QString out;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

} // namespace

namespace AutoStart {

QString Folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString EntryPath(const QString& name) {
    // The file name is lower-cased, so names that differ only in case share one entry.
    return Folder() + QLatin1Char('/') + name.toLower() + QStringLiteral(".desktop");
}

bool Exists(const QString& name) { return QFileInfo::exists(EntryPath(name)); }

QString ExecLine(const QString& program, const QStringList& arguments) {
    QStringList parts{QuoteArgument(program)};
    for (const QString& a : arguments)
        parts << QuoteArgument(a);
    // The backslashes added by quoting are doubled here: a$b becomes "a\$b" and is written as
    // "a\\$b". A reader undoes the layers in reverse, so the order must stay.
    return EscapeValue(parts.join(QLatin1Char(' ')));
}

bool Write(const QString& name, const QString& program, const QStringList& arguments) {
    if (name.isEmpty() || !QDir::isAbsolutePath(program)) {
        qWarning().noquote() << "autostart: not writing an entry for" << program;
        return false;
    }
    if (!QDir().mkpath(Folder()))
        return false;
    // QSaveFile writes to a temporary file and replaces the entry only in commit, which also
    // returns false after a failed write. An existing entry therefore survives a failure.
    QSaveFile file(EntryPath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=") + EscapeValue(name) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + ExecLine(program, arguments) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    file.write(text.toUtf8());
    return file.commit();
}

bool Remove(const QString& name) {
    const QString path = EntryPath(name);
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to remove
    // that too. An entry that is already absent counts as success.
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

} // namespace AutoStart
