#pragma once

#include <QString>

#include <vector>

// Describes one table (name and columns, the first column being the key) and composes its insert,
// update and select texts with "?" placeholders.
class BaseStoreModel {
public:
    BaseStoreModel() = default;
    virtual ~BaseStoreModel() = default;

    virtual void Init() {}

    void MakeInsertSql(QString& out);
    void MakeUpdateSql(QString& out);
    void MakeSelectSql(QString& out) const;

    QString TableName() const { return m_table; }
    const std::vector<QString>& Columns() const { return m_columns; }

protected:
    QString m_table;
    int m_columnCount = 0;
    std::vector<QString> m_columns;

private:
    bool EnsureColumns();
};
