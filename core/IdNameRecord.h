#pragma once

#include <QString>

// The common head of the small data records: a server id and a display name.
class IdNameRecord {
public:
    IdNameRecord() = default;
    IdNameRecord(int id, const QString& name) : m_id(id), m_name(name) {}

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

private:
    int m_id = 0;
    QString m_name;
};
