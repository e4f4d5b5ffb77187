#include "JsonParse.h"

#include <json/reader.h>
#include <json/value.h>

#include <exception>
#include <memory>

bool ParseJsonUtf8(const std::string& utf8, Json::Value& out) {
    // JsonCpp reports some malformed input by throwing (nesting beyond its stack limit, for one); to the
    // callers such a text is simply not JSON.
    try {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value parsed;
        std::string errors;
        if (!reader->parse(utf8.data(), utf8.data() + utf8.size(), &parsed, &errors))
            return false;
        out.swap(parsed);
        return true;
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
}

bool ParseJsonText(const QString& text, Json::Value& out) { return ParseJsonUtf8(text.toStdString(), out); }
