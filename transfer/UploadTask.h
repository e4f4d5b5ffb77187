#pragma once

#include <QString>
#include <QStringList>

// One model of a model-library batch: an ".obj" file and the files that share its base name.
struct UploadTask {
    QString name;      // base name of the ".obj" file (up to its first "."); the model name
    QString mainFile;  // path of the ".obj" file
    QString thumbFile; // path of the picture with the same base name; empty when there is none
    QStringList files; // paths of every other file with that base name, the ".obj" file included
    quint64 session = 0; // the account's session that sends it (AccountSession); 0 for none
    int sessionUser = 0; // and its user

    bool operator==(const UploadTask& other) const {
        return name == other.name && mainFile == other.mainFile && thumbFile == other.thumbFile &&
               files == other.files;
    }
};
