#pragma once

#include "MultipartForm.h"
#include "TestService.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <memory>

// The team-project share of the design service, kept in memory and installed as handlers on a TestService:
// projects ("prj/api/"), components ("prj/api/component/"), SketchUp files ("prj/api/skp/", a multipart
// form whose files are kept), sub-users ("user/sub_users"), the business-user check ("/user/isBizUser/",
// reached as "//user/isBizUser/"), and the static host's "client/upload/" folder, which serves the kept
// files. Answers carry the service's own "status" where it has one. Exact replies a test sets on the
// TestService win over these handlers. Handlers run on the service's thread; every call here is
// thread-safe.
class TeamProjectService {
public:
    // The leading fields are filled by position in addProject() and projectApi(), so their order
    // matters. The creator comes last and keeps its defaults there. A project made by a request
    // therefore belongs to user 1001 whatever token was sent, until setProjectCreator() changes
    // it.
    struct Project {
        int id = 0;
        QString title;
        QString brief;
        int status = 0;
        int creatorId = 1001; // the signed-in user of the sign-in fixtures
        QString creatorName = QStringLiteral("demo");
    };
    // Filled by position up to the worker, so a new field belongs after those five. A user of 0
    // means that no worker has been chosen.
    struct Component {
        int id = 0;
        int project = 0;
        QString title;
        int isMain = 0;
        int user = 0;
        QString updateTime = QStringLiteral("2026-12-01T10:00:00");
    };
    // Describes a file only; the bytes are in State::files under the two paths. A negative size is
    // a marker that fileJson() turns into a missing field.
    struct SkpFile {
        int id = 0;
        int component = 0;
        QString skpFile; // paths under "client/upload/"
        QString skpPic;
        QString md5;
        int isDefault = 0;
        qint64 size = 0;
        QString createTime = QStringLiteral("2026-12-01T10:00:00");
        int creatorId = 1001;
        QString creatorName = QStringLiteral("demo");
    };

    void install(TestService& service) {
        // The handlers hold their own reference to the state, not to this object, so they stay
        // usable even if the TeamProjectService is destroyed before the TestService.
        auto self = m_state;
        // The only handler here that does not lock: projectApi() takes the mutex itself, and a
        // second lock on the same thread would deadlock.
        service.setPrefixHandler("/design/prj/api/",
                                 [self](const TestService::Request& r) { return self->projectApi(r); });
        service.setHandler("/design/user/sub_users", [self](const TestService::Request&) {
            QMutexLocker lock(&self->mutex);
            QJsonArray users;
            // The map is ordered by key, so the users come out by ascending id, whatever order
            // they were set in.
            for (auto it = self->subUsers.constBegin(); it != self->subUsers.constEnd(); ++it)
                users.append(QJsonObject{{"id", it.key()}, {"name", it.value()}});
            return TestService::Reply::json(QJsonDocument(users).toJson(QJsonDocument::Compact));
        });
        service.setHandler("/design//user/isBizUser/", [self](const TestService::Request&) {
            QMutexLocker lock(&self->mutex);
            return TestService::Reply::json("{\"status\":" + QByteArray::number(self->bizStatus) + "}");
        });
        service.setPrefixHandler("/static/client/upload/", [self](const TestService::Request& r) {
            QMutexLocker lock(&self->mutex);
            // The key is what follows the prefix, with percent escapes decoded:
            // "/static/client/upload/skp/3/a%20b.skp" looks up "skp/3/a b.skp". Paths given to
            // addFile() and putStaticFile() must therefore be unescaped and without a leading
            // slash.
            const QString relative = QString::fromUtf8(
                QByteArray::fromPercentEncoding(r.path.mid(int(qstrlen("/static/client/upload/")))));
            // Asking for the key, rather than testing for empty bytes, lets a kept file of zero
            // length be served with 200 instead of 404.
            if (!self->files.contains(relative))
                return TestService::Reply::raw("not found", "text/plain", 404);
            return TestService::Reply::raw(self->files.value(relative), "application/octet-stream");
        });
    }

