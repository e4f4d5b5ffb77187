/*
 * Describes the settings table to the store base; Init clears the columns first, so repeating it
 * duplicates none.
 */
#include "UserSettingStoreModel.h"

UserSettingStoreModel::UserSettingStoreModel() { Init(); }

void UserSettingStoreModel::Init() {
    m_table = QStringLiteral("kv_user_setting");
    m_columnCount = 2;
    m_columns.clear();
    m_columns.push_back(QStringLiteral("key"));
    m_columns.push_back(QStringLiteral("value"));
}
