#include "ReplyBounds.h"
#include "BoundedJson.h"
#include "JsonParse.h"
#include "LogWriter.h"

qsizetype ReplyValueBound(ReplyKind kind) {
    switch (kind) {
    case ReplyKind::Fields:
        return 1000;
    case ReplyKind::Record:
        return 20000;
    case ReplyKind::Page:
        return 50000;
    case ReplyKind::List:
    case ReplyKind::Tree:
        // Some 40,000 categories are the widest list the service has.
        return 200000;
    }
    return 0;
}

ReplyRead ReadReply(ReplyKind kind, const QString& call, const QString& reply, Json::Value& out) {
    const qsizetype bound = ReplyValueBound(kind);
    const qsizetype values = CountJsonValues(reply);
    if (values > bound) {
        LogWriter::Instance()->Write(
            QStringLiteral("%1: a reply of %2 values, past the %3 its call can hold, "
                           "is refused unread")
                .arg(call)
                .arg(values)
                .arg(bound),
            2);
        return ReplyRead::PastBound;
    }
    return ParseJsonText(reply, out) ? ReplyRead::Read : ReplyRead::NotJson;
}

bool ParseReply(ReplyKind kind, const QString& call, const QString& reply, Json::Value& out) {
    return ReadReply(kind, call, reply, out) == ReplyRead::Read;
}