    // ---- Setting up ----
    // The user a token stands for; "demo-design-token" is user 1001. A request with no known token has
    // user 0. Changes of a project and the choice of a component's worker are the creator's: anyone else
    // gets HTTP 403 and nothing changes.
    void setTokenUser(const QByteArray& token, int userId) {
        QMutexLocker lock(&m_state->mutex);
        // Several tokens may stand for the same user; setting a known token again moves it to the
        // new user.
        m_state->tokenUsers.insert(token, userId);
    }
    // The display name a component's "userName" gives for its worker.
    void setUserName(int userId, const QString& name) {
        QMutexLocker lock(&m_state->mutex);
        m_state->userNames.insert(userId, name);
    }
    void setProjectCreator(int project, int creatorId, const QString& creatorName) {
        QMutexLocker lock(&m_state->mutex);
        // The check matters because operator[] would otherwise create an empty project under an
        // unknown id. An unknown id is ignored here, and likewise in the setters for components
        // and files.
        if (m_state->projects.contains(project)) {
            m_state->projects[project].creatorId = creatorId;
            m_state->projects[project].creatorName = creatorName;
        }
    }
    void setComponentWorker(int component, int userId) {
        QMutexLocker lock(&m_state->mutex);
        // Sets the worker directly, without the creator check that a PATCH request has to pass.
        if (m_state->components.contains(component))
            m_state->components[component].user = userId;
    }
    // A size of -1 leaves "skp_file_size" out of the file's record.
    void setFileSize(int file, qint64 size) {
        QMutexLocker lock(&m_state->mutex);
        if (m_state->skpFiles.contains(file))
            m_state->skpFiles[file].size = size;
    }
    void setFileCreateTime(int file, const QString& time) {
        QMutexLocker lock(&m_state->mutex);
        if (m_state->skpFiles.contains(file))
            m_state->skpFiles[file].createTime = time;
    }
    void setBizStatus(int status) {
        QMutexLocker lock(&m_state->mutex);
        m_state->bizStatus = status;
    }
    void setSubUsers(const QMap<int, QString>& users) {
        QMutexLocker lock(&m_state->mutex);
        // Replaces the whole list. These names also serve as a fallback wherever a user has no
        // entry in userNames.
        m_state->subUsers = users;
    }
    // Component creations after this many answer HTTP 500; -1 never.
    void failComponentsAfter(int count) {
        QMutexLocker lock(&m_state->mutex);
        // Counts from this call on: with 2, the next two creations succeed and take the counter to
        // 0, and the third and later ones fail. Only creations by request count; addComponent()
        // neither fails nor uses up the allowance.
        m_state->componentsBeforeFailure = count;
    }
    int addProject(const QString& title, int status = 0, const QString& brief = QString()) {
        QMutexLocker lock(&m_state->mutex);
        // The counter is raised before use, so ids start at 1 and 0 is free to mean "none".
        // Counters never go back, so the id of a deleted entry is not given out again.
        Project p{++m_state->lastProject, title, brief, status};
        m_state->projects.insert(p.id, p);
        return p.id;
    }
    int addComponent(int project, const QString& title, int isMain) {
        QMutexLocker lock(&m_state->mutex);
        // The project id is stored as given, without a check that such a project exists. The final
        // 0 leaves the component without a worker.
        Component c{++m_state->lastComponent, project, title, isMain, 0};
        m_state->components.insert(c.id, c);
        return c.id;
    }
    // A file of the component with its picture, both served under "client/upload/" at the given paths.
    int addFile(int component, const QString& skpFile, const QByteArray& skpBytes, const QString& skpPic,
                const QByteArray& picBytes, int isDefault) {
        QMutexLocker lock(&m_state->mutex);
        // Checksum and size are worked out from the bytes given, so the record matches what is
        // served. The creator keeps its default. Other default files of the component keep their
        // mark, unlike with an upload or a PATCH.
        SkpFile f{++m_state->lastFile,    component, skpFile, skpPic, md5Hex(skpBytes), isDefault,
                  qint64(skpBytes.size())};
        m_state->skpFiles.insert(f.id, f);
        m_state->files.insert(skpFile, skpBytes);
        m_state->files.insert(skpPic, picBytes);
        return f.id;
    }
    // A file kept under "client/upload/" without a record, or replaced.
    void putStaticFile(const QString& relative, const QByteArray& bytes) {
        QMutexLocker lock(&m_state->mutex);
        // Touches the bytes only. When the path belongs to a recorded file, its md5 and size stay
        // as they were, which lets a test serve contents that differ from the record.
        m_state->files.insert(relative, bytes);
    }

