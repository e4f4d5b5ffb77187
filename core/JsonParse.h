#pragma once

#include <QString>

#include <string>

namespace Json {
class Value;
}

// Parses UTF-8 JSON text without throwing. On failure `out` is left as it was.
bool ParseJsonUtf8(const std::string& utf8, Json::Value& out);
bool ParseJsonText(const QString& text, Json::Value& out);
