#include "JsonParse.h"

#include <json/reader.h>
#include <json/value.h>

#include <memory>

bool ParseJsonUtf8(const std::string& utf8, Json::Value& out) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    if (!reader->parse(utf8.data(), utf8.data() + utf8.size(), &parsed, &errors))
        return false;
    out.swap(parsed);
    return true;
}

bool ParseJsonText(const QString& text, Json::Value& out) { return ParseJsonUtf8(text.toStdString(), out); }
