#include "ReplyText.h"
#include "JsonParse.h"

#include <QRegularExpression>

#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace {

const QString kMask = QStringLiteral("***");

// A logged text is cut after this many UTF-8 bytes; only a window of the text is examined for secrets,
// since nothing beyond it can reach the log.
constexpr qsizetype kLogBytes = 2048;
constexpr qsizetype kRedactWindow = 16 * 1024;

// Whether a field, member or header of this name carries a secret, whatever its value looks like. The name
// is compared in lower case without "_", "-" and blanks, so "access_token", "accessToken" and "new_password"
// are found like "token" and "password"; every "...code" (SMS and verification codes) counts.
bool IsSecretKey(const QString& name) {
    QString key = name.toLower();
    key.remove(QLatin1Char('_'));
    key.remove(QLatin1Char('-'));
    key.remove(QLatin1Char(' '));
    static const QLatin1String parts[] = {QLatin1String("token"),  QLatin1String("passw"),
                                          QLatin1String("pwd"),    QLatin1String("psw"),
                                          QLatin1String("secret"), QLatin1String("authorization")};
    for (const QLatin1String& part : parts)
        if (key.contains(part))
            return true;
    return key.endsWith(QLatin1String("code"));
}

bool LooksLikeJson(const QString& text) {
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        return c == QLatin1Char('{') || c == QLatin1Char('[');
    }
    return false;
}

bool IsJsonSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

qsizetype SkipSpace(const QString& text, qsizetype i) {
    while (i < text.size() && IsJsonSpace(text.at(i)))
        ++i;
    return i;
}

// The string literal that opens at text[i] ("\""): returns the index after its closing quote, or the end of
// the text for a literal cut short. Its decoded content goes to `decoded` when given ("\u0074" reads "t").
qsizetype ReadString(const QString& text, qsizetype i, QString* decoded) {
    for (++i; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            return i + 1;
        if (c != QLatin1Char('\\')) {
            if (decoded)
                decoded->append(c);
            continue;
        }
        if (++i >= text.size())
            break;
        const QChar e = text.at(i);
        if (e == QLatin1Char('u') && i + 4 < text.size()) {
            bool ok = false;
            const ushort unit = text.mid(i + 1, 4).toUShort(&ok, 16);
            if (ok) {
                if (decoded)
                    decoded->append(QChar(unit));
                i += 4;
                continue;
            }
        }
        if (decoded)
            decoded->append(e);
    }
    return text.size();
}

// The index after the JSON value that starts at text[i]: a string, an object or array (nesting and strings
// respected), or a bare number, literal or anything else up to the next separator.
qsizetype ValueEnd(const QString& text, qsizetype i) {
    if (i >= text.size())
        return i;
    const QChar first = text.at(i);
    if (first == QLatin1Char('"'))
        return ReadString(text, i, nullptr);
    if (first == QLatin1Char('{') || first == QLatin1Char('[')) {
        int depth = 0;
        while (i < text.size()) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('"')) {
                i = ReadString(text, i, nullptr);
                continue;
            }
            if (c == QLatin1Char('{') || c == QLatin1Char('['))
                ++depth;
            else if ((c == QLatin1Char('}') || c == QLatin1Char(']')) && --depth == 0)
                return i + 1;
            ++i;
        }
        return i;
    }
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(',') || c == QLatin1Char('}') || c == QLatin1Char(']') || IsJsonSpace(c))
            break;
        ++i;
    }
    return i;
}

