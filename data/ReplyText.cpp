#include "ReplyText.h"

#include <QRegularExpression>

#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace ReplyText {

bool ParseJson(const QString& text, Json::Value& out) {
    const std::string utf8 = text.toStdString();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    if (!reader->parse(utf8.data(), utf8.data() + utf8.size(), &parsed, &errors))
        return false;
    out.swap(parsed);
    return true;
}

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
    static const QRegularExpression jsonMember(
        QStringLiteral(
            "(\"(?:token|password|passwd|psw|pwd\\d?|code|sms_?code)\"\\s*:\\s*\")(?:[^\"\\\\]|\\\\.)*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression formField(
        QStringLiteral("((?:^|[&?])(?:token|password|passwd|psw|pwd\\d?|code|sms_?code)=)[^&]*"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(jsonMember, QStringLiteral("\\1***"));
    out.replace(formField, QStringLiteral("\\1***"));
    return out;
}

} // namespace ReplyText
