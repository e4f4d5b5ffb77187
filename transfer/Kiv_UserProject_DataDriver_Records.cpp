// The fetched project trees: projects, their components and the components' SketchUp files.
//
// A fetch builds its tree in local records and only then swaps it into the kept map under a short lock.
// Holding the lock across the nested request waits would let a click handled during a wait (or a worker
// thread) block on the lock for the whole fetch, or for ever on the GUI thread.
#include "Kiv_UserProject_DataDriver.h"
#include "EndpointConstants.h"
#include "JsonParse.h"
#include "ReplyText.h"

#include <QMutexLocker>

#include <json/value.h>

namespace {

// A 64-bit integer member as decimal text; 0 for a missing member or one of another type.
QString Int64Text(const Json::Value& object, const char* key) {
    if (!object.isObject() || !object.isMember(key))
        return QStringLiteral("0");
    const Json::Value& v = object[key];
    if (v.isInt64())
        return QString::number(v.asInt64());
    if (v.isUInt64())
        return QString::number(v.asUInt64());
    if (v.isDouble()) {
        const double d = v.asDouble();
        return (d > -9.2e18 && d < 9.2e18) ? QString::number(qint64(d)) : QStringLiteral("0");
    }
    if (v.isString())
        return QString::number(QString::fromStdString(v.asString()).trimmed().toLongLong());
    return QStringLiteral("0");
}

QString IntText(const Json::Value& object, const char* key) {
    return QString::number(ReplyText::IntOf(object, key));
}

// The elements of a reply that should be an array; nothing for anything else.
Json::Value ArrayOf(const Json::Value& reply) {
    return reply.isArray() ? reply : Json::Value(Json::arrayValue);
}

// A node of any level: its "id", the name member given, the object in the styled form and its fields.
UserProjectRecord NodeOf(const Json::Value& object, const char* nameKey,
                         const QMap<QString, QString>& items) {
    UserProjectRecord record;
    record.SetId(ReplyText::IntOf(object, "id"));
    record.SetName(ReplyText::TextOf(object, nameKey));
    record.SetJson(object.toStyledString());
    record.SetItemList(items);
    return record;
}

} // namespace

UserProjectRecord Kiv_UserProject_DataDriver::ProjectRecordOf(const Json::Value& object) {
    return NodeOf(object, "title", {{QStringLiteral("prj_status"), IntText(object, "prj_status")}});
}

UserProjectRecord Kiv_UserProject_DataDriver::ComponentRecordOf(const Json::Value& object) {
    return NodeOf(object, "title",
                  {{QStringLiteral("title"), ReplyText::TextOf(object, "title")},
                   {QStringLiteral("is_main"), IntText(object, "is_main")}});
}

UserProjectRecord Kiv_UserProject_DataDriver::FileRecordOf(const Json::Value& object) {
    return NodeOf(object, "skp_pic",
                  {{QStringLiteral("skp_pic"), ReplyText::TextOf(object, "skp_pic")},
                   {QStringLiteral("skp_file"), ReplyText::TextOf(object, "skp_file")},
                   {QStringLiteral("md5"), ReplyText::TextOf(object, "md5")},
                   {QStringLiteral("size"), Int64Text(object, "skp_file_size")},
                   {QStringLiteral("is_default"), IntText(object, "is_default")}});
}

bool Kiv_UserProject_DataDriver::ApiGetProject(int id) {
    int status = -1;
    const QString reply =
        GetDesign(QString::fromStdString(API_PRJ) + QString::number(id), QString(), Token(), &status, true);
    Json::Value json;
    if (!ParseOkReply(ReplyKind::Record, "ApiGetProject", status, reply, json))
        return false;
    UserProjectRecord project = ProjectRecordOf(json);
    // A failed component list leaves the project without components; it is kept all the same.
    ApiGetComponentList(id, &project, true);
    QMutexLocker lock(&m_projectsMutex);
    m_projects.insert(project.GetId(), project);
    return true;
}

bool Kiv_UserProject_DataDriver::ApiGetProjectList() {
    const quint64 number = ++m_projectListsStarted;
    int status = -1;
    const QString reply = GetDesign(QString::fromStdString(API_PRJ_LIST), QString(), Token(), &status, true);
    Json::Value json;
    if (!ParseOkReply(ReplyKind::List, "ApiGetProjectList", status, reply, json))
        return false;
    QMap<int, UserProjectRecord> projects;
    for (const Json::Value& element : ArrayOf(json)) {
        UserProjectRecord project = ProjectRecordOf(element);
        ApiGetComponentList(project.GetId(), &project, false);
        projects.insert(project.GetId(), project);
    }
    QMutexLocker lock(&m_projectsMutex);
    if (number > m_projectListStanding) {
        m_projectListStanding = number;
        m_projects.swap(projects);
    }
    return true;
}

bool Kiv_UserProject_DataDriver::ApiGetComponentList(int projectId, UserProjectRecord* project,
                                                     bool withFiles) {
    int status = -1;
    const QString reply =
        GetDesign(QString::fromStdString(API_PRJ_COMPONENT_LIST) + QString::number(projectId), QString(),
                  Token(), &status, true);
    Json::Value json;
    if (!project || !ParseOkReply(ReplyKind::List, "ApiGetComponentList", status, reply, json))
        return false;
    QMap<int, UserProjectRecord> components;
    for (const Json::Value& element : ArrayOf(json)) {
        UserProjectRecord component = ComponentRecordOf(element);
        if (ReplyText::IntOf(element, "is_main") == 1)
            project->SetMainComponentName(component.GetName());
        if (withFiles)
            ApiGetSkpList(component.GetId(), &component); // a failure leaves the component without files
        components.insert(component.GetId(), component);
    }
    project->SetComponents(components);
    return true;
}

bool Kiv_UserProject_DataDriver::ApiGetSkpList(int componentId, UserProjectRecord* component) {
    int status = -1;
    const QString reply = GetDesign(QString::fromStdString(API_PRJ_SKP_LIST) + QString::number(componentId),
                                    QString(), Token(), &status, true);
    Json::Value json;
    if (!component || !ParseOkReply(ReplyKind::List, "ApiGetSkpList", status, reply, json))
        return false;
    QMap<int, UserProjectRecord> files;
    for (const Json::Value& element : ArrayOf(json)) {
        const UserProjectRecord file = FileRecordOf(element);
        files.insert(file.GetId(), file);
    }
    component->SetComponents(files);
    return true;
}

void Kiv_UserProject_DataDriver::GetProjectsByStatus(QMap<int, std::string>& out, int status) {
    out.clear();
    QMutexLocker lock(&m_projectsMutex);
    for (auto it = m_projects.constBegin(); it != m_projects.constEnd(); ++it)
        if (it->GetItemList().value(QStringLiteral("prj_status")).toInt() == status)
            out.insert(it.key(), it->GetJson());
}

void Kiv_UserProject_DataDriver::UpdateProjectRecord(int projectId, UserProjectRecord* record) {
    if (!record)
        return;
    QMutexLocker lock(&m_projectsMutex);
    *record = m_projects.value(projectId);
}
