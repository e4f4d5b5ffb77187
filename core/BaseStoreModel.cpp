/*
 * Composes SQL texts from a table name and column list that a subclass supplies through Init. Init
 * runs on demand, when the insert or update text is first needed.
 */
#include "BaseStoreModel.h"

#include <QStringList>

namespace {
QString JoinColumns(const std::vector<QString>& columns) {
    QStringList list;
    for (const QString& c : columns)
        list << c;
    return list.join(QChar(u','));
}
} // namespace

bool BaseStoreModel::EnsureColumns() {
    // A column list whose size differs from the declared count is taken as not yet filled.
    if (int(m_columns.size()) != m_columnCount)
        Init();
    return !m_columns.empty();
}

void BaseStoreModel::MakeInsertSql(QString& out) {
    if (!EnsureColumns())
        return;
    QStringList marks;
    for (int i = 0; i < m_columnCount; ++i)
        marks << QStringLiteral("?");
    out = QStringLiteral("insert into ") + m_table + QStringLiteral(" (") + JoinColumns(m_columns) +
          QStringLiteral(") values (") + marks.join(QChar(u',')) + QStringLiteral(")");
}

void BaseStoreModel::MakeUpdateSql(QString& out) {
    if (!EnsureColumns())
        return;
    QStringList sets;
    // Starts at 1 because the key belongs in the where clause. Columns id and name of table t give
    // "update t set name=? where id=?", so the key is bound last.
    for (size_t i = 1; i < m_columns.size(); ++i)
        sets << m_columns[i] + QStringLiteral("=?");
    out = QStringLiteral("update ") + m_table + QStringLiteral(" set ") + sets.join(QChar(u',')) +
          QStringLiteral(" where ") + m_columns[0] + QStringLiteral("=?");
}

// Being const, this cannot run Init; the columns must already be filled.
void BaseStoreModel::MakeSelectSql(QString& out) const {
    out = QStringLiteral("select ") + JoinColumns(m_columns) + QStringLiteral(" from ") + m_table;
}
