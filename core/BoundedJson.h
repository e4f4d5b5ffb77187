#pragma once

#include <QString>
#include <QStringView>

namespace Json {
class Value;
}

// What a bounded read made of a text.
struct BoundedJsonRead {
    bool ok = false;      // the text was read as JSON
    qsizetype values = 0; // the values the text holds: the root, every element and member value, at any depth
    qsizetype kept = 0;   // the values read into the result; fewer than `values` when the text was cut
};

// Reads a JSON text whose width its sender decides into at most `maxValues` values. A text within the bound
// is read as ParseJsonText reads it. A longer one is read only when it is well-formed JSON, and then in part,
// shallow levels before deep ones: a value's level is the number of arrays around it, so an entry of a list
// and its fields share a level and its sub-list starts the next. Every level that fits whole is kept; of the
// first that does not, its first values in the text's order; any array below that comes out empty. Counting
// takes one pass over the text and no memory beyond a bit per open bracket and a count per level (as deep as
// the reader goes), so a text of any width costs the memory of what is kept, not of all it holds. On failure
// `out` is left as it was.
BoundedJsonRead ParseJsonTextBounded(const QString& text, qsizetype maxValues, Json::Value& out);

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
// most `maxValues` values. A text within the bound is read as ParseJsonText reads it. A longer one is read
// only when it is a well-formed list (the reader's trailing commas taken), and then by the levels of the tree
// its parents make, shallow first: an entry whose parent is not in the list is of the first level, its
// children of the second. The first levels that fit whole are kept; of the next one, its entries in the
// text's order while they fit, each whole; nothing deeper. So a child is only kept with its parent. Kept
// entries keep their order. Ids and parents are numbers, or texts holding one. On failure `out` is left as
// it was.
BoundedTreeListRead ParseTreeListBounded(const QString& text, qsizetype maxValues, const QString& idKey,
                                         const QString& parentKey, Json::Value& out);

// The values a text holds as ParseJsonTextBounded counts them, in one pass and without memory of its own:
// exact for well-formed JSON, and for any other text no fewer than a lenient reader could make of it.
qsizetype CountJsonValues(QStringView text);
