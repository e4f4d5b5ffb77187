#pragma once

#include <string>

class DataDriver;
namespace Json {
class Value;
}

// The notice calls of the design service (banners, pushed messages, rolling messages) answer with a bare
// JSON array. One GET with the signed-in token and an empty query; true, with the array in `array`, when
// the status is 200 or 201 and the reply is a JSON array. `array` is left alone otherwise.
bool GetNoticeArray(DataDriver& driver, const std::string& path, bool formatJson, Json::Value& array);
