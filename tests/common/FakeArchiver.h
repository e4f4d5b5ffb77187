#pragma once

#include "TestFiles.h"

#include <QFile>
#include <QString>
#include <QStringList>

// A stand-in archiver: records its arguments (NUL-separated) and its standard input in the folder named by
// FAKE7Z_DIR, then does what the file "mode" there says: "exit2", "hang", "noarchive", or else succeeds and,
// when packing, writes the archive.
inline const char kFakeArchiver[] = R"SH(#!/bin/sh
rec="$FAKE7Z_DIR"
echo $$ > "$rec/pid"
: > "$rec/args"
for a in "$@"; do printf '%s\0' "$a" >> "$rec/args"; done
cat > "$rec/stdin"
case "$(cat "$rec/mode" 2>/dev/null)" in
  exit2) exit 2 ;;
  hang) exec sleep 600 ;;
  noarchive) exit 0 ;;
esac
if [ "$1" = a ]; then echo fake > "$3"; fi
exit 0
)SH";

// Writes the stand-in archiver as an executable file at path.
inline bool InstallFakeArchiver(const QString& path) {
    return WriteFile(path, kFakeArchiver) &&
           QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

// The arguments the stand-in archiver recorded in the folder rec.
inline QStringList FakeArchiverArgs(const QString& rec) {
    QByteArray raw = ReadAll(rec + QStringLiteral("/args"));
    if (raw.endsWith('\0'))
        raw.chop(1);
    QStringList out;
    if (raw.isEmpty())
        return out;
    for (const QByteArray& a : raw.split('\0'))
        out << QString::fromUtf8(a);
    return out;
}