    // ---- Reading back ----
    QMap<int, Project> projects() const {
        QMutexLocker lock(&m_state->mutex);
        // A snapshot: the copy is made under the lock, and later requests do not change it. The
        // other readers work the same way.
        return m_state->projects;
    }
    QMap<int, Component> components() const {
        QMutexLocker lock(&m_state->mutex);
        return m_state->components;
    }
    QMap<int, SkpFile> skpFiles() const {
        QMutexLocker lock(&m_state->mutex);
        return m_state->skpFiles;
    }
    QByteArray staticFile(const QString& relative) const {
        QMutexLocker lock(&m_state->mutex);
        // Empty both for an unknown path and for a file kept with no bytes.
        return m_state->files.value(relative);
    }
    // The multipart forms that reached "prj/api/skp/", in arrival order.
    QList<MultipartForm> skpForms() const {
        QMutexLocker lock(&m_state->mutex);
        return m_state->skpForms;
    }

    void forgetForms() {
        // Drops only the log of received forms, so that a test can look at the next uploads alone;
        // the records and files those forms created remain.
        QMutexLocker lock(&m_state->mutex);
        m_state->skpForms.clear();
    }

    // Gives 32 lowercase hex digits, the form in which addFile() records a checksum.
    static QString md5Hex(const QByteArray& bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }

private:
    // Everything the handlers and the test share. Apart from projectApi(), which locks, the member
    // functions that read or change the maps expect the caller to hold the mutex.
    struct State {
        // Not recursive: a function called with the lock held must not take it again.
        QMutex mutex;
        int bizStatus = 1;
        // Creations still allowed before they start to fail; a negative value switches the failing
        // off and is never counted down.
        int componentsBeforeFailure = -1;
        int lastProject = 0;
        int lastComponent = 0;
        int lastFile = 0;
        QMap<int, Project> projects;
        QMap<int, Component> components;
        QMap<int, SkpFile> skpFiles;
        // Served bytes by path relative to "client/upload/". Kept apart from skpFiles, so bytes
        // can exist without a record.
        QMap<QString, QByteArray> files;
        QMap<int, QString> subUsers;
        QList<MultipartForm> skpForms;
        QMap<QByteArray, int> tokenUsers{{"demo-design-token", 1001}};
        QMap<int, QString> userNames{{1001, QStringLiteral("demo")}};

        // An array is written as an array; anything else goes through toObject(), so a plain
        // number or string would come out as "{}".
        static TestService::Reply json(const QJsonValue& value, int status = 200) {
            const QByteArray body = value.isArray()
                                        ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                        : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
            return TestService::Reply::json(body, status);
        }
        static TestService::Reply notFound() { return json(QJsonObject{{"detail", "Not found."}}, 404); }
        static TestService::Reply forbidden() {
            return json(QJsonObject{{"detail", "You do not have permission to perform this action."}}, 403);
        }

        // The user of the request's "Authorization: Token <token>" header.
        int callerOf(const TestService::Request& r) const {
            // The scheme word is optional: "Token abc" and a bare "abc" both look up "abc". A
            // token that is not in the table gives 0, which matches no creator unless a test made
            // 0 one.
            QByteArray token = r.header("Authorization").trimmed();
            if (token.startsWith("Token"))
                token = token.mid(5).trimmed();
            return tokenUsers.value(token, 0);
        }
        bool isCreator(int project, int caller) const {
            // False for an unknown project, so nobody counts as the creator of a project that is
            // gone.
            return projects.contains(project) && projects.value(project).creatorId == caller;
        }
        // The picture of the component's first default file, as the service reports it.
        QString defaultPicOf(int component) const {
            // Files are visited by ascending id, so when addFile() has set up several defaults the
            // oldest one wins. With no default the result is empty.
            for (const SkpFile& f : skpFiles)
                if (f.component == component && f.isDefault == 1)
                    return f.skpPic;
            return QString();
        }

