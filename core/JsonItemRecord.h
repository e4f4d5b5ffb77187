#pragma once

#include "IdNameRecord.h"

#include <string>

// One album of an album list: its id and title, the album object as the service sent it (styled JSON
// text) and whether the signed-in user has collected it.
class JsonItemRecord : public IdNameRecord {
public:
    JsonItemRecord() = default;

    std::string GetJson() const { return m_json; }
    void SetJson(const std::string& json) { m_json = json; }
    bool IsCollected() const { return m_collected; }
    void SetCollected(bool collected) { m_collected = collected; }

private:
    std::string m_json;
    bool m_collected = false;
};
