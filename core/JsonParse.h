#pragma once

#include <QString>

#include <string>

namespace Json {
class Value;
}

// The one parse of JSON text from outside: never throws, whatever the input (deep nesting included), and
// reports anything it cannot read as "not JSON". On failure `out` is left as it was.
bool ParseJsonUtf8(const std::string& utf8, Json::Value& out);
bool ParseJsonText(const QString& text, Json::Value& out);