        QJsonObject projectJson(const Project& p) const {
            return {{"id", p.id},
                    {"title", p.title},
                    {"brief", p.brief},
                    {"prj_status", p.status},
                    {"creator", QJsonObject{{"id", p.creatorId}, {"name", p.creatorName}}}};
        }
        // The worker's name and the default picture are looked up for each reply, not stored, so a
        // changed name or default file shows at once. A name from userNames goes before one from
        // subUsers; a user in neither gives an empty name.
        QJsonObject componentJson(const Component& c) const {
            return {{"id", c.id},
                    {"prj", c.project},
                    {"title", c.title},
                    {"is_main", c.isMain},
                    {"user", c.user},
                    {"userName", userNames.value(c.user, subUsers.value(c.user))},
                    {"update_time", c.updateTime},
                    {"default_pic", defaultPicOf(c.id)}};
        }
        QJsonObject fileJson(const SkpFile& f) const {
            QJsonObject file{{"id", f.id},
                             {"prj_component", f.component},
                             {"skp_file", f.skpFile},
                             {"skp_pic", f.skpPic},
                             {"md5", f.md5},
                             {"is_default", f.isDefault},
                             {"skp_file_size", f.size},
                             {"create_time", f.createTime},
                             {"creator", QJsonObject{{"id", f.creatorId}, {"name", f.creatorName}}}};
            // Removes the key altogether, so that a client meets a record without a size, which is
            // different from a size of 0.
            if (f.size < 0)
                file.remove(QStringLiteral("skp_file_size"));
            return file;
        }

        // "prj/api/" + "", "list", an id, "component/..." or "skp/...".
        TestService::Reply projectApi(const TestService::Request& r) {
            // Held until the reply is built, so each request is handled as a whole and no call
            // from the test can come between its check and its change.
            QMutexLocker lock(&mutex);
            const QString rest = QString::fromUtf8(r.path.mid(int(qstrlen("/design/prj/api/"))));
            // Empty parts are dropped, so a trailing slash makes no difference:
            // "component/list/7/" gives "component", "list", "7", and componentApi() receives
            // "list", "7".
            const QStringList words = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            const QByteArray& m = r.method;
            const QMap<QString, QString> form = r.formFields();
            if (words.isEmpty() && m == "POST") {
                Project p{++lastProject, form.value("title"), form.value("brief"),
                          form.value("prj_status").toInt()};
                projects.insert(p.id, p);
                return json(projectJson(p), 201);
            }
            if (words == QStringList{"list"} && m == "GET") {
                QJsonArray all;
                for (const Project& p : std::as_const(projects))
                    all.append(projectJson(p));
                return json(all);
            }
            // A word that is not a number converts to 0 and falls through to the named branches;
            // real ids start at 1.
            if (words.size() == 1 && words[0].toInt() > 0)
                return projectItem(words[0].toInt(), m, form, callerOf(r));
            // value(0) gives an empty string for an empty list, where an index would be out of
            // range. That case does arrive here, for example with a GET on the bare prefix, and
            // ends as 404.
            if (words.value(0) == QLatin1String("component"))
                return componentApi(words.mid(1), m, form, callerOf(r));
            if (words.value(0) == QLatin1String("skp"))
                return skpApi(words.mid(1), r);
            return notFound();
        }

        TestService::Reply projectItem(int id, const QByteArray& m, const QMap<QString, QString>& form,
                                       int caller) {
            if (!projects.contains(id))
                return notFound();
            // Taken only after the check above, since operator[] would insert a missing id. It is
            // a reference, so the assignments below change the stored project.
            Project& p = projects[id];
            if (m == "GET")
                return json(projectJson(p));
            if (m == "PATCH") {
                // Comes before the first assignment, so a refused request leaves the project
                // untouched.
                if (p.creatorId != caller)
                    return forbidden();
                // Only fields present in the form are changed. Testing for presence rather than
                // for a value lets a client empty a title or brief by sending it empty.
                if (form.contains("title"))
                    p.title = form.value("title");
                if (form.contains("brief"))
                    p.brief = form.value("brief");
                if (form.contains("prj_status"))
                    p.status = form.value("prj_status").toInt();
                return json(projectJson(p));
            }
            if (m == "DELETE") {
                projects.remove(id);
                return json(QJsonObject{{"status", 200}});
            }
            return notFound();
        }

