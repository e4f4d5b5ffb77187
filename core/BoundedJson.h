#pragma once

#include <QString>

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
