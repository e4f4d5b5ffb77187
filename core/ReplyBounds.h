#pragma once

#include <QString>

namespace Json {
class Value;
}

// What one reply of a service call may hold, by kind of call, and the one place that decides it: the most
// values (the root, every element and member value, at any depth) and the most bytes a reply of each kind is
// read into, and the most characters each kind of field holds. The values are counted in one pass over the
// text before anything of it is built, so a reply past its bound costs no memory beyond its text, whatever it
// holds.
enum class ReplyKind {
    Fields, // a status, a check, a poll, a sign-in, a created id: one object of a few fields
    Record, // one record with lists of its own: a model's full JSON, an album, a project, the version list
    Page,   // one page of a list: a model page (at most 140 items), an album page, the models asked by id
    List,   // a whole list sent at once: tags, projects and their parts, banners, messages, users, types
    Tree,   // a category list or tree, read in part past its bound (ParseJsonTextBounded) instead of refused
};

// The bounds of a kind, far above what the service sends for such a call: its values, and its bytes in UTF-8
// as sent.
qsizetype ReplyValueBound(ReplyKind kind);
qsizetype ReplyByteBound(ReplyKind kind);

// What a text of a reply is for, which decides how much of it is kept: the client shows no more of a field
// than a few lines or a picture's address, and a text of megabytes costs the window its whole length wherever
// it is shown.
enum class FieldKind {
    Name,        // a name, title, tag or nickname: one line
    Address,     // an address or path of a picture, file or page
    Description, // a description, a note or a message; any field not named as one of the others
};
FieldKind FieldKindOf(const QString& field);
// The most characters (as written in the reply) a field of the kind holds.
qsizetype FieldCharBound(FieldKind kind);

enum class ReplyRead {
    Read,      // parsed into `out`, every text longer than its field holds cut to it
    NotJson,   // not JSON: `out` left as it was
    PastBound, // refused whole, unread, with one log line naming the call: `out` left as it was
};

// The reply with every text longer than its field holds cut to it, with one log line naming the call when a
// text was cut; the reply itself, not copied, when none was. Any thread.
QString CutReplyTexts(const QString& call, const QString& reply);

// Reads a reply as ParseJsonText does when it holds no more bytes and values than its kind's bounds, with
// every text cut to what its field holds (CutReplyTexts); past a bound, the reply is refused with one log
// line naming the call. Any thread.
ReplyRead ReadReply(ReplyKind kind, const QString& call, const QString& reply, Json::Value& out);
// ReadReply() == ReplyRead::Read.
bool ParseReply(ReplyKind kind, const QString& call, const QString& reply, Json::Value& out);