        TestService::Reply componentApi(const QStringList& words, const QByteArray& m,
                                        const QMap<QString, QString>& form, int caller) {
            if (words.isEmpty() && m == "POST") {
                // Checked before an id is taken, so a refused creation leaves no gap in the
                // numbering.
                if (componentsBeforeFailure == 0)
                    return json(QJsonObject{{"detail", "refused"}}, 500);
                if (componentsBeforeFailure > 0)
                    --componentsBeforeFailure;
                Component c{++lastComponent, form.value("prj").toInt(), form.value("title"),
                            form.value("is_main").toInt(), form.value("user").toInt()};
                components.insert(c.id, c);
                return json(componentJson(c), 201);
            }
            if (words.size() == 2 && words[0] == QLatin1String("list") && m == "GET") {
                QJsonArray all;
                for (const Component& c : std::as_const(components))
                    if (c.project == words[1].toInt())
                        all.append(componentJson(c));
                return json(all);
            }
            // Any other single word, such as "list" without a project id, converts to 0, is not
            // found and ends as 404.
            if (words.size() == 1 && components.contains(words[0].toInt())) {
                Component& c = components[words[0].toInt()];
                if (m == "GET")
                    return json(componentJson(c));
                if (m == "PATCH") {
                    // Only the choice of worker is reserved for the project's creator; a title
                    // alone may be changed by any caller. The check precedes both assignments, so
                    // a request with both fields is refused whole.
                    if (form.contains("user") && !isCreator(c.project, caller))
                        return forbidden();
                    if (form.contains("user"))
                        c.user = form.value("user").toInt();
                    if (form.contains("title"))
                        c.title = form.value("title");
                    return json(componentJson(c));
                }
                if (m == "DELETE") {
                    components.remove(c.id);
                    return json(QJsonObject{{"status", 200}});
                }
            }
            return notFound();
        }

        TestService::Reply skpApi(const QStringList& words, const TestService::Request& r) {
            const QByteArray& m = r.method;
            if (words.isEmpty() && m == "POST") {
                const MultipartForm form = MultipartForm::Parse(r);
                // Logged before it is judged, so a test can also look at a form that was answered
                // with 400.
                skpForms.append(form);
                if (!form.isValid())
                    return json(QJsonObject{{"status", 400}}, 400);
                SkpFile f;
                f.id = ++lastFile;
                f.component = form.text("prj_component").toInt();
                // Recorded as the client sent it, not computed from the bytes, while the size
                // below is measured from the data received.
                f.md5 = form.text("md5");
                f.isDefault = form.text("is_default").toInt();
                f.size = form.data("skp_file").size();
                // Each upload gets a folder named after its id, so uploads never overwrite one
                // another: id 3 is served from "skp/3/model.skp".
                f.skpFile = QStringLiteral("skp/%1/model.skp").arg(f.id);
                f.skpPic = QStringLiteral("skp/%1/model.jpeg").arg(f.id);
                f.creatorId = callerOf(r);
                // Takes the mark from the component's earlier files. The new record is inserted
                // only after this loop, so it keeps its own mark.
                if (f.isDefault == 1)
                    for (SkpFile& other : skpFiles)
                        if (other.component == f.component)
                            other.isDefault = 0;
                f.creatorName = userNames.value(f.creatorId, subUsers.value(f.creatorId));
                files.insert(f.skpFile, form.data("skp_file"));
                files.insert(f.skpPic, form.data("skp_pic"));
                skpFiles.insert(f.id, f);
                return json(QJsonObject{{"status", 201}, {"id", f.id}}, 201);
            }
            if (words.size() == 2 && words[0] == QLatin1String("list") && m == "GET") {
                QJsonArray all;
                for (const SkpFile& f : std::as_const(skpFiles))
                    if (f.component == words[1].toInt())
                        all.append(fileJson(f));
                return json(all);
            }
            if (words.size() == 1 && skpFiles.contains(words[0].toInt())) {
                // Stays valid while the loop below walks the same map: nothing is inserted or
                // removed there, and the held lock keeps readers from copying the map meanwhile.
                SkpFile& f = skpFiles[words[0].toInt()];
                const QMap<QString, QString> form = r.formFields();
                if (m == "GET")
                    return json(fileJson(f));
                if (m == "PATCH") {
                    // One default file per component: the new default replaces the old one.
                    if (form.value("is_default") == QLatin1String("1"))
                        for (SkpFile& other : skpFiles)
                            if (other.component == f.component)
                                other.isDefault = 0;
                    // Must follow the loop, which clears this file's mark as well. Sending "0"
                    // takes the mark away without giving it to another file, so the component may
                    // be left with no default picture.
                    if (form.contains("is_default"))
                        f.isDefault = form.value("is_default").toInt();
                    return json(fileJson(f));
                }
                if (m == "DELETE") {
                    skpFiles.remove(f.id);
                    return json(QJsonObject{{"status", 200}});
                }
            }
            return notFound();
        }
    };

    // Copies of this object share one state. The pointer also lets the const readers lock the
    // mutex, because its constness does not extend to what it points to.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
