#pragma once

#include <json/value.h>

#include <string>

// The UE4 manifest and material texts in the layout the service reads: JsonCpp's styled layout (members in
// byte order of their keys, three blanks per level, " : " between key and value, short arrays of plain
// values on one line, a final "\n"), with every byte of 0x80 and above passed through as it is. The JsonCpp
// writers of this system escape those bytes, so the layout is written here.
namespace Ue4StyledJson {

std::string Write(const Json::Value& value);

} // namespace Ue4StyledJson