// Form bodies and query strings: the value of every secret field up to the next "&". Field names are
// compared percent-decoded. Values are masked whole, since form bodies may carry them unencoded.
QString RedactFields(const QString& text) {
    if (!text.contains(QLatin1Char('=')))
        return text;
    static const QRegularExpression field(QStringLiteral("(?:^|(?<=[&?;,\\s]))([^=&?;,\\s\"]+)=([^&]*)"));
    QString out;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator it = field.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QByteArray name = m.captured(1).toUtf8();
        name.replace('+', ' ');
        if (!IsSecretKey(QString::fromUtf8(QByteArray::fromPercentEncoding(name))))
            continue;
        out += QStringView(text).mid(copied, m.capturedStart(2) - copied);
        out += kMask;
        copied = m.capturedEnd(2);
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

// JSON members whose (decoded) name is secret lose their value, whatever its type; the content of every
// other string literal is read as a possible query string or form body.
QString RedactJsonMembers(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    qsizetype copied = 0;
    while (i < text.size()) {
        if (text.at(i) != QLatin1Char('"')) {
            ++i;
            continue;
        }
        QString name;
        const qsizetype end = ReadString(text, i, &name);
        const qsizetype colon = SkipSpace(text, end);
        if (colon < text.size() && text.at(colon) == QLatin1Char(':') && IsSecretKey(name)) {
            const qsizetype value = SkipSpace(text, colon + 1);
            out += QStringView(text).mid(copied, value - copied);
            const bool quoted = value < text.size() && text.at(value) == QLatin1Char('"');
            out += quoted ? QLatin1Char('"') + kMask + QLatin1Char('"') : kMask;
            i = copied = ValueEnd(text, value);
            continue;
        }
        const qsizetype contentEnd = (end > i + 1 && text.at(end - 1) == QLatin1Char('"')) ? end - 1 : end;
        const QString content = text.mid(i + 1, contentEnd - i - 1);
        const QString redacted = RedactFields(content);
        if (redacted != content) {
            out += QStringView(text).mid(copied, i + 1 - copied);
            out += redacted;
            copied = contentEnd;
        }
        i = end;
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

// "Authorization: Token  ..." header lines, as a request or a reply may be shown.
QString RedactHeaders(const QString& text) {
    static const QRegularExpression header(
        QStringLiteral("((?:proxy-)?authorization[ \\t]*:[ \\t]*)[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(header, QStringLiteral("\\1") + kMask);
    return out;
}

// UTF-8 bytes of one UTF-16 unit; each half of a surrogate pair counts 2, the pair 4.
qsizetype Utf8Length(QChar c) {
    const ushort u = c.unicode();
    return u < 0x80 ? 1 : (u < 0x800 || c.isSurrogate()) ? 2 : 3;
}

qsizetype Utf8Size(QStringView text) {
    qsizetype bytes = 0;
    for (const QChar c : text)
        bytes += Utf8Length(c);
    return bytes;
}

// At most kLogBytes of UTF-8, never splitting a character; a text that was cut ends with a marker that
// tells how long the whole reply was.
QString CutForLog(const QString& redacted, const QString& original) {
    qsizetype bytes = 0;
    qsizetype keep = 0;
    while (keep < redacted.size() && bytes + Utf8Length(redacted.at(keep)) <= kLogBytes)
        bytes += Utf8Length(redacted.at(keep++));
    if (keep == redacted.size() && original.size() <= kRedactWindow)
        return redacted;
    if (keep > 0 && redacted.at(keep - 1).isHighSurrogate())
        --keep;
    return redacted.left(keep) + QStringLiteral("...[cut: reply of %1 bytes]").arg(Utf8Size(original));
}

} // namespace

namespace ReplyText {

bool Has(const Json::Value& object, const char* key) {
    return object.isObject() && object.isMember(key);
}

int IntOf(const Json::Value& object, const char* key) {
    if (!Has(object, key))
        return 0;
    const Json::Value& v = object[key];
    if (v.isBool())
        return v.asBool() ? 1 : 0;
    if (v.isInt())
        return v.asInt();
    if (v.isUInt())
        return int(v.asUInt());
    if (v.isDouble()) {
        const double d = v.asDouble();
        return (d > -2147483648.0 && d < 2147483648.0) ? int(d) : 0;
    }
    if (v.isString())
        return QString::fromStdString(v.asString()).trimmed().toInt();
    return 0;
}

bool BoolOf(const Json::Value& object, const char* key) {
    if (!Has(object, key))
        return false;
    const Json::Value& v = object[key];
    if (v.isBool())
        return v.asBool();
    if (v.isNumeric())
        return v.asDouble() != 0.0;
    if (v.isString()) {
        const QString t = QString::fromStdString(v.asString()).trimmed().toLower();
        return t == QLatin1String("true") || (t.toInt() != 0);
    }
    return false;
}

QString TextOf(const Json::Value& object, const char* key) {
    if (!Has(object, key))
        return QString();
    const Json::Value& v = object[key];
    if (v.isString())
        return QString::fromStdString(v.asString());
    if (v.isBool())
        return v.asBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isInt())
        return QString::number(v.asLargestInt());
    if (v.isUInt())
        return QString::number(v.asLargestUInt());
    if (v.isDouble())
        return QString::number(v.asDouble());
    return QString();
}

QString RedactSecrets(const QString& text) {
    const QString head = text.left(kRedactWindow);
    QString out = LooksLikeJson(head) ? head : RedactFields(head);
    out = RedactJsonMembers(out);
    out = RedactHeaders(out);
    return CutForLog(out, text);
}

} // namespace ReplyText
