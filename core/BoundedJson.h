#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <limits>

namespace Json {
class Value;
}

// No bound on the bytes of a bounded read.
constexpr qsizetype kAnyBytes = std::numeric_limits<qsizetype>::max();

// What a bounded read made of a text.
struct BoundedJsonRead {
    bool ok = false;      // the text was read as JSON
    qsizetype values = 0; // the values the text holds: the root, every element and member value, at any depth
    qsizetype kept = 0;   // the values read into the result; fewer than `values` when the text was cut
    qsizetype bytes = 0;  // the text's bytes in UTF-8, white space and comments left out
    qsizetype keptBytes = 0; // of them, read into the result
};

// Reads a JSON text whose width its sender decides into at most `maxValues` values and `maxBytes` bytes (in
// UTF-8, as a compact writing of them takes). A text within both bounds is read as ParseJsonText reads it. A
// longer one is read only when it is well-formed JSON, and then in part, shallow levels before deep ones: a
// value's level is the number of arrays around it, so an entry of a list and its fields share a level and its
// sub-list starts the next. Every level that fits whole is kept; of the first that does not, its first values
// in the text's order, up to the first that does not fit; any array below that comes out empty. Counting
// takes one pass over the text and no memory beyond a bit per open bracket and two counts per level (as deep
// as the reader goes), so a text of any width costs the memory of what is kept, not of all it holds. On
// failure `out` is left as it was.
BoundedJsonRead ParseJsonTextBounded(const QString& text, qsizetype maxValues, qsizetype maxBytes,
                                     Json::Value& out);
inline BoundedJsonRead ParseJsonTextBounded(const QString& text, qsizetype maxValues, Json::Value& out) {
    return ParseJsonTextBounded(text, maxValues, kAnyBytes, out);
}

// What a bounded read of a list whose entries name their parents made of it.
struct BoundedTreeListRead : BoundedJsonRead {
    qsizetype entries = 0;     // the list's entries
    qsizetype keptEntries = 0; // of them read into the result
    int levels = 0;            // levels of the tree the parents make
    int wholeLevels = 0;       // the first levels, read whole
    qsizetype partEntries = 0; // entries of the level after them
    qsizetype partKept = 0;    // of those, read
    qsizetype unrooted = 0;    // entries whose parents go round in a loop, never read past the bound
};

// Reads a flat list of entries (objects) that name their parent by id, as a category list does, into at
// most `maxValues` values and `maxBytes` bytes (each entry costing its bytes as written). A text within both
// bounds is read as ParseJsonText reads it. A longer one is read
// only when it is a well-formed list (the reader's trailing commas taken), and then by the levels of the tree
// its parents make, shallow first: an entry whose parent is not in the list is of the first level, its
// children of the second. The first levels that fit whole are kept; of the next one, its entries in the
// text's order while they fit, each whole; nothing deeper. So a child is only kept with its parent. Kept
// entries keep their order. Ids and parents are numbers, or texts holding one. On failure `out` is left as
// it was.
BoundedTreeListRead ParseTreeListBounded(const QString& text, qsizetype maxValues, qsizetype maxBytes,
                                         const QString& idKey, const QString& parentKey, Json::Value& out);
inline BoundedTreeListRead ParseTreeListBounded(const QString& text, qsizetype maxValues,
                                                const QString& idKey, const QString& parentKey,
                                                Json::Value& out) {
    return ParseTreeListBounded(text, maxValues, kAnyBytes, idKey, parentKey, out);
}

// The values a text holds as ParseJsonTextBounded counts them, in one pass and without memory of its own:
// exact for well-formed JSON, and for any other text no fewer than a lenient reader could make of it.
qsizetype CountJsonValues(QStringView text);

// The bytes of a text in UTF-8: what its sender sent, for a text decoded from valid UTF-8.
qsizetype Utf8Size(QStringView text);

// What CutLongStrings cut.
struct LongStringCut {
    qsizetype strings = 0;      // the strings cut
    qsizetype longest = 0;      // the longest of them, in characters as written between its quotes
    QString longestField;       // its field
    qsizetype longestBound = 0; // what that field holds
};

// The text with every string value longer than its field holds cut to that many characters as written, for
// the reader to read as it reads any text. A string's field is the member whose value it is, or whose value
// is the list (or the list of lists) it is in; "" outside any object. `boundOf(field)` gives what a field
// holds, at least `shortest`: strings no longer than that are passed over unlooked-at. A cut never splits an
// escape or a character of two code units, and member names are never cut. Returns the text itself, not
// copied, when nothing is cut; one pass over it, and no memory beyond a name per open bracket (as deep as the
// reader goes) and a place per string cut, besides the copy. Any thread.
QString CutLongStrings(const QString& text, qsizetype shortest,
                       const std::function<qsizetype(const QString& field)>& boundOf,
                       LongStringCut* cut = nullptr);
