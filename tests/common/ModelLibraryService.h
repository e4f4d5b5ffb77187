#pragma once

#include "UploadServiceRole.h"

// The model-library share of the service's upload role, under the names the model-library tests use: the
// file types, the model look-up by MD5 and the creation of a model and of a model file. Only what a test
// declares known is known by its MD5.
class ModelLibraryService {
public:
    using Creation = UploadServiceRole::Received; // path "create" or "file/create", and the form

    void install(TestService& service) { m_role.Install(service); }
    void setFileTypes(const QMap<int, QString>& types) { m_role.SetFileTypes(types); }
    void know(const QString& md5, int id) { m_role.Know(md5, id); }
    QList<Creation> creations() const { return m_role.AllReceived(); }
    void clear() { m_role.Clear(); }
    // Created models get ids from this one on.
    static constexpr int kFirstModel = UploadServiceRole::kFirstModel;

private:
    UploadServiceRole m_role;
};
