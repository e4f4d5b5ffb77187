#pragma once

#include <QString>

namespace Json {
class Value;
}

// Reading service replies without exceptions, and keeping secrets out of log lines.
namespace ReplyText {

// A member of an object: a missing member or one of another type gives 0, false or "".
// Numbers given as text count as numbers; a bool counts as 0 or 1 and a number as false or true.
int IntOf(const Json::Value& object, const char* key);
bool BoolOf(const Json::Value& object, const char* key);
QString TextOf(const Json::Value& object, const char* key);
bool Has(const Json::Value& object, const char* key);

// The text as a log line or debug output may show a raw reply or a request body: the value of every field,
// member or header whose name marks a secret ("token", "access_token", "password2", "pwd1", "code",
// "verifyCode", "Authorization" ...) replaced by "***", whatever the value's type, in JSON (names with
// escapes too), form bodies and query strings; then cut after 2 KB with a marker that gives the whole size.
QString RedactSecrets(const QString& text);

} // namespace ReplyText
