#pragma once

#include "ShowItemDataModel.h"

#include <QString>

// One queued upload of a file into an album.
class UploadFileTask {
public:
    UploadFileTask() = default;
    // File types: 1 SketchUp, 2 3ds Max, 3 UE4; any other value is sent as a SketchUp file.
    UploadFileTask(int albumId, const QString& name, const QString& filePath, const QString& md5,
                   int fileType);

    int GetRecordId() const { return recordId; }
    void SetRecordId(int id) { recordId = id; }
    // The account's session the task was queued in (AccountSession); 0 for none.
    quint64 GetSession() const { return session; }
    void SetSession(quint64 serial) { session = serial; }
    int GetAlbumId() const { return albumId; }
    int GetCategoryId() const { return categoryId; }
    void SetCategoryId(int id) { categoryId = id; }
    QString GetName() const { return name; }
    QString GetFilePath() const { return filePath; }
    QString GetMd5() const { return md5; }
    QString GetThumbPath() const { return thumbPath; }
    void SetThumbPath(const QString& path) { thumbPath = path; }
    bool HasModel() const { return hasModel; }
    void SetHasModel(bool has) { hasModel = has; }
    int GetFileType() const { return fileType; }
    void SetFileType(int type) { fileType = type; }
    void SetModel(const ShowItemDataModel& known) { model = known; }

    // The known model when there is one; otherwise a tile of the queued file: id -1, the thumbnail as its
    // small picture, the file as its SketchUp file and its MD5.
    ShowItemDataModel ToShowItemDataModel() const;

private:
    int recordId = 0;   // the transfer-history record; 0 until the upload flow sets it
    quint64 session = 0;
    int albumId = 0;    // 0: no album
    int categoryId = 0; // 0 until set
    QString name;
    QString filePath;
    QString md5;
    QString thumbPath; // empty: the default picture of the file type
    bool hasModel = false;
    int fileType = 0;
    ShowItemDataModel model; // valid when hasModel
};
