#pragma once

#include "IdNameRecord.h"

#include <QMap>
#include <QString>

#include <string>

// One node of a team-project tree: a project, one of its components, or one SketchUp file of a component.
// The project driver fills it from the design service's replies; the task pages read copies of it.
// Copying a record copies its whole subtree. A default record is the "not found" answer of every lookup.
class UserProjectRecord : public IdNameRecord {
public:
    UserProjectRecord() = default;

    // The node's JSON object as the service sent it, in the styled (indented) form; UTF-8.
    std::string GetJson() const { return m_json; }
    void SetJson(const std::string& json) { m_json = json; }

    // Project level only: the title of the component whose "is_main" is 1.
    QString GetMainComponentName() const { return m_mainComponentName; }
    void SetMainComponentName(const QString& name) { m_mainComponentName = name; }

    // A few fields of the node copied out of its JSON as text ("prj_status", "title", "is_main", "md5"...).
    QMap<QString, QString> GetItemList() const { return m_itemList; }
    void SetItemList(const QMap<QString, QString>& items) { m_itemList = items; }

    // The child nodes by id, so a walk visits them in ascending id order.
    QMap<int, UserProjectRecord> GetComponents() const { return m_components; }
    void SetComponents(const QMap<int, UserProjectRecord>& components) { m_components = components; }

private:
    std::string m_json;
    QString m_mainComponentName;
    QMap<QString, QString> m_itemList;
    QMap<int, UserProjectRecord> m_components;
};
