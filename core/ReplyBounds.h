#pragma once

#include <QString>

namespace Json {
class Value;
}

// What one reply of a service call may hold, by kind of call, and the one place that decides it: the most
// values (the root, every element and member value, at any depth) a reply of each kind is read into. The
// values are counted in one pass over the text before anything of it is built, so a reply past its bound
// costs no memory beyond its text, whatever it holds.
enum class ReplyKind {
    Fields, // a status, a check, a poll, a sign-in, a created id: one object of a few fields
    Record, // one record with lists of its own: a model's full JSON, an album, a project, the version list
    Page,   // one page of a list: a model page (at most 140 items), an album page, the models asked by id
    List,   // a whole list sent at once: tags, projects and their parts, banners, messages, users, types
    Tree,   // a category list or tree, read in part past its bound (ParseJsonTextBounded) instead of refused
};

// The bound of a kind, far above what the service sends for such a call.
qsizetype ReplyValueBound(ReplyKind kind);

enum class ReplyRead {
    Read,      // parsed into `out`
    NotJson,   // not JSON: `out` left as it was
    PastBound, // refused whole, unread, with one log line naming the call: `out` left as it was
};

// Reads a reply as ParseJsonText does when it holds no more values than its kind's bound; past it, the reply
// is refused with one log line naming the call. Any thread.
ReplyRead ReadReply(ReplyKind kind, const QString& call, const QString& reply, Json::Value& out);
// ReadReply() == ReplyRead::Read.
bool ParseReply(ReplyKind kind, const QString& call, const QString& reply, Json::Value& out);
