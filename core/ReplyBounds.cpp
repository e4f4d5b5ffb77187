/*
 * Decides how much of a service reply is read and turns what fits into JSON. ReadReply checks the
 * size in bytes, then the number of values, and only then passes the text through CutReplyTexts to
 * the parser. The kind of call sets the first two bounds, while the name of each field sets how
 * long its text may be. Refusals and cuts are logged under the name of the call, so a bound set
 * too low shows up in the log.
 */
#include "ReplyBounds.h"
#include "BoundedJson.h"
#include "JsonParse.h"
#include "LogWriter.h"

#include <QHash>

namespace {

constexpr qsizetype kKiB = 1024;
constexpr qsizetype kMiB = 1024 * kKiB;

// A field name as a log line shows it: outside data, so never more than a line of it.
QString ShownField(const QString& field) {
    // An element of a list has no field name, hence the wording for an empty one.
    return field.isEmpty() ? QStringLiteral("a list's element")
                           : QStringLiteral("\"%1\"").arg(field.left(64));
}

} // namespace

// The bound itself is still accepted: a Fields reply of 1000 values is read, one of 1001 is
// refused.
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
    // Reached only by a number outside the enum; a bound of 0 then refuses a reply holding any
    // value at all. The switch has no default, so compilers can warn when a new kind is left out.
    return 0;
}

// Counted in UTF-8 bytes, not in the UTF-16 units of QString: 256 KiB is 262144 bytes, which a
// reply of 100,000 Chinese characters at three bytes each already exceeds.
qsizetype ReplyByteBound(ReplyKind kind) {
    switch (kind) {
    case ReplyKind::Fields:
        return 256 * kKiB;
    case ReplyKind::Record:
        return 2 * kMiB;
    case ReplyKind::Page:
        // A page of 140 models or 100 albums with all their fields is some hundreds of KB.
        return 4 * kMiB;
    case ReplyKind::List:
    case ReplyKind::Tree:
        // 40,000 categories are some 3 MB.
        return 16 * kMiB;
    }
    return 0;
}

// The lookup is exact and case-sensitive, which is why "url" and "URL" both have an entry. The
// table is built on the first call and only read afterwards, so threads can share it.
FieldKind FieldKindOf(const QString& field) {
    // Every field the client shows as a line or loads as an address; whatever else a reply holds (a
    // description, a message, a code, a date, an id as text) holds as much as a description.
    static const QHash<QString, FieldKind> kinds = {
        {QStringLiteral("name"), FieldKind::Name},
        {QStringLiteral("title"), FieldKind::Name},
        {QStringLiteral("nickname"), FieldKind::Name},
        {QStringLiteral("userName"), FieldKind::Name},
        {QStringLiteral("tags_name"), FieldKind::Name},
        {QStringLiteral("label"), FieldKind::Name},
        {QStringLiteral("suffix"), FieldKind::Name},
        {QStringLiteral("measure"), FieldKind::Name},
        {QStringLiteral("skpSize"), FieldKind::Name},
        {QStringLiteral("createdDate"), FieldKind::Name},
        {QStringLiteral("create_time"), FieldKind::Name},
        {QStringLiteral("update_time"), FieldKind::Name},
        {QStringLiteral("pubTime"), FieldKind::Name},
        {QStringLiteral("url"), FieldKind::Address},
        {QStringLiteral("URL"), FieldKind::Address},
        {QStringLiteral("media_url"), FieldKind::Address},
        {QStringLiteral("urlPrefix"), FieldKind::Address},
        {QStringLiteral("thumb"), FieldKind::Address},
        {QStringLiteral("thumb200"), FieldKind::Address},
        {QStringLiteral("thumb800"), FieldKind::Address},
        {QStringLiteral("thumbnail"), FieldKind::Address},
        {QStringLiteral("thumb_pic"), FieldKind::Address},
        {QStringLiteral("image"), FieldKind::Address},
        {QStringLiteral("pic"), FieldKind::Address},
        {QStringLiteral("default_pic"), FieldKind::Address},
        {QStringLiteral("qrcode_pic"), FieldKind::Address},
        {QStringLiteral("avatar"), FieldKind::Address},
        {QStringLiteral("icon"), FieldKind::Address},
        // The addresses of an album's covers, joined by commas.
        {QStringLiteral("cover"), FieldKind::Address},
        {QStringLiteral("skp_model"), FieldKind::Address},
        {QStringLiteral("cloud_model"), FieldKind::Address},
        {QStringLiteral("max_model"), FieldKind::Address},
        {QStringLiteral("ue4_model"), FieldKind::Address},
        {QStringLiteral("skp_file"), FieldKind::Address},
        {QStringLiteral("skp_pic"), FieldKind::Address},
        {QStringLiteral("fileRelativePath"), FieldKind::Address},
        {QStringLiteral("installFile"), FieldKind::Address},
        {QStringLiteral("buylink"), FieldKind::Address},
        {QStringLiteral("buy_url"), FieldKind::Address},
    };
    // A field missing from the table gets the widest bound, 20000 characters, so a new short field
    // is merely cut later than it could be until it is listed.
    return kinds.value(field, FieldKind::Description);
}

// A "title" is held to 1000 characters and a "thumb" to 8192, whichever kind of reply they come
// in.
qsizetype FieldCharBound(FieldKind kind) {
    switch (kind) {
    case FieldKind::Name:
        return 1000;
    case FieldKind::Address:
        return 8192;
    case FieldKind::Description:
        return 20000;
    }
    return 0;
}

// The bound passed first is the smallest of the three, 1000; the callback then gives the one for
// the field at hand, such as 8192 for "url".
QString CutReplyTexts(const QString& call, const QString& reply) {
    LongStringCut cut;
    QString text = CutLongStrings(
        reply, FieldCharBound(FieldKind::Name),
        [](const QString& field) { return FieldCharBound(FieldKindOf(field)); }, &cut);
    if (cut.strings > 0)
        // In one pass: a field name is outside data, and may hold a place marker.
        LogWriter::Instance()->Write(QStringLiteral("%1: %2 texts of a reply, longer than their fields hold, "
                                                    "are read cut to them; the longest, of %3, from %4 "
                                                    "characters to %5")
                                         .arg(call, QString::number(cut.strings),
                                              ShownField(cut.longestField), QString::number(cut.longest),
                                              QString::number(cut.longestBound)),
                                     2);
    return text;
}

// The checks run before anything is built: a reply past its byte bound is not even counted, and
// one past its value bound is neither cut nor parsed. Both refusals return before out is touched.
ReplyRead ReadReply(ReplyKind kind, const QString& call, const QString& reply, Json::Value& out) {
    const qsizetype byteBound = ReplyByteBound(kind);
    const qsizetype bytes = Utf8Size(reply);
    if (bytes > byteBound) {
        LogWriter::Instance()->Write(
            QStringLiteral("%1: a reply of %2 bytes, past the %3 its call can hold, is refused unread")
                .arg(call)
                .arg(bytes)
                .arg(byteBound),
            2);
        return ReplyRead::PastBound;
    }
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
    // Cutting comes before parsing, so the tree never holds a text at its full excessive length. A
    // reply that passes both bounds can still end as NotJson.
    return ParseJsonText(CutReplyTexts(call, reply), out) ? ReplyRead::Read : ReplyRead::NotJson;
}

// Folds NotJson and PastBound into false; a caller that must tell them apart calls ReadReply.
bool ParseReply(ReplyKind kind, const QString& call, const QString& reply, Json::Value& out) {
    return ReadReply(kind, call, reply, out) == ReplyRead::Read;
}
