#pragma once

#include <QString>

// The one rule that keeps a path inside its folder. Service addresses, archive entries, plug-in notices and
// deletes all decide through these two functions, so they cannot disagree about what lies inside.

// root followed by relative, cleaned. Empty when relative is empty, absolute ("/x", "//x"), begins with a
// scheme or drive ("file:", "C:"), holds a backslash or a NUL, has a ".." segment (also percent-encoded:
// "%2e%2e", "..%2f"), has a segment longer than a file name may be, or when the result would be root itself
// or lie outside it. The path is built as text; nothing on disk is looked at.
QString LocalPathUnderRoot(const QString& root, const QString& relative);

// Whether path is folder or lies inside it, with every link on the way resolved, the last segment's too. A
// tail of either path that does not exist yet counts as written; false when that tail has a ".." segment,
// when a link on the way leads nowhere, or when either path is empty. Relative paths are taken from the
// current folder.
bool IsFolderOrInside(const QString& path, const QString& folder);

// Text of the service (a model's name, a project's title) as one file-name segment, so that the name shows
// what it is. "/", "\", ":" and control characters become "_", and so do characters made to look like a
// slash, a backslash or a full stop (the division and fullwidth slashes, the one-dot leader). Characters that
// show as nothing are dropped: the format characters (Unicode category Cf: the bidirectional controls, which
// show "exe.jpg" for "gpj.exe", zero-width spaces, the byte-order mark, soft hyphens, tag characters) and the
// other invisible fillers (the Hangul fillers, the blank braille pattern, variation selectors). Inside an
// emoji they stay, so that it shows as one picture: the zero-width joiner between two pictographs (a
// family), the emoji presentation selector after a pictograph or a keycap's digit (a red heart, "1️⃣"), and
// the tags of the emoji set's subdivision flags. A run of blanks becomes its first one, a line or paragraph
// separator a space. Every file name made from service text
// goes through it; the callers add their own rules for empty names and length. Nothing else of the text
// changes.
QString FileNameOfServiceText(const QString& text);

// Whether the character is one of the bidirectional controls FileNameOfServiceText drops.
bool IsBidiControl(char16_t c);
